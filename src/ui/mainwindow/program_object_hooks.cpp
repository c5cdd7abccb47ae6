/*
 * Lets the core's program object serve the main window's hooks. Connecting installs the
 * measurement files and stores callbacks; the program start and the loading of the last project
 * happen only when the window program calls them.
 */
#include "ui/mainwindow/program_object_hooks.h"

#include <string_view>

#include "engine/program_startup.h"
#include "measure/install_measurement_files.h"
#include "ui/mainwindow/main_hooks.h"

namespace valdoran {

void ConnectProgramObject(ValdoranProgram& program, const std::string& exe,
                          const std::string& commandLineProjekt) {
    InstallMeasurementFiles(program);
    TMainWindowHooks& hooks = MainWindowHooks();
    // The path and the project base are copied because the hook runs after this function has
    // returned; the program object is held by reference.
    hooks.startProgram = [&program, exe, commandLineProjekt] {
        program.Start(exe, commandLineProjekt);
    };
    hooks.loadLastProjekt = [&program] { program.LoadLastProjekt(); };
    hooks.exitProjektProgram = [&program] { program.Exit(); };
    // Name and folder are read at each call, so they follow a change of project.
    hooks.projectName = [&program] { return program.FileNames().Name(pfName); };
    hooks.projectFolder = [&program] { return program.FileNames().Name(pfFolder); };
    // An empty result makes the instance check fall back to its own default file name.
    hooks.masterStatusFileName = [&program] {
        // Without a project the table's name has no base; the program's own name serves.
        if (program.FileNames().Name(pfName).empty()) return std::string();
        return program.FileNames().Name(pfMasterStatus);
    };
    hooks.writeProtokollLine = [&program](std::string_view line) {
        program.Model().protokoll.WriteProtokollLine(line);
    };
}

}  // namespace valdoran
