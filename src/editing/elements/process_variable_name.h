#pragma once
// The default name of a process variable given back: process variable p
// (1..150) is system variable p + 42 and is named "PVar" + p unless the
// user named it.

#include "project/model/model.h"

namespace valdoran {

class ElementCommands;

// "Kein eigener Name definiert" for a variable with the default name;
// otherwise "Name # löschen?" and, on yes, the default name (the system
// variables marked changed); a used variable then offers to replace the old
// name in every source. False when nothing changed or p lies outside 1..150.
bool ResetProzessVariableName(ProjectModel& m, ElementCommands& commands, int p);

}  // namespace valdoran
