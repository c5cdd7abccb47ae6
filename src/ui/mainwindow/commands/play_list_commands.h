#pragma once
// The views "Play-Menu" (110) and "Play list" (111): the play list with
// its entries, editing, loading and saving it, and playing it entry after
// entry.

namespace valdoran {

class TCommandRegistry;
class ValdoranProgram;

void RegisterPlayListCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
