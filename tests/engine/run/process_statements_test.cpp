// Statements of a running process that steer the processes: the text
// compiled, run as the action of a step, and the values it leaves.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/support/cycle_project.h"

namespace valdoran {
namespace {

using testing_cycle::CycleProject;
using testing_cycle::kNever;

struct StatementCase {
    const char* source;  // run in process 1
    Extended x;          // x, y, z afterwards
    Extended y;
    Extended z;
    int debugMode = 0;  // the interpreter's afterwards
};

void PrintTo(const StatementCase& c, std::ostream* os) {
    *os << c.source;
}

// Process 2 of 4 steps: step 1 counts z, step 2 waits a cycle and sets z to
// 50, step 4 sets z to 70.
class ProzessStatementTest : public ::testing::TestWithParam<StatementCase> {
  protected:
    ProzessStatementTest() {
        p.Var("x");
        p.Var("y");
        p.Var("z");
        p.Process(1, 2);
        p.Process(2, 4);
        p.Step(2, 1).Do(p.Statement("z = z + 1;"));
        p.Step(2, 2).WaitCycles(1).Do(p.Statement("z = 50;"));
        p.Step(2, 3).WaitFor(kNever);
        p.Step(2, 4).Do(p.Statement("z = 70;"));
        p.Start();
    }
    CycleProject p;
};

TEST_P(ProzessStatementTest, RunsInAStep) {
    const StatementCase& c = GetParam();
    p.Step(1, 1).Do(p.Statement(c.source));
    SelectProzess(p.m, 1);
    bool ok = true;
    p.cycle.RunStepActions(1, p.m.prozesse[1], p.m.RunState(1), ok);
    ASSERT_TRUE(ok) << c.source;
    EXPECT_EQ(p.Value("x"), c.x) << c.source;
    EXPECT_EQ(p.Value("y"), c.y) << c.source;
    EXPECT_EQ(p.Value("z"), c.z) << c.source;
    EXPECT_EQ(p.in.debugMode, c.debugMode) << c.source;
}

INSTANTIATE_TEST_SUITE_P(
    Statements, ProzessStatementTest,
    ::testing::Values(
        StatementCase{"x = IstAktiv(2); DeAktivieren(2); y = IstAktiv(2); Aktivieren(2); "
                      "z = IstAktiv(2);",
                      1, 0, 1},
        StatementCase{"SetProzesschritt(2, 3); x = Schrittnr(2); ProzessEnde(2); "
                      "y = Schrittnr(2);",
                      3, 4, 0},
        // the second run is the next cycle of process 2: its wait is over
        StatementCase{"ExecProzess(2); x = Schrittnr(2); ExecProzess(2); y = Schrittnr(2);", 2, 3,
                      50},
        StatementCase{"ExecProzesschritt(2, 4); x = IstAktiv(2);", 0, 0, 70},
        StatementCase{"ProzessStart(2); ExecProzess(2); x = Schrittnr(2);", 2, 0, 1},
        StatementCase{"SetDebugMode(2); x = GetSysParam(1) + Ueberwachaktiv();", 0, 0, 0, 2},
        StatementCase{"Warten(-5); Exit(0); SpeiZustDat(); x = 4;", 4, 0, 0}));

}  // namespace
}  // namespace valdoran
