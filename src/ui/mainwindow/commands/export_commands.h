#pragma once
// The code export in the main window: "&Export.." (764) edits the export
// settings, "Ostrel-Quellcode erzeugen" (392) exports the project as Pascal
// source with the run-time kit, 386 chooses the Pascal compiler.

namespace valdoran {

class TCommandRegistry;
class ValdoranProgram;

void RegisterExportCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
