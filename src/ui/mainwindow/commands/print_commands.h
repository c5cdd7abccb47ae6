#pragma once
// The print commands of the child windows: "Drucken" prints what the
// window shows (its element list or the flow chart), the list print
// commands print their element list. Each asks whether to print and then
// the print dialog, where the user picks a printer or a PDF file; a list
// without elements is reported and nothing is printed.

#include "lists/windows/list_printing.h"

namespace valdoran {

class TCommandRegistry;
class TACW;
class ValdoranProgram;

inline constexpr int kCmdDrucken = 892;

void RegisterPrintCommands(TCommandRegistry& registry, ValdoranProgram& program);
// The page header's project lines and the time of printing.
TListPrintHeader PrintHeaderOf(ValdoranProgram& program);

}  // namespace valdoran
