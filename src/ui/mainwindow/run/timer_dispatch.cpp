/*
 * Routes each tick of a main window timer to its work by tag and drops it when there is no main
 * window. The background tick and the input test work only while no project runs, whereas the run
 * cycle timer serves several users in turn.
 */
#include "ui/mainwindow/run/timer_dispatch.h"

#include "foundation/messages/ui_hooks.h"
#include "ui/mainwindow/commands/io_card_commands.h"
#include "ui/mainwindow/run/background_tick.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/run/replay.h"
#include "ui/mainwindow/run/visu_frame_view.h"
#include "ui/mainwindow/views/view_cleanups.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

std::function<bool(ValdoranProgram&)> SlaveMonitoringTick;

void DispatchTimerTick(int tag, ValdoranProgram& program, TProjectRun& run) {
    TAW* main = MainWindow();
    if (!main) return;
    switch (tag) {
        case kTimerBackground:
            if (!run.Running() && BusyCounter == 0) BackgroundTick(*main, program);
            break;
        case kTimerRunCycle: {
            // The order sets the priority: outside a run the slave monitoring may claim the tick,
            // then control process mode takes it, and otherwise it goes to RunCycleTick(). The
            // hook is tested first because calling an empty std::function throws.
            if (!run.Running() && SlaveMonitoringTick && SlaveMonitoringTick(program)) break;
            if (!run.Running() && ControlProcessMode) {
                ControlProcessRound(program);
                break;
            }
            const TTimer* timer = main->timers.Find(kTimerRunCycle);
            run.RunCycleTick(timer ? timer->LateTicks() : 0);
            break;
        }
        case kTimerReplay:
            ReplayStep(program);
            break;
        case kTimerIOTest:
            if (!run.Running() && InputTestActive) RefreshCardInputTest(program);
            break;
        case kTimerVisuRefresh:
            RepaintVisuFrameWindows();
            break;
        case kTimerProfileData:
            // Outside a run the first tick switches its own timer off; during a run the timer
            // stays enabled.
            if (!run.Running())
                if (TTimer* timer = main->timers.Find(kTimerProfileData)) timer->SetEnabled(false);
            break;
        default:
            break;
    }
}

}  // namespace valdoran
