#pragma once
// The small exports and source tools of the main window: the project as an
// R-Edozev project (895, its limits checked first), a source of external
// procedures and functions converted into the project's ".PAS" (186), and
// a controller's assembler source adapted, followed by the conversion of a
// folder of target pictures (838).

#include <vector>

#include "export/html/source_tools.h"
#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"

namespace valdoran {

class TCommandRegistry;
class ValdoranProgram;

// Shows the broken limits in one box, or asks whether to create the files
// and runs ExportCEngineProject on yes.
void CheckCEngineProject(ValdoranProgram& program, TWindowRef owner);
void ExportCEngineProject(ValdoranProgram& program, TWindowRef owner);

// The variables of the project by upper-case name, and its user routines
// marked external.
TSourceVarLookup ProjectVarLookup(const ProjectModel& m);
std::vector<TExternalRoutine> ExternalRoutines(const ProjectModel& m);
void ConvertExtProcSource(ValdoranProgram& program, TWindowRef owner);

void AdaptAsmSourceCommand(TWindowRef owner);

void RegisterSourceToolCommands(TCommandRegistry& r, ValdoranProgram& program);

}  // namespace valdoran
