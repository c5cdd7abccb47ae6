// Valdoran: the desktop program. The core's program object serves the
// program start, the last project and the program end; the main window's
// start-up and close query call it through their hooks.
#include <string>

#include "engine/program_startup.h"
#include "ui/mainwindow/main_hooks.h"
#include "ui/mainwindow/program_start.h"

int main(int argc, char** argv) {
    using namespace valdoran;
    const std::string exe = ProgramFileLinuxPath(argc > 0 ? argv[0] : "valdoran");
    const std::string commandLineProjekt = CommandLineProjektBase(argc > 1 ? argv[1] : "");
    ValdoranProgram program;

    TMainWindowHooks& hooks = MainWindowHooks();
    hooks.startProgram = [&] { program.Start(exe, commandLineProjekt); };
    hooks.loadLastProjekt = [&] { program.LoadLastProjekt(); };
    hooks.exitProjektProgram = [&] { program.Exit(); };
    hooks.projectName = [&] { return program.FileNames().Name(pfName); };
    hooks.masterStatusFileName = [&] {
        // Without a project the table's name has no base; the program's own name serves.
        if (program.FileNames().Name(pfName).empty()) return std::string();
        return program.FileNames().Name(pfMasterStatus);
    };
    hooks.writeProtokollLine = [&](std::string_view line) {
        program.Model().protokoll.WriteProtokollLine(line);
    };

    const int rc = RunProgramMain(argc, argv, exe, &program);
    program.Exit();  // once: nothing more when the close query has run it
    ResetMainWindowHooks();
    return rc;
}
