#pragma once
// Fills the catalogue's state (MenuState()) from the program object: the
// element counts of the project model, the processes and IO cards, the
// history of edited projects, the project's user-mode and run-menu
// settings and the data sets; the program kind and the user-program mode
// come from the main window's hooks, the shown graph windows and the web
// links from the main window. States that no part keeps yet keep the
// defaults of a new project.

namespace valdoran {

class ValdoranProgram;

// The program object must outlive the state (ResetMenuState() ends it).
void InstallProgramMenuState(ValdoranProgram& program);

}  // namespace valdoran
