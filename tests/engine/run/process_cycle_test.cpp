// One process cycle of small processes: transitions, actions, failures and
// the step limit.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/support/cycle_project.h"
#include "engine/language/tokens.h"

namespace valdoran {
namespace {

using testing_cycle::CycleProject;
using testing_cycle::kAlways;
using testing_cycle::kNever;

// After one process cycle of process 1: its step, its state, x and the
// first run-time error.
struct CycleCase {
    const char* name;
    // Called after Start(), so a step number, an ended flag or a parameter that a case sets here
    // is still in place when the cycle runs.
    std::function<void(CycleProject&)> build;  // variables x and y exist
    int step;
    char state;
    Extended x;
    // A refused jump or branch target stops the process with kStopRunError but leaves this number
    // at 0, so the two fields are checked separately.
    int errorNr = 0;
    std::uint8_t stopCode = kStopNone;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const CycleCase& c, std::ostream* os) {
    *os << c.name;
}

// Five actions x = x * 10 + k, k = 1..5.
void FiveActions(CycleProject& p, int s) {
    // Each action appends its digit, so from x = 0 the values are 1, 12, 123, 1234, 12345. A
    // skipped, repeated or swapped action shows in the result.
    for (int k = 1; k <= 5; ++k)
        p.Step(1, s).Do(p.Statement("x = x * 10 + " + std::to_string(k) + ";"));
}

// The values after each build function are the step, the state ('w' waiting, 'e' ended, 's'
// stopped) and x, then the error number and stop code where the process is meant to stop.
const CycleCase kCycleCases[] = {
    {"ActionsRunInOrderAndTheProcessEnds",
     [](CycleProject& p) {
         p.Process(1, 1);
         FiveActions(p, 1);
     },
     1, 'e', 12345},
    {"ExitInTheSecondActionEndsTheBlock",
     [](CycleProject& p) {
         p.Process(1, 2);
         // The exit drops only the rest of this step's actions: x stays 1 instead of growing to
         // 112345, and the process still moves on to step 2.
         p.Step(1, 1).Do(p.Statement("x = 1;")).Do(p.Statement("Exit(1.4);"));
         FiveActions(p, 1);
         p.Step(1, 2).WaitCycles(1);
     },
     2, 'w', 1},
    {"ExitOf256IsNoExit",
     [](CycleProject& p) {
         p.Process(1, 1);
         p.Step(1, 1).Do(p.Statement("Exit(256);"));
         FiveActions(p, 1);
     },
     1, 'e', 12345},
    {"LockedActionsAndStatementZeroDoNothing",
     [](CycleProject& p) {
         p.Process(1, 1);
         // Statement 0 is passed over without an error. Had the locked second action run, x would
         // be 8 and not 1.
         p.Step(1, 1).Do(0).Do(p.Statement("x = 7;"), true).Do(p.Statement("x = x + 1;"));
     },
     1, 'e', 1},
    {"AStatementAboveTheTableFails",
     [](CycleProject& p) {
         p.Process(1, 2);
         // The first action is not undone when the second one fails, so x keeps its 1.
         p.Step(1, 1).Do(p.Statement("x = 1;")).Do(150);
     },
     1, 's', 1, kErrActionFailed, kStopRunError},
    {"AStatementOfAnotherKindFails",
     [](CycleProject& p) {
         p.Process(1, 2);
         const int n = p.Statement("x = 1;");
         // The text compiles normally and only the kind is changed afterwards, so the failure
         // comes from the kind check and x stays 0.
         p.m.anweisungen->items[n].kind = 7;
         p.Step(1, 1).Do(n);
     },
     1, 's', 0, kErrStatementKind, kStopRunError},
    {"AFailingStatementStopsTheProcessAtItsStep",
     [](CycleProject& p) {
         p.Process(1, 2);
         // The assignment before the failing call keeps its effect: a statement is not rolled
         // back, and x is 5.
         p.Step(1, 1).Do(p.Statement("x = 5; y = GZDIV(1, 0);"));
     },
     1, 's', 5, kErrActionFailed, kStopRunError},
    {"AnActionFailingAfterProzessEndeStaysAtItsStep",
     [](CycleProject& p) {
         p.Process(1, 3);
         // ProzessEnde alone would send the process to its last step, 3. The failure later in the
         // same statement takes precedence, and the process stops at step 1, where the error
         // arose.
         p.Step(1, 1).Do(p.Statement("ProzessEnde(1); x = 5; y = GZDIV(1, 0);"));
     },
     1, 's', 5, kErrActionFailed, kStopRunError},
    {"AFailingJumpConditionStaysAtItsStep",
     [](CycleProject& p) {
         p.Process(1, 2);
         // The case defines no condition 50. A condition that cannot be evaluated must not count
         // as false, or the process would jump to step 2 instead of stopping.
         p.Step(1, 1).JumpUnless(50, 2).Do(p.Statement("x = 1;"));
     },
     1, 's', 0, kErrStepCondition, kStopRunError},
    {"AFailingWaitConditionStaysAtItsStep",
     [](CycleProject& p) {
         p.Process(1, 2);
         p.Step(1, 1).WaitFor(50).Do(p.Statement("x = 1;"));
     },
     1, 's', 0, kErrStepCondition, kStopRunError},
    {"FalseJumpConditionJumpsWithoutActions",
     [](CycleProject& p) {
         p.Process(1, 3);
         // A jump leaves the step before its actions, so x stays 0.
         p.Step(1, 1).JumpUnless(kNever, 3).Do(p.Statement("x = 9;"));
         p.Step(1, 3).WaitCycles(1);
     },
     3, 'w', 0},
    {"BadJumpStepStops",
     [](CycleProject& p) {
         p.Process(1, 2);
         // The process has steps 1 and 2, so 3 is the first number past the end; the next case
         // takes 0, just below the valid range.
         p.Step(1, 1).JumpUnless(kNever, 3);
     },
     1, 's', 0, 0, kStopRunError},
    {"JumpStepZeroStops",
     [](CycleProject& p) {
         p.Process(1, 2);
         p.Step(1, 1).JumpUnless(kNever, 0);
     },
     1, 's', 0, 0, kStopRunError},
    {"BranchZeroStops",
     [](CycleProject& p) {
         p.Process(1, 2);
         p.Step(1, 1).BranchUnless(kNever, 0);
     },
     1, 's', 0, 0, kStopRunError},
    {"BranchAboveTheLastStops",
     [](CycleProject& p) {
         p.Process(1, 3);
         p.Branch(1, 0, 1, 2, 0);
         p.Branch(1, 1, 3, 3, 1);
         // Only branches 0 and 1 are defined, which makes 2 the first invalid number.
         p.Step(1, 1).BranchUnless(kNever, 2);
     },
     1, 's', 0, 0, kStopRunError},
    {"TrueBranchConditionGoesOn",
     [](CycleProject& p) {
         p.Process(1, 3);
         p.Branch(1, 0, 1, 2, 0);
         p.Branch(1, 1, 3, 3, 1);
         // A branch is taken on a false condition. Here it is true, so the step runs its action
         // and goes on to step 2 without entering branch 1.
         p.Step(1, 1).BranchUnless(kAlways, 1).Do(p.Statement("x = 1;"));
         p.Step(1, 2).WaitCycles(1);
     },
     2, 'w', 1},
    {"FalseWaitConditionWaits",
     [](CycleProject& p) {
         p.Process(1, 2);
         p.Step(1, 1).WaitFor(kNever).Do(p.Statement("x = 1;"));
     },
     1, 'w', 0},
    {"IgnoredWaitConditionGoesOn",
     [](CycleProject& p) {
         p.m.param.warteBedIgnorieren = 1;
         p.Process(1, 2);
         p.Step(1, 1).WaitFor(kNever).Do(p.Statement("x = 1;"));
         p.Step(1, 2).WaitCycles(1);
     },
     2, 'w', 1},
    {"KindThreeIsNotEvaluated",
     [](CycleProject& p) {
         p.Process(1, 1);
         // Both inputs are the condition that is never true, so x = 1 shows that they did not hold
         // the step back.
         p.Step(1, 1).Gate(0, 9, {kNever, kNever}).Do(p.Statement("x = 1;"));
     },
     1, 'e', 1},
    {"AnEndedProcessActiveAgainTakesOneStepACycle",
     [](CycleProject& p) {
         // ended stays set when the process is activated again: the cycle
         // stops after one step
         p.Process(1, 3);
         p.Step(1, 1).Do(p.Statement("x = x + 1;"));
         p.Step(1, 2).Do(p.Statement("x = x + 10;"));
         // Only step 1 may run: a second step in the same cycle would make x 11.
         p.m.RunState(1).ended = 1;
     },
     2, 'e', 1},
    {"BadCurrentStep",
     [](CycleProject& p) {
         p.Process(1, 2);
         p.m.RunState(1).schritt = 3;
     },
     3, 's', 0, kErrBadStep, kStopRunError},
    {"TheStepLimitStopsAnEndlessLoop",
     [](CycleProject& p) {
         p.Process(1, 2);
         // The step that exceeds the limit still runs its actions before the process stops. Odd
         // steps are step 1, so the 31st adds the 16th count and leaves step 2 as the current one.
         p.Step(1, 1).Do(p.Statement("x = x + 1;"));
         p.Step(1, 2).JumpUnless(kNever, 1);
     },
     2, 's', 16, kErrStepLimit, kStopStepLimit},  // 31 steps: 16 of step 1, 15 of step 2
    {"NoStepLimitLetsTheLoopRunItsCourse",
     [](CycleProject& p) {
         // A limit of 0 switches the check off: the loop takes 1000 rounds of two steps, then step
         // 3 ends the process, 2001 steps in one cycle.
         p.m.param.maxSchritte = 0;
         p.Process(1, 3);
         p.Step(1, 1).Do(p.Statement("x = x + 1;"));
         p.Step(1, 2).JumpUnless(p.Condition("x >= 1000"), 1);
     },
     3, 'e', 1000},
    {"TwentyContinuationsAreFollowed",
     [](CycleProject& p) {
         // branch k (1..20) is step k + 2 alone and continues after the step
         // of branch k + 1; branch 20 continues after step 1
         p.Process(1, 22);
         p.Branch(1, 0, 1, 2, 0);
         // Branch 1 is step 3 and continues after step 4, which is itself the end of branch 2, and
         // so on up to step 22, the end of branch 20. Leaving step 3 therefore follows 20
         // continuations in a row before step 2 is found.
         for (int k = 1; k <= 20; ++k) p.Branch(1, k, k + 2, k + 2, k == 20 ? 1 : k + 3);
         p.m.RunState(1).schritt = 3;
         p.Step(1, 3).Do(p.Statement("x = 3;"));
         p.Step(1, 2).WaitCycles(1).Do(p.Statement("x = 2;"));
     },
     2, 'w', 3},
    {"ContinuationsInACircleEndTheProcess",
     [](CycleProject& p) {
         p.Process(1, 4);
         p.Branch(1, 0, 1, 2, 0);
         p.Branch(1, 1, 3, 3, 4);
         // Step 3 continues after step 4 and step 4 after step 3, so no next step exists. The
         // search has to give up and end the process at step 3 rather than loop.
         p.Branch(1, 2, 4, 4, 3);
         p.m.RunState(1).schritt = 3;
         p.Step(1, 3).Do(p.Statement("x = 3;"));
     },
     3, 'e', 3},
};

class CycleCaseTest : public ::testing::TestWithParam<CycleCase> {};

TEST_P(CycleCaseTest, OneCycle) {
    const CycleCase& cc = GetParam();
    CycleProject p;
    p.Var("x");
    p.Var("y");
    p.Process(1, 1);
    // Start() comes before the build function so that it cannot reset the run state a case
    // prepares.
    p.Start();
    cc.build(p);
    SelectProzess(p.m, 1);
    TProzessRunRec& run = p.m.RunState(1);
    // The cycle is called directly and not through Pass(), so the test selects and activates the
    // process itself; a deactivated process would take no step.
    run.active = 1;
    // Both parameters are read only now, after the build function, so a case can change them.
    p.cycle.RunProzessCycle(p.m.param.volleGatterauswertung, p.m.param.warteBedIgnorieren,
                            p.m.prozesse[1], run);
    EXPECT_EQ(run.schritt, cc.step);
    EXPECT_EQ(p.State(1), cc.state);
    EXPECT_EQ(p.Value("x"), cc.x);
    EXPECT_EQ(p.m.runError.errorNr, cc.errorNr);
    EXPECT_EQ(run.stopCode, cc.stopCode);
}

// The case names become part of the test names, so each must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cycles, CycleCaseTest, ::testing::ValuesIn(kCycleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProzessCycleErrors, TheStepLimitNamesTheLimitAndTheStep) {
    CycleProject p;
    p.Var("x");
    p.Process(1, 2);
    p.Step(1, 2).JumpUnless(kNever, 1);
    // The steps taken are 1, 2, 1, 2, 1. The fifth is over the limit, so the counter reads 5 while
    // the message names the limit, 4.
    p.m.param.maxSchritte = 4;
    p.Start();
    EXPECT_FALSE(p.Pass());
    EXPECT_EQ(p.stopError.errorNr, kErrStepLimit);
    EXPECT_EQ(p.stopError.text.str(), "mehr als 4 Schritte ausgeführt"_cp);
    EXPECT_EQ(p.stopError.schritt, 1);  // the fifth step was step 1
    EXPECT_EQ(p.m.RunState(1).cycleSteps, 5);
    EXPECT_EQ(p.m.RunState(1).stepLimit, 1);
}

TEST(ProzessCycleErrors, AFailedActionIsLocatedAtItsStepAndAction) {
    CycleProject p;
    p.Var("x");
    p.Process(1, 1);
    p.Step(1, 1).Do(p.Statement("x = 1;")).Do(p.Statement("x = GZDIV(1, 0);"));
    p.Start();
    p.Pass();
    EXPECT_EQ(p.stopError.errorNr, kErrActionFailed);
    EXPECT_EQ(p.stopError.text.str(), "Aktion nicht ausführbar!"_cp);
    EXPECT_EQ(p.stopError.prozess, 1);
    EXPECT_EQ(p.stopError.schritt, 1);
    EXPECT_EQ(p.stopError.aktion, 2);
}

// A linked wait time in ms becomes whole cycles of the process's 100 ms,
// rounded with halves to even, at least one.
TEST(ProzessCycleWait, ALinkedWaitTimeIsCountedInWholeCycles) {
    const struct {
        Extended ms;
        // With cycles of 100 ms, 250 ms is 2.5 and gives 2, while 350 ms is 3.5 and gives 4. 40 ms
        // rounds to 0 and is raised to 1, as are zero and negative times; 1e9 ms is capped at 655.
        int cycles;
    } cases[] = {{250, 2}, {350, 4}, {1000, 10}, {40, 1}, {0, 1}, {-5, 1}, {1e9, 655}};
    for (const auto& c : cases) {
        CycleProject p;
        const int w = p.Var("w", c.ms);
        p.Process(1, 3);
        p.Step(1, 2).WaitLinked(ocUserVar, w);
        p.Start();
        p.Pass();
        EXPECT_EQ(p.m.prozesse[1].Logikblock(2).waitCycles, c.cycles) << c.ms;
        int cycles = 1;  // the pass that reached step 2
        // The bound of 1000 turns an endless wait into a failed check instead of a hanging test,
        // and leaves room for the longest case, 656 passes.
        while (p.m.RunState(1).schritt == 2 && cycles < 1000) {
            p.Pass();
            ++cycles;
        }
        // For 250 ms the first pass reaches step 2 and the third completes it: 3 passes for 2
        // cycles of waiting.
        EXPECT_EQ(cycles, c.cycles + 1) << c.ms;  // step 2 ran as first step of that pass
    }
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// The trace entries (kind, value, first real) of the run protocol.
struct Trace {
    int kind;
    int value;
    Extended v1;
    // Lets whole vectors of entries be compared; the real must match exactly, without a tolerance.
    bool operator==(const Trace&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Trace& t) {
    return os << "{" << t.kind << ", " << t.value << ", " << static_cast<double>(t.v1) << "}";
}

std::vector<Trace> TraceOf(const ProjectModel& m) {
    std::vector<Trace> out;
    for (std::uint16_t n = 1; n <= m.protokoll.Count(); ++n) {
        const protorec& e = m.protokoll.Entry(n);
        // Plain text lines are left out, so a test sees only the structured entries. Of an entry's
        // reals only the first is kept.
        if (e.kind != trText) out.push_back({e.kind, e.value, e.values[0].ToExtended()});
    }
    return out;
}

// Main branch 1..3, branch 1 is step 4 and continues after step 1.
void TracedProcess(CycleProject& p) {
    p.Var("x");
    p.Process(1, 4);
    // The continuation 0 ends the process after step 3, although a step 4 exists.
    p.Branch(1, 0, 1, 3, 0);
    p.Branch(1, 1, 4, 4, 1);
    p.Step(1, 1).BranchUnless(kNever, 1);
    p.Step(1, 4).Do(p.Statement("x = 1;"));
    // Step 3 would follow anyway; the jump is there to produce a trace entry of its own.
    p.Step(1, 2).JumpUnless(kNever, 3);
    p.Step(1, 3).WaitCycles(1);
    p.Start();
}

TEST(ProzessCycleTrace, StepModeTracesJumpsStepsWaitsAndTheEnd) {
    CycleProject p;
    TracedProcess(p);
    // Set after TracedProcess has called Start(), and before the first pass, which writes the
    // first four entries.
    p.in.debugMode = 1;
    p.Pass();
    p.Pass();
    // Steps 1 and 2 are left by a jump and write no trStepPassed entry; only steps 4 and 3 do.
    const std::vector<Trace> expected = {
        {trBranchJump, 4, 1},  // into branch 1 at step 4
        {trStepPassed, 1, 0},  // one action
        {trStepJump, 3, 2},    // to step 3 from step 2
        {trWaiting, 3, 0},     // after 3 steps of the cycle
        {trStepPassed, 0, 0},  // the next cycle
        {trProcessEnded, 3, 0},
    };
    EXPECT_EQ(TraceOf(p.m), expected);
}

TEST(ProzessCycleTrace, ContinuousRunTracesNothing) {
    CycleProject p;
    TracedProcess(p);
    p.Pass();
    p.Pass();
    EXPECT_TRUE(TraceOf(p.m).empty());
}

TEST(ProzessCycleTrace, ABadJumpIsWrittenAsAnErrorLine) {
    CycleProject p;
    p.Process(1, 2);
    p.Step(1, 1).JumpUnless(kNever, 7);
    p.Start();
    p.Pass();
    bool found = false;
    for (std::uint16_t n = 1; n <= p.m.protokoll.Count(); ++n)
        found |= p.m.protokoll.Line(n).find("Sprung: Falsche Schrittnr 7") != std::string::npos;
    EXPECT_TRUE(found);
    // In step mode the same refused jump leaves a structured entry whose real is the bad step, 7.
    // Only the last entry is compared, so whatever the first run wrote does not matter.
    p.in.debugMode = 1;
    p.Start();
    p.Pass();
    EXPECT_EQ(TraceOf(p.m).back(), (Trace{trError, 10, 7}));
}

TEST(ProzessCycleTrace, TheStepLimitIsTraced) {
    CycleProject p;
    p.Process(1, 1);
    p.Step(1, 1).JumpUnless(kNever, 1);
    p.m.param.maxSchritte = 2;
    p.in.debugMode = 1;
    p.Start();
    p.Pass();
    // The third step exceeds the limit; the real in the entry is the limit, 2, not the number of
    // steps taken.
    EXPECT_EQ(TraceOf(p.m).back(), (Trace{trStepLimit, 1, 2}));
}

}  // namespace
}  // namespace valdoran
