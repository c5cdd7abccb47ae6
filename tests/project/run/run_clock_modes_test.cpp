// The test modes, the end request, the abort steps, the end and abort lines
// and the preparation of a run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/cp1252.h"
#include "foundation/time/date_text.h"
#include "project/run/process_run.h"
#include "project/run/run_statistics.h"
#include "project/run/run_clock_support.h"

namespace valdoran {
namespace {

using testing_clock::RunClockTest;

// Protocol lines are numbered from 1, so the loop includes Count itself.
std::vector<std::string> ProtocolLines(const RunProtocol& p) {
    std::vector<std::string> out;
    for (std::uint16_t n = 1; n <= p.Count(); ++n) out.push_back(p.Line(n));
    return out;
}

// --- test modes

TEST_F(RunClockTest, SingleStepAdvancesTheCycleCounterOnlyWhenProcessOneWaits) {
    // A single step runs one step of each process in turn through runProzessStep and leaves the
    // displayed process selected. The cycle is complete only when process 1 waits, so the first
    // call leaves the counter at 0 and the second raises it to 1.
    Processes(2);
    clock->DisplayedProzess = 2;
    std::vector<int> stepped;
    bool waitAfter = false;
    clock->hooks.runProzessStep = [&](const TProzessCycleOptions&, Prozess&, TProzessRunRec& run) {
        const int n = m->prozesse.CurrentNr();
        stepped.push_back(n);
        if (n == 1) run.waiting = waitAfter ? 1 : 0;
    };
    // A count left from before must be set back by the step, otherwise process 1 would start with
    // 9 steps already used.
    m->RunState(1).cycleSteps = 9;

    clock->RunSingleStep();
    EXPECT_EQ(clock->Taktzaehler, 0);
    EXPECT_EQ(m->RunState(1).cycleSteps, 0);
    waitAfter = true;
    clock->RunSingleStep();
    EXPECT_EQ(clock->Taktzaehler, 1);
    EXPECT_EQ(stepped, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_TRUE(ran.empty());  // no process cycles, no dividers
    EXPECT_EQ(m->prozesse.CurrentNr(), 2);
    // The snapshot is taken after the step, so it already holds the waiting flag set during it.
    EXPECT_EQ(m->RunState(1).snapWaiting, 1);
}

TEST_F(RunClockTest, AStopCodeInATestModeStopsTheTestAndShowsTheStopText) {
    Processes(3);
    clock->hooks.runProzessStep = [&](const TProzessCycleOptions&, Prozess&, TProzessRunRec& run) {
        if (m->prozesse.CurrentNr() != 2) return;
        // The step and the condition stay 0 and appear as 0 in the text shown.
        m->runError.errorNr = 105;
        m->runError.prozess = 2;
        run.stopCode = kStopRunError;
    };
    std::vector<int> stepped;
    // Takes a copy of the hook before it is replaced. The new hook records the process and then
    // calls the copy; calling the member instead would call itself without end.
    auto inner = clock->hooks.runProzessStep;
    clock->hooks.runProzessStep = [&](const TProzessCycleOptions& o, Prozess& p,
                                      TProzessRunRec& r) {
        stepped.push_back(m->prozesse.CurrentNr());
        inner(o, p, r);
    };
    clock->RunSingleStep();
    // The stop code of process 2 ends the pass at once, so process 3 gets no turn.
    EXPECT_EQ(stepped, (std::vector<int>{1, 2}));  // process 3 no longer runs
    EXPECT_EQ(clock->TestStopFlag, 1);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "Fehler 105 Prozess 2 Schritt 0 Bedingung 0 :");
}

TEST_F(RunClockTest, ATestCommandRunsTheSetNumberOfCyclesUntilTheTestStops) {
    struct Case {
        std::int16_t testTakte;
        int endsInCycle;  // the displayed process ends; 0 never
        // The number of cycles is limited to 1 to 100: a setting of 0 still runs one cycle, and
        // 500 runs 100. In the last case the displayed process ends in cycle 4, which stops the
        // test there instead of after 20.
        std::int32_t cycles;
    } cases[] = {{1, 0, 1}, {7, 0, 7}, {0, 0, 1}, {500, 0, 100}, {20, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.testTakte);
        Processes(2);
        clock->Taktzaehler = 0;
        // The clock is shared by all the cases, so the counter and the stop flag of the case
        // before must be reset.
        clock->TestStopFlag = 0;
        clock->DisplayedProzess = 1;
        m->param.testTakte = c.testTakte;
        m->RunState(1).ended = 1;  // left from before: cleared by the command
        onCycle = [&](int n, TProzessRunRec& run) {
            // The counter is raised before the processes run, so the first cycle sees 1. That is
            // why 0 can stand for a process that does not end.
            if (n == 1 && clock->Taktzaehler == c.endsInCycle) run.ended = 1;
        };
        clock->RunTestCommand();
        EXPECT_EQ(clock->Taktzaehler, c.cycles);
        EXPECT_EQ(clock->TestStopFlag, c.endsInCycle ? 1 : 0);
    }
}

TEST_F(RunClockTest, TestPassesUseTheDividers) {
    Processes(2);
    m->prozesse[2].cycleDivider = 2;
    m->param.testTakte = 4;
    std::vector<int> all;
    onCycle = [&](int n, TProzessRunRec&) { all.push_back(n); };
    clock->RunTestCommand();
    // Four cycles: process 1 takes a turn in each, process 2 with its divider of 2 in the second
    // and the fourth.
    EXPECT_EQ(all, (std::vector<int>{1, 1, 2, 1, 1, 2}));
}

TEST_F(RunClockTest, ATestCommandGoesToTheRemoteTargetOrSendsItsProtocolRows) {
    Processes(1);
    m->param.testTakte = 1;
    int remote = 0;
    std::pair<int, int> sent{0, 0};
    // Both links are active here, and the remote target takes precedence: the command is passed on
    // and no process runs locally.
    HeadlessLink().remoteTargetActive = true;
    HeadlessLink().slaveLinkActive = true;
    clock->hooks.RemoteTestCommand = [&] { ++remote; };
    clock->hooks.SendProtokollRows = [&](int first, int last) { sent = {first, last}; };
    clock->RunTestCommand();
    EXPECT_EQ(remote, 1);
    EXPECT_TRUE(ran.empty());

    HeadlessLink().remoteTargetActive = false;
    // This line exists before the command, so it must not be among the rows sent.
    m->protokoll.AddProtokollText("before");
    onCycle = [&](int, TProzessRunRec&) {
        m->protokoll.AddProtokollText("a");
        m->protokoll.AddProtokollText("b");
    };
    clock->RunTestCommand();
    // The one cycle adds two lines behind the first, so the range is 2 to 3, counted from 1 with
    // both ends included.
    EXPECT_EQ(sent, (std::pair<int, int>{2, 3}));
}

// --- end request

TEST_F(RunClockTest, AnEndRequestSendsTheProcessesToTheirEndSteps) {
    struct Case {
        int endStep1, endStep2, endStep3;
        bool active1;
        bool immediately;
        std::uint16_t step1, step2, step3;
        // Whether the run ends immediately depends on process 1 alone: it does when that process
        // has no end step within its step count. In the second case process 2 has none either, yet
        // the run goes on, because process 1 goes to step 4. In the third, process 2 reaches step
        // 5 and the end is still immediate.
        std::uint8_t active1After;
    } cases[] = {
        {0, 0, 0, true, true, 2, 2, 2, 1},
        {4, 0, 3, false, false, 4, 2, 2, 1},  // process 3 is inactive: stays
        {6, 5, 0, true, true, 2, 5, 2, 1},    // 6 lies beyond the 5 steps
    };
    for (const Case& c : cases) {
        Processes(3);
        for (int p = 1; p <= 3; ++p) {
            m->RunState(p).schritt = 2;
            m->RunState(p).restartRequest = 1;
        }
        // Process 1 is sent to its end step even when inactive and is made active for it. An
        // inactive process 3 keeps its step, although it has an end step in the second case.
        m->RunState(1).active = c.active1 ? 1 : 0;
        m->RunState(3).active = 0;
        m->prozesse[1].endStep = static_cast<std::int16_t>(c.endStep1);
        m->prozesse[2].endStep = static_cast<std::int16_t>(c.endStep2);
        m->prozesse[3].endStep = static_cast<std::int16_t>(c.endStep3);
        clock->Taktzaehler = 77;
        bool immediately = false;
        clock->RequestProjektEnd(immediately);
        EXPECT_EQ(immediately, c.immediately);
        EXPECT_EQ(m->RunState(1).schritt, c.step1);
        EXPECT_EQ(m->RunState(2).schritt, c.step2);
        EXPECT_EQ(m->RunState(3).schritt, c.step3);
        EXPECT_EQ(m->RunState(1).active, c.active1After);
        // A pending restart would take the process back to its beginning, so the request drops it,
        // also for a process without an end step.
        EXPECT_EQ(m->RunState(2).restartRequest, 0);
        EXPECT_EQ(clock->stat.endRequested, 1);
        // The cycle of the request is kept, here 77.
        EXPECT_EQ(clock->stat.EndRequestedAt, 77);
    }
}

TEST_F(RunClockTest, ProcessesWithoutEndStepAreCounted) {
    Processes(3);
    m->prozesse[1].endStep = 0;
    m->prozesse[2].endStep = 9;  // beyond the step count
    m->prozesse[3].endStep = 3;
    EXPECT_FALSE(clock->AllProzesseHaveEndStep());
    // An end step of 0 and one beyond the step count both count as missing, which makes processes
    // 1 and 2.
    EXPECT_EQ(clock->CountProzesseWithoutEndStep(), 2);
    m->RunState(2).active = 0;  // only process 1 counts when inactive
    m->RunState(1).active = 0;
    // Process 2 is left out now that it is inactive, while process 1 still counts.
    EXPECT_EQ(clock->CountProzesseWithoutEndStep(), 1);
    m->prozesse[1].endStep = 1;
    // The last step is a valid end step, as the limit is included.
    m->prozesse[2].endStep = 5;
    EXPECT_TRUE(clock->AllProzesseHaveEndStep());
}

// --- abort

TEST_F(RunClockTest, AbortStepsRunForActiveProcessesAndDecideAboutTheIOStartValues) {
    struct Case {
        int abort1, abort2;
        bool active2;
        bool actionsOk;
        std::uint8_t ioSetting;
        TRunMode mode;
        bool ok;
        std::vector<int> ran;
        // The result is false both when an action fails and when no process has a usable abort
        // step. With the setting at 1 the start values are put out only in these two situations;
        // abort steps that succeed take their place. In the last case, a master with the setting
        // at 0, neither the output nor the exit of the cards takes place.
        int ioOutputs, exits;
    } cases[] = {
        {3, 2, true, true, 1, kRunStandalone, true, {1, 2}, 0, 1},
        {3, 2, false, true, 1, kRunStandalone, true, {1}, 0, 1},
        {3, 0, true, false, 1, kRunSlave, false, {1}, 1, 1},
        {0, 9, true, true, 1, kRunStandalone, false, {}, 1, 1},  // none anywhere
        {0, 0, true, true, 0, kRunMaster, false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        Processes(2);
        m->RunState(2).active = c.active2 ? 1 : 0;
        // A stop code from before must not keep the abort step from running, and it has to be
        // there unchanged afterwards.
        m->RunState(1).stopCode = kStopStepLimit;
        m->prozesse[1].abortStep = static_cast<std::int16_t>(c.abort1);
        m->prozesse[2].abortStep = static_cast<std::int16_t>(c.abort2);
        m->param.ioStartwerteNachAusfuehrung = c.ioSetting;
        HeadlessLink().runMode = c.mode;
        std::vector<int> ranSteps;
        int ioOutputs = 0, exits = 0;
        clock->hooks.runStepActions = [&](Prozess&, TProzessRunRec&, int step) {
            ranSteps.push_back(m->prozesse.CurrentNr());
            // Each process must get its own abort step, so the expected number follows the current
            // process.
            EXPECT_EQ(step, m->prozesse.CurrentNr() == 1 ? c.abort1 : c.abort2);
            return c.actionsOk;
        };
        clock->hooks.outputIOStartValues = [&] { ++ioOutputs; };
        clock->hooks.exitIOKarten = [&] { ++exits; };
        // Starts as true, so a false can only come from the call.
        bool ok = true;
        clock->RunAbortSteps(ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(ranSteps, c.ran);
        EXPECT_EQ(ioOutputs, c.ioOutputs);
        EXPECT_EQ(exits, c.exits);
        EXPECT_EQ(m->RunState(1).stopCode, kStopStepLimit);  // kept for the run views
    }
}

// --- end and abort lines, statistics

TEST_F(RunClockTest, EndAndAbortLinesAreFollowedByTheStatistics) {
    clock->MaxStackpointer() = 4;
    clock->stat.ProfileSaved = 2;
    clock->stat.SpeicherdatenWritten = 17;
    clock->stat.SpeicherdateienOpen = -1;  // only counts above 0 are shown
    clock->statCounters.visuDatensatzChanges = 3;
    clock->statCounters.timerErrors = 1;
    // Both reports are made from the same figures. The second shows them unchanged, so reporting
    // does not reset them.
    clock->ReportRunEnded();
    clock->ReportRunAborted();
    const std::string now = GetDateTimeNowStr() + " ";
    // The clock stands still at this time, so the stamp taken here equals the one in the lines
    // reported before. The ten characters are a blank, the eight of the time and the blank added
    // above.
    EXPECT_EQ(now.substr(now.size() - 10), " 10:30:15 ");
    // Counts of 0, such as the loaded profiles, give no line, and neither does the -1.
    const std::vector<std::string> expected = {
        now + "Projektausführung beendet"_cp,     "max. Stackpointer 4",   "Profile gespeichert 2",
        "Speicherdaten geschrieben 17",           "Visudatensatzchange 3", "Timerfehler: 1",
        now + "Projektausführung abgebrochen"_cp, "max. Stackpointer 4",   "Profile gespeichert 2",
        "Speicherdaten geschrieben 17",           "Visudatensatzchange 3", "Timerfehler: 1",
    };
    EXPECT_EQ(ProtocolLines(m->protokoll), expected);
}

// All twelve figures differ, so a value printed behind the wrong label is noticed. The stack
// pointer is passed separately and comes first, followed by the record and then the counters.
TEST_F(RunClockTest, EveryStatisticsLineHasItsLabel) {
    TRunStatRec s;
    s.ProfileLoaded = 1;
    s.ProfileSaved = 2;
    s.ProfilwerteChanged = 3;
    s.SpeicherdateienCreated = 4;
    s.SpeicherdateienOpen = 5;
    s.SpeicherdatenWritten = 6;
    // The values go in by member order, so a reordering of the struct changes which label each of
    // them meets.
    TRunStatCounters c{7, 8, 9, 10, 11};
    RunProtocol p;
    ShowRunStatistics(p, s, 12, c);
    const std::vector<std::string> expected = {
        "max. Stackpointer 12",        "Profile geladen 1",
        "Profile gespeichert 2",       "Profilwerte geändert 3"_cp,
        "Speicherdateien angelegt 4",  "Speicherdateien geöffnet 5"_cp,
        "Speicherdaten geschrieben 6", "Visudatensatzchange 7",
        "Bedfelddatensatzchange 8",    "Timerfehler: 9",
        "Change-Exceptions: 10",       "Paint-Exceptions: 11",
    };
    EXPECT_EQ(ProtocolLines(p), expected);
}

// --- preparation

TEST_F(RunClockTest, PreparationClearsTheRunAndDerivesItsCounts) {
    Processes(2);
    // The base cycle of 10 ms is what the times below are divided by: the slave time of 50 ms
    // gives 5 cycles, the process time of 40 ms a divider of 4, the graph interval of 30 ms 3
    // cycles, and the 2 s state interval 2000 / 10 = 200.
    m->param.basistaktMs = TReal6::From(10);
    m->param.slaveTaktzeitMs = 50;
    m->param.zustandAbstandS = 2;
    m->param.zustandTickZaehler = 99;
    m->param.pvarProzess = 2;
    m->param.grafikIntervallMs = TReal6::From(30);
    m->param.grafikDauerMs = TReal6::From(0);
    m->param.grafikDatensaetze = 500;
    m->param.grafikVarZahl = 2;
    m->prozesse[2].cycleTime = TReal6::From(40);
    AVAR& v = AddVar("v");
    v.anfangswert = TReal6::From(8);
    // Differs from the start value, so the 8 found later can only come from the preparation.
    v.wert = TReal6::From(1);
    clock->Taktzaehler = 500;
    clock->TestStopFlag = 1;
    m->comExchange.errorCount = 3;
    m->param.monitorVarZahl = 2;
    clock->stat.maxRechendauer = TReal6::From(5);
    clock->stat.endRequested = 1;
    clock->stat.SpeicherdateienOpen = 2;
    clock->MaxStackpointer() = 9;
    // The hook writes the status through its reference, so the 6 shows that the caller's variable
    // is handed through.
    clock->hooks.loadProfiles = [](std::uint8_t& status) { status = 6; };

    std::uint8_t status = 0;
    clock->PrepareRun(true, status);

    EXPECT_EQ(status, 6);
    EXPECT_EQ(m->comExchange.comVars.count, 2);  // the monitor variables
    EXPECT_EQ(clock->Taktzaehler, 0);
    EXPECT_EQ(clock->TestStopFlag, 0);
    EXPECT_EQ(m->comExchange.errorCount, 0);
    EXPECT_EQ(m->param.pvarProzess, 1);
    EXPECT_EQ(m->RunState(1).active, 0);  // run states cleared
    EXPECT_EQ(m->timing.slaveTakte, 5);
    EXPECT_EQ(m->prozesse[2].cycleDivider, 4);
    EXPECT_EQ(m->param.zustandTakte, 200);
    EXPECT_EQ(m->param.zustandTickZaehler, 0);
    EXPECT_EQ(m->param.grafikTakte, 3);
    EXPECT_EQ(m->param.grafikDatensaetze, 500);  // a duration of 0 keeps it
    EXPECT_EQ(clock->graph.scrollFlag, 0);
    EXPECT_EQ(clock->graph.curveCount, 2);
    EXPECT_EQ(m->variablen[1].wert.ToExtended(), 8);
    EXPECT_EQ(clock->stat.maxRechendauer.ToExtended(), 0);
    EXPECT_EQ(clock->stat.endRequested, 0);
    EXPECT_EQ(clock->MaxStackpointer(), 0);
    // This count outlasts the preparation, unlike the other statistics set above.
    EXPECT_EQ(clock->stat.SpeicherdateienOpen, 2);  // kept
    EXPECT_EQ(SysVar(kSysVarCycleCounter), 0);

    // The same clock is prepared again without the monitor argument and as a slave, so the list
    // built before must be replaced and not kept.
    HeadlessLink().runMode = kRunSlave;  // the com-variable list of the project
    clock->PrepareRun(false, status);
    EXPECT_GT(m->comExchange.comVars.count, 2);
    EXPECT_EQ(m->comExchange.comVars.Entry(1).number, 11);  // Terminate is always in it
}

// A test start starts the run as the run timer's start does (every process
// at step 1) and makes the process the run view shows the current one.
TEST_F(RunClockTest, ATestStartStartsEveryProcessAndSelectsTheDisplayedOne) {
    Processes(3);
    m->param.prozessZahl = 3;
    // Must be raised to the 3 of the project settings by the start itself.
    clock->RunningProzessCount = 0;
    clock->DisplayedProzess = 2;
    m->protokoll.AddProtokollText("old");
    int switched = 0;
    clock->hooks.switchStartDatensaetze = [&] { ++switched; };
    clock->StartProjektRun();
    // The start empties the protocol, so the line from before is gone.
    EXPECT_EQ(m->protokoll.Count(), 0);
    EXPECT_EQ(clock->RunningProzessCount, 3);
    EXPECT_EQ(switched, 1);
    // Starting the processes selects each in turn, so the displayed one has to be selected again
    // after the last.
    EXPECT_EQ(m->prozesse.CurrentNr(), 2);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(m->RunState(n).active, 1) << n;
        EXPECT_EQ(m->RunState(n).schritt, 1) << n;
    }
}

}  // namespace
}  // namespace valdoran
