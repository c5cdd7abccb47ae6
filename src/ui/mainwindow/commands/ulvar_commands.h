#pragma once
// The workbench of the DOS target's speech resources: the view "Edit WAVs"
// with the word keys, their texts and recordings; playing, showing as a
// graph and cutting a recording; spoken numbers from the recordings.

namespace valdoran {

class TCommandRegistry;
class ValdoranProgram;

void RegisterUlvarCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
