#pragma once
// The variable field of a step's wait time: a combo box of the variable
// titles (" ---" first for none, no text variables), read back into a
// variable class (0 system, 1 user, 2 IO) and a number. The text
// "NEUE VARIABLE" creates a user variable on the spot.

#include "project/model/model.h"

namespace valdoran {

class Tvxdialog;

void FillWaitVariableChoice(Tvxdialog& d, int id, const ProjectModel& m);
// Selects the entry of the variable; none equal: left alone.
void SelectWaitVariable(Tvxdialog& d, int id, const ProjectModel& m, int cls, int number);

// The variable the field names; class 0 and number 0 for a text that names
// none, or names something without a number value (a text variable, a
// parent element). False only when "NEUE VARIABLE" made no variable.
bool ReadWaitVariableField(Tvxdialog& d, int id, ProjectModel& m, int& cls, int& number);

}  // namespace valdoran
