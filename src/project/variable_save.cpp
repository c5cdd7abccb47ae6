/*
 * Copies current values into start values and writes the variable tables to their files. Both
 * kinds of variable share the same templates and differ only in table, change marks and save
 * counter. Start values live in the same records as the variables, so one successful write settles
 * both marks.
 */
#include "project/variable_save.h"

#include <cstdint>
#include <string>

#include "foundation/cp1252.h"
#include "project/message_shortcuts.h"
#include "project/project_files.h"

namespace valdoran {

namespace {

template <class Table>
bool TakeStartValues(Table& table) {
    bool changed = false;
    for (auto& var : table.Used()) {
        // Equal values are skipped so that a table without real changes is not marked.
        if (var.anfangswert == var.wert) continue;
        var.anfangswert = var.wert;
        changed = true;
    }
    return changed;
}

// Writes a variable table; see SaveVariablesFile.
template <class Table>
bool SaveTable(const Table& table, TProjektChangeFlags& flags, std::string_view fileName, int count,
               TProjektPart part, TProjektPart startValues, std::int32_t& counter) {
    // On failure it returns before any mark is touched, so the table still counts as unsaved.
    if (!WriteTableFile(fileName, table)) {
        ShowFehlerMeldung("Datei nicht schreibbar "_cp + std::string(fileName));
        return false;
    }
    // Must come before the marks are cleared, since it tests one of them. With a count of 0 the
    // file is written and the marks are cleared, but the counter stays.
    if (count != 0 && flags[part] != 0) ++counter;
    flags[part] = 0;
    flags[startValues] = 0;
    return true;
}

}  // namespace

void TakeVariableStartValues(ProjectModel& m, TProjektChangeFlags& flags) {
    // The mark is only set here; an earlier one survives when no value differs.
    if (TakeStartValues(m.variablen)) flags[cfVarStartwerte] = kChangedByEditor;
    if (TakeStartValues(m.iovars)) flags[cfIOStartwerte] = kChangedByEditor;
}

bool SaveVariablesFile(ProjectModel& m, TProjektChangeFlags& flags, std::string_view fileName,
                       int count) {
    return SaveTable(m.variablen, flags, fileName, count, cfVariablen, cfVarStartwerte,
                     m.versionen.avardaten);
}

bool SaveIoVariablesFile(ProjectModel& m, TProjektChangeFlags& flags,
                         const TProjektFileNameTable& names, int count) {
    return SaveTable(m.iovars, flags, names.Name(pfIOVars), count, cfIOVars, cfIOStartwerte,
                     m.versionen.iovardaten);
}

}  // namespace valdoran
