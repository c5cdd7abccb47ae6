#pragma once
// Loading the add-in libraries that a project's settings name (up to 5;
// entry i goes into slot i). Whether a named library may be loaded at all
// is decided by the registry of the AddinLibraries (addin_registry.h).

#include <string_view>

#include "engine/addins/addin_libraries.h"
#include "project/settings/project_param.h"

namespace valdoran {

// Frees every library, takes the add-in routines out of the routine tables
// (their counts go back to the built-in counts) and loads each named
// library of the project's list. A name that fails gives the error
// "fehlerhafte DDL: " + name. A name that cannot be a file name (a
// character that is not printable or not allowed in a path) is not tried;
// one error names the settings file the list came from. True when every
// named library was loaded.
bool LoadProjektAddins(AddinLibraries& addins, SysRoutineTables& tables,
                       const TProjektParamRec& param, std::string_view settingsFile);

// Frees slot 1..5 and loads the library of that list entry again (its
// routines are appended behind the others; a name that cannot be a file
// name is not tried); debug messages between the steps.
bool ReloadProjektAddin(AddinLibraries& addins, const TProjektParamRec& param, int slot);

}  // namespace valdoran
