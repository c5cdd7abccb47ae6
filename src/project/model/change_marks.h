#pragma once
// Change marks that look at the model: the pending change of the current
// process, the question whether the project was modified, and taking the
// current values of the variables as their start values.
//
// Hook:
//   ProjektOglChangedHook  the changed flag of the project's OpenGL
//                          parameters (byte 173 of that record); default 0,
//                          as a program without the 3D view never changes them

#include <cstdint>
#include <functional>
#include <string>

#include "project/model/model.h"

namespace valdoran {

extern std::function<std::uint8_t()> ProjektOglChangedHook;
void ResetChangeMarkHooks();

// When a change of the current process is pending: its entry (25 + number)
// := 2 and the change is no longer pending.
void MarkCurrentProzessChanged(ProjectModel& m);

// Enters a pending process change, copies the OpenGL parameters' flag into
// entry 25, and tells whether any of entries 0..40 is marked. The list names
// each marked entry by its number + 1, each preceded by a blank (" 8 27").
bool IsProjektModified(ProjectModel& m, std::string& list);

// The marked entries 0..40 by what they are, as the user knows the parts
// ("Variablen, Prozess 1"); call it after IsProjektModified, which enters
// the pending process change and the OpenGL flag.
std::string ChangedProjektPartNames(const TProjektChangeFlags& flags);

// Whether the project has changes a save would write: a marked entry
// 0..40, a pending change of the current process or changed OpenGL
// parameters. Changes nothing (the displays ask it).
bool HasProjektChanges(const ProjectModel& m);

// Every user variable and IO variable takes its current value as its start
// value; a start value that changes marks entry 41 (variables) or 42 (IO
// variables).
void TakeVariableStartValues(ProjectModel& m);
// The same for the variables and IO variables marked to keep their value at
// the end of a run.
void TakeMarkedStartValues(ProjectModel& m);

}  // namespace valdoran
