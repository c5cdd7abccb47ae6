#pragma once
// Writing the user and IO variable files of a project (.RAV, .IV2) with
// their change marks (m.changeFlags) and save counters. The project saver
// calls them for the variable files of the file set; so does the routine
// VarSichern.

#include <string_view>

#include "project/files/file_names.h"
#include "project/model/model.h"

namespace valdoran {

// Writes every user variable record to the file. On success: with a count
// other than 0 and the variables marked changed (entry 3), the variables'
// save counter goes up by 1; entries 3 and 41 are cleared. On failure the
// error box "Datei nicht schreibbar " + file name is shown, the marks and the
// counter stay, and the result is false. A failed write leaves the old file.
bool SaveVariablesFile(ProjectModel& m, std::string_view fileName, int count);

// The same for the IO variable records and the project's IO variable file
// (its name from the file-name table): entries 4 and 42, its own counter.
bool SaveIoVariablesFile(ProjectModel& m, const TProjektFileNameTable& names, int count);

}  // namespace valdoran
