/*
 * Exports the system elements to text files and asks for a file name before each one. Procedures,
 * functions and variables each get a plain and a grouped file, while the element export gathers
 * all three kinds under common group captions. A cancelled choice skips just that file, and a
 * failure goes to the caller's callback without stopping the exports that follow. The order comes
 * from the model's name indexes, so an element missing there is missing in the files too.
 */
#include "lists/routines/system_element_exports.h"

#include <array>

#include "foundation/files/path_map.h"
#include "foundation/files/text_file.h"
#include "project/code/sys_routine_view.h"
#include "project/run/system_variables.h"

namespace valdoran {

namespace {

constexpr const char* kTextFileType = "TextDatei";

// The name the user chose for the proposed file; empty when cancelled.
std::string Choose(const TSystemElementExport& e, std::string_view caption,
                   std::string_view pattern, std::string_view proposed) {
    // Without a callback the result is the same as for a cancelled choice, so nothing is exported.
    if (!e.chooseFile) return {};
    // The folder is joined to the proposed name as it is, so it must end with its own separator.
    return e.chooseFile(caption, kTextFileType, pattern, e.folder + std::string(proposed));
}

void Written(const TSystemElementExport& e, const std::string& name, bool ok) {
    if (!ok && e.writeFailed) e.writeFailed(name);
}

// Gives a view into the index, not a copy; it holds only as long as the entries are not changed or
// moved.
std::span<const std::uint16_t> Order(const TNameIndex& index) {
    return {index.entries.data(), index.entries.size()};
}

// The two routine files of one table.
void ExportRoutines(const TSystemElementExport& e, TSysRoutineTable table, const char* caption,
                    const char* kindWord, const char* plainName, const char* groupedName) {
    // The model must be set, unlike the two callbacks, which may be left out.
    const TNameIndexes& indexes = e.model->nameIndexes;
    // Sort order, count and lookups must belong to the same table, because the entries are routine
    // numbers within that table.
    const auto order = Order(table == TSysRoutineTable::Procedures ? indexes.sysProcedures
                                                                   : indexes.sysFunctions);
    const int count = SysRoutineView().Count(table);
    // The two choices are independent: cancelling the plain file still offers the grouped one.
    if (const std::string name = Choose(e, caption, ".*", plainName); !name.empty())
        Written(e, name, ExportSystemRoutines(name, kindWord, table, order, count));
    if (const std::string name = Choose(e, caption, ".*", groupedName); !name.empty())
        Written(e, name,
                ExportSystemRoutinesByGroup(name, kindWord, table, order, count, e.groupCount));
}

// Counts over the routine numbers and not over the sort table; numbers without a routine are
// passed over.
int RoutinesInGroup(TSysRoutineTable table, int group) {
    const TSysRoutineView& routines = SysRoutineView();
    int members = 0;
    for (int n = 1; n <= routines.Count(table); ++n)
        if (const TSysRoutineRec* r = routines.Routine(table, n); r && r->category == group) ++members;
    return members;
}

int VariablesInGroup(const ProjectModel& m, int group) {
    int members = 0;
    for (std::size_t n = 1; n <= m.sysvars.Count(); ++n)
        if (m.sysvars[n].category == group) ++members;
    return members;
}

// Unlike WriteSystemVariableGroup, this writes neither an empty line nor a caption, because the
// caller has already written one caption for all three kinds.
void WriteVariablesOfGroup(TTextFile& file, int form, int group, const ProjectModel& m) {
    const auto order = Order(m.nameIndexes.sysVariablen);
    const int count = int(m.sysvars.Count());
    for (int pos = 1; pos <= count && pos < int(order.size()); ++pos) {
        const int n = order[std::size_t(pos)];
        if (n >= 1 && n <= count && m.sysvars[std::size_t(n)].category == group)
            WriteSystemVariableEntry(file, form, m, n);
    }
}

}  // namespace

void ExportSysProcs(const TSystemElementExport& e) {
    ExportRoutines(e, TSysRoutineTable::Procedures, "Sysprocs Exportieren in", "prozeduren",
                   "sysproc.txt", "sysproc2.txt");
}

void ExportSysFuncs(const TSystemElementExport& e) {
    ExportRoutines(e, TSysRoutineTable::Functions, "Sysfuncs Exportieren in", "funktionen",
                   "sysfunc.txt", "sysfunc2.txt");
}

void ExportSysVars(const TSystemElementExport& e) {
    const auto order = Order(e.model->nameIndexes.sysVariablen);
    if (const std::string name = Choose(e, "Sysvars Exportieren in", ".*", "sysvar.txt");
        !name.empty())
        Written(e, name, ExportSystemVariables(name, *e.model, order));
    if (const std::string name = Choose(e, "Sysvars Exportieren in", ".*", "sysvar2.txt");
        !name.empty())
        Written(e, name, ExportSystemVariablesByGroup(name, *e.model, order, e.groupCount));
}

void ExportSysElementsByGroup(const TSystemElementExport& e, std::span<const int> forms) {
    // The form list decides the proposed name: {4} gives syselem3.txt and {1, 2, 3} gives
    // syselem2.txt, so the two exports do not propose the same file.
    const bool listForm = forms.size() == 1 && forms[0] == 4;
    const std::string name = Choose(e, "SysElemente Exportieren in", ".TXT",
                                    listForm ? "syselem3.txt" : "syselem2.txt");
    if (name.empty()) return;
    const ProjectModel& m = *e.model;
    const TNameIndexes& indexes = m.nameIndexes;
    const auto procs = Order(indexes.sysProcedures);
    const auto funcs = Order(indexes.sysFunctions);
    const int procCount = SysRoutineView().Count(TSysRoutineTable::Procedures);
    const int funcCount = SysRoutineView().Count(TSysRoutineTable::Functions);
    TTextFile file;
    if (!file.OpenWrite(MapPath(name))) {
        Written(e, name, false);
        return;
    }
    file.WriteLine("Systemelemente nach Gruppen sortiert");
    file.WriteLine("");
    for (int group = 1; group <= e.groupCount; ++group) {
        // A group is skipped only when none of the three kinds has a member, so a single variable
        // is enough for its caption.
        if (RoutinesInGroup(TSysRoutineTable::Procedures, group) +
                RoutinesInGroup(TSysRoutineTable::Functions, group) + VariablesInGroup(m, group) ==
            0)
            continue;
        file.WriteLine("");
        file.WriteLine(GetSysProcCategoryName(group) + ":");
        // The forms are the outer loop, so the group is gone through once per form. With {1, 2, 3}
        // all names come first, then the kinds and types, then the signatures and descriptions.
        for (const int form : forms) {
            WriteSystemRoutineGroup(file, form, group, TSysRoutineTable::Procedures, procs,
                                    procCount);
            WriteSystemRoutineGroup(file, form, group, TSysRoutineTable::Functions, funcs,
                                    funcCount);
            WriteVariablesOfGroup(file, form, group, m);
        }
    }
    // The routines without a group; variables without one are internal.
    file.WriteLine("");
    file.WriteLine(GetSysProcCategoryName(0) + ":");
    for (const int form : forms) {
        WriteSystemRoutineGroup(file, form, 0, TSysRoutineTable::Procedures, procs, procCount);
        WriteSystemRoutineGroup(file, form, 0, TSysRoutineTable::Functions, funcs, funcCount);
    }
    file.Close();
}

// Up to eight file choices follow one another: two each for procedures, functions and variables,
// then two for the grouped elements.
void ExportSystemElements(const TSystemElementExport& e) {
    ExportSysProcs(e);
    ExportSysFuncs(e);
    ExportSysVars(e);
    constexpr std::array<int, 3> kListForms{1, 2, 3};
    constexpr std::array<int, 1> kTableForm{4};
    ExportSysElementsByGroup(e, kListForms);
    ExportSysElementsByGroup(e, kTableForm);
}

}  // namespace valdoran
