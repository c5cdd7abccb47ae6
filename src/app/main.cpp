// Valdoran: the desktop program. The core's program object serves the
// program start, the last project and the program end; the main window's
// start-up and close query call it through their hooks.
#include <string>

#include "engine/program_startup.h"
#include "ui/mainwindow/main_hooks.h"
#include "ui/mainwindow/program_object_hooks.h"
#include "ui/mainwindow/program_start.h"

int main(int argc, char** argv) {
    using namespace valdoran;
    const std::string exe = ProgramFileLinuxPath(argc > 0 ? argv[0] : "valdoran");
    const std::string commandLineProjekt = CommandLineProjektBase(argc > 1 ? argv[1] : "");
    ValdoranProgram program;
    ConnectProgramObject(program, exe, commandLineProjekt);

    const int rc = RunProgramMain(argc, argv, exe, &program);
    program.Exit();  // once: nothing more when the close query has run it
    ResetMainWindowHooks();
    return rc;
}
