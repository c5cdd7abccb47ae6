/*
 * Prints routine lists and routine source on the text screen and writes system routines and
 * variables to text files. Sort tables are read from position 1, so entry 0 is not used. The code
 * writers send their lines through one filter that counts them and draws just those inside a
 * window; the caller carries the counter and the row from one routine to the next. The exports
 * open their file through one helper, write a heading and let the entry writers render each
 * element in a numbered form, in sort order or group by group.
 */
#include "lists/routines/routine_print_lists.h"

#include <algorithm>

#include "engine/language/token_help.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/path_map.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_buffer.h"
#include "lists/routines/routine_texts.h"
#include "project/code/source_text.h"
#include "project/names/element_names.h"
#include "project/run/system_variables.h"

namespace valdoran {

namespace {

constexpr int kLanguageElementGroup = 25;
constexpr std::size_t kCodePiece = 80;
constexpr std::size_t kDescriptionWidth = 70;
constexpr int kDescriptionPieces = 31;

// Counts the positions in first..last after limiting them to 1 and to the last index of the table.
// With 10 entries, first 0 and last 50 this is 9 - 1 + 1 = 9; with an empty table and last 50 it
// is -1 - 1 + 1 = -1, which the outer max turns into 0.
int ListedCount(std::span<const std::uint16_t> sortTable, int first, int last) {
    return std::max(0, std::min<int>(last, int(sortTable.size()) - 1) - std::max(first, 1) + 1);
}

// The line filter of the code writers.
void CodeLine(int first, int last, int col, std::string_view text, int& lineCounter, int& row) {
    ++lineCounter;
    if (lineCounter >= first && lineCounter <= last) WriteTextAtRaw(col, row++, text);
}

// A nonzero library number marks a routine from an add-in; its text is printed as the head alone,
// without a body.
bool IsExternal(const procfunctyp& routine) {
    return routine.head.addInLibrary != 0;
}

std::string StarLine() {
    return std::string(37, '*');
}

// Each suffix brings its own leading blank, so it can be appended straight to a type name, and
// plain access adds nothing.
const char* AccessSuffix(const SYSVAR& var) {
    return var.access >= 2 ? " Konstante" : var.access == 1 ? " nur lesen" : "";
}

// Accepts null, so the result of a failed lookup can be passed in directly and counts as not
// belonging to the group.
bool InGroup(const TSysRoutineRec* r, int group) {
    return r != nullptr && r->category == group;
}

// The writer runs only after the file was opened, so a false result means that none of its lines
// were written. The result reports the opening.
template <class Write>
bool WriteExport(std::string_view fileName, Write write) {
    TTextFile file;
    if (!file.OpenWrite(MapPath(fileName))) return false;
    write(file);
    file.Close();
    return true;
}

}  // namespace

std::string GetSysVarDisplayName(const ProjectModel& m, int n) {
    std::string name = GetSysVarName(m, n);
    const std::string alias = GetPVarAlias(m, n);
    // Without an alias the bare name is left, so no empty brackets appear.
    if (!alias.empty()) name += " (" + alias + ")";
    return name;
}

void PrintUserRoutineList(int col, int row, int first, std::span<const std::uint16_t> sortTable,
                          const TProcFuncTable& table, bool functions, int selected, int last) {
    WriteListTitle(col, row, functions ? "Benutzerdefinierte Funktionen"
                                       : "Benutzerdefinierte Prozeduren");
    TListColumnsRec columns;
    columns.Set({{"NR", 4}, {"Name", 35}, {"Benutzt", 7}, {"Beschreibung", 60}});
    WriteListHeader(col, row + 1, 4, std::span<const std::uint16_t>(columns.widths), columns, 4,
                    5);
    ShadeListLines(row + 2);
    // The limited bounds keep the index into the sort table valid; with an empty table last
    // becomes -1 or less and the loop does not run.
    first = std::max(first, 1);
    last = std::min<int>(last, int(sortTable.size()) - 1);
    // The grid starts at the header row, so it needs one line more than the entries.
    if (table.count > 0)
        DrawListGrid(ListedCount(sortTable, first, last) + 1, 4, col + 1, true, false,
                     std::span<const std::uint16_t>(columns.widths).subspan(1), row + 1);
    const ElementDataScope data;
    int line = row + 2;
    for (int pos = first; pos <= last; ++pos) {
        const int n = sortTable[std::size_t(pos)];
        const procfunctyp* routine = n >= 1 && n <= table.count ? table.Find(n) : nullptr;
        // A number outside the table or without a record takes no screen line: line advances only
        // after an entry is written, so no gap appears.
        if (routine == nullptr) continue;
        const TSysRoutineRec& head = routine->head;
        UseElementLineColor(n == selected);
        WriteTextAtRaw(col, line, PadStrLeft(3, std::to_string(n)));
        // The offsets follow from the column widths 4, 35 and 7: the name at 4 + 1 = 5, the use
        // count at 4 + 35 = 39 and the execution count at 4 + 35 + 7 + 1 = 47, inside the last
        // column. A changed width above needs changed offsets here.
        WriteTextAtRaw(col + 5, line, PadStrRight(33, RoutineSignature(head)));
        WriteTextAtRaw(col + 39, line, WordToStrOrBlank(head.usageCount, 5));
        WriteTextAtRaw(col + 47, line, LongToStrOrBlank(head.callCount, 1));
        ++line;
    }
    // Goes back to the colour of unselected lines, in case the last entry drawn was the selected
    // one.
    UseElementLineColor(false);
}

void PrintSystemRoutineList(bool functions, int col, int row, int first,
                            std::span<const std::uint16_t> sortTable, int selected, int last) {
    const TSysRoutineTable table =
        functions ? TSysRoutineTable::Functions : TSysRoutineTable::Procedures;
    const TSysRoutineView& routines = SysRoutineView();
    WriteListTitle(col, row, functions ? "System-Funktionen" : "System-Prozeduren");
    TListColumnsRec columns;
    columns.Set({{"NR", 3}, {"Name", 40}, {"USD", 8}, {"ADDIN", 8}, {"Beschreibung", 80}});
    const std::span<const std::uint16_t> widths(columns.widths);
    WriteListHeader(col, row + 1, 1, widths, columns, 5, 2);
    ShadeListLines(row + 2);
    first = std::max(first, 1);
    last = std::min<int>(last, int(sortTable.size()) - 1);
    if (routines.Count(table) > 0)
        DrawListGrid(ListedCount(sortTable, first, last) + 1, 5, col + 1, true, false,
                     widths.subspan(1), row + 1);
    const ElementDataScope data;
    int line = row + 2;
    for (int pos = first; pos <= last; ++pos) {
        const int n = sortTable[std::size_t(pos)];
        const TSysRoutineRec* r = routines.Routine(table, n);
        if (r == nullptr) continue;
        TListRowRec cells;
        cells.cells[0] = PadStrLeft(2, std::to_string(n));
        cells.cells[1] = RoutineSignature(*r);
        cells.cells[2] = WordToStrOrBlank(r->usageCount, 3);
        // A negative library number is raised to 0 before the cast to 16 bits; -1 would otherwise
        // turn into 65535 and be shown, while 0 leaves the cell blank.
        cells.cells[3] = WordToStrOrBlank(std::uint16_t(std::max<int>(r->addInLibrary, 0)), 3);
        cells.cells[4] = r->helpText.view();
        UseElementLineColor(n == selected);
        WriteListRowCells(col, line++, 1, widths, cells, 5, 2);
    }
    UseElementLineColor(false);
}

int PascalElementRow(int token, std::uint16_t uses, TListRowRec& row) {
    row.Clear();
    const TTokenSignature signature = GetTokenSignature(token);
    // The row is already cleared at this point, so a token without a title leaves no cells of an
    // earlier row behind.
    if (signature.title.empty()) return 0;
    row.cells[0] = signature.title + signature.params;
    row.cells[1] = "Pascal-Element";
    row.cells[2] = WordToStrOrBlank(uses, 5);
    // The cells match the six columns of the system routine list, where cell 3 is the execution
    // count; it stays as cleared.
    row.cells[4] = GetSysProcCategoryName(kLanguageElementGroup);
    row.cells[5] = GetTokenHelpText(token);
    return 6;
}

void WriteRoutineCode(int first, int last, int col, const procfunctyp& routine, int& lineCounter,
                      int& row) {
    std::string head = RoutineHeadText(routine);
    if (routine.head.isFunction == 1) head += ":WERT";
    CodeLine(first, last, col, head + ";", lineCounter, row);
    const std::string code = RoutineText(routine.text);
    // For an external routine or an empty body the head is the whole text; "begin" and "end;" are
    // left out together.
    if (IsExternal(routine) || code.empty()) return;
    CodeLine(first, last, col, "begin", lineCounter, row);
    // The loop has no step of its own: GetNextPCharLine moves pos on. Empty pieces are dropped
    // before the filter, so they neither count toward the window nor take a row.
    for (std::size_t pos = 0; pos < code.size();) {
        const std::string piece = GetNextPCharLine(kCodePiece, code, pos);
        if (!piece.empty()) CodeLine(first, last, col, piece, lineCounter, row);
    }
    CodeLine(first, last, col, "end;", lineCounter, row);
}

void WriteRoutineCodeBlock(std::string_view title, int first, int last, int col,
                           const procfunctyp& routine, int& lineCounter, int& row) {
    // The frame goes through the same filter as the code, so it counts toward the window too: code
    // of 5 lines makes a block of 3 + 5 = 8.
    CodeLine(first, last, col, StarLine(), lineCounter, row);
    CodeLine(first, last, col, title, lineCounter, row);
    CodeLine(first, last, col, StarLine(), lineCounter, row);
    WriteRoutineCode(first, last, col, routine, lineCounter, row);
}

void WriteRoutineCodeBlockDescribed(std::string_view title, int first, int last, int col,
                                    const procfunctyp& routine, int& lineCounter, int& row) {
    const bool external = IsExternal(routine);
    CodeLine(first, last, col, StarLine(), lineCounter, row);
    if (!external) CodeLine(first, last, col, title, lineCounter, row);
    WriteRoutineCode(first, last, col, routine, lineCounter, row);
    std::string description = routine.head.helpText.str();
    // Without a description the block ends here, and the closing empty line is left out as well.
    if (description.empty()) return;
    if (!external) CodeLine(first, last, col, "Beschreibung:", lineCounter, row);
    // SplitFirstLine takes each piece off the front of description, which shortens until it is
    // empty. An empty piece prints nothing but still uses up one of the 31 rounds, so at most 31 *
    // 70 = 2170 characters are printed.
    for (int k = 0; k < kDescriptionPieces && !description.empty(); ++k) {
        const std::string piece = SplitFirstLine(kDescriptionWidth, description);
        if (!piece.empty()) CodeLine(first, last, col, piece, lineCounter, row);
    }
    CodeLine(first, last, col, "", lineCounter, row);
}

void WriteSystemVariableEntry(TTextFile& file, int form, const ProjectModel& m, int n) {
    // Numbers out of range and variables of group 0 are turned away before the form is looked at,
    // so they write nothing in any form, not even the empty line of the default case.
    if (n < 1 || n > int(m.sysvars.Count())) return;
    const SYSVAR& var = m.sysvars[std::size_t(n)];
    if (var.category == 0) return;
    const std::string name = GetSysVarDisplayName(m, n);
    const std::string type = GetValueTypeName(var.displayKind);
    const std::string description = var.beschreibung.str();
    switch (form) {
        case 0:
            file.WriteLine("");
            file.WriteLine(name + ": " + type + AccessSuffix(var));
            file.WriteLine("  " + description);
            break;
        // Forms 1, 2 and 3 make one WriteLine call per variable, so lists written one form after
        // the other stay in step.
        case 1: file.WriteLine(name); break;
        case 2: file.WriteLine(type); break;
        case 3:
            file.WriteLine(description + (var.access >= 2   ? "(Konstante)"
                                          : var.access == 1 ? "(nur lesen)"
                                                            : ""));
            break;
        // As in form 4 of the routines, the first line holds the name and kind set off by tabs and
        // the second the description, here with type and access in front.
        case 4:
            file.WriteLine(name + "\tVariable\t");
            file.WriteLine(type + AccessSuffix(var) + " " + description);
            break;
        default: file.WriteLine("");
    }
}

void WriteSystemRoutineGroup(TTextFile& file, int form, int group, TSysRoutineTable table,
                             std::span<const std::uint16_t> sortTable, int count) {
    const TSysRoutineView& routines = SysRoutineView();
    // Both limits are needed: count bounds the routines, and a shorter sort table ends the loop
    // earlier. With count 5 and a table of 4 entries, positions 1 to 3 are read.
    for (int pos = 1; pos <= count && pos < int(sortTable.size()); ++pos) {
        const TSysRoutineRec* r = routines.Routine(table, sortTable[std::size_t(pos)]);
        if (InGroup(r, group)) WriteSystemRoutineEntry(file, form, *r);
    }
}

void WriteSystemVariableGroup(TTextFile& file, int form, int group, const ProjectModel& m,
                              std::span<const std::uint16_t> sortTable, int count) {
    file.WriteLine("");
    if (form == 0 || form == 1) file.WriteLine(GetSysProcCategoryName(group) + ":");
    for (int pos = 1; pos <= count && pos < int(sortTable.size()); ++pos) {
        const int n = sortTable[std::size_t(pos)];
        if (n >= 1 && n <= int(m.sysvars.Count()) && m.sysvars[std::size_t(n)].category == group)
            WriteSystemVariableEntry(file, form, m, n);
    }
}

bool ExportSystemRoutines(std::string_view fileName, std::string_view kindText,
                          TSysRoutineTable table, std::span<const std::uint16_t> sortTable,
                          int count) {
    // Capturing by reference is enough because WriteExport runs the writer before it returns.
    return WriteExport(fileName, [&](TTextFile& file) {
        file.WriteLine("System" + std::string(kindText));
        const TSysRoutineView& routines = SysRoutineView();
        for (int pos = 1; pos <= count && pos < int(sortTable.size()); ++pos)
            if (const TSysRoutineRec* r = routines.Routine(table, sortTable[std::size_t(pos)]))
                WriteSystemRoutineEntry(file, 0, *r);
    });
}

bool ExportSystemRoutinesByGroup(std::string_view fileName, std::string_view kindText,
                                 TSysRoutineTable table, std::span<const std::uint16_t> sortTable,
                                 int count, int groupCount) {
    return WriteExport(fileName, [&](TTextFile& file) {
        file.WriteLine("System" + std::string(kindText) + " geordnet nach Gruppen");
        // Each group walks the whole sort table again, which keeps the sort order inside the
        // group. Counting starts at 1, so routines of group 0 do not appear.
        for (int group = 1; group <= groupCount; ++group)
            WriteSystemRoutineGroup(file, 0, group, table, sortTable, count);
    });
}

bool ExportSystemVariables(std::string_view fileName, const ProjectModel& m,
                           std::span<const std::uint16_t> sortTable) {
    return WriteExport(fileName, [&](TTextFile& file) {
        file.WriteLine("Systemvariable");
        const int count = int(m.sysvars.Count());
        // The numbers from the sort table need no check here, since the entry writer rejects those
        // out of range.
        for (int pos = 1; pos <= count && pos < int(sortTable.size()); ++pos)
            WriteSystemVariableEntry(file, 0, m, sortTable[std::size_t(pos)]);
    });
}

bool ExportSystemVariablesByGroup(std::string_view fileName, const ProjectModel& m,
                                  std::span<const std::uint16_t> sortTable, int groupCount) {
    return WriteExport(fileName, [&](TTextFile& file) {
        file.WriteLine("Systemvariable geordnet nach Gruppen");
        const int count = int(m.sysvars.Count());
        for (int group = 1; group <= groupCount; ++group) {
            // Members are looked for first, because the group writer puts out its empty line and
            // caption before it looks at a variable.
            bool members = false;
            for (int n = 1; n <= count; ++n)
                members = members || m.sysvars[std::size_t(n)].category == group;
            if (members) WriteSystemVariableGroup(file, 0, group, m, sortTable, count);
        }
    });
}

}  // namespace valdoran
