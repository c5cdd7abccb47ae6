// One project cycle: the pass over the processes with their dividers, the
// outputs of stopped and ended processes, the timing and the system
// variables it publishes.

#include <gtest/gtest.h>

#include "foundation/support/temp_folder.h"
#include "project/run/process_run.h"
#include "project/run/run_clock_support.h"

namespace valdoran {
namespace {

using testing_clock::RunClockTest;

TEST_F(RunClockTest, DividersChooseTheCyclesAProcessRunsIn) {
    struct Case {
        std::int32_t divider;
        std::int32_t firstCount;  // divider counter before the first pass
        std::vector<int> cycles;  // of the first nine
    } cases[] = {
        {0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {1, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {-4, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {3, 0, {3, 6, 9}},
        {3, 3, {1, 4, 7}},  // as InitProzessRunState starts it at cycle 0
        {4, -2, {6}},       // a de-skew offset delays the first turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.divider);
        clock->Taktzaehler = 0;
        Processes(1);
        m->prozesse[1].cycleDivider = c.divider;
        m->RunState(1).dividerCounter = c.firstCount;
        std::vector<int> cycles;
        for (int k = 1; k <= 9; ++k) {
            Takt();
            if (!ran.empty()) cycles.push_back(k);
        }
        EXPECT_EQ(cycles, c.cycles);
    }
}

TEST_F(RunClockTest, APassRunsTheActiveProcessesInOrderAndPublishesWhichRuns) {
    Processes(4);
    m->RunState(2).active = 0;
    m->RunState(4).restartRequest = 1;
    m->RunState(4).schritt = 3;
    m->param.volleGatterauswertung = 1;
    std::vector<Extended> processNr;
    onCycle = [&](int, TProzessRunRec&) { processNr.push_back(SysVar(kSysVarProcessNr)); };

    Takt();

    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(processNr, (std::vector<Extended>{1, 3, 4}));
    EXPECT_TRUE(options.fullGateEvaluation);
    EXPECT_FALSE(options.ignoreWait);
    // The restart request put process 4 back to step 1.
    EXPECT_EQ(m->RunState(4).schritt, 1);
    EXPECT_EQ(m->RunState(4).restartRequest, 0);
    // Snapshots of the pass.
    EXPECT_EQ(m->RunState(4).snapStep, 1);
    EXPECT_EQ(m->RunState(2).snapActive, 0);
}

TEST_F(RunClockTest, StoppedProcessesAreReportedWithTheLastOfThemAndTheCycle) {
    Processes(3);
    onCycle = [&](int n, TProzessRunRec& run) {
        if (n == 3) return;
        m->runError.errorNr = static_cast<std::uint16_t>(100 + n);
        m->runError.prozess = static_cast<std::uint16_t>(n);
        m->runError.schritt = static_cast<std::uint16_t>(n + 1);
        run.schritt = static_cast<std::uint16_t>(n + 1);
        run.stopCode = kStopRunError;
    };
    clock->Taktzaehler = 65536 + 6;  // the text shows the low 16 bits

    const TTaktResult r = Takt();

    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));  // a stop does not end the pass
    EXPECT_EQ(r.stopCode, kStopRunError);
    EXPECT_FALSE(r.ended);
    // The text is that of process 2, though process 3 was selected after it.
    EXPECT_EQ(r.errorText, " Takt 7 Fehler 102 Prozess 2 Schritt 3 Bedingung 0 :");
    TPassResult pass;
    clock->RunProzessPass(pass);
    EXPECT_EQ(pass.prozess, 2);
    EXPECT_EQ(pass.step, 3);
}

TEST_F(RunClockTest, OnlyTheEndOfProcessOneEndsTheRun) {
    Processes(2);
    int ending = 2;
    onCycle = [&](int n, TProzessRunRec& run) {
        if (n == ending) run.ended = 1;
    };
    EXPECT_FALSE(Takt().ended);
    ending = 1;
    m->RunState(1).active = 1;
    const TTaktResult r = Takt();
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.stopCode, 0);
    EXPECT_TRUE(r.errorText.empty());
}

TEST_F(RunClockTest, CycleTimingIsMeasuredFromTheThirdCycle) {
    Processes(1);
    // Each cycle's work takes 3 ms; cycles start 10, 10, 25, 12 ms apart.
    onCycle = [&](int, TProzessRunRec&) { ticks += 3; };
    const std::uint64_t gaps[] = {0, 10, 10, 25, 12};
    struct Seen {
        Extended abstand, maxAbstand, rechendauer, millSec, cycleCounter, sysDist;
    };
    std::vector<Seen> seen;
    std::uint64_t start = ticks;
    for (std::uint64_t gap : gaps) {
        start += gap;
        ticks = start;
        Takt();
        seen.push_back({clock->stat.TaktAbstand.ToExtended(),
                        clock->stat.MaxTaktAbstand.ToExtended(),
                        clock->stat.rechendauer.ToExtended(), SysVar(kSysVarMillSecTime),
                        SysVar(kSysVarCycleCounter), SysVar(kSysVarProjectCycleDist)});
    }
    // Cycles 1 and 2 report no distance; the third measures from the second.
    EXPECT_EQ(seen[0].abstand, 0);
    EXPECT_EQ(seen[1].abstand, 0);
    EXPECT_EQ(seen[2].abstand, 10);
    EXPECT_EQ(seen[3].abstand, 25);
    EXPECT_EQ(seen[4].abstand, 12);
    EXPECT_EQ(seen[4].maxAbstand, 25);
    EXPECT_EQ(clock->stat.MaxTaktAbstandAt, 4);
    EXPECT_EQ(seen[4].rechendauer, 3);
    // The published figures are those of the previous cycle; MillSecTime
    // counts from the run's first measured cycle (the second start).
    EXPECT_EQ(seen[3].sysDist, 10);
    EXPECT_EQ(seen[4].millSec, 10 + 10 + 25 + 12 - 10);
    EXPECT_EQ(seen[4].cycleCounter, 5);
    EXPECT_EQ(SysVar(kSysVarDate), GetTodayPacked());
    EXPECT_EQ(SysVar(kSysVarTime), 10 * 3600 + 30 * 60 + 15);
}

TEST_F(RunClockTest, CalculationTimeUsesAPlainDifferenceAndDistancesSurviveTheTickWrap) {
    Processes(1);
    ticks = kTickMask - 4;
    Takt();
    Takt();
    ticks += 10;  // the counter wraps between the two starts
    onCycle = [&](int, TProzessRunRec&) { ticks += 7; };
    Takt();
    EXPECT_EQ(clock->stat.TaktAbstand.ToExtended(), 10);
    // The work ended after the wrap as well: a plain difference is negative.
    ticks = kTickMask - 2;
    onCycle = [&](int, TProzessRunRec&) { ticks += 5; };
    Takt();
    EXPECT_EQ(clock->stat.rechendauer.ToExtended(), 0);
}

TEST_F(RunClockTest, DivisionsByZeroAreCountedPerCycle) {
    Processes(1);
    onCycle = [&](int, TProzessRunRec&) { ++clock->DivByZeroCount(); };
    clock->DivByZeroCount() = 5;
    Takt();
    EXPECT_EQ(clock->DivByZeroCount(), 1);
}

TEST_F(RunClockTest, ThePvarProcessComesFromTheSettingsAfterEachPass) {
    Processes(3);
    for (auto [setting, expected] : {std::pair{2, 2}, {0, 1}, {4, 1}}) {
        m->param.pvarProzess = static_cast<std::uint8_t>(setting);
        Takt();
        EXPECT_EQ(m->varAccessProzess, expected) << setting;
    }
}

TEST_F(RunClockTest, GraphRowsAreRecordedEveryFewCyclesWhileTheTableIsOn) {
    Processes(1);
    AddVar("x");
    m->param.grafikVarZahl = 1;
    m->param.grafikVars[0] = TOperandRef{1, 1, 0};
    m->param.menueGrafik = 1;
    m->param.grafikTabelleGezeigt = 1;
    m->param.grafikTakte = 2;
    m->param.grafikDatensaetze = 100;
    clock->graph.curveCount = 1;
    for (int k = 1; k <= 6; ++k) {
        m->variablen[1].wert = TReal6::From(k);
        Takt();
    }
    // The first two cycles of a run start the count again: rows in 3 and 5.
    EXPECT_EQ(clock->graph.writePos, 3);
    TReal6 v[1];
    GetGraphRow(clock->graph, 1, v);
    EXPECT_EQ(v[0].ToExtended(), 3);
    GetGraphRow(clock->graph, 2, v);
    EXPECT_EQ(v[0].ToExtended(), 5);
    EXPECT_EQ(clock->graph.repaintRequest, 1);

    m->param.grafikTabelleGezeigt = 0;  // repaint requests only
    Takt();
    Takt();
    EXPECT_EQ(clock->graph.writePos, 3);
}

// --- master and slave

TEST_F(RunClockTest, AMasterWithTransferFilesOnlyReadsTheSlavesFile) {
    Processes(1);
    HeadlessLink().runMode = kRunMaster;
    int reads = 0;
    clock->hooks.readSlaveTransferFile = [&] { return ++reads != 2; };
    for (int k = 0; k < 3; ++k) Takt();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(reads, 3);
    EXPECT_EQ(m->comExchange.errorCount, 1);
    clock->ExchangeCounter = 1;  // not an exchange cycle
    Takt();
    EXPECT_EQ(reads, 3);
}

TEST_F(RunClockTest, WithExchangeFilesMasterAndSlaveRunThePassAndExchange) {
    testing_support::TempFolder dir;
    for (TRunMode mode : {kRunMaster, kRunSlave}) {
        Processes(1);
        HeadlessLink().runMode = mode;
        HeadlessLink().masterActive = true;
        m->param.slaveAustauschMethode = 1;
        clock->exchangeFiles.masterFile = dir / "demo.W1";
        clock->exchangeFiles.slaveFile = dir / "demo.W2";
        m->comExchange.statusText.clear();
        Takt();
        EXPECT_EQ(ran, std::vector<int>{1});
        EXPECT_EQ(m->comExchange.statusText, "W:0  R:0 ");  // nothing travelled
        EXPECT_EQ(m->comExchange.errorCount, 0);
        clock->ExchangeCounter = 1;  // not an exchange cycle
        m->comExchange.statusText.clear();
        Takt();
        EXPECT_TRUE(m->comExchange.statusText.empty());
        clock->ExchangeCounter = 0;
    }
}

TEST_F(RunClockTest, ASlaveExchangesOnlyWhileTheMasterIsActive) {
    struct Case {
        bool masterActive;
        bool writeOk, readOk;
        int writes, errors;
    } cases[] = {
        {false, true, true, 0, 0},
        {true, true, true, 1, 0},
        {true, false, false, 1, 2},
    };
    for (const Case& c : cases) {
        Processes(1);
        HeadlessLink().runMode = kRunSlave;
        HeadlessLink().masterActive = c.masterActive;
        m->comExchange.errorCount = 0;
        int writes = 0;
        clock->hooks.writeTransferFile = [&] { return ++writes, c.writeOk; };
        clock->hooks.readMasterTransferFile = [&] { return c.readOk; };
        Takt();
        EXPECT_EQ(ran, std::vector<int>{1});
        EXPECT_EQ(writes, c.writes);
        EXPECT_EQ(m->comExchange.errorCount, c.errors);
    }
}

}  // namespace
}  // namespace valdoran
