/*
 * Draws a title and below it as many findings as fit, starting at a chosen one.
 */
#include "lists/reports/check_result_list.h"

#include <algorithm>

#include "foundation/drawing/text_screen.h"
#include "lists/text/list_text.h"

namespace valdoran {

void WriteCheckResultList(int col, int row, int lastRow, std::string_view title,
                          const CheckResultList& list, int selected, int first) {
    WriteListTitle(col, row, title);
    ShadeListLines(row + 1);
    first = std::max(first, 1);
    // With row 2, lastRow 10 and first 5, last is 12: eight findings on rows 3 to 10.
    const int last = std::min<int>(list.Count(), first + lastRow - row - 1);
    const ElementDataScope data;
    for (int n = first; n <= last; ++n) {
        UseElementLineColor(n == selected);
        WriteTextAtRaw(col, row + 1 + n - first, list.Line(static_cast<std::uint16_t>(n)).text);
    }
    UseElementLineColor(false);
}

}  // namespace valdoran
