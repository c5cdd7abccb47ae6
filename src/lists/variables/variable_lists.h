#pragma once
// The lists of the user variables and the calibration data of an IO
// variable: the text lists the window painter draws and the list-view form
// (columns and rows) of the variable window. Column offsets count from the
// start column; names and values are written untranslated.

#include <cstdint>
#include <span>
#include <string>

#include "lists/text/list_text.h"
#include "project/model/model.h"

namespace valdoran {

// View 13 in user mode: title "Variablenwerte", the header and one line per
// position of the sort table from the first position (below 1: 1) up to the
// last: the name padded to 21, the start value by the variable's display kind
// right-aligned in 18, a blank and the unit padded to 10, a blank and the
// user name. A sort table entry outside the table is skipped.
void ListUserVariableValues(ProjectModel& m, int col, int row, int first,
                            std::span<const std::uint16_t> sortTable, int selected, int last);

// The 13 list-view columns and the row of a variable; the current value
// only with the flag and not for a constant. Returns 13.
void UserVariableColumns(TListColumnsRec& columns);
int UserVariableRow(ProjectModel& m, bool showCurrent, const AVAR& var, TListRowRec& row);
// The short form: name, kind, constant, use, start value, description.
void UserVariableShortColumns(TListColumnsRec& columns);
int UserVariableShortRow(ProjectModel& m, const AVAR& var, TListRowRec& row);

// View 12: title "System-Variable", the header, and one line per position
// of the sort table from the first position to its end: the number, the
// name, the value type name, " Ja" when read-only, " Ja" when the end user
// may write it, the use cell and the description. A sort table entry
// outside the table is skipped.
void ListSystemVariables(const ProjectModel& m, int col, int row, int first,
                         std::span<const std::uint16_t> sortTable, int selected);

// The process variables (system variable p + 42 for p 1..150) as the
// list view shows them, with the values and counters of one process: 10
// columns, and the row of process variable p in process `prozess` (1..15);
// a process without a run state shows no value. Returns 10.
void SystemVariableColumns(TListColumnsRec& columns);
int SystemVariableRow(const ProjectModel& m, int prozess, int p, TListRowRec& row);
// System variable number of process variable p.
inline constexpr int kFirstProzessVariable = 42;

// The IO variable sheet: 17 columns (11 with the description flag, the
// 11th then " Beschreibung"); cells from cell 1 (cell 0 stays empty).
// Returns the index of the last cell filled.
void IOVariableSheetColumns(bool description, TListColumnsRec& columns);
int IOVariableSheetRow(const ProjectModel& m, int n, bool description, const IOVAR& var,
                       TListRowRec& row);

// One calibration of a scaled IO variable (32 bytes of the record): date,
// time of day in seconds, two system values, factor and offset.
struct TKalibEntry {
    std::int32_t date = 0;
    std::int32_t seconds = 0;
    Extended value1 = 0;
    Extended value2 = 0;
    Extended factor = 1;
    Extended offset = 0;
};
// Entry e (1..5, 1 the newest) as stored; out of range: an empty entry.
TKalibEntry KalibEntryOf(const IOVAR& var, int e);
// "Fakt=" + factor + " Offs=" + offset, and a blank and the date when it is
// above 0.
std::string CalibrationText(const TKalibEntry& entry);
// View 33: the calibration entries of the IO variable, at least the first.
// Painting reads the record only.
void ListCalibrationData(int col, int row, int selected, const IOVAR& var, int entryCount);

}  // namespace valdoran
