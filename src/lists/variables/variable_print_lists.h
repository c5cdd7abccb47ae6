#pragma once
// The printable text lists of the user variables, the IO variables and the
// text variables, and the list-view form of the IO variables by channel.
// Headers and rows take the columns of the list-view forms, cut to their
// widths, with a grid around the table.

#include <cstdint>
#include <functional>
#include <span>

#include "lists/text/list_text.h"
#include "project/model/model.h"

namespace valdoran {

// Title "Benutzerdefinierte Variable"; the captions of column 1 and columns
// 2..10 (2..11 with current values) of the variable columns, the grid over
// 11 columns, and per position the 13 cells of the variable's row.
void PrintUserVariableList(ProjectModel& m, int col, int row, int first,
                           std::span<const std::uint16_t> sortTable, bool showCurrent,
                           int selected, int last);

// View 14 and printing: title "IO-Variable"; columns 1 and 2, then the
// columns from firstScrolled (held within 3..12) to 13 of the IO variable
// sheet; the grid when the table is not empty.
void ListIOVariables(const ProjectModel& m, int col, int row, int first,
                     std::span<const std::uint16_t> sortTable, int firstScrolled, int selected,
                     int last);

// Title "Text-Variable", the header "NR", "Name", "Benutzt", "Text", the
// grid over 4 columns when there are text variables, and one line per
// variable first..last: number, name, uses (blank when 0) and the text.
void PrintTextVariableList(const ProjectModel& m, int col, int row, int first, int selected,
                           int last, const std::function<std::uint32_t(int n)>& uses);

// The IO variables by card channel: 15 columns " NR" .. " Username".
void IOChannelColumns(TListColumnsRec& columns);
// The row of IO variable n bound to the channel; with no variable (var
// null) only the IO type name and the channel. Returns the cells filled.
int IOChannelRow(const ProjectModel& m, int n, const IOVAR* var, int ioType, int channel,
                 TListRowRec& row);

}  // namespace valdoran
