#pragma once
// The run clock: advances a running project one project cycle ("Takt") at a
// time. It has no thread and no timer of its own: the main window's run
// timer calls ProjektTakt once per cycle, its test commands call the test
// modes, and tests call both directly.
//
// One RunClock per model. While it lives it is the model's project cycle
// counter (ProjectCycleCounterHook, which spreads the first turns of the
// processes).
//
// Hooks (TRunClockHooks; empty ones act as noted):
//   runProzessCycle   one process cycle of the current process; empty:
//                     nothing runs
//   runProzessStep    one interpreter step of the current process (the
//                     statement-wise test modes); empty: nothing runs
//   runStepActions    the actions of one step, once; empty: false
//   runProjektCheck   the project consistency check before a run; empty: ok
//   outputIOStartValues, exitIOKarten   the IO cards; empty: nothing
//   switchStartDatensaetze  visualisation and control panel to their start
//                     data sets (normal and test start); empty: nothing
//   resetCastRunState, loadProfiles     run preparation; empty: nothing,
//                     status 0
//   clearProfiles     the profile memories emptied at the run's end or
//                     abort; empty: nothing
//   readSlaveTransferFile, writeTransferFile, readMasterTransferFile
//                     the transfer files of the slave link; empty: succeed
//   RemoteTestCommand, SendProtokollRows  empty: nothing
//   sampling          the storage processes' rows (storage_sampling.h)
//   graphTable        the graph window's table view, or none
//   setupGrafikGraph  the graph of the graphic variables prepared for the
//                     run's sampling; empty: nothing
//
// The run mode and the links come from the slave link (slave_link.h); the
// exchange files of the run are `exchangeFiles` (com_exchange.h), set when
// the run starts. The Pvar process (whose process variables monitor, graph
// and visualisation show) is the model's process of unqualified access.

#include <cstdint>
#include <functional>
#include <string>

#include "project/link/com_exchange.h"
#include "project/recording/graph_recording.h"
#include "project/model/model.h"
#include "project/records/process.h"
#include "project/run/process_run.h"
#include "project/run/run_stat.h"
#include "project/link/slave_link.h"
#include "project/recording/state_data.h"
#include "project/recording/storage_sampling.h"

namespace valdoran {

// The options handed to the process cycle.
struct TProzessCycleOptions {
    bool fullGateEvaluation = false;
    bool ignoreWait = false;
};

struct TRunClockHooks {
    std::function<void(const TProzessCycleOptions&, Prozess&, TProzessRunRec&)> runProzessCycle;
    std::function<void(const TProzessCycleOptions&, Prozess&, TProzessRunRec&)> runProzessStep;
    std::function<bool(Prozess&, TProzessRunRec&, int step)> runStepActions;
    std::function<bool()> runProjektCheck;
    std::function<void()> outputIOStartValues;
    std::function<void()> exitIOKarten;
    std::function<void()> switchStartDatensaetze;
    std::function<void()> resetCastRunState;
    std::function<void(std::uint8_t& status)> loadProfiles;
    std::function<void()> clearProfiles;
    std::function<bool()> readSlaveTransferFile;
    std::function<bool()> writeTransferFile;
    std::function<bool()> readMasterTransferFile;
    std::function<void()> RemoteTestCommand;
    std::function<void(int first, int last)> SendProtokollRows;
    std::function<void()> setupGrafikGraph;
    TStorageSamplingHooks sampling;
    IGraphTableView* graphTable = nullptr;
};

// What one project cycle reports to its caller.
struct TTaktResult {
    std::uint16_t stopCode = 0;  // of the last process that stopped in the pass
    bool ended = false;          // process 1 has ended
    std::string errorText;       // " Takt " + cycle + " " + the stop-code text
};

// What a pass over the processes reports.
struct TPassResult {
    std::uint16_t prozess = 0;
    std::uint16_t step = 0;
    std::uint16_t stopCode = 0;
    bool ended = false;
};

inline constexpr int kEndProzess = 1;

class RunClock {
  public:
    explicit RunClock(ProjectModel& model);
    ~RunClock();
    RunClock(const RunClock&) = delete;
    RunClock& operator=(const RunClock&) = delete;

    ProjectModel& model;
    TRunClockHooks hooks;

    // --- counters and flags of the run
    std::int32_t Taktzaehler = 0;           // project cycles; system variable 5
    std::uint16_t RunningProzessCount = 0;  // processes taking part in the run
    std::uint8_t TestStopFlag = 0;          // the test modes refuse further commands
    std::uint16_t SingleStepMode = 0;       // statement-wise test modes (RunTestStep)
    std::uint16_t DisplayedProzess = 1;     // shown in the run view
    std::int32_t GraphTickCounter = 0;      // cycles since the last graph record
    std::int32_t ExchangeCounter = 0;       // the exchange happens on cycles where it is 0
    TExchangeFiles exchangeFiles;           // the run's exchange files
    bool projektRunning = false;            // storage processes sample only while set
    // A run tick fell due while a cycle was still running; the interpreter's
    // while and repeat loops end while it is set. Set by the run timer,
    // cleared before the cycle it makes up for.
    bool catchUpFlag = false;
    TRunStatRec stat;
    TRunCounterRefs counters;  // divisions by zero, stack depth
    TRunStatCounters statCounters;
    TGraphDataSet graph;
    ZustandsDaten zustand;

    std::uint16_t& DivByZeroCount() { return *counters.divByZeroCount; }
    std::uint16_t& MaxStackpointer() { return *counters.maxStackpointer; }

    // --- one project cycle
    void ProjektTakt(std::uint8_t displayKind, TTaktResult& result);
    void RunProzessPass(TPassResult& result);
    void RunProzessRound(int n, int endProzess, TPassResult& result);

    // --- system variables
    // UpdateDateTimeText: the program clock read once.
    void UpdateDateTimeText();
    // 1, 2, 3, 5 and 4, 6..9, 16..18 from the program clock and the run.
    void PublishRunSysVars();
    // UpdateDateTimeText, then PublishRunSysVars.
    void UpdateRunSysVars();

    // --- preparation
    void PrepareRun(bool firstStart, std::uint8_t& status);
    void PrepareProjektRun(bool firstStart, std::uint8_t& status);
    // How every run starts, by the run timer or by hand: the protocol
    // cleared, every process taking part, visualisation and control panel
    // at their start data sets, the run prepared (first start), and every
    // process started at step 1, process 1 selected last.
    void StartRunStates();
    // Starts a run in one of the test modes: StartRunStates, then the
    // process shown (DisplayedProzess, 1 when out of range) is selected.
    void StartProjektRun();
    bool RunProjektCheck();

    // --- test modes
    // One test command: RunSingleStep while SingleStepMode is set, else
    // RunTestCommand.
    void RunTestStep();
    void RunSingleStep();
    void RunTestCommand();
    void RunProzessRounds();
    void RunTestPass();

    // --- end and abort
    // Sends every process that has an end step to it; endImmediately when
    // process 1 has none.
    void RequestProjektEnd(bool& endImmediately);
    static bool HasValidEndStep(const Prozess& p);
    bool AllProzesseHaveEndStep() const;
    int CountProzesseWithoutEndStep() const;
    // The abort steps of the active processes; ok false when none had one
    // or one failed.
    void RunAbortSteps(bool& ok);
    void ReportRunEnded();
    void ReportRunAborted();
    // Writes the statistics lines to the run protocol.
    void ShowRunStatistics();

    // The settings' Pvar process, or 1 when it is 0 or above the process
    // count.
    std::uint8_t SettingsPvarProzess() const;
    int ProzessCount() const;

  private:
    TProzessCycleOptions CycleOptions() const;
    void RestartRequested(int count);
    void TestStopOnStopCode(int n, TProzessRunRec& run);
    void SetProcessNrSysVar(int n);

    std::int32_t measuredDistance_ = 0;
    std::string stopText_;  // the stop-code text of the last process that stopped
};

}  // namespace valdoran
