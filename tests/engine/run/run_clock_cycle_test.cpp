// The run clock driving the process cycle through the hooks the engine
// installs: a run that ends when process 1 ends, and one that is aborted
// and runs its abort steps.

#include <gtest/gtest.h>

#include <string>

#include "engine/support/cycle_project.h"
#include "engine/run/run_clock_hooks.h"
#include "foundation/text/cp1252.h"
#include "project/run/run_clock.h"
#include "project/run/run_cycle.h"

namespace valdoran {
namespace {

using testing_cycle::CycleProject;
using testing_cycle::kNever;

class RunClockCycleTest : public ::testing::Test {
  protected:
    RunClockCycleTest() { InstallProzessCycleHooks(clock.hooks, p.cycle); }

    // Runs cycles until the run is over; the number of cycles run.
    int RunToTheEnd(TRunOutcome& outcome) {
        EXPECT_TRUE(BeginProjektRun(clock));
        int cycles = 0;
        TTaktResult result;
        do {
            outcome = RunOneCycle(clock, 0, result);
            ++cycles;
        } while (outcome == TRunOutcome::Running && cycles < 100);
        return cycles;
    }

    bool HasLine(const std::string& part) const {
        for (std::uint16_t n = 1; n <= p.m.protokoll.Count(); ++n)
            if (p.m.protokoll.Line(n).find(part) != std::string::npos) return true;
        return false;
    }

    CycleProject p;
    RunClock clock{p.m};
};

TEST_F(RunClockCycleTest, TheRunEndsWhenProcess1Ends) {
    p.Var("x");
    p.Process(1, 2);
    p.Step(1, 1).Do(p.Statement("x = x + 1; ProzessStart(2);"));
    p.Step(1, 2).WaitCycles(3);
    p.Process(2, 2);
    p.Step(2, 1).Do(p.Statement("x = x + 10;"));
    p.Step(2, 2).WaitCycles(1).JumpUnless(kNever, 1);
    TRunOutcome outcome = TRunOutcome::Running;
    EXPECT_EQ(RunToTheEnd(outcome), 4);  // step 2 entered in cycle 1 runs in cycle 4
    EXPECT_EQ(outcome, TRunOutcome::Ended);
    EXPECT_EQ(p.Value("x"), 1 + 4 * 10);  // process 2, started in cycle 1, ran in all four
    EXPECT_TRUE(HasLine("Projektausführung beendet"_cp));
}

TEST_F(RunClockCycleTest, AStopAbortsTheRunAndRunsTheAbortSteps) {
    p.Var("x");
    p.Var("y");
    p.Process(1, 3);
    p.Step(1, 1).Do(p.Statement("ProzessStart(2);"));
    p.Step(1, 2).WaitFor(kNever);
    p.Step(1, 3).Do(p.Statement("y = 7;"));
    p.m.prozesse[1].abortStep = 3;
    p.Process(2, 3);
    p.Step(2, 1).Do(p.Statement("x = x + 1;"));
    // jumps back to step 1 until x >= 3, then jumps to a step that is not there
    p.Step(2, 2).WaitCycles(1).JumpUnless(p.Condition("x < 3"), 9);
    p.Step(2, 3).JumpUnless(kNever, 1);
    TRunOutcome outcome = TRunOutcome::Running;
    EXPECT_EQ(RunToTheEnd(outcome), 4);
    EXPECT_EQ(outcome, TRunOutcome::Aborted);
    EXPECT_EQ(p.Value("y"), 7);
    EXPECT_TRUE(HasLine("Projektausführung abgebrochen"_cp));
}

}  // namespace
}  // namespace valdoran
