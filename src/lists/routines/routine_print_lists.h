#pragma once
// The printable routine lists, the Pascal text of a routine written line by
// line, the row of a statement-language element, and the text exports of
// the system routines and system variables.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/files/text_file.h"
#include "lists/text/list_text.h"
#include "project/code/sys_routine_view.h"
#include "project/model/model.h"

namespace valdoran {

// The routine groups at start; each add-in library adds its own.
inline constexpr int kSysRoutineGroups = 30;

// A system variable's name as the lists show it: a process variable that
// carries a name of its own is followed by its standard name in brackets.
std::string GetSysVarDisplayName(const ProjectModel& m, int n);

// Title "Benutzerdefinierte Prozeduren" or "...Funktionen" (by the table),
// the header "NR", "Name", "Benutzt", "Beschreibung", the grid over these 4
// columns when the table is not empty, and one line per position: number,
// signature (33), use count and execution count.
void PrintUserRoutineList(int col, int row, int first, std::span<const std::uint16_t> sortTable,
                          const TProcFuncTable& table, bool functions, int selected, int last);
// Title "System-Prozeduren" or "System-Funktionen"; columns "NR", "Name",
// "USD", "ADDIN", "Beschreibung"; one line per position of the sort table.
void PrintSystemRoutineList(bool functions, int col, int row, int first,
                            std::span<const std::uint16_t> sortTable, int selected, int last);

// The row of statement-language element t: its title and parameters,
// "Pascal-Element", the use count in 5 (blank when 0), an empty cell, the
// group name of group 25 and the help text. Returns 6; 0 (no row) for a
// token without a title.
int PascalElementRow(int token, std::uint16_t uses, TListRowRec& row);

// The routine's Pascal text, one line per output row from (col, row): the
// head (":WERT" for a function) and ";", then, when the code is its own and
// not empty, "begin", the code in pieces of at most 80 characters and
// "end;". Every line counts in lineCounter; only lines first..last are
// written, each on the next row.
void WriteRoutineCode(int first, int last, int col, const procfunctyp& routine, int& lineCounter,
                      int& row);
// A line of 37 "*", the title, another star line, and the code.
void WriteRoutineCodeBlock(std::string_view title, int first, int last, int col,
                           const procfunctyp& routine, int& lineCounter, int& row);
// The star line, the title (not for external code), the code, and, with a
// description, "Beschreibung:" (not for external code), the description
// wrapped at 70 (at most 31 pieces) and one empty line.
void WriteRoutineCodeBlockDescribed(std::string_view title, int first, int last, int col,
                                    const procfunctyp& routine, int& lineCounter, int& row);

// One system variable in export form 0..4; nothing for group 0.
void WriteSystemVariableEntry(TTextFile& file, int form, const ProjectModel& m, int n);

// The routines of one group in sort order, in the form.
void WriteSystemRoutineGroup(TTextFile& file, int form, int group, TSysRoutineTable table,
                             std::span<const std::uint16_t> sortTable, int count);
// An empty line, for forms 0 and 1 the group caption, and the variables of
// the group in sort order.
void WriteSystemVariableGroup(TTextFile& file, int form, int group, const ProjectModel& m,
                              std::span<const std::uint16_t> sortTable, int count);

// "System" + the kind text, then every routine of the sort table in form
// 0. False when the file cannot be written (nothing is replaced).
bool ExportSystemRoutines(std::string_view fileName, std::string_view kindText,
                          TSysRoutineTable table, std::span<const std::uint16_t> sortTable,
                          int count);
// "System" + kind + " geordnet nach Gruppen", then the routines of each
// group 1..groupCount that has any, without a caption.
bool ExportSystemRoutinesByGroup(std::string_view fileName, std::string_view kindText,
                                 TSysRoutineTable table, std::span<const std::uint16_t> sortTable,
                                 int count, int groupCount = kSysRoutineGroups);
// "Systemvariable", then each system variable in sort order in form 0.
bool ExportSystemVariables(std::string_view fileName, const ProjectModel& m,
                           std::span<const std::uint16_t> sortTable);
// "Systemvariable geordnet nach Gruppen"; per group with members an empty
// line, the group name and ":", and its variables in form 0.
bool ExportSystemVariablesByGroup(std::string_view fileName, const ProjectModel& m,
                                  std::span<const std::uint16_t> sortTable,
                                  int groupCount = kSysRoutineGroups);

}  // namespace valdoran
