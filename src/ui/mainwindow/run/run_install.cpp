// The run's place in the window program: its commands, the timer handler,
// the painter of the run view and the run flag the windows read.
#include <algorithm>
#include <memory>

#include "engine/program/program_startup.h"
#include "foundation/drawing/text_screen.h"
#include "measure/graphs/grafikvariable_graph.h"
#include "ui/framework/views/view_painters.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/run/background_tick.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/run/run_start.h"
#include "ui/mainwindow/run/run_display.h"
#include "ui/mainwindow/run/timer_dispatch.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/program/suspend_counter.h"
#include "ui/mainwindow/windows/list_refresh.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

namespace {

// Owns the installed run. The slot is empty before InstallProjectRun() and after
// RemoveProjectRun(), and ProjectRun() returns null then, so its callers have to test the pointer.
std::unique_ptr<TProjectRun>& Installed() {
    static std::unique_ptr<TProjectRun> run;
    return run;
}

}  // namespace

TProjectRun* ProjectRun() {
    return Installed().get();
}

// One graph record for the whole program, created on first use; whoever asks for it gets the same
// object that SetupRunGrafikGraph() fills.
TFunktionsgrafikRec& RunGrafikGraph() {
    static TFunktionsgrafikRec set;
    return set;
}

void SetupRunGrafikGraph(ValdoranProgram& p) {
    // With a base cycle of 10 ms and grafikTakte 5 the interval is 50 ms. A grafikTakte of 0 or
    // less counts as 1, so the interval does not collapse to zero or turn negative.
    const TProjektParamRec& param = p.Model().param;
    // One sample every grafikTakte base cycles.
    const Extended interval = param.basistaktMs.ToExtended() * std::max<std::int32_t>(param.grafikTakte, 1);
    SetupGrafikvariableGraph(p.Model(), p.Data().param, true, param, RunGrafikGraph(), interval);
}

void InstallProjectRun(ValdoranProgram& program) {
    // The new run is constructed before the assignment destroys a previous one, so on a second
    // install both exist for a moment.
    Installed() = std::make_unique<TProjectRun>(program);
    // The handlers below capture this plain pointer and the program's address without owning
    // either, so both objects must exist whenever a handler is called.
    TProjectRun* run = Installed().get();
    ValdoranProgram* p = &program;

    // Only the program pointer is kept, so each call reads the project parameters as they are at
    // that moment, not as they were at installation.
    p->Clock().hooks.setupGrafikGraph = [p] { SetupRunGrafikGraph(*p); };

    TMainWindowHooks& hooks = MainWindowHooks();
    hooks.projectRunning = [run] { return run->Running(); };
    hooks.dispatchTimerTick = [p, run](int tag) { DispatchTimerTick(tag, *p, *run); };
    hooks.idleAction = [p](bool& done) {
        // Set before the main window is looked up, so that done is true even when there is no
        // window to pass to idleaction().
        done = true;
        if (TAW* main = MainWindow()) idleaction(*main, done);
        // The flagged lists wait while SuspendCounter is not zero; a later idle call with the
        // counter back at zero refreshes them.
        if (SuspendCounter == 0) RefreshFlaggedLists(*p);
    };
    // The monitor views 42 and 522 show the run display modes as the run
    // view does, without its messages and run settings.
    for (const TViewKind view : {kViewRun, TViewKind(42), TViewKind(522)})
        RegisterViewPainter(view, [p, run](const TViewTarget& target, const TRect&) {
            // Both pointers are dereferenced in the next statement, so a paint without a window or
            // an output canvas ends here.
            if (target.window == nullptr || OutputCanvas() == nullptr) return;
            // Running() is asked at every paint, so one registered painter serves the view both
            // during a run and outside it.
            PaintRunView(static_cast<TACW&>(*target.window), *OutputCanvas(), *p, run->Running());
        });
    // The test view shows the run settings the project would run with.
    RegisterViewPainter(kViewTest, [p](const TViewTarget&, const TRect&) {
        DrawRunSettingsInfo(p->Model(), 2, 1);
    });
    RegisterViewPainter(kViewComVarInfo, [p](const TViewTarget&, const TRect&) { DrawComVarInfo(p->Model()); });
    ViewHooks().viewHelpId = GetViewHelpId;

    using D = TDispatcher;
    // Handlers that act on the run capture run, those that read project data capture p, and the
    // purely visual ones capture nothing. The window comes with each command, so no handler keeps
    // one.
    TCommandRegistry& r = CommandHandlers();
    r.Register(D::Main, TCommandCode(210), [run](TACW& w, TCommandCode) { run->OpenRunView(w); });
    r.Register(D::Main, TCommandCode(240), [run](TACW& w, TCommandCode) { run->StartProjekt(w); });
    r.Register(D::Main, TCommandCode(241), [run](TACW& w, TCommandCode) { run->EndProjektRunQuiet(w); });
    r.Register(D::Main, TCommandCode(242), [run](TACW& w, TCommandCode) { run->RequestProjektEnde(w); });
    r.Register(D::Main, TCommandCode(985), [run](TACW& w, TCommandCode) { run->PausePerformance(w); });
    r.Register(D::Main, TCommandCode(986), [run](TACW& w, TCommandCode) { run->ResumeAfterPause(w); });
    r.Register(D::Main, TCommandCode(247), [](TACW& w, TCommandCode) { ShowTextOutputMode(w); });
    r.Register(D::Main, TCommandCode(260), [](TACW& w, TCommandCode) { ShowMessagesMode(w); });
    r.Register(D::Main, TCommandCode(261), [p](TACW& w, TCommandCode) { ShowRunOverview(p->Model(), w); });
    r.Register(D::Main, TCommandCode(262), [p](TACW& w, TCommandCode) { ShowTable(*p, w); });
    r.Register(D::Main, TCommandCode(263), [p](TACW& w, TCommandCode) { ShowGraph(*p, w); });
    r.Register(D::Main, TCommandCode(264), [p](TACW& w, TCommandCode) { ShowFlowMode(*p, w); });
    r.Register(D::Main, TCommandCode(419), [](TACW& w, TCommandCode) { EnterGraphView(w); });
    r.Register(D::Main, TCommandCode(837), [](TACW& w, TCommandCode) { ShowComVarMode(w); });
    RegisterRunStartCommands(r, *p, *run);
}

// Destroys the run; ProjectRun() returns null until the next install. With nothing installed the
// call has no effect.
void RemoveProjectRun() {
    Installed().reset();
}

}  // namespace valdoran
