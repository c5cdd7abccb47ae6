#pragma once
// What the program lends the element dialogs: the routine entry style of
// the program settings and the definition window of the code dialogs.

#include "dialogs/element_dialogs_install.h"
#include "engine/program/program_startup.h"

namespace valdoran {

// The definition of a system or user routine (classes 74, 75, 78, 79) in a
// box titled "Definition der " + kind + name; other classes show nothing.
void ShowRoutineDefinition(const ProjectModel& m, int cls, int number);

TElementDialogServices ElementDialogServicesOf(ValdoranProgram& program);

}  // namespace valdoran
