#pragma once
// The print commands of the child windows: "Drucken" prints what the
// window shows (its element list or the flow chart), the list print
// commands print their element list. Each asks the print dialog first,
// where the user picks a printer or a PDF file; a list without elements is
// reported and nothing is printed.

namespace valdoran {

class TCommandRegistry;
class TACW;
class ValdoranProgram;

inline constexpr int kCmdDrucken = 892;

void RegisterPrintCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
