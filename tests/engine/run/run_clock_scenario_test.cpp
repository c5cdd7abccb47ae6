// Small projects run by the run clock with the engine's process cycle: per
// cycle the current step of each process and chosen variable values, the
// system variables the cycle publishes, the end request through system
// variable 11 with end steps, the abort through system variable 12 with
// abort steps, and the forced stop 2000 cycles after an end request.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/support/cycle_project.h"
#include "engine/run/run_clock_engine.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/system_clock.h"
#include "foundation/time/ticks.h"
#include "project/run/run_cycle.h"
#include "project/run/system_variables.h"

namespace valdoran {
namespace {

using testing_cycle::CycleProject;
using testing_cycle::kNever;

class RunClockScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        SetTickSource([this] { return ticks; });
        SetNowHook([] { return TDateTimeValue{2026, 3, 4, 8, 0, 0, 0}; });
        InitSysVarTable(p.m.sysvars);
        p.m.param.basistaktMs = TReal6::From(100);
        InstallRunClockEngine(clock, p.cycle);
    }
    void TearDown() override {
        SetTickSource({});
        SetNowHook({});
    }
    static std::string SysName(int n) { return GetSysVarGermanName(n); }
    TRunOutcome Cycle() {
        ticks += 10;
        TTaktResult r;
        return RunOneCycle(clock, 0, r);
    }
    // Waits w process cycles of 100 ms before step s of process n runs (the
    // preparation derives the cycles from the time).
    testing_cycle::StepBuilder Wait(int n, int s, int w) {
        testing_cycle::StepBuilder b = p.Step(n, s);
        b.WaitCycles(w).Block().waitTime = static_cast<std::int16_t>(w * 100);
        return b;
    }
    Extended Sys(int n) const { return p.m.sysvars[static_cast<std::size_t>(n)].wert.ToExtended(); }

    std::uint64_t ticks = 1000;
    CycleProject p;
    RunClock clock{p.m};
};

// One row per cycle: the current step of each process and the variables.
struct Row {
    std::vector<int> steps;
    std::vector<Extended> values;
    friend bool operator==(const Row&, const Row&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Row& r) {
        os << "{{";
        for (int s : r.steps) os << s << ",";
        os << "}, {";
        for (Extended v : r.values) os << static_cast<double>(v) << ",";
        return os << "}}";
    }
};

TEST_F(RunClockScenario, ProcessesAdvanceByTheirDividersUntilProcessOneEnds) {
    const int x = p.Var("x");
    const int y = p.Var("y");
    const int c = p.Var("c");
    // Process 1 counts x in step 1 and, one cycle later, goes back to it
    // from step 2 until x >= 3; step 3 notes the cycle counter, and the
    // process ends after it.
    p.Process(1, 3);
    p.Step(1, 1).Do(p.Statement("x = x + 1;"));
    Wait(1, 2, 1).JumpUnless(p.Condition("x >= 3"), 1);
    p.Step(1, 3).Do(p.Statement("c = " + SysName(kSysVarCycleCounter) + ";"));
    // Process 2 runs every second base cycle and goes round its two steps.
    p.Process(2, 2);
    p.m.prozesse[2].cycleTime = TReal6::From(200);
    p.Step(2, 1).Do(p.Statement("y = y + 1;"));
    Wait(2, 2, 1).JumpUnless(kNever, 1);

    ASSERT_TRUE(BeginProjektRun(clock));
    EXPECT_EQ(p.m.prozesse[2].cycleDivider, 2);
    std::vector<Row> rows;
    TRunOutcome outcome = TRunOutcome::Running;
    while (outcome == TRunOutcome::Running && rows.size() < 10) {
        outcome = Cycle();
        rows.push_back({{p.m.RunState(1).schritt, p.m.RunState(2).schritt},
                        {p.Value(x), p.Value(y), p.Value(c)}});
    }
    // x grows once a cycle (step 2 waits one cycle before it jumps back),
    // y in cycles 1 and 3 only; in cycle 4 step 3 reads the cycle counter
    // and process 1 ends, which ends the run.
    const std::vector<Row> expected = {
        {{2, 2}, {1, 1, 0}}, {{2, 2}, {2, 1, 0}}, {{2, 2}, {3, 2, 0}}, {{3, 2}, {3, 2, 4}}};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(outcome, TRunOutcome::Ended);
    EXPECT_FALSE(clock.projektRunning);
    const RunProtocol& prot = p.m.protokoll;
    ASSERT_GE(prot.Count(), 3);
    EXPECT_NE(prot.Line(1).find("Projektausführung gestartet"_cp), std::string::npos);
    EXPECT_NE(prot.Line(2).find("Projektausführung beendet"_cp), std::string::npos);
    EXPECT_EQ(prot.Line(3), "max. Stackpointer 0");
}

// A run by hand (one cycle per command) starts the run as the run timer
// does: cycle by cycle both leave every process in the same run state,
// whichever process the run view shows.
TEST_F(RunClockScenario, ARunByHandRunsLikeTheTimerRunCycleByCycle) {
    const int x = p.Var("x");
    const int y = p.Var("y");
    p.Process(1, 3);
    p.Step(1, 1).Do(p.Statement("x = x + 1;"));
    Wait(1, 2, 1).JumpUnless(p.Condition("x >= 5"), 1);
    p.Step(1, 3).Do(p.Statement("x = 0;"));
    p.Process(2, 2);
    p.m.prozesse[2].cycleTime = TReal6::From(200);
    p.Step(2, 1).Do(p.Statement("y = y + 1;"));
    Wait(2, 2, 1).JumpUnless(kNever, 1);
    p.m.param.testTakte = 1;

    // The run states of both processes, and the variables, after each of
    // the first cycles; the tick stamps and the count of the steps of the
    // pass are the timer pass's own bookkeeping.
    using States = std::vector<std::string>;
    const auto snapshot = [&] {
        States out;
        for (int n = 1; n <= 2; ++n) {
            TProzessRunRec run = p.m.RunState(n);
            run.tickStamp = run.previousTickStamp = 0;
            run.ownCycleDistance = 0;
            run.roundSteps = 0;
            out.emplace_back(reinterpret_cast<const char*>(&run), sizeof run);
        }
        out.push_back(std::to_string(double(p.Value(x))) + " " + std::to_string(double(p.Value(y))));
        return out;
    };
    constexpr int kCycles = 4;
    std::vector<States> timer, byHand;
    ASSERT_TRUE(BeginProjektRun(clock));
    for (int c = 1; c <= kCycles; ++c) {
        ASSERT_EQ(Cycle(), TRunOutcome::Running) << c;
        timer.push_back(snapshot());
    }
    for (int shown : {1, 2}) {
        SCOPED_TRACE(shown);
        clock.DisplayedProzess = static_cast<std::uint16_t>(shown);
        clock.SingleStepMode = 0;
        clock.StartProjektRun();
        EXPECT_EQ(p.m.prozesse.CurrentNr(), shown);
        byHand.clear();
        for (int c = 1; c <= kCycles; ++c) {
            ticks += 10;
            clock.RunTestStep();
            byHand.push_back(snapshot());
        }
        ASSERT_EQ(byHand.size(), timer.size());
        for (std::size_t c = 0; c < timer.size(); ++c)
            for (std::size_t k = 0; k < timer[c].size(); ++k)
                EXPECT_TRUE(byHand[c][k] == timer[c][k]) << "cycle " << c + 1 << " part " << k + 1;
        EXPECT_EQ(clock.Taktzaehler, kCycles);
    }
}

TEST_F(RunClockScenario, ScriptedStepsOfEachProcessPerCycle) {
    const int x = p.Var("x");
    p.Process(1, 3);
    Wait(1, 1, 2).Do(p.Statement("x = x + 1;"));
    p.Step(1, 2).WaitFor(p.Condition("x >= 3"));
    Wait(1, 3, 1);
    p.Process(2, 2);
    p.Step(2, 1).Do(p.Statement("x = x + 1;"));
    Wait(2, 2, 1).JumpUnless(kNever, 1);
    ASSERT_TRUE(BeginProjektRun(clock));
    std::vector<Row> rows;
    std::vector<Extended> counters;
    TRunOutcome outcome = TRunOutcome::Running;
    while (outcome == TRunOutcome::Running && rows.size() < 10) {
        outcome = Cycle();
        rows.push_back({{p.m.RunState(1).schritt, p.m.RunState(2).schritt}, {p.Value(x)}});
        counters.push_back(Sys(kSysVarCycleCounter));
    }
    // Process 2 adds 1 in every cycle; process 1 waits two cycles, adds 1
    // in the third, finds x >= 3 and waits in step 3, and ends in the fourth.
    const std::vector<Row> expected = {{{1, 2}, {1}}, {{1, 2}, {2}}, {{3, 2}, {4}}, {{3, 2}, {5}}};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(outcome, TRunOutcome::Ended);
    for (std::size_t k = 0; k < counters.size(); ++k) EXPECT_EQ(counters[k], k + 1.0L);
}

TEST_F(RunClockScenario, TerminateSendsTheProcessesToTheirEndSteps) {
    const int y = p.Var("y");
    p.Process(1, 3);
    p.Step(1, 1).WaitFor(kNever);
    p.Step(1, 3).Do(p.Statement("y = y + 1;"));
    p.m.prozesse[1].endStep = 3;
    p.Process(2, 2);
    p.Step(2, 1).Do(p.Statement(SysName(kSysVarTerminate) + " = 1;"));
    p.Step(2, 2).WaitFor(kNever);
    p.Step(2, 2).Do(p.Statement("y = y + 10;"));
    p.m.prozesse[2].endStep = 2;
    ASSERT_TRUE(BeginProjektRun(clock));
    EXPECT_EQ(Cycle(), TRunOutcome::Running);  // the request is taken after the cycle
    EXPECT_EQ(Sys(kSysVarTerminate), 0);
    EXPECT_EQ(clock.stat.endRequested, 1);
    EXPECT_EQ(p.m.RunState(1).schritt, 3);
    EXPECT_EQ(Cycle(), TRunOutcome::Ended);
    EXPECT_EQ(p.Value(y), 1);  // process 2's end step waits
}

TEST_F(RunClockScenario, TerminateWithoutAnEndStepOfProcessOneEndsAtOnce) {
    p.Process(1, 1);
    p.Step(1, 1).WaitFor(kNever).Do(p.Statement(SysName(kSysVarTerminate) + " = 1;"));
    p.Step(1, 1).Block().condKind = kCondIgnored;
    p.Step(1, 1).Block().jumpStep = 0;
    p.m.prozesse[1].branches[0].continueStep = 1;  // loops in step 1
    ASSERT_TRUE(BeginProjektRun(clock));
    EXPECT_EQ(Cycle(), TRunOutcome::Ended);
}

TEST_F(RunClockScenario, ExitAbortsTheRunAndRunsTheAbortSteps) {
    const int y = p.Var("y");
    p.Process(1, 2);
    p.Step(1, 1).WaitFor(kNever);
    p.Step(1, 2).Do(p.Statement("y = y + 5;"));
    p.m.prozesse[1].abortStep = 2;
    p.Process(2, 1);
    Wait(2, 1, 2).Do(p.Statement(SysName(kSysVarExit) + " = 1;"));
    p.m.param.ioStartwerteNachAusfuehrung = 1;
    int ioOutputs = 0;
    clock.hooks.outputIOStartValues = [&] { ++ioOutputs; };
    ASSERT_TRUE(BeginProjektRun(clock));
    EXPECT_EQ(Cycle(), TRunOutcome::Running);
    EXPECT_EQ(Cycle(), TRunOutcome::Running);
    EXPECT_EQ(Cycle(), TRunOutcome::Aborted);
    EXPECT_EQ(Sys(kSysVarExit), 0);
    EXPECT_EQ(p.Value(y), 5);
    EXPECT_EQ(ioOutputs, 0);  // the abort step ran
    bool found = false;
    for (std::uint16_t n = 1; n <= p.m.protokoll.Count(); ++n)
        found = found ||
                p.m.protokoll.Line(n).find("Projektausführung abgebrochen"_cp) != std::string::npos;
    EXPECT_TRUE(found);
}

TEST_F(RunClockScenario, ARunTimeErrorAbortsWithTheCycleInTheErrorText) {
    p.Var("x");
    p.Process(1, 1);
    p.Step(1, 1).WaitFor(kNever);
    p.Process(2, 2);
    p.Step(2, 1).Do(p.Statement("x = x + 1;"));
    Wait(2, 2, 1).Do(p.Statement("x = GZDIV(1, 0);"));
    ASSERT_TRUE(BeginProjektRun(clock));
    TTaktResult r;
    TRunOutcome outcome = TRunOutcome::Running;
    int cycles = 0;
    while (outcome == TRunOutcome::Running && cycles < 10) {
        ++cycles;
        outcome = RunOneCycle(clock, 0, r);
    }
    EXPECT_EQ(outcome, TRunOutcome::Aborted);
    EXPECT_EQ(r.stopCode, kStopRunError);
    EXPECT_EQ(r.errorText.rfind(" Takt " + std::to_string(cycles) + " Fehler ", 0), 0u)
        << r.errorText;
    EXPECT_NE(r.errorText.find(" Prozess 2 Schritt 2"), std::string::npos) << r.errorText;
}

TEST_F(RunClockScenario, AnEndThatDoesNotComeIsForced2000CyclesAfterTheRequest) {
    p.Process(1, 2);
    p.Step(1, 1).WaitFor(kNever);
    p.Step(1, 2).WaitFor(kNever);  // the end step never finishes
    p.m.prozesse[1].endStep = 2;
    ASSERT_TRUE(BeginProjektRun(clock));
    EXPECT_EQ(Cycle(), TRunOutcome::Running);
    bool endNow = true;
    clock.RequestProjektEnd(endNow);
    ASSERT_FALSE(endNow);
    int cycles = 0;
    TRunOutcome outcome = TRunOutcome::Running;
    while (outcome == TRunOutcome::Running && cycles < 3000) {
        outcome = Cycle();
        ++cycles;
    }
    EXPECT_EQ(outcome, TRunOutcome::Aborted);
    EXPECT_EQ(cycles, kForcedEndCycles + 1);
}

TEST_F(RunClockScenario, TheEngineCountsForTheRunStatistics) {
    p.Var("x");
    p.Process(1, 2);
    p.Step(1, 1).Do(p.Statement("x = 1 / 0;"));
    p.Step(1, 2).WaitFor(kNever);
    ASSERT_TRUE(BeginProjektRun(clock));
    Cycle();
    EXPECT_EQ(p.in.counters.divByZeroCount, 1);
    EXPECT_EQ(&clock.DivByZeroCount(), &p.in.counters.divByZeroCount);
    Cycle();
    EXPECT_EQ(p.in.counters.divByZeroCount, 0);  // cleared at the start of each cycle

    TProjektFileNameTable names;
    RoutineContext c = MakeRunRoutineContext(clock, p.in, names);
    EXPECT_EQ(&c.RunningProzessCount, &clock.RunningProzessCount);
    EXPECT_EQ(&c.startTicks, &clock.stat.startTicks);
    EXPECT_EQ(clock.RunningProzessCount, 1);
}

}  // namespace
}  // namespace valdoran
