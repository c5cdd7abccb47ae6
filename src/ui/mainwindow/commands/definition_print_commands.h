#pragma once
// Printing the definitions of statements and routines: the selected
// element's definition on one page ("Definition Drucken.." in the function,
// procedure and statement windows), the definitions of a whole list, all or
// those the user picks ("Alle Definitionen Drucken.."), and the system
// procedures or functions up to a number; and the system procedure and
// function lists.

namespace valdoran {

class TCommandRegistry;
class ValdoranProgram;

void RegisterDefinitionPrintCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
