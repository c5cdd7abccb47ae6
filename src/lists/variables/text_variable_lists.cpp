/*
 * Turns one text variable into four list cells in the order of the declared columns, and answers a
 * number outside the table with a cleared row and 0.
 */
#include "lists/variables/text_variable_lists.h"

#include <algorithm>
#include <string>

#include "foundation/numbers/number_text.h"
#include "foundation/text/strings.h"
#include "project/variables/text_var_refs.h"

namespace valdoran {

void TextVariableColumns(TListColumnsRec& columns) {
    columns.Set({{"NR", 4}, {"Name", 21}, {"Benutzt", 8}, {"Text", 70}});
}

int TextVariableRow(const ProjectModel& m, int n, std::uint32_t uses, TListRowRec& row) {
    row.Clear();
    if (n < 1 || n > int(m.textvars.Count())) return 0;
    const TTextVarRec& var = m.textvars[std::size_t(n)];
    row.cells[0] = PadStrLeft(3, std::to_string(n));
    row.cells[1] = PadStrRight(21, var.name.view());
    // The cap comes before the cast to signed, so 3000000000 uses show as 2147483647 and not as a
    // negative number.
    const auto shown = std::int32_t(std::min<std::uint32_t>(uses, 0x7FFFFFFF));
    row.cells[2] = LongToStrOrBlank(shown, 1);
    row.cells[3] = FormatTextWithRefs(m, 0, var);
    return 4;
}

}  // namespace valdoran
