// A process run on the spot by another: ExecProzess and ExecProzesschritt
// in statements, the caller's selection restored, and no endless recursion.

#include <gtest/gtest.h>

#include <string>

#include "engine/support/cycle_project.h"

namespace valdoran {
namespace {

using testing_cycle::CycleProject;
using testing_cycle::kNever;

class ExecProzessTest : public ::testing::Test {
  protected:
    ExecProzessTest() {
        x = p.Var("x");
        y = p.Var("y");
        p.Process(1, 2);
        p.Process(2, 3);
        p.Step(2, 1).Do(p.Statement("x = x + 1;"));
        p.Step(2, 2).WaitCycles(1).Do(p.Statement("x = x + 10;"));
        p.Step(2, 3).Do(p.Statement("x = x + 100;"));
        p.Start();
    }

    // Runs a statement as the only action of step 1 of process 1.
    bool RunInProzess1(const std::string& source) {
        p.Step(1, 1).Do(p.Statement(source));
        SelectProzess(p.m, 1);
        bool ok = true;
        p.cycle.RunStepActions(1, p.m.prozesse[1], p.m.RunState(1), ok);
        return ok;
    }

    bool HasLine(const std::string& part) const {
        for (std::uint16_t n = 1; n <= p.m.protokoll.Count(); ++n)
            if (p.m.protokoll.Line(n).find(part) != std::string::npos) return true;
        return false;
    }

    CycleProject p;
    int x = 0;
    int y = 0;
};

TEST_F(ExecProzessTest, RunsOneCycleOfTheOtherProcessAndRestoresTheCaller) {
    ASSERT_TRUE(RunInProzess1("SetPVarDS(2); ExecProzess(2); y = x;"));
    EXPECT_EQ(p.Value(y), 1);  // step 1 of process 2 ran, step 2 waits
    EXPECT_EQ(p.m.RunState(2).schritt, 2);
    EXPECT_EQ(p.m.RunState(2).waiting, 1);
    EXPECT_EQ(p.m.prozesse.CurrentNr(), 1);
    EXPECT_EQ(p.m.varAccessProzess, 2);  // as the caller had chosen
    EXPECT_EQ(p.in.place.step, 1);
    EXPECT_EQ(p.in.place.action, 0);  // the actions are over
}

TEST_F(ExecProzessTest, ExecProzesschrittGoesToTheStepFirst) {
    ASSERT_TRUE(RunInProzess1("ExecProzesschritt(2, 3);"));
    EXPECT_EQ(p.Value(x), 100);
    EXPECT_EQ(p.m.RunState(2).ended, 1);
}

TEST_F(ExecProzessTest, RefusesBadNumbers) {
    const char* calls[] = {"ExecProzess(1);",          "ExecProzess(3);",
                           "ExecProzess(0);",          "ExecProzesschritt(2, 0);",
                           "ExecProzesschritt(2, 4);", "ExecProzesschritt(1, 1);"};
    for (const char* call : calls) {
        EXPECT_FALSE(RunInProzess1(call)) << call;
        EXPECT_EQ(p.Value(x), 0) << call;
        p.m.prozesse[1].Schritt(1).actionCount = 0;
    }
}

// A runs B, B runs A: the inner call is refused, B's action fails and B
// stops; A goes on.
TEST_F(ExecProzessTest, ProcessesRunningEachOtherDoNotRecurse) {
    p.m.prozesse[2].Schritt(1).actionCount = 0;
    p.Step(2, 1).Do(p.Statement("ExecProzess(1);"));
    ASSERT_TRUE(RunInProzess1("ExecProzess(2); y = 5;"));
    EXPECT_EQ(p.Value(y), 5);
    EXPECT_EQ(p.m.RunState(2).stopCode, kStopRunError);
    EXPECT_EQ(p.m.RunState(2).schritt, 1);
    EXPECT_TRUE(HasLine("Prozess 1 läuft bereits"_cp));
    EXPECT_FALSE(p.cycle.IsRunning(1));
    EXPECT_FALSE(p.cycle.IsRunning(2));
}

// A step of two actions, one of them calling a process, runs them one by
// one (not in one frame run), its process marked as running meanwhile: the
// called process cannot call it back.
TEST_F(ExecProzessTest, ActionsRunOneByOneMarkTheirProcess) {
    p.m.prozesse[2].Schritt(1).actionCount = 0;
    p.Step(2, 1).Do(p.Statement("ExecProzess(1);"));
    p.Step(1, 1).Do(p.Statement("y = y + 1;")).Do(p.Statement("ExecProzess(2); y = y + 2;"));
    SelectProzess(p.m, 1);
    p.cycle.RunProzessCycle(0, 0, p.m.prozesse[1], p.m.RunState(1));
    EXPECT_EQ(p.in.SequenceRuns(), 0u);
    EXPECT_EQ(p.Value(y), 3);
    EXPECT_EQ(p.m.RunState(1).stopCode, kStopNone);
    EXPECT_EQ(p.m.RunState(1).ended, 1);
    EXPECT_EQ(p.m.RunState(2).stopCode, kStopRunError);
    EXPECT_TRUE(HasLine("Prozess 1 läuft bereits"_cp));
    EXPECT_FALSE(p.cycle.IsRunning(1));
    EXPECT_FALSE(p.cycle.IsRunning(2));
}

// Actions that run in one frame run leave the place at their step with no
// action (the gate and its input as they were) and no process marked as
// running, as the actions run one by one leave them.
TEST_F(ExecProzessTest, ActionsRunAtOnceLeaveThePlaceOfTheirStep) {
    p.Step(1, 1).Do(p.Statement("x = x + 1;")).Do(p.Statement("y = x * 2;"));
    SelectProzess(p.m, 1);
    for (const bool atOnce : {false, true}) {
        p.in.framesAtOnce = atOnce;
        const std::size_t before = p.in.SequenceRuns();
        for (int k = 0; k < 3; ++k) {
            p.in.place = TInterpreterPlace{7, 3, 2, 1};
            bool ok = true;
            p.cycle.RunStepActions(1, p.m.prozesse[1], p.m.RunState(1), ok);
            ASSERT_TRUE(ok);
            EXPECT_EQ(p.in.place.step, 1);
            EXPECT_EQ(p.in.place.action, 0);
            EXPECT_EQ(p.in.place.gate, 2);
            EXPECT_EQ(p.in.place.gateInput, 1);
            EXPECT_FALSE(p.cycle.IsRunning(1));
            EXPECT_EQ(p.m.RunState(1).exitRequest, 0);
        }
        EXPECT_EQ(p.in.SequenceRuns() > before, atOnce);
    }
    EXPECT_EQ(p.Value(x), 6);
    EXPECT_EQ(p.Value(y), 12);
}

// Three processes in a circle: 1 runs 2, 2 runs 3, 3 runs 1 (refused).
TEST_F(ExecProzessTest, ALongerCircleIsRefusedToo) {
    p.Process(3, 1);
    p.m.prozesse[2].Schritt(1).actionCount = 0;
    p.Step(2, 1).Do(p.Statement("ExecProzess(3);"));
    p.Step(3, 1).Do(p.Statement("ExecProzess(1);"));
    p.Start();
    ASSERT_TRUE(RunInProzess1("ExecProzess(2);"));
    EXPECT_EQ(p.m.RunState(3).stopCode, kStopRunError);
    EXPECT_EQ(p.m.RunState(2).stopCode, kStopNone);
    EXPECT_EQ(p.m.RunState(2).schritt, 2);
}

// A deactivated process takes no step, and its cycle ends at once even
// without a step limit.
TEST_F(ExecProzessTest, ADeactivatedProcessTakesNoStep) {
    p.m.param.maxSchritte = 0;
    ASSERT_TRUE(RunInProzess1("DeAktivieren(2); ExecProzess(2);"));
    EXPECT_EQ(p.Value(x), 0);
    EXPECT_EQ(p.m.RunState(2).schritt, 1);
    EXPECT_EQ(p.m.RunState(2).stopCode, kStopNone);
}

// Other interpreter procedures go to the hook installed before the cycle.
TEST(ExecProzessHook, OtherInterpreterProceduresReachThePreviousHook) {
    ProjectModel m;
    SysRoutines routines;
    Interpreter in{m, routines};
    int called = 0;
    in.hooks.interpreterProc = [&called](int n, TSysParamBlock&, bool&) { called = n; };
    {
        ProzessCycle cycle(in);
        TSysParamBlock block;
        bool ok = true;
        in.hooks.interpreterProc(56, block, ok);
        EXPECT_EQ(called, 56);
    }
    TSysParamBlock block;
    bool ok = true;
    in.hooks.interpreterProc(57, block, ok);
    EXPECT_EQ(called, 57);  // the cycle put the old hook back
}

}  // namespace
}  // namespace valdoran
