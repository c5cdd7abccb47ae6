// Generated processes run three ways from the same start: their codes as
// the token code reads (plain evaluation), on the decoded form with its
// programs run op by op on their stack, and with the programs' frame form.
// The statements and conditions read and write user, IO and process
// variables; the steps wait, wait for conditions, jump, go on, count edges
// and join their conditions in gates. Every variable record, every run
// state, the statistics, the run-time error and the protocol lines must
// come out byte for byte the same, in debug mode 0 and with the step trace
// on. Also: a step that keeps its codes' decoded forms runs a code changed
// in place as it now reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/support/cycle_project.h"
#include "engine/support/statement_generator.h"
#include "project/run/system_variables.h"

namespace valdoran {
namespace {

using testing_cycle::CycleProject;
using testing_cycle::GateIn;
using testing_cycle::In;
using testing_cycle::kAlways;
using testing_cycle::kNever;
using testing_cycle::Not;
using testing_support::StatementGenerator;

enum class Way { kTokens, kStack, kFrames };

// What a run of some project cycles left.
struct ProcessOutcome {
    std::vector<std::uint8_t> bytes;  // variable records and run states, as stored
    std::vector<std::string> lines;   // the protocol, without times of day
    long reads = 0, writes = 0, failedReads = 0, failedWrites = 0;
    int errorNr = 0, stopped = 0;
    std::string errorText;
    std::size_t frameRuns = 0;
    int cyclesRun = 0;
    int cycles = 0;
};

template <class T>
void Append(std::vector<std::uint8_t>& to, const T& record) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
    to.insert(to.end(), bytes, bytes + sizeof record);
}

constexpr int kProzesse = 3;

// Texts that rarely fail, so that a run goes on for many cycles: sums,
// products and quotients kept small by modulo, comparisons, ifs and a
// counting loop, over the same variables; the process variables also of
// another process (GetProzVar, SetProzVar), of the process the accesses
// are switched to (SetPVarDS, SetProzVar0: the switch holds until the next
// process is selected, so later steps' conditions read them too) and the
// last one, PVar150.
class TameGenerator {
  public:
    explicit TameGenerator(unsigned seed) : rng_(seed) {}

    std::string Statement() {
        switch (Pick(7)) {
            case 5:
                return "SetProzVar(" + Prozess() + ", " + PVarNumber() + ", modulo(abs(" + Operand() + "), 50)); " +
                       Var() + " = GetProzVar(" + Prozess() + ", " + PVarNumber() + ") + 1;";
            case 6:
                return "SetPVarDS(" + Prozess() + "); " + Var() + " = " + Operand() + " + 1; SetProzVar0(" +
                       PVarNumber() + ", " + Operand() + ");";
            case 0:
                return Var() + " = modulo(abs(" + Operand() + " * 3 + " + Operand() + "), 1000);";
            case 1:
                return Var() + " = " + Operand() + " / 4 - " + Operand() + " * 0.5;";
            case 2:
                return "if (" + Comparison() + ") then " + Var() + " = " + Operand() + " + 1 else " + Var() +
                       " = modulo(abs(" + Operand() + "), 7);";
            case 3:
                return "for i1 = 1 to " + std::to_string(1 + Pick(3)) + " do " + Var() + " = modulo(abs(" +
                       Operand() + " + i1), 500);";
            default:
                return Var() + " = " + Operand() + " mod_ 9 + " + Operand() + " div_ 5;";
        }
    }
    std::string Condition() {
        return Pick(2) ? Comparison() + ";" : "(" + Comparison() + ") " + (Pick(2) ? "and" : "or") + " (" + Comparison() + ");";
    }

  private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    std::string Var() {
        const int k = Pick(13);
        if (k == 12) return "PVar150";
        if (k >= 9) return "PVar" + std::to_string(k - 8);
        return k == 8 ? "w1" : "v" + std::to_string(1 + k);
    }
    std::string Prozess() { return std::to_string(1 + Pick(3)); }
    std::string PVarNumber() { return Pick(4) ? std::to_string(1 + Pick(3)) : "150"; }
    std::string Operand() {
        const int k = Pick(10);
        if (k == 0) return "GetProzVar(" + Prozess() + ", " + PVarNumber() + ")";
        return k > 2 ? Var() : std::to_string(Pick(20));
    }
    std::string Comparison() {
        static const char* const ops[] = {" = ", " < ", " > ", " <= ", " >= ", " <> "};
        return Operand() + ops[Pick(6)] + Operand();
    }
    std::mt19937 rng_;
};

// The project of a seed: the variables the generator names, 8 statements,
// 5 conditions and 3 processes of 3..7 steps built from them.
class GeneratedProject {
  public:
    // Even seeds build tame projects: tame texts, jumps only forward, and
    // the last step waits a cycle and goes back to the first.
    GeneratedProject(unsigned seed, Way way) : rng_(seed), gen_(seed, true), tame_(seed), isTame_(seed % 2 == 0) {
        CycleProject& p = *project;
        InitSysVarTable(p.m.sysvars);  // the process variables by their names
        for (int k = 1; k <= 3; ++k) p.Var("i" + std::to_string(k));
        static const Extended start[] = {0, 1, -1, 7, 1000.25L, 0.1L, -2.5L, 123456.789L};
        for (int k = 1; k <= 8; ++k) p.Var("v" + std::to_string(k), start[k - 1]);
        IOVAR w;
        w.name = "w1";
        w.wert = TReal6::From(2.5L);
        p.m.iovars.Append(w);
        p.m.param.maxWhileDurchlaeufe = 100;
        for (int k = 0; k < 8; ++k)
            if (const int n = Statement(isTame_ ? tame_.Statement() : gen_.Program())) statements_.push_back(n);
        for (int k = 0; k < 5; ++k)
            if (const int n = Condition(isTame_ ? tame_.Condition() : gen_.ConditionText() + ";"))
                conditions_.push_back(n);
        for (int n = 1; n <= kProzesse; ++n) BuildProzess(n);
        p.in.plainEvaluation = way == Way::kTokens;
        p.in.framePrograms = way == Way::kFrames;
        p.in.debugMode = seed % 3 == 0 ? 1 : 0;  // the step trace in every third
        p.Start();
        for (int n = 1; n <= kProzesse; ++n)
            for (int v : {1, 2, 3, 150}) p.m.RunState(n).PVar(v) = TReal6::From(static_cast<Extended>(n * v) / 4);
    }

    ProcessOutcome Run(int cycles) {
        CycleProject& p = *project;
        ProcessOutcome o;
        p.m.protokoll.ClearProtokoll();
        const std::size_t frames = p.in.FrameRuns();
        for (o.cycles = 0; o.cycles < cycles && p.Pass(); ++o.cycles) {
        }
        for (std::size_t n = 1; n <= p.m.variablen.Count(); ++n) Append(o.bytes, p.m.variablen[n]);
        Append(o.bytes, p.m.iovars[1]);
        for (int n = 1; n <= kProzesse; ++n) {
            TProzessRunRec run = p.m.RunState(n);
            run.tickStamp = run.previousTickStamp = 0;  // times of the start, not of the run
            run.ownCycleDistance = 0;
            Append(o.bytes, run);
        }
        static const std::regex time("[0-9]{1,2}:[0-9]{2}:[0-9]{2}");
        for (std::uint16_t n = 1; n <= p.m.protokoll.Count(); ++n)
            o.lines.push_back(std::regex_replace(p.m.protokoll.Line(n), time, "hh:mm:ss"));
        o.reads = p.m.readStats.reads;
        o.failedReads = p.m.readStats.failed;
        o.writes = static_cast<long>(p.m.writeStats.writes);
        o.failedWrites = static_cast<long>(p.m.writeStats.failed);
        o.errorNr = p.stopError.errorNr;
        o.errorText = std::string(p.stopError.text.view());
        o.stopped = p.stoppedProzess;
        o.frameRuns = p.in.FrameRuns() - frames;
        return o;
    }

    std::unique_ptr<CycleProject> project = std::make_unique<CycleProject>();

  private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // A compiled statement or condition; 0 for a text past a record's limits.
    int Statement(const std::string& text) {
        ProjectModel& m = project->m;
        TCodeRec code;
        if (!Compile(text, code, false)) return 0;
        const int n = ++m.anweisungen->count;
        InitAnweisungRec(m.anweisungen->items[n]);
        m.anweisungen->items[n].code = code;
        return n;
    }
    int Condition(const std::string& text) {
        ProjectModel& m = project->m;
        TCodeRec code;
        if (!Compile(text, code, true)) return 0;
        const int n = ++m.bedingungen->count;
        InitBedingungRec(m.bedingungen->items[n]);
        m.bedingungen->items[n].name = "B" + std::to_string(n);
        m.bedingungen->items[n].code = code;
        return n;
    }
    bool Compile(const std::string& text, TCodeRec& code, bool asCondition) {
        const ModelCompileProject compiled(project->m);
        TCompileContext ctx(compiled, CompilerTables());
        return asCondition ? CompileBedingung(ctx, text, code) : CompileAnweisung(ctx, text, code).ok;
    }

    // A gate input: a generated condition, mostly, or always / never true,
    // at times inverted.
    In Input() {
        const int k = Pick(8);
        const int source = k == 0 || conditions_.empty() ? (Pick(2) ? kAlways : kNever)
                                                         : conditions_[static_cast<std::size_t>(Pick(static_cast<int>(conditions_.size())))];
        return Pick(4) == 0 ? Not(In(source)) : In(source);
    }

    void BuildProzess(int n) {
        CycleProject& p = *project;
        const int steps = 3 + Pick(5);
        p.Process(n, steps);
        for (int s = 1; s <= steps; ++s) {
            auto step = p.Step(n, s);
            for (int a = Pick(3); a > 0 && !statements_.empty(); --a)
                step.Do(statements_[static_cast<std::size_t>(Pick(static_cast<int>(statements_.size())))]);
            switch (Pick(4)) {
                case 0:
                    break;  // goes on
                case 1:
                    step.WaitFor(Input());
                    break;
                default:
                    step.JumpUnless(Input(), isTame_ ? s + Pick(steps - s + 1) : 1 + Pick(steps));
                    break;
            }
            if (step.Block().condKind != kCondIgnored && Pick(3) == 0) {
                // Gate 0 over several inputs, one of them gate 1 at times.
                const std::uint8_t kind = Pick(2) ? kGateUnd : kGateOder;
                if (Pick(2)) {
                    step.Gate(1, Pick(2) ? kGateUnd : kGateOder, {Input(), Input()});
                    step.Gate(0, kind, {Input(), GateIn(1), Input()});
                } else {
                    step.Gate(0, kind, {Input(), Input()});
                }
            }
            if (Pick(4) == 0) step.WaitCycles(Pick(3));
            if (Pick(5) == 0) step.Edge();
        }
        if (isTame_) p.Step(n, steps).WaitCycles(1).JumpUnless(kNever, 1);
        // At times the last two steps are a parallel branch that one of the
        // steps before enters while its condition does not hold.
        if (steps >= 5 && Pick(3) == 0) {
            p.Branch(n, 1, steps - 1, steps, 1 + Pick(steps - 2));
            p.Step(n, 1 + Pick(steps - 2)).BranchUnless(Input(), 1);
            ++branched;
        }
    }

  public:
    int branched = 0;

  private:

    std::mt19937 rng_;
    StatementGenerator gen_;
    TameGenerator tame_;
    bool isTame_;
    std::vector<int> statements_, conditions_;
};

void ExpectSame(const ProcessOutcome& a, const ProcessOutcome& b, const std::string& what) {
    ASSERT_EQ(a.cycles, b.cycles) << what;
    ASSERT_EQ(a.errorNr, b.errorNr) << what;
    ASSERT_EQ(a.errorText, b.errorText) << what;
    ASSERT_EQ(a.stopped, b.stopped) << what;
    ASSERT_EQ(a.bytes.size(), b.bytes.size()) << what;
    const auto differ = std::mismatch(a.bytes.begin(), a.bytes.end(), b.bytes.begin());
    ASSERT_TRUE(differ.first == a.bytes.end()) << what << ": byte " << (differ.first - a.bytes.begin());
    ASSERT_EQ(a.reads, b.reads) << what;
    ASSERT_EQ(a.failedReads, b.failedReads) << what;
    ASSERT_EQ(a.writes, b.writes) << what;
    ASSERT_EQ(a.failedWrites, b.failedWrites) << what;
    ASSERT_EQ(a.lines, b.lines) << what;
}

TEST(ProcessWays, GeneratedProcessesRunTheSameEveryWay) {
    int stopped = 0, traced = 0, longRuns = 0, branched = 0;
    std::size_t frameRuns = 0;
    int cyclesRun = 0;
    for (unsigned seed = 1; seed <= 120; ++seed) {
        GeneratedProject first(seed, Way::kTokens);
        branched += first.branched;
        const ProcessOutcome plain = first.Run(30);
        const ProcessOutcome stack = GeneratedProject(seed, Way::kStack).Run(30);
        const ProcessOutcome frames = GeneratedProject(seed, Way::kFrames).Run(30);
        const std::string what = "seed " + std::to_string(seed);
        ASSERT_NO_FATAL_FAILURE(ExpectSame(plain, stack, "on the stack: " + what));
        ASSERT_NO_FATAL_FAILURE(ExpectSame(plain, frames, "in frames: " + what));
        if (plain.errorNr != 0) ++stopped;
        if (seed % 3 == 0 && !plain.lines.empty()) ++traced;
        frameRuns += frames.frameRuns;
        cyclesRun += plain.cycles;
        if (plain.cycles == 30) ++longRuns;
    }
    // The runs reach failures, the trace and the frame programs.
    EXPECT_GT(stopped, 30);
    EXPECT_GT(branched, 20);
    EXPECT_GT(traced, 20);
    EXPECT_GT(longRuns, 30);
    EXPECT_GT(frameRuns, 5000u) << stopped << " " << traced << " " << longRuns << " " << cyclesRun;
}

// Process 1: step 1 runs statement `s` when condition `c` holds (it jumps
// to step 2 otherwise), step 2 waits a cycle and goes back to step 1.
struct ChangedCodes : ::testing::Test {
    CycleProject p;
    int x = p.Var("x");
    int s = p.Statement("x = x + 1;");
    int c = p.Condition("x < 100");

    void SetUp() override {
        p.Process(1, 2);
        p.Step(1, 1).Do(s).JumpUnless(c, 2);
        p.Step(1, 2).WaitCycles(1).JumpUnless(kNever, 1);
        p.Start();
    }
    void Recompile(TCodeRec& code, const std::string& text, bool asCondition) {
        const ModelCompileProject compiled(p.m);
        TCompileContext ctx(compiled, CompilerTables());
        ASSERT_TRUE(asCondition ? CompileBedingung(ctx, text, code) : CompileAnweisung(ctx, text, code).ok);
    }
};

TEST_F(ChangedCodes, AStepRunsWhatItsCodesHoldNowWithoutRebuildingThemEachTime) {
    for (int k = 0; k < 4; ++k) ASSERT_TRUE(p.Pass());
    EXPECT_EQ(p.Value(x), 4);  // step 2 goes back to step 1 in the next cycle
    const std::size_t builds = p.in.DecodedBuilds();
    for (int k = 0; k < 20; ++k) ASSERT_TRUE(p.Pass());
    EXPECT_EQ(p.Value(x), 24);
    EXPECT_EQ(p.in.DecodedBuilds(), builds);  // the same codes: nothing decoded again

    // Changed in place: the statement, then the condition.
    Recompile(p.m.anweisungen->items[s].code, "x = x + 10;", false);
    for (int k = 0; k < 4; ++k) ASSERT_TRUE(p.Pass());
    EXPECT_EQ(p.Value(x), 64);
    Recompile(p.m.bedingungen->items[c].code, "x < 70;", true);
    for (int k = 0; k < 6; ++k) ASSERT_TRUE(p.Pass());
    EXPECT_EQ(p.Value(x), 74);  // once more, then the condition no longer holds
    EXPECT_EQ(p.in.DecodedBuilds(), builds + 2);

    // The statement table replaced by a copy of itself, at a new address.
    auto copy = std::make_unique<TAnweisungTable>(*p.m.anweisungen);
    Recompile(copy->items[s].code, "x = x - 100;", false);
    p.m.anweisungen = std::move(copy);
    Recompile(p.m.bedingungen->items[c].code, "x < 100;", true);
    for (int k = 0; k < 2; ++k) ASSERT_TRUE(p.Pass());
    EXPECT_EQ(p.Value(x), -126);
}

}  // namespace
}  // namespace valdoran
