#pragma once
// The code text file in the window: "Codeeditor starten" (873) writes the
// sources of the project into the project's ".ex" file and shows it in the
// code editor view; "Code -> Valdoran und Code Prüfen" (881) writes the
// edited text back to the file, reads the file into the elements and
// checks the project.

namespace valdoran {

class TCommandRegistry;
class ValdoranProgram;

void RegisterCodeFileCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
