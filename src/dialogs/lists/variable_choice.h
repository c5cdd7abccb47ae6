#pragma once
// The variable choice of the graphic, monitor and storage-process lists: a
// drop-down list of the project's variables followed by its IO variables,
// preset to the reference it starts from.

#include <functional>
#include <string>

#include "project/model/model.h"

namespace valdoran {

// The entries of the choice: variables 1..count, then IO variables.
int VariableChoiceCount(const ProjectModel& m);
std::string VariableChoiceText(const ProjectModel& m, int entry);  // entry from 0
TOperandRef VariableChoiceRef(const ProjectModel& m, int entry);
int VariableChoiceEntry(const ProjectModel& m, const TOperandRef& ref);  // -1: none

// Shows the choice; on OK ref names the chosen variable. With no variable
// at all the answer is no, with the information "Keine Variable".
bool AskListVariable(const ProjectModel& m, const std::string& caption, TOperandRef& ref);

// Installs it as the element commands' variable choice.
void InstallVariableChoice(std::function<ProjectModel&()> model);

}  // namespace valdoran
