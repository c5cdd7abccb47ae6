#pragma once
// The run of a project in the window program: the run-parameter view
// ("Ausführen"), the start ("Starten"), the run timer's cycles with their
// catch-up, the end request ("Projekt beenden"), the abort ("Abbrechen")
// and what the end of a run puts back. The cycles themselves are the
// program object's (ValdoranProgram::RunCycle): a run in the window and a
// run in a test take the same path.
//
// The run timer (tag 102) ticks against absolute deadlines on the monotonic
// clock. A tick whose deadlines were passed unseen (LateTicks), or a tick
// that arrives while a cycle still runs (a cycle may let pending messages
// run), does not nest: each such tick counts one missed tick and makes up
// exactly one catch-up cycle right after the current one, so the run keeps
// the project's cycle time on average.
//
//   checkProjekt   the project check before a start; the run clock's
//                  check hook (RunClock::RunProjektCheck)

#include <cstdint>
#include <functional>
#include <string>

#include "platform/window.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/run/run_timers.h"

namespace valdoran {

class TACW;
class TAW;
class ValdoranProgram;

inline constexpr std::uint16_t kMenuRunParameters = 137;
inline constexpr std::uint16_t kMenuRunning = 138;


class TProjectRun {
  public:
    explicit TProjectRun(ValdoranProgram& program);

    // --- commands
    void OpenRunView(TACW& window);                 // 210
    void StartProjekt(TACW& window);                // 240
    void EndProjektRunQuiet(TACW& window);          // 241
    void RequestProjektEnde(TACW& window);          // 242
    // The end of the run asked for (the question answered): the processes'
    // end steps run, the run ends when they report it.
    void EndRequested(TACW& window);
    // 985: the run held: its timers stopped, nothing of the run changed.
    // "Bereits Beendet" when no project runs, "Bereits Pausemodus" when
    // it is held already.
    void PausePerformance(TACW& window);
    // 986: a held run goes on, its timers started again; "Beendet" when
    // no project runs.
    void ContinuePerformance(TACW& window);
    void ResumeAfterPause(TACW& window) { ContinuePerformance(window); }
    bool Paused() const { return paused_; }

    // --- the run timer
    // The tick of timer 102 with the deadlines it passed unseen.
    void RunCycleTick(int lateTicks);
    void StopRunTimers();
    bool Running() const;
    // A project runs, recorded states are replayed or a slave is driven
    // through the connection view.
    bool IsRunActive() const;

    // --- counters of the run (cleared at the start)
    std::uint32_t missedTicks = 0;   // ticks that found a cycle running or came late
    std::uint32_t catchUpCycles = 0; // cycles run for them
    std::uint32_t cyclesRun = 0;     // every cycle of this run
    std::uint32_t changedCycles = 0; // cycles in which the control-panel display changed
    bool quitAfterRun = false;       // close the program once the run is over
    std::uint16_t macroTimeLimitS = 0;

    std::function<bool()> checkProjekt;

  private:
    void RunCycles();
    bool RunOneWindowCycle();
    void AfterRun(bool aborted);
    bool InitProjektausfuehrung();
    void BeginProjektausfuehrung(TACW& window);
    bool AskDeleteZustandsdaten(TACW& window);
    void RefreshRunWindow();
    void ShowRunCounters();
    void RepaintRunView();

    ValdoranProgram& program_;
    bool paused_ = false;
    bool pausedVisuTimer_ = false;    // the timers the pause stopped
    bool pausedReplayTimer_ = false;
    std::uint32_t pauseTick_ = 0;
    TWindowPtr<TACW> runWindow_;  // the window the run was started from
    bool insideCycle_ = false;   // the program object's cycle runs
    // An end or abort asked for while a cycle ran, carried out after it.
    bool deferredEnd_ = false;
    bool deferredAbort_ = false;
    int pendingCatchUps_ = 0;
    std::uint16_t displayCounter_ = 0;
    std::uint32_t startTick_ = 0;
    std::string lastCounters_;
};

// The program's run while the window program is connected to it.
TProjectRun* ProjectRun();

// Makes the run, registers its commands and installs the timer dispatch,
// the idle work, the run view's painter and the run flag of the windows.
// The graph of the graphic variables the run records, set up at each run
// start and on the run's request (system variable 23).
struct TFunktionsgrafikRec;
TFunktionsgrafikRec& RunGrafikGraph();
void SetupRunGrafikGraph(ValdoranProgram& p);
void InstallProjectRun(ValdoranProgram& program);
void RemoveProjectRun();

}  // namespace valdoran
