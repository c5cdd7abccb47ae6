#pragma once
// Puts the element dialogs behind the list commands "Neu", "NeuKopie" and
// "Ändern" of the program.

#include <functional>

#include "project/model/model.h"

namespace valdoran {

// model: the program's project, asked at each use.
void InstallElementDialogs(std::function<ProjectModel&()> model);

}  // namespace valdoran
