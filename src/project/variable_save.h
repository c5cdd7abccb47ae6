#pragma once
// Taking the current values of the variables as their start values, and
// writing the user and IO variable files of a project (.RAV, .IV2) with
// their change marks and save counters. The project saver calls the two
// writers for the variable files of the file set; the routine VarSichern
// calls all three.

#include <string_view>

#include "project/change_flags.h"
#include "project/file_names.h"
#include "project/model.h"

namespace valdoran {

// Every user and IO variable takes its current value as start value; a start
// value that changed marks entry 41 (user variables) or 42 (IO variables).
void TakeVariableStartValues(ProjectModel& m, TProjektChangeFlags& flags);

// Writes every user variable record to the file. On success: with a count
// other than 0 and the variables marked changed (entry 3), the variables'
// save counter goes up by 1; entries 3 and 41 are cleared. On failure the
// error box "Datei nicht schreibbar " + file name is shown, the marks and the
// counter stay, and the result is false. A failed write leaves the old file.
bool SaveVariablesFile(ProjectModel& m, TProjektChangeFlags& flags, std::string_view fileName,
                       int count);

// The same for the IO variable records and the project's IO variable file
// (its name from the file-name table): entries 4 and 42, its own counter.
bool SaveIoVariablesFile(ProjectModel& m, TProjektChangeFlags& flags,
                         const TProjektFileNameTable& names, int count);

}  // namespace valdoran
