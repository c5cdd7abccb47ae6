/*
 * Fills list-view records for statements and conditions: a function for the column heads and
 * widths and one for the cells of a single element. The cells follow the order of the five
 * columns, so both functions of a pair have to be changed together. A row function clears the
 * record first and returns the number of cells, or 0 with an empty row when the element number is
 * outside the table.
 */
#include "lists/statements/statement_rows.h"

#include <string>

#include "foundation/text/strings.h"
#include "project/code/source_text.h"

namespace valdoran {

namespace {

constexpr std::size_t kStatementLine = 78;

// The tick of the protection flag.
template <class Element>
std::string ProtectionCell(const Element& element) {
    return CheckMarkStr(IsElementProtected(element));
}

}  // namespace

void StatementColumns(TListColumnsRec& columns) {
    columns.Set({{"NR", 3},
                 {"Name", 20},
                 {"Schutz", 7},
                 {"Benutzt", 8},
                 {"Anweisung", 60}});
}

int StatementRow(const TAnweisungTable& table, int n, TListRowRec& row) {
    row.Clear();
    // The count itself is a valid number because element 0 comes on top of it: a count of 10
    // allows 0..10. The second upper limit keeps n inside the array if the count is larger.
    if (n < 0 || n > int(table.count) || n > kMaxAnweisungIndex) return 0;
    const anweisung& statement = table.items[n];
    row.cells[0] = PadStrLeft(3, std::to_string(n));
    row.cells[1] = statement.name.view();
    row.cells[2] = ProtectionCell(statement);
    row.cells[3] = PadStrLeft(4, std::to_string(statement.usageCount));
    // For statement 0 the cell keeps the empty text from Clear, yet the row still counts five
    // cells.
    if (n != 0) row.cells[4] = GetAnweisungText(kStatementLine, statement);
    return 5;
}

void ConditionColumns(TListColumnsRec& columns) {
    columns.Set({{" NR", 3},
                 {" Name", 20},
                 {" Schutz", 7},
                 {" Benutzt", 8},
                 {" Bedingung", 60}});
}

int ConditionRow(const TBedingungTable& table, int n, TListRowRec& row) {
    row.Clear();
    // Slots run from 0 to kBedingungSlots - 1, hence >= here, while the count is itself a valid
    // number.
    if (n < 0 || n >= kBedingungSlots || n > int(table.count)) return 0;
    const bedingung& condition = table.items[n];
    row.cells[0] = PadStrLeft(3, std::to_string(n));
    // The leading blank matches the one in the column captions, so head and text begin at the same
    // place.
    row.cells[1] = " " + PadStrRight(19, condition.name.view());
    row.cells[2] = " " + ProtectionCell(condition);
    row.cells[3] = PadStrLeft(6, std::to_string(condition.usageCount));
    // The source may run over several lines; the line ends are removed so that it fits into one
    // cell. It is not shortened here.
    row.cells[4] = " " + RemoveLineEnds(GetBedingungSource(condition));
    return 5;
}

}  // namespace valdoran
