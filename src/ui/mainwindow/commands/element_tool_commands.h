#pragma once
// The element windows' tools: "Vereinfachen" merges the identical
// statements, procedures or functions of the window's list, "Alle
// simulieren" and "Keine simulieren" switch the simulation of every IO
// variable.

namespace valdoran {

class TCommandRegistry;
class ValdoranProgram;

void RegisterElementToolCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
