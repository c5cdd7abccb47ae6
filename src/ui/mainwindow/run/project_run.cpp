#include "ui/mainwindow/run/project_run.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "measure/recording/file_plot.h"
#include "engine/program/program_startup.h"
#include "engine/routines/slave_service.h"
#include "engine/routines/status_mail.h"
#include "foundation/files/files.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/ui_hooks.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/ticks.h"
#include "project/model/change_marks.h"
#include "project/run/system_variables.h"
#include "project/program/run_start_settings.h"
#include "project/recording/state_data.h"
#include "project/session/project_io.h"
#include "ui/mainwindow/commands/autoplay.h"
#include "ui/mainwindow/commands/check_commands.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/run/replay.h"
#include "ui/mainwindow/run/run_display.h"
#include "ui/mainwindow/run/visu_data_sets.h"
#include "ui/mainwindow/run/voice_commands.h"
#include "ui/mainwindow/visucontrols/run_visu_controls.h"
#include "ui/mainwindow/windows/main_window.h"
#include "ui/mainwindow/windows/list_refresh.h"
#include "ui/mainwindow/windows/standard_list_windows.h"
#include "ui/mainwindow/views/view_cleanups.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/run/master_slave_status.h"

namespace valdoran {

namespace {

// At most this many cycles are made up after a stall; the ticks beyond are
// counted as missed but not run.
constexpr int kMaxCatchUpBacklog = 1000;

Extended SysVarValue(ProjectModel& m, int n) {
    return m.sysvars.Count() >= std::size_t(n) ? m.sysvars[n].wert.ToExtended() : 0;
}

}  // namespace

TProjectRun::TProjectRun(ValdoranProgram& program) : program_(program) {
    checkProjekt = [this] { return program_.Clock().RunProjektCheck(); };
}

bool TProjectRun::Running() const {
    return program_.Running();
}

bool TProjectRun::IsRunActive() const {
    return Running() || Replay().state > 1 || Replay().slaveViewDriven;
}

// --- commands ----------------------------------------------------------------

void TProjectRun::OpenRunView(TACW& window) {
    if (Running()) {
        ShowWindowMessage(window, "Das Projekt ist bereits aktiv!");
        return;
    }
    // Before the start the view shows the run settings the project runs with.
    window.runDisplayMode = kRunDisplaySettings;
    EnterView(window, nullptr, kViewRun, kMenuRunParameters, "Ausführen"_cp);
}

void TProjectRun::StartProjekt(TACW& window) {
    // Whether a run is active is asked before anything of the project or
    // its protocol is touched.
    if (Running()) {
        ShowWindowMessage(window, "Das Projekt ist bereits aktiv!");
        return;
    }
    if (!MasterSlaveStartStep(program_, window)) return;
    ProjectModel& m = program_.Model();
    AskDeleteZustandsdaten(window);
    std::string changed;
    if (IsProjektModified(m, changed) &&
        (SaveBeforeRunUnasked(program_.Data().param) ||
         AskJaNein(window, "geänderte Projektdaten vor Ausführung speichern?"_cp)))
        SaveProjektFiles(program_.Session(), program_.Session().base);

    if (checkProjekt && !checkProjekt()) {
        ShowWindowMessage(window, "Die Projektdaten sind fehlerhaft, Ausführung nicht möglich."_cp);
        window.currentLine = 1;
        EnterFehlerliste(window);
        ShowWindowMessage(window, "Projekt konnte nicht gestartet werden");
        return;
    }
    if (!InitProjektausfuehrung()) {
        ShowWindowMessage(window, "Projekt konnte nicht gestartet werden");
        return;
    }
    MessdateiPlot() = TMessdateiPlot{};  // a run starts without the file plot
    BeginProjektausfuehrung(window);
}

// The state data of an earlier run: deleted only on the user's yes. Nobody
// to answer (questions off, a macro, the slave) keeps them.
bool TProjectRun::AskDeleteZustandsdaten(TACW& window) {
    const std::string file = ZustandsdateiName(program_.FileNames());
    if (!FileExists(file)) return false;
    bool yes = false;
    {
        const DestructiveQuestionScope unattendedNo;
        yes = AskJaNein(window, "Zustandsdaten löschen"_cp);
    }
    if (!yes) return false;
    ZustandsDaten& states = program_.Clock().zustand;
    if (states.fileName != file) {
        states.Close();
        states.fileName = file;
    }
    states.Delete();
    return true;
}

// The run prepared (IO cards, run states, protocol) and its counters
// cleared; false when it cannot start.
bool TProjectRun::InitProjektausfuehrung() {
    if (!program_.BeginRun(true)) return false;
    missedTicks = catchUpCycles = cyclesRun = changedCycles = 0;
    pendingCatchUps_ = 0;
    return true;
}

void TProjectRun::BeginProjektausfuehrung(TACW& window) {
    paused_ = false;
    // A macro's run lasts at most the duration of its Autoplay entry.
    macroTimeLimitS = Autoplay().active && Autoplay().macro.duration > 0
                          ? std::uint16_t(Autoplay().macro.duration)
                          : 0;
    displayCounter_ = 0;
    deferredEnd_ = deferredAbort_ = false;
    lastCounters_.clear();
    MainRepaintCount = 0;
    startTick_ = GetTicks();
    HideElementWindowsForRun();
    StopVoiceCommands();  // a run starts without listening
    SetView(window, kViewRun, kMenuRunning);
    ChooseRunDisplayMode(program_, window);
    PrepareRunControlPanel(program_);
    RepaintWindow(window);
    runWindow_ = &window;
    StartTimerRounded(kTimerRunCycle, program_.Model().param.basistaktMs);
    if (ProgramKindByte() == kProgramSlave) SlaveRunStarted();
}

void TProjectRun::EndProjektRunQuiet(TACW& window) {
    if (!Running()) {
        BeepOrInfo(1, "Bereits beendet");
        return;
    }
    runWindow_ = &window;
    if (insideCycle_) {
        deferredAbort_ = true;
        return;
    }
    program_.Clock().stat.endRequested = 0;
    program_.AbortRun();
    AfterRun(true);
}

void TProjectRun::RequestProjektEnde(TACW& window) {
    if (!Running()) {
        BeepOrInfo(1, "Bereits beendet");
        return;
    }
    if (program_.Clock().stat.endRequested != 0 || deferredEnd_) {
        ShowWindowMessage(window, "Projektende bereits eingeleitet");
        return;
    }
    if (SysVarValue(program_.Model(), kSysVarTerminate) < 2 &&
        !AskJaNein(window, "Projektausführung beenden?"_cp))
        return;
    ShowStatusMessage("Projektende eingeleitet");
    EndRequested(window);
}

void TProjectRun::EndRequested(TACW& window) {
    if (!Running()) {
        BeepOrInfo(1, "Bereits beendet");
        return;
    }
    runWindow_ = &window;
    // The end steps of the processes need cycles: a held run goes on.
    if (paused_) ContinuePerformance(window);
    if (insideCycle_) {
        deferredEnd_ = true;
        return;
    }
    if (program_.RequestRunEnd() != TRunOutcome::Running) AfterRun(false);
}

void TProjectRun::PausePerformance(TACW& window) {
    if (!Running()) {
        BeepOrInfo(1, "Bereits Beendet");
        return;
    }
    if (paused_) {
        ShowWindowMessage(window, "Bereits Pausemodus");
        return;
    }
    paused_ = true;
    pausedVisuTimer_ = TimerRunning(kTimerVisuRefresh);
    pausedReplayTimer_ = TimerRunning(kTimerReplay);
    StopTimer(kTimerRunCycle);
    StopTimer(kTimerVisuRefresh);
    StopTimer(kTimerReplay);
    // The ticks already counted as missed are not made up after the pause.
    pendingCatchUps_ = 0;
    program_.Clock().catchUpFlag = false;
    pauseTick_ = GetTicks();
    RefreshRunWindow();
}

void TProjectRun::ContinuePerformance(TACW&) {
    if (!Running()) {
        BeepOrInfo(1, "Beendet");
        return;
    }
    if (!paused_) return;
    paused_ = false;
    // The pause does not count against a macro's run time.
    startTick_ += std::uint32_t(TickDiff(GetTicks(), pauseTick_));
    StartTimerRounded(kTimerRunCycle, program_.Model().param.basistaktMs);
    if (pausedVisuTimer_) ResumeTimer(kTimerVisuRefresh);
    if (pausedReplayTimer_) ResumeTimer(kTimerReplay);
    RefreshRunWindow();
}

// The window of the run shows the menu of its state (paused or not) again.
void TProjectRun::RefreshRunWindow() {
    TACW* window = runWindow_ ? runWindow_.get() : MainWindow();
    if (!window) return;
    if (window->viewType == kViewRun) RebuildMenu(*window);
    RepaintWindow(*window);
}

// --- the run timer -------------------------------------------------------------

void TProjectRun::RunCycleTick(int lateTicks) {
    if (!Running() || paused_) return;
    lateTicks = std::max(lateTicks, 0);
    if (BusyCounter != 0) {
        // A cycle (or a view change) is still running: this tick makes up
        // one cycle right after it.
        program_.Clock().catchUpFlag = true;
        missedTicks += std::uint32_t(1 + lateTicks);
        pendingCatchUps_ = std::min(pendingCatchUps_ + 1 + lateTicks, kMaxCatchUpBacklog);
        return;
    }
    missedTicks += std::uint32_t(lateTicks);
    pendingCatchUps_ = std::min(pendingCatchUps_ + lateTicks, kMaxCatchUpBacklog);
    {
        BusyScope busy;
        RunCycles();
    }
    if (Running() && ViewRunSwitches.screenRecorder == 0) ShowRunCounters();
    if (!Running() && quitAfterRun)
        if (TAW* main = MainWindow()) main->Close();
}

void TProjectRun::RunCycles() {
    bool running = RunOneWindowCycle();
    while (running && pendingCatchUps_ > 0) {
        --pendingCatchUps_;
        program_.Clock().catchUpFlag = false;
        ProcessPendingMessages();
        if (!Running()) break;
        ++catchUpCycles;
        running = RunOneWindowCycle();
    }
    if (!Running()) pendingCatchUps_ = 0;
    if (pendingCatchUps_ == 0) program_.Clock().catchUpFlag = false;
}

bool TProjectRun::RunOneWindowCycle() {
    insideCycle_ = true;
    const TRunOutcome outcome = program_.RunCycle();
    insideCycle_ = false;
    ++cyclesRun;
    if (outcome != TRunOutcome::Running) {
        AfterRun(outcome == TRunOutcome::Aborted);
        return false;
    }
    // What the user asked for while the cycle ran.
    if (deferredAbort_) {
        deferredAbort_ = false;
        program_.Clock().stat.endRequested = 0;
        program_.AbortRun();
        AfterRun(true);
        return false;
    }
    if (deferredEnd_) {
        deferredEnd_ = false;
        if (program_.RequestRunEnd() != TRunOutcome::Running) {
            AfterRun(false);
            return false;
        }
    }
    // The master-slave status exchange on the cycles of the slave exchange.
    if (ProgramKindByte() != kProgramStandalone && program_.Clock().ExchangeCounter == 0 &&
        !MasterSlaveCycleStep(program_, *this)) {
        program_.Clock().stat.endRequested = 0;
        program_.AbortRun();
        AfterRun(true);
        ShowStatusMessage(kSlaveNotActive);
        if (TAW* main = MainWindow()) ShowWindowMessage(*main, kSlaveNotActive);
        return false;
    }
    // The project's requests to the windows (system variables 20..24).
    ApplyRunInterfaceRequests(program_);
    // The run view follows every display period.
    const auto period = std::uint16_t(std::max(1, program_.Model().timing.visuTakte));
    if (++displayCounter_ >= period) {
    displayCounter_ = 0;
        if (!ViewRunSwitches.displayRefreshHeld) RepaintRunView();
    }
    // A macro's run time limit ends the run in the next cycle.
    if (macroTimeLimitS != 0 && TickDiff(GetTicks(), startTick_) > std::int32_t(macroTimeLimitS) * 1000 &&
        program_.Model().sysvars.Count() >= std::size_t(kSysVarExit))
        program_.Model().sysvars[kSysVarExit].wert = TReal6::From(1);
    return true;
}

void TProjectRun::RepaintRunView() {
    TACW* window = runWindow_ ? runWindow_.get() : MainWindow();
    if (window && window->viewType == kViewRun)
        RepaintWindow(*window, window->runDisplayMode != kRunDisplayMessages);
    RepaintRunDisplays(true);
    RefreshRunVisuControls();
}

void TProjectRun::ShowRunCounters() {
    std::string text = std::to_string(program_.Clock().Taktzaehler) + " " +
                       std::to_string(MainRepaintCount) + " " + std::to_string(changedCycles);
    if (text == lastCounters_) return;
    lastCounters_ = text;
    SetStatusPanel(0, text);
}

void TProjectRun::StopRunTimers() {
    StopTimer(kTimerRunCycle);
    StopTimer(kTimerVisuRefresh);
    StopTimer(kTimerReplay);
    pendingCatchUps_ = 0;
    program_.Clock().catchUpFlag = false;
}

void TProjectRun::AfterRun(bool aborted) {
    StopRunTimers();
    CloseRunControlPanel();
    EndRoutineExchanges();  // a late result of a routine is dropped
    paused_ = false;
    macroTimeLimitS = 0;
    TACW* window = runWindow_ ? runWindow_.get() : MainWindow();
    if (window && aborted) ShowTextOutputMode(*window);
    if (window) EndOfRunStatus(program_, *window, !aborted);
    // A run that was aborted reports its state with its protocol to the
    // project's emergency address when the project asks for it.
    const TProjektParamRec& param = program_.Model().param;
    if (aborted && param.emailBeiFehlerabbruch != 0 && !param.notfallEmail.empty())
        StartStatusReport(program_.Context(), true, param.notfallEmail.str(), "Notfall-E-Mail");
    if (TAW* main = MainWindow()) {
        SetView(*main, kViewRun, kMenuRunParameters);
        RepaintWindow(*main);
    }
    // A macro that waits for the end of its run goes on.
    if (!UserProgramMode()) ContinueAutoplay();
    StartBackgroundTimer();
    ShowStatusMessage(aborted ? "Projektausführung abgebrochen"_cp : "Projektausführung beendet"_cp);
    SetStatusPanel(0, std::to_string(program_.Clock().Taktzaehler));
    lastCounters_.clear();
}

}  // namespace valdoran
