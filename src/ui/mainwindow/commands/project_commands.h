#pragma once
// The project file commands of the main window: a new project, loading
// (through the file dialog, the history or by name), saving, saving under
// another name and going back to the last saved state, and the choice of
// a process. They work on the program object's project.

#include <string>

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

void RegisterProjektCommands(TCommandRegistry& registry, ValdoranProgram& program);

// Asks to save a changed project, opens the project of the base (a new one
// when it has no files), puts it into the history and the last-project
// file, and shows it in the main window.
void LoadProjektByName(ValdoranProgram& program, TACW& window, const std::string& base);

}  // namespace valdoran
