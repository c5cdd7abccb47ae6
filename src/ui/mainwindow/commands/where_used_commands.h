#pragma once
// "Benutzung" (359): where the window's selected element is used, as the
// usage tree; "Benutzte Variable" (364) in a window with a tree panel: the
// variables the processes use, by kind, in that tree.

namespace valdoran {

class TCommandRegistry;
class ValdoranProgram;

void RegisterWhereUsedCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
