#pragma once
// The commands on whole processes: "Prozess Neu" / "Prozess &Einfügen"
// (AddProzess), "Prozess Kopieren" (CopyProzess), "Prozess Löschen"
// (DeleteProzess) and the process view "Prozesse" (ShowProzesse, view 1
// with menu 174 in the main window). A new or copied process goes through
// the process settings dialog before it is inserted; cancelling it leaves
// the project as it was.

namespace valdoran {

class TCommandRegistry;
class ValdoranProgram;

void RegisterProcessCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
