// Small projects run cycle by cycle: after every project cycle, the current
// step and state of each process and the values of chosen variables.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/support/cycle_project.h"

namespace valdoran {
namespace {

using testing_cycle::CycleProject;
using testing_cycle::kNever;

// What one project cycle leaves behind.
struct Row {
    std::vector<int> steps;        // current step of process 1, 2, ...
    std::string states;            // State() of process 1, 2, ...
    std::vector<Extended> values;  // the scenario's variables, in its order
};

struct Scenario {
    const char* name;
    std::function<void(CycleProject&)> build;
    std::vector<std::string> variables;
    std::vector<Row> rows;    // one per cycle; the run is over after the last
    int endRequestAfter = 0;  // an end request after this cycle (0: none)
    int stoppedProzess = 0;   // the process whose stop aborted the run (0: none)
    int errorNr = 0;          // and its run-time error
};

// Counts x up by steps 1 and 3 with a wait of 2 cycles in step 2, jumping
// back from step 3 until x >= 3; step 4 ends process 1 and the run.
void WaitsAndJumps(CycleProject& p) {
    p.Var("x");
    p.Var("y");
    const int incX = p.Statement("x = x + 1;");
    const int incY = p.Statement("y = y + 1;");
    const int done = p.Condition("x >= 3");
    p.Process(1, 4);
    p.Step(1, 1).Do(incX);
    p.Step(1, 2).WaitCycles(2).Do(incY);
    p.Step(1, 3).JumpUnless(done, 1);
}

// Step 1 enters branch 1 (steps 4, 5, continuing after step 1) while x is 0;
// step 2 waits for y >= 12, which process 2 brings about by adding 5 each
// cycle.
void BranchesAndWaitCondition(CycleProject& p) {
    p.Var("x");
    p.Var("y");
    p.Process(1, 5);
    p.Branch(1, 0, 1, 3, 0);
    p.Branch(1, 1, 4, 5, 1);
    p.Step(1, 1).BranchUnless(p.Condition("x > 0"), 1).Do(p.Statement("y = y + 10;"));
    p.Step(1, 2).WaitFor(p.Condition("y >= 12")).Do(p.Statement("y = y + 100;"));
    p.Step(1, 4).Do(p.Statement("x = x + 1;"));
    p.Step(1, 5).Do(p.Statement("y = y + 1;"));
    p.Process(2, 2);
    p.Step(2, 1).Do(p.Statement("y = y + 5;"));
    p.Step(2, 2).WaitCycles(1).JumpUnless(kNever, 1);
}

// Process 1 deactivates process 2, starts it two cycles later, ends it once
// it has counted y to 2 (its last step sets x), and ends one cycle after.
void StartedAndEndedByAnother(CycleProject& p) {
    p.Var("x");
    p.Var("y");
    p.Process(1, 4);
    p.Step(1, 1).Do(p.Statement("DeAktivieren(2);"));
    p.Step(1, 2).WaitCycles(2).Do(p.Statement("ProzessStart(2);"));
    p.Step(1, 3).WaitFor(p.Condition("y >= 2")).Do(p.Statement("ProzessEnde(2);"));
    p.Step(1, 4).WaitCycles(1);
    p.Process(2, 3);
    p.Step(2, 1).Do(p.Statement("y = y + 1;"));
    p.Step(2, 2).WaitCycles(1).JumpUnless(kNever, 1);
    p.Step(2, 3).Do(p.Statement("x = 99;"));
}

// Process 2 runs process 3 on the spot in each of its cycles, and process 3
// has its own turn too, so x grows by 2 a cycle. Process 1 waits for x >= 3,
// then waits 5 cycles, but an end request sends it to its end step, which
// counts y and ends the run.
void ExecAndEndSteps(CycleProject& p) {
    p.Var("x");
    p.Var("y");
    p.Process(1, 3);
    p.Step(1, 1).WaitFor(p.Condition("x >= 3"));
    p.Step(1, 2).WaitCycles(5);
    p.Step(1, 3).Do(p.Statement("y = y + 1;"));
    p.m.prozesse[1].endStep = 3;
    p.Process(2, 2);
    p.Step(2, 1).Do(p.Statement("ExecProzess(3);"));
    p.Step(2, 2).WaitCycles(1).JumpUnless(kNever, 1);
    p.Process(3, 2);
    p.Step(3, 1).Do(p.Statement("x = x + 1;"));
    p.Step(3, 2).WaitCycles(1).JumpUnless(kNever, 1);
}

// Process 2 divides by zero in a routine in its second cycle; the run is
// aborted and the abort steps of both processes run.
void AbortSteps(CycleProject& p) {
    p.Var("x");
    p.Var("y");
    p.Process(1, 2);
    p.Step(1, 1).WaitFor(kNever);
    p.Step(1, 2).Do(p.Statement("y = 7;"));
    p.m.prozesse[1].abortStep = 2;
    p.Process(2, 3);
    p.Step(2, 1).Do(p.Statement("x = x + 1;"));
    p.Step(2, 2).WaitCycles(1).Do(p.Statement("x = GZDIV(1, 0);"));
    p.Step(2, 3).Do(p.Statement("x = x + 100;"));
    p.m.prozesse[2].abortStep = 3;
}

const Scenario kScenarios[] = {
    {"WaitsAndJumps",
     WaitsAndJumps,
     {"x", "y"},
     {
         {{2}, "w", {1, 0}},
         {{2}, "w", {1, 0}},
         {{2}, "w", {2, 1}},  // step 2 ran, step 3 jumped to 1, step 1 ran, step 2 waits again
         {{2}, "w", {2, 1}},
         {{2}, "w", {3, 2}},
         {{2}, "w", {3, 2}},
         {{4}, "e", {3, 3}},  // step 3 passes, step 4 ends the process
     }},
    {"BranchesAndWaitCondition",
     BranchesAndWaitCondition,
     {"x", "y"},
     {
         {{2, 2}, "ww", {1, 6}},  // 1 -> branch 1 (4, 5) -> continues at 2, which waits
         {{2, 2}, "ww", {1, 11}},
         {{2, 2}, "ww", {1, 16}},
         {{3, 2}, "ew", {1, 121}},
     }},
    {"StartedAndEndedByAnother",
     StartedAndEndedByAnother,
     {"x", "y"},
     {
         {{2, 1}, "wi", {0, 0}},
         {{2, 1}, "wi", {0, 0}},
         {{3, 2}, "ww", {0, 1}},  // started: a fresh run state at step 1
         {{3, 2}, "ww", {0, 2}},
         {{4, 3}, "we", {99, 2}},  // sent to its last step, which runs and ends it
         {{4, 3}, "ee", {99, 2}},
     }},
    {"ExecAndEndSteps",
     ExecAndEndSteps,
     {"x", "y"},
     {
         {{1, 2, 2}, "www", {2, 0}},  // process 3 ran nested in 2, then on its own turn
         {{1, 2, 2}, "www", {4, 0}},
         {{2, 2, 2}, "www", {6, 0}},
         {{3, 2, 2}, "eww", {8, 1}},  // the end request came after cycle 3
     },
     3},
    {"AbortSteps",
     AbortSteps,
     {"x", "y"},
     {
         {{1, 2}, "ww", {1, 0}}, {{1, 2}, "ws", {101, 7}},  // GZDIV failed; the abort steps ran
     },
     0,
     2,
     105},
};

void PrintTo(const Scenario& sc, std::ostream* os) {
    *os << sc.name;
}

class CycleScenarioTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(CycleScenarioTest, FollowsTheScript) {
    const Scenario& sc = GetParam();
    CycleProject p;
    sc.build(p);
    p.Start();
    for (std::size_t c = 0; c < sc.rows.size(); ++c) {
        const Row& row = sc.rows[c];
        const bool goesOn = p.Pass();
        EXPECT_EQ(goesOn, c + 1 < sc.rows.size()) << sc.name << " cycle " << c + 1;
        std::string states;
        for (std::size_t k = 0; k < row.steps.size(); ++k) {
            const int prozess = static_cast<int>(k) + 1;
            EXPECT_EQ(p.m.RunState(prozess).schritt, row.steps[k])
                << sc.name << " cycle " << c + 1 << " process " << prozess;
            states += p.State(prozess);
        }
        EXPECT_EQ(states, row.states) << sc.name << " cycle " << c + 1;
        for (std::size_t v = 0; v < sc.variables.size(); ++v)
            EXPECT_EQ(p.Value(sc.variables[v]), row.values[v])
                << sc.name << " cycle " << c + 1 << " " << sc.variables[v];
        if (static_cast<int>(c) + 1 == sc.endRequestAfter) p.RequestEnd();
    }
    EXPECT_EQ(p.aborted, sc.stoppedProzess != 0) << sc.name;
    EXPECT_EQ(p.stoppedProzess, sc.stoppedProzess) << sc.name;
    EXPECT_EQ(p.stopError.errorNr, sc.errorNr) << sc.name;
}

INSTANTIATE_TEST_SUITE_P(Projects, CycleScenarioTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace valdoran
