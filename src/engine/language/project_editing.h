#pragma once
// Small edits of the project that the editors and dialogs make: renaming a
// user variable (with the source texts when the user wants it), the list of
// routine parameters named like global identifiers, and an empty data set
// added to a group. Each marks the part of the project it changed.

#include <string>

#include "project/model/model.h"

namespace valdoran {

// Renames user variable n to the trimmed new name when the name check lets
// it (else the new name becomes the old one again); asks whether the
// source texts are to follow and renames there on yes. changed := renamed.
void RenameVariable(ProjectModel& model, int n, std::string& newName, bool& changed);

// Every parameter of a user procedure, then of a user function, whose name
// is a global identifier: one line each (ended by CR LF); count := lines.
void CheckParamNameClash(const ProjectModel& model, int& count, std::string& list);

// number + 1, and that data set of the group (1 or 2) cleared.
void AddEmptyDatensatz(ProjectModel& model, int group, int& number);

}  // namespace valdoran
