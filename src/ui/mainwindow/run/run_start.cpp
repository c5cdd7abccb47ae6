#include "ui/mainwindow/run/run_start.h"

#include "foundation/text/cp1252.h"
#include "engine/program/program_startup.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

namespace {

constexpr const char* kNoSlaveLink = "Slave-Verbindung nicht verfügbar";

}  // namespace

void RegisterRunStartCommands(TCommandRegistry& r, ValdoranProgram& program, TProjectRun& run) {
    ValdoranProgram* p = &program;
    TProjectRun* started = &run;
    // A master-slave run needs the slave link, which this program lacks.
    r.Register(TDispatcher::Main, TCommandCode(211), [p, started](TACW& w, TCommandCode) {
        if (p->Model().param.masterSlaveAusfuehrung != 0) {
            ShowWindowMessage(w, Cp1252(kNoSlaveLink));
            return;
        }
        StartRunImmediately(*started, w);
    });
    r.Register(TDispatcher::Main, TCommandCode(212),
               [](TACW& w, TCommandCode) { ShowWindowMessage(w, Cp1252(kNoSlaveLink)); });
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
    StartRunImmediately(run, window);
}

}  // namespace valdoran
