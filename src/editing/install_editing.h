#pragma once
// Puts the project editing into the program: the start of a run checks the
// project (CheckProjekt), the add-in libraries report missing add-in
// variables into the check-result list, and a project load runs the usage
// analysis. The window program calls this before it starts the program
// object.

namespace valdoran {

class ValdoranProgram;

void InstallProjectEditing(ValdoranProgram& program);

// The full check of the program's project; the findings are in the model's
// check-result list. True when the project is free of errors.
bool CheckProjekt(ValdoranProgram& program);

}  // namespace valdoran
