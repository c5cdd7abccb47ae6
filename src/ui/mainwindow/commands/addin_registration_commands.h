#pragma once
// "Neu" and "Ändern.." in the list of the program's add-in libraries (view
// 59): the library chosen in the file dialog is registered in the add-in
// table once its information reads; elsewhere the two stay the list
// commands, and the driver and IO card lists are filled again after them.

namespace valdoran {

class TCommandRegistry;
class ValdoranProgram;

// Registered after the list commands.
void RegisterAddinRegistrationCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
