#pragma once
// The views of the three short variable lists: "&Grafik" (209) shows the
// graphic variables (view 8), "&Monitor" (196) the monitor variables
// (view 9) and "&Speichervariable" (189) the variables of a storage process
// (view 34) in the extra list window. "Neu", "Neu vor", "Neu hinter",
// "Ändern.." and "Löschen" then act on the list through the element
// commands; view 34 acts on the storage process chosen here.

namespace valdoran {

class TCommandRegistry;
class ValdoranProgram;
class ProjectModel;

// The storage process whose variables view 34 shows (0: none yet).
int& ChosenSpeicherprozess();

// No storage process: false; one: 1; several: asked ("Speicherprozess").
bool ChooseSpeicherprozess(const ProjectModel& m, int& n);

void RegisterVariableListCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
