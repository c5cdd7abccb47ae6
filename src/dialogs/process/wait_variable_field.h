#pragma once
// The variable field of a step's wait time: a combo box of the variable
// titles (system, user and IO variables; " ---" first for none), read back
// into an old-style variable class (0 system, 1 user, 2 IO) and a number.
// The text "NEUE VARIABLE" creates a user variable on the spot.

#include <string>
#include <string_view>

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"

namespace valdoran {

class Tvxdialog;

inline constexpr std::string_view kNoVariableTitle = " ---";

// The title a variable is listed under; " ---" for number 0 or another class.
std::string WaitVariableTitle(const ProjectModel& m, int cls, int number);

// True when the name designates the title: equal, equal in upper case, or
// the title's start in upper case followed by neither a letter nor a digit.
bool NameDesignatesTitle(std::string_view name, std::string_view title);

void FillWaitVariableChoice(Tvxdialog& d, int id, const ProjectModel& m);
// Selects the entry equal to the variable's title; none equal: left alone.
void SelectWaitVariable(Tvxdialog& d, int id, const ProjectModel& m, int cls, int number);

// The variable the field names; class 0 and number 0 for none. False only
// when "NEUE VARIABLE" was asked for and no variable was made.
bool ReadWaitVariableField(Tvxdialog& d, int id, ProjectModel& m, int& cls, int& number);

}  // namespace valdoran
