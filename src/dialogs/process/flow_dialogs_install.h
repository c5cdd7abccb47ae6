#pragma once
// Puts the step, action and process dialogs behind the flow chart's
// editing operations (FlowDialogs()).

#include <functional>

#include "project/model/model.h"

namespace valdoran {

// model: the program's project, asked at each use.
void InstallFlowDialogs(std::function<ProjectModel&()> model);

}  // namespace valdoran
