#pragma once
// File names that statements hand to the routines through text variables.
//
// Such a text can come from outside the project (an SMS, a slave, a file),
// so a routine reaches only the project's folder and its subfolders: the
// name is taken relative to the project folder (the current folder while no
// project names one), and a name that is absolute, starts with "\" or "/",
// names a drive ("X:") or holds a ".." component is refused.

#include <string>
#include <string_view>

#include "engine/routines/routine_context.h"
#include "engine/tables/sys_routine_dispatch.h"
#include "project/files/file_names.h"

namespace valdoran {

// True for a name the routines may use: not empty, relative, no drive and no
// ".." component.
bool IsConfinedFileName(std::string_view name);

// The Windows-form path of a confined name inside the project folder; false
// (and path empty) for a name IsConfinedFileName refuses.
bool ProjectFilePath(const TProjektFileNameTable& names, std::string_view name,
                     std::string& path);

// The routine error text of a refused name: "Dateiname nicht erlaubt:" + name.
std::string RefusedFileNameText(std::string_view name);

// The path of the file that text variable n names (its display text, cut
// to `cut` characters), for routine `routine` of the dispatcher; a refused
// name writes the routine's error line and gives false.
bool RoutineFilePath(SysRoutineDispatcher& d, RoutineContext& c, bool isFunction, int routine,
                     int n, std::size_t cut, std::string& path);

}  // namespace valdoran
