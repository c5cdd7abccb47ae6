#pragma once
// The window program and the core's program object: the main window's hooks
// of the program start, the last project and the program end served by the
// program object, the project's file dialog, the counts the dispatchers
// read, the Autoplay list of the program data, and the command handlers of
// the window layer and of the project files registered.

#include <string>

namespace valdoran {

class ValdoranProgram;

// executable: the program file (a Linux path); commandLineProjekt: the base
// of a project named on the command line, or empty.
void ConnectProgramObject(ValdoranProgram& program, const std::string& executable,
                          const std::string& commandLineProjekt);

// The commands of the window layer alone (a window program without the
// program object, as tests start it). Registers them only when the
// registry does not hold them yet: handlers wrapped since are kept.
void RegisterOwnCommands();

}  // namespace valdoran
