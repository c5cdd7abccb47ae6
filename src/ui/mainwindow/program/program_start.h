#pragma once
// The program's main block: the program-wide switches and names, the
// project model's program start, the application object, the main window
// and its set-up, the application's handlers and the message loop.
//
// The steps are separate so that a test can bring the main window up
// offscreen without entering the message loop.

#include <memory>
#include <string>

#include "platform/application.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

class ValdoranProgram;
class TTextFileWindows;

class TProgram {
  public:
    // With the program object, the menus show its project's state.
    explicit TProgram(TApplication& app, ValdoranProgram* program = nullptr);
    ~TProgram();
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    // The core's program object serves the program start, the last project,
    // the program end and the project commands (program_connection.h); the
    // program's text windows become the engine's.
    void ConnectProgramObject(ValdoranProgram& program, const std::string& executablePath,
                              const std::string& commandLineProjekt);
    // Switches off the diagnostics, takes the start folder and the
    // executable's folder and name (a Linux path), makes the executable's
    // folder the current one, builds the data file names, runs the project
    // model's program start and starts the delay loop's calibration, which
    // runs while the window comes up (delay_loop.h).
    void PrepareGlobals(const std::string& executablePath);
    // The application object's settings, the menu catalogue, the main
    // window, the last project, the start time, the main window's set-up,
    // and the program's own boxes for every message (window_boxes.h).
    TAW& CreateMainWindow();
    // Hint, idle and shortcut handlers of the application; without an idle
    // hook the idle pass runs the pending Autoplay step.
    void InstallApplicationHandlers();
    // The message loop; returns its exit code.
    int Run();

    TAW* MainWindowObject() { return mainWindow_.get(); }

  private:
    TApplication& app_;
    ValdoranProgram* program_;
    std::unique_ptr<TAW> mainWindow_;
    bool ownBoxes_ = false;  // the program's boxes replaced the application's
    // Owned by the main window's window: they go before it.
    std::unique_ptr<TTextFileWindows> textWindows_;
};

// The whole program: every step in order; executablePath is the program
// file (a Linux path). Without an instance guard of the hooks the program
// checks the master status file that masterStatusFileName names (at the
// time of the check, after the last project was loaded).
int RunProgramMain(int argc, char** argv, const std::string& executablePath);
// The same with the core's program object connected first.
int RunProgramMain(int argc, char** argv, const std::string& executablePath,
                   ValdoranProgram& program, const std::string& commandLineProjekt);

}  // namespace valdoran
