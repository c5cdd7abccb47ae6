/*
 * Starts a project without going through the separate run view command. AutoStartProjekt() resets
 * the window, opens the run view and hands over to StartRunImmediately(), which repaints and
 * starts; both do nothing while a project runs.
 */
#include "ui/mainwindow/run/run_start.h"

#include "foundation/text/cp1252.h"
#include "engine/program/program_startup.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/run/master_slave_status.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

void RegisterRunStartCommands(TCommandRegistry& r, ValdoranProgram& program, TProjectRun& run) {
    // 211 and 212 set the program kind, then start.
    RegisterMasterSlaveCommands(r, program, run);
}

void StartRunImmediately(TProjectRun& run, TACW& window) {
    if (run.Running()) return;
    if (window.viewType != kViewRun)
        EnterView(window, nullptr, kViewRun, kMenuRunParameters, Cp1252("Ausführen"));
    RepaintWindow(window);
    run.StartProjekt(window);
}

void AutoStartProjekt(TProjectRun& run, TACW& window) {
    if (run.Running()) return;
    window.viewType = kViewProzesse;
    window.viewStackDepth = 1;
    if (TAW* main = MainWindow(); main && &window == static_cast<TACW*>(main)) main->ShowMainMenu();
    run.OpenRunView(window);
    // If OpenRunView() has already made kViewRun the window's view, the viewType test in
    // StartRunImmediately() keeps it from being entered a second time.
    StartRunImmediately(run, window);
}

}  // namespace valdoran
