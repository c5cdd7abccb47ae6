// Valdoran: the desktop program. The window program connects the core's
// program object, which serves the program start, the last project, the
// project commands and the program end.
#include <string>

#include "engine/program/program_startup.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/program/program_start.h"

int main(int argc, char** argv) {
    using namespace valdoran;
    const std::string exe = ProgramFileLinuxPath(argc > 0 ? argv[0] : "valdoran");
    const std::string commandLineProjekt = CommandLineProjektBase(argc > 1 ? argv[1] : "");
    ValdoranProgram program;
    const int rc = RunProgramMain(argc, argv, exe, program, commandLineProjekt);
    program.Exit();  // once: nothing more when the close query has run it
    ResetMainWindowHooks();
    return rc;
}
