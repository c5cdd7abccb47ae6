#pragma once
// "Prozess&daten..": the settings of the processes, from the main window's
// "Prozess" menu (102) and from the flow chart windows (102, 795). With one
// process its settings dialog opens, with several the process notebook on
// the current process's page.

namespace valdoran {

class TCommandRegistry;
class ValdoranProgram;

void RegisterProcessSettingsCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
