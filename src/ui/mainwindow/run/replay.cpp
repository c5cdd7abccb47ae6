/*
 * Carries out one step per replay timer tick, either showing a slave's values or moving through
 * recorded states, and also sets slave variables and runs the control process. The steps keep
 * their place in the single TReplayState behind Replay(), so flags set by one call steer a later
 * tick. ReplayStep picks the path: a slave run comes first, then recorded states while a direction
 * is set. A direct slave command that fails is parked in that state for a later display step, and
 * one that succeeds requests a fresh read of the values.
 */
#include "ui/mainwindow/run/replay.h"
#include "ui/mainwindow/run/visu_frame_view.h"

#include <algorithm>
#include <cmath>

#include "engine/program/program_startup.h"
#include "engine/routines/slave_service.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/ui_hooks.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/date_text.h"
#include "foundation/time/ticks.h"
#include "lists/text/list_text.h"
#include "project/model/message_shortcuts.h"
#include "project/link/slave_command.h"
#include "project/names/element_names.h"
#include "project/program/program_state.h"
#include "project/run/system_variables.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_hooks.h"
#include "ui/framework/views/view_painters.h"
#include "ui/mainwindow/commands/autoplay.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/program/suspend_counter.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/run/run_display.h"
#include "ui/mainwindow/run/run_timers.h"
#include "ui/mainwindow/run/visu_data_sets.h"
#include "ui/mainwindow/views/view_cleanups.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

// A run error in ControlProcessRound and ResetReplay both clear this flag; EndReplay leaves it as
// it is.
bool ControlProcessMode = false;
std::function<void(ValdoranProgram&)> SlaveMonitorPoll;

namespace {

constexpr int kSlaveSetVariable = SlaveCommandCode(TSlaveCommand::SetVariable);
constexpr TViewKind kViewVisuRun = 83;
constexpr TViewKind kViewConnection = 43;

// Raises the suspend counter for its lifetime.
class SuspendScope {
  public:
    SuspendScope() { ++SuspendCounter; }
    ~SuspendScope() { --SuspendCounter; }
    // A copy would lower the counter a second time without having raised it, so copying is ruled
    // out.
    SuspendScope(const SuspendScope&) = delete;
    SuspendScope& operator=(const SuspendScope&) = delete;
};

// The recorded state at time t from the run clock's state data file.
bool ReadStateRecord(ValdoranProgram& p, Extended t) {
    ZustandsDaten& z = p.Clock().zustand;
    Extended first = 0, last = 0;
    std::int32_t count = 0;
    if (!z.GetSpan(z.ListCount(), first, last, count) || count <= 0) return false;
    // Both ends of the span count as recorded: with 100 to 200, time 200 is still read and 201 is
    // refused, which the caller takes as the end of the recording.
    if (t < first || t > last) return false;
    TReplayState& r = Replay();
    bool ok = false;
    z.ReplayAt(p.Model(), t, r.recordIndex, r.recordTime1, r.recordTime2, ok);
    return ok;
}

void RepaintIfShown(TACW* window) {
    if (window && window->viewType != kViewNone) RepaintWindow(*window, false);
}

void RepaintLiveWindows() {
    RepaintIfShown(MainWindow());
    RepaintIfShown(WindowTable[cwBedienfeld]);
}

// The duration is in seconds and 0 means no limit. A duration of 5 is over once more than 5000
// ticks have passed since startTick.
bool MacroTimeOver(const TReplayState& r) {
    const TAutoplayState& a = Autoplay();
    return a.active && a.macro.duration > 0 &&
           TickDiff(GetTicks(), r.startTick) > std::int32_t(a.macro.duration) * 1000;
}

void SendPendingSlaveVariable(ValdoranProgram& p) {
    TReplayState& r = Replay();
    if (r.assignmentPending) SetSlaveVariable(p, r.assignClass, r.assignNumber, r.assignValue);
}

void SlaveRunDisplayStep(ValdoranProgram& p) {
    TReplayState& r = Replay();
    // A call that arrives while a step is still at work returns at once, without counting a tick.
    if (r.inSlaveStep) return;
    r.inSlaveStep = true;
    ++r.tickCounter;
    // The counter was raised just before and must exceed refreshTicks: with 3, the ticks counted 1
    // to 3 pass and the one counted 4 is due. With 0, only a request makes a step due.
    const bool due = r.refreshRequested || (r.refreshTicks > 0 && r.tickCounter > r.refreshTicks);
    if (due) {
        // Cleared before the pending assignment is sent, because a successful send sets the
        // request again. Clearing it afterwards would lose the read that should follow on the next
        // tick.
        r.refreshRequested = false;
        r.tickCounter = 0;
        if (!p.Running() && SlaveMonitorPoll) {
            SlaveMonitorPoll(p);
        } else if (!p.Running()) {
            SendPendingSlaveVariable(p);
            if (SlaveService().ReadSlaveValues()) ApplyRunDatensatzRequests(p);
            if (p.Clock().zustand.IsOpen()) p.Clock().zustand.Append(p.Model());
        }
    }
    RepaintLiveWindows();
    if (MacroTimeOver(r)) r.slaveRunState = 0;
    r.inSlaveStep = false;
}

void ReplayRecordedStates(ValdoranProgram& p) {
    TReplayState& r = Replay();
    const SuspendScope suspended;
    const Extended cycleMs = p.Model().param.basistaktMs.ToExtended();
    // The cycle time is in milliseconds and the replay time in seconds, so a 100 ms cycle at speed
    // 10 moves the replay by 1 second per tick.
    const Extended step = cycleMs * r.speed / 1000.0L;
    const Extended next = ReplayDirection > 0 ? r.position + step : r.position - step;
    // Only the lookup uses the rounded time; the position keeps its fraction. At 0.1 second per
    // step from 1000 the record for 1000 is read again at first, yet the fractions add up. Storing
    // the rounded time would hold the replay at 1000 for good.
    const bool read = r.readRecord ? r.readRecord(p, std::nearbyint(next))
                                   : ReadStateRecord(p, std::nearbyint(next));
    if (read) {
        r.position = next;
    } else {
        ShowStatusMessage(ReplayDirection > 0 ? "Ende der Datenaufzeichnung erreicht"
                                              : "Anfang der Datenaufzeichnung erreicht");
        // The position stays at the last time that could be read. With direction 0, ReplayStep no
        // longer comes here, so the message is not repeated on each tick.
        ReplayDirection = 0;
    }
    RepaintIfShown(WindowTable[cwBedienfeld]);
    ApplyRunDatensatzRequests(p);
}

}  // namespace

TReplayState& Replay() {
    static TReplayState state;
    return state;
}

void ResetReplay() {
    // This drops the readRecord hook too and does not stop the timer, unlike EndReplay.
    Replay() = TReplayState{};
    ControlProcessMode = false;
}

void EndReplay() {
    StopTimer(kTimerReplay);
    TReplayState& r = Replay();
    // The hook is taken out first because assigning a fresh state would erase it; it belongs to
    // the installation, not to a single replay.
    auto readRecord = std::move(r.readRecord);
    r = TReplayState{};
    r.readRecord = std::move(readRecord);
}

void EndReplayView() {
    EndReplay();
    for (const int child : {int(cwMonitor), int(cwGrafik)})
        if (TACW* w = WindowTable[std::size_t(child)]) {
            w->viewType = kViewNone;
            HideChildWindow(*w);
        }
    if (!UserProgramMode()) MinimiseNotHiddenChildWindows();
}

void ReplayStep(ValdoranProgram& p) {
    TReplayState& r = Replay();
    // The slave step repaints the live windows itself, hence the return. Recorded states with
    // direction 0 are only repainted, not advanced.
    if (r.slaveRunState > 1) {
        SlaveRunDisplayStep(p);
        return;
    }
    if (r.state > 1 && ReplayDirection != 0) ReplayRecordedStates(p);
    RepaintLiveWindows();
}

bool SetSlaveVariable(ValdoranProgram& p, int cls, int number, TReal6 value) {
    TReplayState& r = Replay();
    // Through the slave view the assignment travels as text, the operand's name, "=" and the
    // value, and nothing stays pending afterwards.
    if (r.slaveViewDriven) {
        const std::string text = GetOperandName(p.Model(), cls, number) + "=" +
                                 RealToStrDefault(value.ToExtended()) + "   ";
        SlaveService().SendSmsCommand(kSlaveSetVariable, text);
        r.assignmentPending = false;
        return true;
    }
    // A result other than 0 means failure. There is one pending slot, so a later failed assignment
    // replaces the earlier one.
    if (SlaveService().ExecCommand(kSlaveSetVariable, cls, number, value) != 0) {
        r.assignmentPending = true;
        r.assignClass = cls;
        r.assignNumber = number;
        r.assignValue = value;
        return false;
    }
    r.assignmentPending = false;
    r.refreshRequested = true;
    return true;
}

void ControlProcessRound(ValdoranProgram& p) {
    // A round that meets a busy program is dropped and not made up, unlike the cycles of a project
    // run.
    if (BusyCounter != 0) return;
    const BusyScope busy;
    ProjectModel& m = p.Model();
    TProzessRunRec& run = m.RunState(int(kMaxProzessRunStates));
    // The run state is held by reference and changes during the round, so the step has to be
    // copied beforehand for the comparison below.
    const auto stepBefore = run.schritt;
    TPassResult result;
    p.Clock().RunProzessRound(int(kMaxProzessRunStates), 0, result);
    if (result.stopCode != 0) {
        m.protokoll.AddProtokollLineTime("Ctl-Projektfehler:" + std::to_string(result.stopCode));
        ControlProcessMode = false;
    }
    if (run.schritt != stepBefore)
        if (TAW* main = MainWindow()) RepaintWindow(*main);
}

void DrawZustandInfo(ValdoranProgram& p, int col, int row) {
    const TReplayState& r = Replay();
    ZustandsDaten& z = p.Clock().zustand;
    // The preset zeros matter because the result of GetSpan is not checked: with a count of 0,
    // four lines are drawn and the two for the start and end of the span are left out.
    Extended first = 0, last = 0;
    std::int32_t count = 0;
    z.GetSpan(z.ListCount(), first, last, count);
    WriteTextAt(col, row, "Zustandsdaten:");
    WriteTextAtRaw(col + 16, row, std::to_string(count));
    WriteTextAt(col, row + 1, "Zeit:");
    WriteTextAtRaw(col + 16, row + 1, LinZeitToStr(TLinZeit(r.position)));
    WriteTextAt(col, row + 2, "Richt:");
    WriteTextAtRaw(col + 16, row + 2, std::to_string(ReplayDirection));
    WriteTextAt(col, row + 3, "Zeitraffer:");
    WriteTextAtRaw(col + 16, row + 3, RealToStrDefault(r.speed));
    if (count > 0) {
        WriteTextAt(col, row + 4, "AZeit:");
        WriteTextAtRaw(col + 16, row + 4, LinZeitToStr(TLinZeit(first)));
        WriteTextAt(col, row + 5, "EZeit:");
        WriteTextAtRaw(col + 16, row + 5, LinZeitToStr(TLinZeit(last)));
    }
}

void InstallReplay(ValdoranProgram& program) {
    // The painter keeps this pointer, so the program must outlive its registration.
    ValdoranProgram* p = &program;
    // The control-panel window shows the state information while a state
    // simulation runs; the visualisation frame comes with the display.
    RegisterViewPainter(kViewVisuRun, [p](const TViewTarget& target, const TRect&) {
        if (target.window) SetVisuFitFlag(*static_cast<const TACW*>(target.window), p->Model().param);
        // During a simulation the control panel gets the text lines instead of the frame, and the
        // return keeps the frame from being painted over them.
        if (target.childIndex == cwBedienfeld && Replay().simulationActive) {
            if (const auto& fontOf = ViewPainterHooks().windowFont)
                if (const TFont* font = fontOf(5)) {
                    OutputCanvas()->SetFont(*font);
                    UseFontMetrics(font);
                }
            ShadeListLines(1);
            DrawZustandInfo(*p, 2, 1);
            return;
        }
        if (target.window) PaintVisuRunFrame(*static_cast<TACW*>(target.window), *p);
    });
    // The state is looked up at each call, so the hook needs no update when a replay starts or
    // ends.
    ViewHooks().replayActive = [] { return Replay().state > 1; };
    // Leaving the connection view ends driving the slave through it.
    RegisterViewCleanup(kViewConnection, [](TACW&, std::uint16_t) { Replay().slaveViewDriven = false; });
}

}  // namespace valdoran
