// The actions of a step that run in one frame run, against the same
// actions run one by one: each in its own frame run, on the stack, and as
// the token code reads. Steps of two to four actions that share variables
// or not, a value one action writes and the next reads, actions that give
// up, fail, are locked, request the exit, a statement, its kind or an
// action list changed between two cycles. Every variable record, the run
// state, the statistics, the run-time error and the protocol lines must
// come out byte for byte the same every way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "engine/support/cycle_project.h"
#include "project/run/system_variables.h"

namespace valdoran {
namespace {

using testing_cycle::CycleProject;
using testing_cycle::kNever;

enum class Way { kAtOnce, kFrames, kStack, kTokens };

struct Action {
    int statement;  // an index into the case's texts (-1: statement 0)
    bool locked = false;
};

struct ActionsCase {
    const char* name;
    std::vector<std::string> texts;
    std::vector<Action> actions;
    // Whether the actions run at once in some cycle, in none, or either.
    enum { kSome, kNone, kAny } atOnce = kSome;
    // Done before the given cycle (0: none), with the statements' numbers.
    int changeBefore = 0;
    std::function<void(CycleProject&, const std::vector<int>&)> change = {};
};

void PrintTo(const ActionsCase& c, std::ostream* os) {
    *os << c.name;
}

// What a run left.
struct Outcome {
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> lines;
    int errorNr = 0, stopped = 0, cycles = 0;
    std::string errorText;
    std::size_t sequenceRuns = 0;
};

template <class T>
void Append(std::vector<std::uint8_t>& to, const T& record) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
    to.insert(to.end(), bytes, bytes + sizeof record);
}

void Recompile(CycleProject& p, int n, const std::string& text) {
    const ModelCompileProject compiled(p.m);
    TCompileContext ctx(compiled, CompilerTables());
    ASSERT_TRUE(CompileAnweisung(ctx, text, p.m.anweisungen->items[n].code).ok) << text;
}

constexpr int kCycles = 24;

// Process 1: step 1 runs the case's actions, steps 2 and 3 the same ones
// again (a second step with the same list), step 4 waits a cycle and goes
// back to step 1. Variables x, y, z (z with a watched range), c (a
// constant), the IO variable w and the process variables.
Outcome RunCase(const ActionsCase& c, Way way, std::uint8_t debugMode) {
    CycleProject p;
    InitSysVarTable(p.m.sysvars);
    p.Var("x", 1.5L);
    p.Var("y", -2);
    const int z = p.Var("z", 0.1L);
    const int constant = p.Var("c", 7);
    TWertebereich& range = p.m.variablen[static_cast<std::size_t>(z)].betriebsbereich;
    range.monitored = 1;
    range.lower = TReal6::From(-500);
    range.upper = TReal6::From(500);
    p.Var("i", 0);
    IOVAR w;
    w.name = "w";
    w.wert = TReal6::From(2.5L);
    p.m.iovars.Append(w);
    p.m.param.maxWhileDurchlaeufe = 50;
    std::vector<int> numbers;
    for (const std::string& text : c.texts) numbers.push_back(p.Statement(text));
    // A constant once the statements are compiled: a write of it fails as
    // the statement runs.
    p.m.variablen[static_cast<std::size_t>(constant)].istKonstante = 1;
    p.Process(1, 4);
    for (int s = 1; s <= 3; ++s) {
        auto step = p.Step(1, s);
        for (const Action& a : c.actions) step.Do(a.statement < 0 ? 0 : numbers[static_cast<std::size_t>(a.statement)], a.locked);
    }
    p.Step(1, 4).WaitCycles(1).JumpUnless(kNever, 1);
    p.in.plainEvaluation = way == Way::kTokens;
    p.in.framePrograms = way != Way::kStack;
    p.in.framesAtOnce = way == Way::kAtOnce;
    p.in.debugMode = debugMode;
    p.Start();
    p.m.RunState(1).PVar(1) = TReal6::From(3);
    Outcome o;
    for (o.cycles = 0; o.cycles < kCycles; ++o.cycles) {
        if (o.cycles + 1 == c.changeBefore) c.change(p, numbers);
        if (!p.Pass()) break;
    }
    for (std::size_t n = 1; n <= p.m.variablen.Count(); ++n) Append(o.bytes, p.m.variablen[n]);
    Append(o.bytes, p.m.iovars[1]);
    TProzessRunRec run = p.m.RunState(1);
    run.tickStamp = run.previousTickStamp = 0;  // times of the start, not of the run
    run.ownCycleDistance = 0;
    Append(o.bytes, run);
    Append(o.bytes, p.m.readStats);
    Append(o.bytes, p.m.writeStats);
    Append(o.bytes, p.in.counters);
    static const std::regex time("[0-9]{1,2}:[0-9]{2}:[0-9]{2}");
    for (std::uint16_t n = 1; n <= p.m.protokoll.Count(); ++n)
        o.lines.push_back(std::regex_replace(p.m.protokoll.Line(n), time, "hh:mm:ss"));
    o.errorNr = p.stopError.errorNr;
    o.errorText = std::string(p.stopError.text.view());
    o.stopped = p.stoppedProzess;
    o.sequenceRuns = p.in.SequenceRuns();
    return o;
}

class StepActions : public ::testing::TestWithParam<ActionsCase> {};

// In debug mode 0 and with the step trace (1) the actions may run at once;
// with the statement trace (2) each is traced, one by one.
TEST_P(StepActions, RunAtOnceAsOneByOne) {
    const ActionsCase& c = GetParam();
    for (const std::uint8_t debugMode : {0, 1, 2}) {
        const Outcome atOnce = RunCase(c, Way::kAtOnce, debugMode);
        for (const Way way : {Way::kFrames, Way::kStack, Way::kTokens}) {
            const Outcome one = RunCase(c, way, debugMode);
            const std::string what = std::string(way == Way::kFrames  ? "frames"
                                                 : way == Way::kStack ? "stack"
                                                                      : "tokens") +
                                     ", debug mode " + std::to_string(debugMode);
            EXPECT_EQ(one.sequenceRuns, 0u) << what;
            EXPECT_EQ(atOnce.cycles, one.cycles) << what;
            EXPECT_EQ(atOnce.errorNr, one.errorNr) << what;
            EXPECT_EQ(atOnce.errorText, one.errorText) << what;
            EXPECT_EQ(atOnce.stopped, one.stopped) << what;
            ASSERT_EQ(atOnce.bytes.size(), one.bytes.size()) << what;
            const auto differ = std::mismatch(atOnce.bytes.begin(), atOnce.bytes.end(), one.bytes.begin());
            EXPECT_TRUE(differ.first == atOnce.bytes.end()) << what << ": byte " << (differ.first - atOnce.bytes.begin());
            EXPECT_EQ(atOnce.lines, one.lines) << what;
        }
        if (debugMode == 2 || c.atOnce == ActionsCase::kNone) {
            EXPECT_EQ(atOnce.sequenceRuns, 0u) << +debugMode;
        } else if (c.atOnce == ActionsCase::kSome) {
            EXPECT_GT(atOnce.sequenceRuns, 0u) << +debugMode;
        }
    }
}

const std::string kCount = "x = modulo(x + 3, 1000);";

INSTANTIATE_TEST_SUITE_P(
    Cases, StepActions,
    ::testing::Values(
        ActionsCase{"TwoApart", {kCount, "y = modulo(y + 1, 10000);"}, {{0}, {1}}},
        ActionsCase{"WrittenThenRead", {"x = x + 1.5;", "y = x * 2 - y / 3;"}, {{0}, {1}}},
        ActionsCase{"ThreeShareRounding", {"x = x * 3 + 0.1;", "y = y + x / 7;", "x = x - y * 1.1;"}, {{0}, {1}, {2}},
                    ActionsCase::kAny},
        ActionsCase{"FourWithIfAndLoop",
                    {"if (x > 10) then x = 0 else x = x + 1;", "for i = 1 to 3 do y = modulo(y + x, 97);",
                     "w = modulo(abs(y), 17) + 0.5;", "x = x + w / 4; z = x;"},
                    {{0}, {1}, {2}, {3}}},
        // Fused modulos of whole sums, the 16-bit form among them: each part's
        // addend slot moves where the parts are laid out as one.
        ActionsCase{"FusedModulos",
                    {"x = modulo(x, 100); y = modulo(x * 3 + 7, 1000);",
                     "i = modulo(y, 50); x = modulo(i * 9 + 4, 500); y = modulo(y * 31 + x, 997);"},
                    {{0}, {1}}},
        ActionsCase{"SameStatementTwice", {"x = x + 0.25; y = x;"}, {{0}, {0}}},
        ActionsCase{"LockedBetween", {kCount, "y = 1 / 0;", "y = y + x;"}, {{0}, {1, true}, {2}}},
        ActionsCase{"StatementZeroBetween", {kCount, "y = y - x;"}, {{0}, {-1}, {1}}},
        ActionsCase{"ProcessAndIOVariables", {"PVar1 = PVar1 + x;", "w = w + PVar1 / 8;", "x = modulo(w, 50);"},
                    {{0}, {1}, {2}}},
        // Gives up in every run: a division by 0 the stack program counts.
        ActionsCase{"GivesUp", {kCount, "y = x / (x - x);", "z = z + 1;"}, {{0}, {1}, {2}}, ActionsCase::kNone},
        // Leaves the watched range of z after some cycles, every way.
        ActionsCase{"LeavesItsRange", {"x = x * 2;", "z = x;"}, {{0}, {1}}, ActionsCase::kAny},
        // Overflows after some cycles: the step stops at the second action.
        ActionsCase{"FailsLater", {"y = y + 1;", "x = x * 1000000000;", "z = y;"}, {{0}, {1}, {2}}},
        ActionsCase{"WritesAConstant", {kCount, "c = x;"}, {{0}, {1}}, ActionsCase::kNone},
        ActionsCase{"ReadsAConstant", {kCount, "y = c + x;"}, {{0}, {1}}},
        ActionsCase{"ProcedureBetween", {kCount, "SetProzVar(1, 2, x);", "y = y + 1;"}, {{0}, {1}, {2}},
                    ActionsCase::kNone},
        ActionsCase{"ExitRequested", {kCount, "Exit(1);", "y = y + 1;"}, {{0}, {1}, {2}}, ActionsCase::kNone},
        ActionsCase{"StatementEdited", {kCount, "y = y + x;"}, {{0}, {1}}, ActionsCase::kSome, 9,
                    [](CycleProject& p, const std::vector<int>& n) { Recompile(p, n[1], "x = x - 2; z = w + y;"); }},
        ActionsCase{"StatementBreaks", {kCount, "y = y + x;"}, {{0}, {1}}, ActionsCase::kSome, 9,
                    [](CycleProject& p, const std::vector<int>& n) { Recompile(p, n[1], "y = y / (x - x);"); }},
        // A statement of a step that runs at once emptied: from then on it
        // does nothing, and the step's other actions run without it.
        ActionsCase{"StatementEmptied", {kCount, "y = y + x;", "x = x + y;"}, {{0}, {1}, {2}}, ActionsCase::kSome, 9,
                    [](CycleProject& p, const std::vector<int>& n) { p.m.anweisungen->items[n[1]].kind = kAnweisungEmpty; }},
        ActionsCase{"ActionLocked", {kCount, "y = y + x;", "x = x + y;"}, {{0}, {1}, {2}}, ActionsCase::kSome, 9,
                    [](CycleProject& p, const std::vector<int>&) { p.m.prozesse[1].Schritt(1).actions[1].locked = 1; }},
        ActionsCase{"ActionsChanged", {kCount, "y = y + x;", "x = x / 2;"}, {{0}, {1}}, ActionsCase::kSome, 9,
                    [](CycleProject& p, const std::vector<int>& n) {
                        TSchrittRec& step = p.m.prozesse[1].Schritt(2);
                        step.actions[0].statementNr = static_cast<std::int16_t>(n[2]);
                        step.actions[step.actionCount++].statementNr = static_cast<std::int16_t>(n[0]);
                    }}),
    [](const ::testing::TestParamInfo<ActionsCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace valdoran
