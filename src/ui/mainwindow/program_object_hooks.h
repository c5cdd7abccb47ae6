#pragma once
// The main window's hooks that the core's program object serves: the start
// of the project model, the last project and the program end, the open
// project's name and folder for the captions, the master status file of the
// single-instance check and the project protocol. The program object gets
// its measurement files here too. main() connects them before the window
// program starts; tests of the whole start do the same.

#include <string>

namespace valdoran {

class ValdoranProgram;

// exe: the program file (a Linux path); commandLineProjekt: the base of a
// project named on the command line, empty when none. The program object
// must outlive the hooks (ResetMainWindowHooks takes them back).
void ConnectProgramObject(ValdoranProgram& program, const std::string& exe,
                          const std::string& commandLineProjekt);

}  // namespace valdoran
