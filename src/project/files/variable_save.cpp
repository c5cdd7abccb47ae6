/*
 * Both save functions hand their table, two change marks and a lambda for their own save counter
 * to one template, so user and IO variables follow the same order: write, count, clear the marks.
 */
#include "project/files/variable_save.h"

#include <cstdint>
#include <string>

#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "project/files/project_files.h"

namespace valdoran {

namespace {

// Writes a variable table; see SaveVariablesFile.
template <class Table, class AdvanceCounter>
bool SaveTable(const Table& table, TProjektChangeFlags& flags, std::string_view fileName, int count,
               TProjektPart part, TProjektPart startValues, AdvanceCounter&& advanceCounter) {
    if (!WriteTableFile(fileName, table)) {
        ShowFehlerMeldung("Datei nicht schreibbar "_cp + std::string(fileName));
        return false;
    }
    // The mark is tested here before the next line clears it. A count of 0 leaves the counter
    // alone but still clears both marks; count does not limit the write, which takes its records
    // from the table itself.
    if (count != 0 && flags[part] != 0) advanceCounter();
    flags[part] = 0;
    flags[startValues] = 0;
    return true;
}

}  // namespace

bool SaveVariablesFile(ProjectModel& m, std::string_view fileName, int count) {
    return SaveTable(m.variablen, m.changeFlags, fileName, count, cfVariablen, cfVarStartwerte,
                     [&] { ++m.versionen.avardaten; });
}

bool SaveIoVariablesFile(ProjectModel& m, const TProjektFileNameTable& names, int count) {
    return SaveTable(m.iovars, m.changeFlags, names.Name(pfIOVars), count, cfIOVars, cfIOStartwerte,
                     [&] { ++m.versionen.iovardaten; });
}

}  // namespace valdoran
