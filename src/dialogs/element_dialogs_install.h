#pragma once
// Puts the element dialogs behind the list commands "Neu", "NeuKopie" and
// "Ändern" of the program.

#include <functional>

#include "dialogs/code/routine_dialogs.h"
#include "project/model/model.h"

namespace valdoran {

// What the program lends the element dialogs: whether procedures and
// functions are written with their head line in the code ("Proc-Funceingabe
// im Pascalstil"; none: the name dialog comes first), and the definition
// and system-elements windows of the code dialogs (none: those buttons do
// nothing).
struct TElementDialogServices {
    std::function<bool()> headLineRoutines;
    TCodeDialogServices code;
};

// model: the program's project, asked at each use.
void InstallElementDialogs(std::function<ProjectModel&()> model,
                           TElementDialogServices services = {});

}  // namespace valdoran
