/*
 * Paints the lists of user, IO and text variables and builds the rows of the IO channel view. The
 * painters take their cells from the list-view row functions, so a change in those cells shows up
 * here too. Each writes title, header, shading and grid first and the data rows after them within
 * an ElementDataScope, then resets the line color. IOChannelRow draws nothing: it rearranges the
 * cells of the IO variable sheet for the columns of IOChannelColumns.
 */
#include "lists/variables/variable_print_lists.h"

#include <algorithm>
#include <vector>

#include "foundation/drawing/text_screen.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/strings.h"
#include "lists/variables/text_variable_lists.h"
#include "lists/variables/variable_lists.h"
#include "project/names/element_names.h"

namespace valdoran {

namespace {

// The result is a view of the widths inside the record, not a copy, so the record must outlive it.
std::span<const std::uint16_t> ColumnWidths(const TListColumnsRec& columns) {
    return std::span<const std::uint16_t>(columns.widths);
}

// The widths of the columns shown: 1..n, then secondFirst..last.
std::vector<std::uint16_t> ShownWidths(const TListColumnsRec& columns, int n, int secondFirst,
                                       int last) {
    std::vector<std::uint16_t> widths;
    for (int k = 1; k <= n; ++k) widths.push_back(columns.widths[std::size_t(k)]);
    // Starting no earlier than n + 1 keeps a fixed column from appearing twice. With n 2,
    // secondFirst 5 and last 13 the result holds columns 1, 2 and 5 to 13, eleven widths. A
    // secondFirst above last adds nothing.
    for (int k = std::max(secondFirst, n + 1); k <= last && k <= 40; ++k)
        widths.push_back(columns.widths[std::size_t(k)]);
    return widths;
}

int ListedCount(std::span<const std::uint16_t> sortTable, int first, int last) {
    // Counts positions of the sort table, with position 0 left out. For 6 entries, first 0 and
    // last 10 this is 5 - 1 + 1 = 5; an empty table gives -1, which is raised to 0.
    return std::max(0, std::min<int>(last, int(sortTable.size()) - 1) - std::max(first, 1) + 1);
}

}  // namespace

void PrintUserVariableList(ProjectModel& m, int col, int row, int first,
                           std::span<const std::uint16_t> sortTable, bool showCurrent,
                           int selected, int last) {
    WriteListTitle(col, row, "Benutzerdefinierte Variable");
    TListColumnsRec columns;
    UserVariableColumns(columns);
    const int headerLast = showCurrent ? 11 : 10;
    WriteListHeader(col, row + 1, 1, ColumnWidths(columns), columns, headerLast, 2);
    ShadeListLines(row + 2);
    first = std::max(first, 1);
    last = std::min<int>(last, int(sortTable.size()) - 1);
    const int listed = ListedCount(sortTable, first, last);
    if (listed > 0) {
        // The second range 12 to 11 is empty, so exactly columns 1 to 11 are returned, matching
        // the 11 passed to the grid.
        const auto widths = ShownWidths(columns, 11, 12, 11);
        DrawListGrid(listed + 1, 11, col + 1, true, false, widths, row + 1);
    }
    const ElementDataScope data;
    int line = row + 2;
    // The loop is bounded by last alone and not by the height of the text screen, unlike
    // ListUserVariableValues.
    for (int pos = first; pos <= last; ++pos) {
        const int n = sortTable[std::size_t(pos)];
        if (n < 1 || n > int(m.variablen.Count())) continue;
        TListRowRec cells;
        UserVariableRow(m, showCurrent, m.variablen[std::size_t(n)], cells);
        UseElementLineColor(n == selected);
        WriteListRowCells(col, line++, 1, ColumnWidths(columns), cells, 13, 2);
    }
    UseElementLineColor(false);
}

void ListIOVariables(const ProjectModel& m, int col, int row, int first,
                     std::span<const std::uint16_t> sortTable, int firstScrolled, int selected,
                     int last) {
    WriteListTitle(col, row, "IO-Variable");
    // Columns 1 and 2, number and name, stay in place, so scrolling can begin at 3 at the
    // earliest. The upper limit 12 keeps columns 12 and 13 in view: a request for 20 shows 1, 2,
    // 12 and 13.
    firstScrolled = std::clamp(firstScrolled, 3, 12);
    TListColumnsRec columns;
    IOVariableSheetColumns(false, columns);
    WriteListHeader(col, row + 1, 2, ColumnWidths(columns), columns, 13, firstScrolled);
    ShadeListLines(row + 2);
    first = std::max(first, 1);
    last = std::min<int>(last, int(sortTable.size()) - 1);
    // The test is on the variable table, not on the positions listed. With variables present but
    // an empty range, the grid still frames the header as its single row.
    if (m.iovars.Count() > 0) {
        const auto widths = ShownWidths(columns, 2, firstScrolled, 13);
        DrawListGrid(ListedCount(sortTable, first, last) + 1, int(widths.size()), col + 1, true,
                     false, widths, row + 1);
    }
    const ElementDataScope data;
    int line = row + 2;
    for (int pos = first; pos <= last; ++pos) {
        const int n = sortTable[std::size_t(pos)];
        if (n < 1 || n > int(m.iovars.Count())) continue;
        TListRowRec sheet;
        IOVariableSheetRow(m, n, false, m.iovars[std::size_t(n)], sheet);
        // The sheet's first column is cell 1.
        TListRowRec cells;
        // WriteListRowCells is given cells counted from 0, so everything moves down by one: the
        // number from cell 1 to 0, the name from 2 to 1. The last cell stays empty.
        for (std::size_t k = 1; k < sheet.cells.size(); ++k) cells.cells[k - 1] = sheet.cells[k];
        UseElementLineColor(n == selected);
        WriteListRowCells(col, line++, 2, ColumnWidths(columns), cells, 13, firstScrolled);
    }
    UseElementLineColor(false);
}

void PrintTextVariableList(const ProjectModel& m, int col, int row, int first, int selected,
                           int last, const std::function<std::uint32_t(int n)>& uses) {
    WriteListTitle(col, row, "Text-Variable");
    HighlightHeaderRows(row + 1, row + 1);
    WriteTextAt(col + 1, row + 1, PadStrLeft(3, "NR"));
    WriteTextAt(col + 5, row + 1, "Name");
    WriteTextAt(col + 26, row + 1, "Benutzt");
    WriteTextAt(col + 34, row + 1, "Text");
    ShadeListLines(row + 2);
    const int count = int(m.textvars.Count());
    first = std::max(first, 1);
    last = std::min(last, count);
    if (count > 0) {
        static constexpr std::uint16_t kWidths[] = {4, 20, 8, 100};
        // When first lies beyond last the difference is not positive; the lower bound 0 then
        // leaves one grid row for the header.
        DrawListGrid(std::max(0, last - first + 1) + 1, 4, col + 1, true, false, kWidths, row + 1);
    }
    const ElementDataScope data;
    int line = row + 2;
    for (int n = first; n <= last; ++n) {
        TListRowRec cells;
        // The callback may be empty, and calling an empty std::function throws, hence the test;
        // the count is then 0 and its cell blank.
        if (TextVariableRow(m, n, uses ? uses(n) : 0, cells) == 0) continue;
        UseElementLineColor(n == selected);
        WriteTextAtRaw(col + 1, line, cells.cells[0].view());
        WriteTextAtRaw(col + 5, line, cells.cells[1].view());
        WriteTextAtRaw(col + 26, line, cells.cells[2].view());
        WriteTextAtRaw(col + 34, line, cells.cells[3].view());
        ++line;
    }
    UseElementLineColor(false);
}

void IOChannelColumns(TListColumnsRec& columns) {
    columns.Set({{" NR", 4},
                 {" IOArt", 10},
                 {" Kanal", 5},
                 {" Name", 18},
                 {" Anw.", 6},
                 {" Benutzt", 8},
                 {" StartW", 8},
                 {" Wert", 8},
                 {" Einheit", 8},
                 {" Simu", 6},
                 {" Sim-Proc/Func", 10},
                 {" Read", 8},
                 {" Write", 8},
                 {" IO-Zahl", 8},
                 {" Username", 20}});
}

int IOChannelRow(const ProjectModel& m, int n, const IOVAR* var, int ioType, int channel,
                 TListRowRec& row) {
    row.Clear();
    row.cells[1] = GetIOVarTypeName(var ? var->ioType : ioType);
    row.cells[2] = std::to_string(var ? var->kanal : channel);
    // A channel without a variable shows its type and number from the parameters alone. Both are
    // ignored once a variable is given, since its own values take their place.
    if (var == nullptr) return 3;
    // The sheet's cells of the variable, in the order of these columns.
    TListRowRec sheet;
    IOVariableSheetRow(m, n, false, *var, sheet);
    // The sheet counts cells from 1 and this row from 0, and the card, channel and calibration
    // cells 6, 7 and 17 are not taken over. After the name the two orders therefore differ: sheet
    // cell 8, the start value, becomes cell 6. The result is a number of cells, 15, not the last
    // index as in IOVariableSheetRow.
    row.cells[0] = sheet.cells[1];
    if (var->wertZuStartwert) row.cells[1] = row.cells[1].str() + " (W->S)";
    row.cells[3] = sheet.cells[2];
    row.cells[4] = sheet.cells[4];
    row.cells[5] = sheet.cells[5];
    row.cells[6] = sheet.cells[8];
    row.cells[7] = sheet.cells[9];
    row.cells[8] = sheet.cells[10];
    row.cells[9] = sheet.cells[11];
    row.cells[10] = sheet.cells[12];
    row.cells[11] = sheet.cells[13];
    row.cells[12] = sheet.cells[14];
    row.cells[13] = sheet.cells[15];
    row.cells[14] = sheet.cells[16];
    return 15;
}

}  // namespace valdoran
