// Gates of a logic block over conditions: OR and AND, inverted inputs,
// gate inputs, evaluation stopped at the deciding input or complete.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/support/cycle_project.h"

namespace valdoran {
namespace {

using testing_cycle::CycleProject;
using testing_cycle::GateIn;
using testing_cycle::kAlways;
using testing_cycle::kNever;
using testing_cycle::Not;
using testing_cycle::StepBuilder;

// Conditions of the fixture: T true, F false, X not evaluable (kind 3),
// Y a number above the project's conditions, A kind 7 (always false).
struct Conds {
    int t, f, x, a;
    int y = 50;
};

struct GateCase {
    const char* name;
    // Called with the fixture's numbers because these exist only once the test has compiled its
    // conditions.
    std::function<void(StepBuilder&, const Conds&)> gates;
    // With 0 a gate stops at the input that settles it; with 1 it goes on through the rest, so a
    // later input that cannot be evaluated fails the gate.
    std::uint8_t full;
    bool ok;
    // Compared in failing cases too, where it is false: a failed evaluation must also clear the
    // result.
    bool result;
    // Compared only when ok is false; the default 0 fits a case where gate 0 itself fails.
    int failedGate = 0;  // the gate named by error 107
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const GateCase& c, std::ostream* os) {
    *os << c.name;
}

const GateCase kGateCases[] = {
    {"OneInput", [](StepBuilder& s, const Conds& c) { s.Gate(0, kGateOder, {c.t}); }, 0, true,
     true},
    {"OneInvertedInputOfAnyKind", [](StepBuilder& s, const Conds& c) { s.Gate(0, 7, {Not(c.t)}); },
     0, true, false},
    {"FixedConditions",
     [](StepBuilder& s, const Conds&) {
         s.Gate(0, kGateUnd, {kAlways, Not(kNever)});
     },
     0, true, true},
    {"OrOfFalseAndTrue",
     [](StepBuilder& s, const Conds& c) {
         s.Gate(0, kGateOder, {c.f, c.t});
     },
     0, true, true},
    {"OrOfFalses",
     [](StepBuilder& s, const Conds& c) {
         // c.a has the code of a true condition (x = 1 while x is 1), so this OR is false only
         // because kind 7 overrides the code.
         s.Gate(0, kGateOder, {c.f, c.a});
     },
     0, true, false},
    {"AndWithAnInvertedTrue",
     [](StepBuilder& s, const Conds& c) {
         s.Gate(0, kGateUnd, {c.t, Not(c.t)});
     },
     0, true, false},
    {"AndOfTrues",
     [](StepBuilder& s, const Conds& c) {
         s.Gate(0, kGateUnd, {c.t, Not(c.f)});
     },
     0, true, true},
    {"OrStopsAtTheFirstTrue",
     [](StepBuilder& s, const Conds& c) {
         // c.t settles the OR, so c.x, which would fail the gate, is not reached.
         s.Gate(0, kGateOder, {c.t, c.x});
     },
     0, true, true},
    {"FullOrEvaluatesEveryInput",
     [](StepBuilder& s, const Conds& c) {
         s.Gate(0, kGateOder, {c.t, c.x});
     },
     1, false, false},
    {"AndStopsAtTheFirstFalse",
     [](StepBuilder& s, const Conds& c) {
         s.Gate(0, kGateUnd, {c.f, c.y});
     },
     0, true, false},
    {"FullAndEvaluatesEveryInput",
     [](StepBuilder& s, const Conds& c) {
         s.Gate(0, kGateUnd, {c.f, c.y});
     },
     1, false, false},
    {"TenthInputDecides",
     [](StepBuilder& s, const Conds& c) {
         s.Gate(0, kGateOder, {c.f, c.f, c.f, c.f, c.f, c.f, c.f, c.f, c.f, c.t});
     },
     0, true, true},
    {"GateInputs",
     [](StepBuilder& s, const Conds& c) {
         // Gate 1 gives false or true = true; gate 2 gives true and false = false, inverted to
         // true; so gate 0 is true.
         s.Gate(0, kGateUnd, {GateIn(1), Not(GateIn(2))});
         s.Gate(1, kGateOder, {c.f, c.t});
         s.Gate(2, kGateUnd, {c.t, c.f});
     },
     0, true, true},
    {"InvertedGateInput",
     [](StepBuilder& s, const Conds& c) {
         s.Gate(0, kGateUnd, {Not(GateIn(1)), c.t});
         s.Gate(1, kGateOder, {c.t, c.f});
     },
     0, true, false},
    {"FailingInnerGateIsNamed",
     [](StepBuilder& s, const Conds& c) {
         // c.f leaves the OR open, so gate 3 is reached. The error must name gate 3, where c.x
         // failed, not gate 0, which asked for it.
         s.Gate(0, kGateOder, {c.f, GateIn(3)});
         s.Gate(3, kGateUnd, {c.t, c.x});
     },
     0, false, false, 3},
    {"UnknownGateKind",
     [](StepBuilder& s, const Conds& c) {
         // Two inputs make the gate kind matter; with a single input the equally odd kind 7 passes
         // above.
         s.Gate(0, 5, {c.t, c.t});
     },
     0, false, false},
    {"GatesInACircle",
     [](StepBuilder& s, const Conds& c) {
         // Both ORs start with a false input, so neither is settled before it asks the other gate.
         // The evaluation must end in an error, not in endless recursion.
         s.Gate(0, kGateOder, {c.f, GateIn(1)});
         s.Gate(1, kGateOder, {c.f, GateIn(0)});
     },
     0, false, false},
    {"GateBeyondTheBlock",
     [](StepBuilder& s, const Conds& c) {
         // Only gate 0 is set up here; the error names the gate asked for, 6, and not the one
         // asking.
         s.Gate(0, kGateOder, {c.f, GateIn(6)});
     },
     0, false, false, 6},
};

class GateTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(GateTest, Evaluates) {
    const GateCase& gc = GetParam();
    CycleProject p;
    p.Var("x", 1);
    Conds c;
    c.t = p.Condition("x = 1");
    c.f = p.Condition("x = 2");
    c.x = p.Condition("x = 3");
    c.a = p.Condition("x = 1");
    // The kinds change after compiling, so both conditions keep their compiled code and differ
    // from c.t and c.f by kind alone.
    p.m.bedingungen->items[c.x].kind = 3;
    p.m.bedingungen->items[c.a].kind = 7;
    p.Process(1, 1);
    StepBuilder step = p.Step(1, 1);
    gc.gates(step, c);
    // The gate is evaluated outside a process cycle, so the test itself sets the process and step
    // that the cycle would have set; the error check below expects step 1.
    SelectProzess(p.m, 1);
    p.in.place.step = 1;

    bool ok = true;
    // Starts as the opposite of the expected value, so an evaluation that never writes the result
    // fails the test.
    bool result = !gc.result;
    p.cycle.EvalLogikglied(gc.full, step.Block(), 0, result, ok);
    EXPECT_EQ(ok, gc.ok);
    EXPECT_EQ(result, gc.result);
    if (gc.ok) {
        EXPECT_EQ(p.m.runError.errorNr, 0);
    } else {
        EXPECT_EQ(p.m.runError.errorNr, kErrStepCondition);
        EXPECT_EQ(p.m.runError.text.str(), "Schrittbedingung nicht auswertbar!");
        EXPECT_EQ(p.m.runError.schritt, 1);
        // For a gate error this field holds the gate's number, not a condition's.
        EXPECT_EQ(p.m.runError.bedingung, gc.failedGate);
    }
}

// The case names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Gates, GateTest, ::testing::ValuesIn(kGateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A condition evaluated by itself (not through a gate's numbered input):
// a code condition by its value, kind 7 always false, kinds 2..6 not
// evaluable; no run error of its own.
TEST(StepConditionAlone, EvaluatesEachKindAsTheGatesDo) {
    CycleProject p;
    p.Var("x", 1);
    const int t = p.Condition("x = 1"), f = p.Condition("x = 2"), x = p.Condition("x = 3"),
              a = p.Condition("x = 1");
    p.m.bedingungen->items[x].kind = 3;
    p.m.bedingungen->items[a].kind = 7;
    p.Process(1, 1);
    SelectProzess(p.m, 1);
    const struct {
        int n;
        bool ok, result;
    } cases[] = {{t, true, true}, {f, true, false}, {x, false, false}, {a, true, false}};
    for (const auto& c : cases) {
        bool ok = true, result = !c.result;
        // Takes ok before result, the reverse of EvalLogikglied; both are bool, so a swap would
        // still compile.
        p.cycle.EvalBedingung(p.m.bedingungen->items[c.n], ok, result);
        EXPECT_EQ(ok, c.ok) << "condition " << c.n;
        EXPECT_EQ(result, c.result) << "condition " << c.n;
    }
    // Checked after all four, the failing one included: the same condition as a gate input does
    // raise an error in GateTest.
    EXPECT_EQ(p.m.runError.errorNr, 0);
}

// An edge-triggered step condition counts once per change to true.
TEST(StepConditionEdge, ATrueConditionCountsOnlyAtItsRisingEdge) {
    CycleProject p;
    const int x = p.Var("x", 1);
    const int n = p.Var("n");
    const int cond = p.Condition("x = 1");
    p.Process(1, 2);
    p.Step(1, 1).WaitFor(cond).Edge().Do(p.Statement("n = n + 1;"));
    // kNever never holds, so the step always jumps back to step 1, one cycle later because of the
    // wait.
    p.Step(1, 2).WaitCycles(1).JumpUnless(kNever, 1);
    p.Start();
    p.Pass();  // the first evaluation is true, and the edge memory was false
    EXPECT_EQ(p.Value(n), 1);
    EXPECT_EQ(p.m.RunState(1).schritt, 2);
    p.Pass();  // back at step 1, still true: no edge, it waits
    p.Pass();
    EXPECT_EQ(p.Value(n), 1);
    EXPECT_EQ(p.State(1), 'w');
    p.m.variablen[static_cast<std::size_t>(x)].wert = 0;
    // This pass has to see the false value; setting x to 0 and back to 1 between two passes would
    // leave no edge to notice.
    p.Pass();
    p.m.variablen[static_cast<std::size_t>(x)].wert = 1;
    p.Pass();  // false, then true again: a rising edge
    EXPECT_EQ(p.Value(n), 2);
}

}  // namespace
}  // namespace valdoran
