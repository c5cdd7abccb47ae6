#pragma once
// Connects the add-in libraries with the compiler and the project's
// variable services (the main window does this at its set-up; tests do it
// with their own model): the compiler finds the slot of a library name
// through `addins` (InstallAddInLibraries), the variable access layer
// reads, writes, counts and names add-in variables through it, and what
// the libraries write through their callback goes into the model's
// variables (AddinCallback).

#include "engine/addins/addin_libraries.h"
#include "project/model/model.h"

namespace valdoran {

void InstallAddinHooks(AddinLibraries& addins, ProjectModel& m);
// Back to no add-in variables and no writes.
void RemoveAddinHooks();

}  // namespace valdoran
