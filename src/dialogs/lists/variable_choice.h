#pragma once
// The variable choice of the graphic, monitor and storage-process lists:
// the variable tree, preset to the reference it starts from; a process
// variable also asks for its process number.

#include <functional>

#include "project/model/model.h"

namespace valdoran {

// Installs it as the element commands' variable choice.
void InstallVariableChoice(std::function<ProjectModel&()> model);

}  // namespace valdoran
