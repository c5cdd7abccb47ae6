// Generated statements run three ways from the same values: as the token
// code reads (plain evaluation, every result rounded through the 6-byte
// form), on the decoded form with its programs run op by op on their stack,
// and with the programs' frame form where they have one. Every variable
// must come out bit for bit the same, with the same read and write counts,
// minimum and maximum, changed flag and range flags, the same outcome and
// the same protocol lines; some runs have a constant or a variable that no
// longer exists among the ones the text names, so that reads and writes
// fail, and some watch ranges that the values leave. While loops run with
// and without a handler of the pending messages, among them handlers that
// change what a running loop loaded or run the same statement again.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/support/routine_statement_fixture.h"
#include "engine/language/tokens.h"
#include "engine/support/statement_generator.h"
#include "engine/support/statement_test_support.h"
#include "foundation/messages/ui_hooks.h"
#include "foundation/numbers/real6_double.h"
#include "project/names/element_names.h"
#include "project/run/process_run.h"
#include "project/run/system_variables.h"
#include "project/variables/variable_access.h"

namespace valdoran {
namespace {

using testing_support::CompileStatement;
using testing_support::StatementGenerator;

// What a run leaves: the variables' bytes and read counts, the outcome
// and the protocol lines it wrote.
struct DecodedRunOutcome {
    std::vector<std::uint8_t> bytes;  // value, minimum, maximum and flags of each
    std::vector<long> reads;
    std::vector<long> writes;
    long statReads = 0, statWrites = 0, statFailedReads = 0, statFailedWrites = 0;
    // Of classes 0 (the process variables'), 1 (user) and 2 (IO variables).
    std::array<long, 3> statClassReads{}, statClassWrites{};
    bool ok = false;
    std::vector<std::string> lines;
    int divByZero = 0;
    int stackLevel = 0;
    int calcErrors = 0;
    int runError = 0;  // the run-time error recorded, and its text
    std::string runErrorText;
    int stopCode = 0, rangeClass = 0, rangeNumber = 0;  // a permitted range left
    int line = 0, position = 0;  // the location the run left
};

// The ways a code runs.
enum class Way { kTokens, kStack, kFrames };

class DecodedRun : public testing_support::RoutineStatementFixture {
  protected:
    static constexpr Extended kStart[] = {0, 1, -1, 7, 1000.25L, 0.1L, -2.5L, 123456.789L,
                                          0, 0, 0};

    // The loop counters first: v8, the last, is the one a run may lose.
    DecodedRun() {
        InitSysVarTable(m.sysvars);  // the process variables by their names
        for (int k = 1; k <= 3; ++k) AddVar("i" + std::to_string(k));
        for (int k = 1; k <= 8; ++k) AddVar("v" + std::to_string(k));
        IOVAR w;
        w.name = "w1";
        m.iovars.Append(w);
        m.param.maxWhileDurchlaeufe = 100;
    }
    static constexpr std::size_t kV3 = 6, kV8 = 11;

    using Outcome = DecodedRunOutcome;

    // The text compiled as a statement or as a condition.
    bool Compile(const std::string& text, TCodeRec& code, bool asCondition = false) {
        code.Clear();
        const ModelCompileProject project(m);
        TCompileContext ctx(project, CompilerTables());
        return asCondition ? CompileBedingung(ctx, text, code) : CompileAnweisung(ctx, text, code).ok;
    }

    // The statement's code run, or the code evaluated as a condition (its
    // value in `ok`'s place and in the outcome's bytes).
    Outcome RunFromStart(const TCodeRec& code, Way way, bool asCondition = false) {
        SetStart();
        return RunOn(code, way, asCondition);
    }

    // The variables' start values, their run minimum and maximum, counts
    // and flags.
    void SetStart() {
        for (std::size_t k = 1; k <= m.variablen.Count(); ++k) {
            AVAR& v = m.variablen[k];
            v.wert = TReal6::From(kStart[k - 1]);
            v.runMinimum = v.runMaximum = v.wert;
            v.runReads = v.runWrites = 0;
            v.changed = v.betriebsbereich.violated = v.zulaessigerBereich.violated = 0;
        }
        IOVAR& w = m.iovars[1];
        w.wert = TReal6::From(2.5L);
        w.runMinimum = w.runMaximum = w.wert;
        w.runCounter616 = w.runWrites = 0;
        w.changed = w.betriebsbereich.violated = w.zulaessigerBereich.violated = 0;
        // The process variables of the processes the accesses may go to.
        for (int p = 1; p <= kWatchedProzesse; ++p) {
            TProzessRunRec& run = m.RunState(p);
            for (int n = 1; n <= kWatchedPVars; ++n) {
                run.PVar(n) = TReal6::From(kStart[(n + 2 * p) % std::size(kStart)] + p);
                run.pvarReads[n - 1] = run.pvarWrites[n - 1] = 0;
                run.PVarChanged(n) = 0;
            }
        }
    }
    static constexpr int kWatchedProzesse = 2, kWatchedPVars = 6;

    // The code run on the values the variables hold (a statement `runs`
    // times, one run after the other); what it left.
    Outcome RunOn(const TCodeRec& code, Way way, bool asCondition = false, int runs = 1) {
        if (IsSysVarNrValid(m, kSysVarRangeErrors)) m.sysvars[kSysVarRangeErrors].wert = TReal6{};
        CurrentRunState(m).stopCode = 0;
        m.runError = TRunErrorFields{};
        m.readStats.Clear();
        m.writeStats.Clear();
        in.counters = {};
        in.firstErrorLine = true;
        m.protokoll.ClearProtokoll();  // a full list would shift its lines away
        const std::uint16_t before = m.protokoll.Count();
        in.plainEvaluation = way == Way::kTokens;
        in.framePrograms = way == Way::kFrames;
        Outcome o;
        if (asCondition) {
            bool value = false;
            o.ok = in.EvalConditionCode(code, value);
            o.bytes.push_back(value);
        } else {
            for (int k = 0; k < runs; ++k) o.ok = in.RunCode(code).ok;
        }
        const auto keep = [&o](const auto& v, long reads) {
            for (const TReal6& x : {v.wert, v.runMinimum, v.runMaximum})
                o.bytes.insert(o.bytes.end(), x.bytes, x.bytes + 6);
            o.bytes.insert(o.bytes.end(), {v.changed, v.betriebsbereich.violated, v.zulaessigerBereich.violated});
            o.reads.push_back(reads);
            o.writes.push_back(static_cast<long>(v.runWrites));
        };
        for (std::size_t k = 1; k <= m.variablen.Count(); ++k)
            keep(m.variablen[k], static_cast<long>(m.variablen[k].runReads));
        keep(m.iovars[1], static_cast<long>(m.iovars[1].runCounter616));
        if (IsSysVarNrValid(m, kSysVarRangeErrors)) {
            const TReal6& errors = m.sysvars[kSysVarRangeErrors].wert;
            o.bytes.insert(o.bytes.end(), errors.bytes, errors.bytes + 6);
        }
        for (int p = 1; p <= kWatchedProzesse; ++p) {
            const TProzessRunRec& run = m.RunState(p);
            for (int n = 1; n <= kWatchedPVars; ++n) {
                o.bytes.insert(o.bytes.end(), run.PVar(n).bytes, run.PVar(n).bytes + 6);
                o.bytes.push_back(run.PVarChanged(n));
                o.reads.push_back(run.PVarReads(n));
                o.writes.push_back(run.PVarWrites(n));
            }
        }
        for (std::size_t c = 0; c < o.statClassReads.size(); ++c) {
            o.statClassReads[c] = m.readStats.classReads[c];
            o.statClassWrites[c] = static_cast<long>(m.writeStats.classWrites[c]);
        }
        o.line = in.CurrentLine();
        o.position = in.CurrentPosition();
        o.stopCode = CurrentRunState(m).stopCode;
        o.rangeClass = m.runError.rangeClass;
        o.rangeNumber = m.runError.rangeNumber;
        o.statReads = m.readStats.reads;
        o.statFailedReads = m.readStats.failed;
        o.statWrites = static_cast<long>(m.writeStats.writes);
        o.statFailedWrites = static_cast<long>(m.writeStats.failed);
        for (std::uint16_t n = before + 1; n <= m.protokoll.Count(); ++n)
            o.lines.push_back(m.protokoll.Line(n));
        o.divByZero = in.counters.divByZeroCount;
        o.stackLevel = in.StackLevel();
        o.runError = m.runError.errorNr;
        o.runErrorText = std::string(m.runError.text.view());
        o.calcErrors = in.counters.calcErrorCount;
        return o;
    }

    // The code run token by token, then both other ways, each compared with
    // the first; that one's outcome.
    Outcome RunThreeWays(const TCodeRec& code, const std::string& text, bool asCondition = false);
    // The same from the start values with v1..v4 set to `values` (6-byte
    // values as doubles); how many frame programs ran to their end.
    int RunThreeWaysOn(const TCodeRec& code, const std::string& text, const double (&values)[4]);
    // What changes before each of kChangingRuns runs one after the other:
    // values, the run minima and maxima, a constant, watched ranges, the
    // last variable gone for one run, then the IO variable.
    static constexpr int kChangingRuns = 10;
    void ChangeBeforeRun(int run) {
        AVAR& v1 = m.variablen[4];
        switch (run) {
            case 2:
                v1.wert = TReal6::From(3.5L);
                m.iovars[1].wert = TReal6::From(-4);
                break;
            case 3:
                for (std::size_t k = 1; k <= m.variablen.Count(); ++k)
                    m.variablen[k].runMinimum = m.variablen[k].runMaximum = m.variablen[k].wert;
                break;
            case 4:
                m.variablen[kV3].istKonstante = 1;
                break;
            case 5:
                m.variablen[kV3].istKonstante = 0;
                WatchRanges(true);
                break;
            case 6:
                WatchRanges(false);
                v1.wert = TReal6::From(-60);
                break;
            case 7:
                m.variablen.SetCount(kV8 - 1);
                break;
            case 8:
                m.variablen.SetCount(kV8);
                m.iovars.SetCount(0);
                break;
            case 9:
                m.iovars.SetCount(1);
                break;
            default:
                break;  // runs 0 and 1: what the run before left
        }
    }
    // The code run kChangingRuns times one after the other each way from
    // the start values, with those changes; each run's outcome compared
    // with the token-by-token one's.
    void RunOneAfterAnother(const TCodeRec& code, const std::string& text, bool asCondition = false);

    // Watched ranges for the runs that follow: v1's operating range and
    // v2's permitted range, w1's both; or none.
    void WatchRanges(bool on) {
        const auto set = [on](TWertebereich& range, Extended lower, Extended upper) {
            range.monitored = on;
            range.lower = TReal6::From(lower);
            range.upper = TReal6::From(upper);
        };
        set(m.variablen[4].betriebsbereich, -50, 50);
        set(m.variablen[5].zulaessigerBereich, -200, 200);
        set(m.iovars[1].betriebsbereich, 0, 100);
        set(m.iovars[1].zulaessigerBereich, -1000, 1000);
    }
};

// A protocol line without its time of day (a permitted range left writes
// one, and the three ways may run across a second).
std::vector<std::string> WithoutTimes(std::vector<std::string> lines) {
    static const std::regex time("[0-9]{1,2}:[0-9]{2}:[0-9]{2}");
    for (std::string& line : lines) line = std::regex_replace(line, time, "hh:mm:ss");
    return lines;
}

void ExpectSame(const DecodedRunOutcome& plain, const DecodedRunOutcome& decoded,
                const std::string& text) {
    ASSERT_EQ(plain.ok, decoded.ok) << text;
    ASSERT_EQ(plain.bytes, decoded.bytes) << text;
    ASSERT_EQ(plain.reads, decoded.reads) << text;
    ASSERT_EQ(plain.writes, decoded.writes) << text;
    ASSERT_EQ(plain.statReads, decoded.statReads) << text;
    ASSERT_EQ(plain.statFailedReads, decoded.statFailedReads) << text;
    ASSERT_EQ(plain.statWrites, decoded.statWrites) << text;
    ASSERT_EQ(plain.statFailedWrites, decoded.statFailedWrites) << text;
    ASSERT_EQ(plain.statClassReads, decoded.statClassReads) << text;
    ASSERT_EQ(plain.statClassWrites, decoded.statClassWrites) << text;
    ASSERT_EQ(WithoutTimes(plain.lines), WithoutTimes(decoded.lines)) << text;
    ASSERT_EQ(plain.line, decoded.line) << text;
    ASSERT_EQ(plain.position, decoded.position) << text;
    ASSERT_EQ(plain.stopCode, decoded.stopCode) << text;
    ASSERT_EQ(plain.rangeClass, decoded.rangeClass) << text;
    ASSERT_EQ(plain.rangeNumber, decoded.rangeNumber) << text;
    ASSERT_EQ(plain.divByZero, decoded.divByZero) << text;
    ASSERT_EQ(plain.calcErrors, decoded.calcErrors) << text;
    ASSERT_EQ(plain.stackLevel, decoded.stackLevel) << text;
    ASSERT_EQ(plain.runError, decoded.runError) << text;
    ASSERT_EQ(plain.runErrorText, decoded.runErrorText) << text;
}

DecodedRunOutcome DecodedRun::RunThreeWays(const TCodeRec& code, const std::string& text, bool asCondition) {
    const Outcome plain = RunFromStart(code, Way::kTokens, asCondition);
    const Outcome stack = RunFromStart(code, Way::kStack, asCondition);
    const Outcome frames = RunFromStart(code, Way::kFrames, asCondition);
    EXPECT_NO_FATAL_FAILURE(ExpectSame(plain, stack, "on the stack: " + text));
    EXPECT_NO_FATAL_FAILURE(ExpectSame(plain, frames, "in frames: " + text));
    return plain;
}

void DecodedRun::RunOneAfterAnother(const TCodeRec& code, const std::string& text, bool asCondition) {
    std::vector<Outcome> outcomes[3];
    for (const Way way : {Way::kTokens, Way::kStack, Way::kFrames}) {
        SetStart();
        for (int run = 0; run < kChangingRuns; ++run) {
            ChangeBeforeRun(run);
            outcomes[static_cast<int>(way)].push_back(RunOn(code, way, asCondition));
        }
        WatchRanges(false);
    }
    for (int k = 1; k < 3; ++k)
        for (int run = 0; run < kChangingRuns; ++run)
            ASSERT_NO_FATAL_FAILURE(
                ExpectSame(outcomes[0][run], outcomes[k][run], text + " (run " + std::to_string(run) + ")"));
}

int DecodedRun::RunThreeWaysOn(const TCodeRec& code, const std::string& text, const double (&values)[4]) {
    Outcome outcomes[3];
    const std::size_t before = in.FrameRuns();
    for (const Way way : {Way::kTokens, Way::kStack, Way::kFrames}) {
        SetStart();
        for (int k = 0; k < 4; ++k) m.variablen[4 + k].wert = real6_double::FromExactDouble(values[k]);
        outcomes[static_cast<int>(way)] = RunOn(code, way);
    }
    EXPECT_NO_FATAL_FAILURE(ExpectSame(outcomes[0], outcomes[1], "on the stack: " + text));
    EXPECT_NO_FATAL_FAILURE(ExpectSame(outcomes[0], outcomes[2], "in frames: " + text));
    return static_cast<int>(in.FrameRuns() - before);
}

TEST_F(DecodedRun, GeneratedStatementsGiveTheSameBitsEveryWay) {
    int compiled = 0, failedRuns = 0;
    std::size_t lines = 0;
    const std::size_t framesBefore = in.FrameRuns();
    for (unsigned seed = 1; seed <= 600; ++seed) {
        StatementGenerator gen(seed);
        const std::string text = gen.Program();
        TCodeRec code;
        // Texts past the record's limits (30 constants) are left out.
        if (!Compile(text, code)) continue;
        ++compiled;
        // Every third run writes to a constant v3, every third after it
        // reads and writes a v8 that is gone; every fourth watches ranges.
        m.variablen[kV3].istKonstante = seed % 3 == 1;
        m.variablen.SetCount(seed % 3 == 2 ? kV8 - 1 : kV8);
        WatchRanges(seed % 4 == 3);
        const Outcome plain = RunThreeWays(code, text);
        WatchRanges(false);
        m.variablen[kV3].istKonstante = 0;
        m.variablen.SetCount(kV8);
        if (HasFatalFailure() || HasNonfatalFailure()) return;
        if (!plain.ok) ++failedRuns;
        lines += plain.lines.size();
    }
    // The generator's texts are statements, and some of them fail on the
    // way (overflow, calculation errors), so all outcomes are compared.
    EXPECT_GT(compiled, 300);
    EXPECT_GT(failedRuns, compiled / 10);
    EXPECT_LT(failedRuns, compiled * 3 / 4);
    EXPECT_GT(lines, 200u);
    // Frame programs ran to their end in many of the runs.
    EXPECT_GT(in.FrameRuns() - framesBefore, static_cast<std::size_t>(compiled / 3));
}

// Runs whose frame program gives up on the way, and the stack program
// reports what happened: a value leaves a watched range (counted, or the
// run stopped), an overflow, a division by 0, a calculation error, the pass
// limit of a counting loop; and runs it takes to its end.
TEST_F(DecodedRun, FramesRunToTheirEndOrGiveUpWhereTheRunReports) {
    const struct {
        const char* text;
        bool ranges;
        bool framed;  // the frame program runs to its end
    } cases[] = {
        {"v1 = 10; v1 = v1 * 6; v2 = v1;", true, false},         // v1 leaves its operating range
        {"v2 = 150; v2 = v2 + 100; v3 = 1;", true, false},       // v2 leaves its permitted range
        {"w1 = 50; w1 = w1 - 60; v1 = w1;", true, false},        // w1 below its operating range
        {"v1 = 10; v1 = v1 * 4; v2 = v1 - 1;", true, true},      // all within
        {"v1 = 65536 * 65536 * 65536 * 65536 * 65536 * 65536 * 65536 * 65536 * 65536 * 65536; v2 = 1;",
         false, false},                                          // overflow
        {"v1 = 5 / v6; v2 = 1;", false, false},                   // a division by 0, counted
        {"v1 = ln(v4); v2 = 1;", false, false},                   // a calculation error
        {"for i1 = 1 to 200 do v1 = v1 + 1;", false, false},     // beyond the pass limit
        {"for i1 = 1 to 20 do begin v1 = v1 + i1; w1 = w1 + 0.5; end;", false, true},
        {"v1 = sqrt(v2 + 2) * 3; v2 = -v1 + 0.1;", false, true},
        // Loops with parts that do not run in every pass, loops in loops
        // and in the parts of an if: their reads and writes counted.
        {"for i1 = 1 to 5 do if (i1 > 2) then v1 = v1 + 1;", false, true},
        {"for i1 = 1 to 5 do begin if (i1 = 3) then v1 = v1 + i1 else v2 = v2 - 1; v3 = v3 + v1; end;",
         false, true},
        {"for i1 = 1 to 3 do for i2 = 1 to i1 do begin if (i2 = 2) then v2 = v2 + i2; v4 = v4 + 1; end;",
         false, true},
        {"for i1 = 1 to 4 do begin for i2 = 1 to 2 do v4 = v4 + i2; if (i1 > 3) then v5 = v4; end;", false,
         true},
        {"if (v1 > 100) then for i1 = 1 to 3 do v2 = v2 + 1; v3 = v2;", false, true},
        {"if (v1 < 100) then for i1 = 1 to 3 do begin v2 = v2 + 1; if (v2 > 1001) then v3 = 5; end;", false,
         true},
    };
    for (const auto& c : cases) {
        TCodeRec code;
        ASSERT_TRUE(Compile(c.text, code)) << c.text;
        WatchRanges(c.ranges);
        const std::size_t before = in.FrameRuns();
        const Outcome plain = RunThreeWays(code, c.text);
        EXPECT_EQ(in.FrameRuns() - before, c.framed ? 1u : 0u) << c.text;
        if (c.framed) {
            EXPECT_TRUE(plain.ok) << c.text;
        }
        WatchRanges(false);
        if (HasFatalFailure() || HasNonfatalFailure()) return;
    }
}

// Frame programs run only where they are on, the run is not the plain
// evaluation and no step is traced (debug mode "Codezeile" and above, or
// the code debug mode): every combination of the switches.
TEST_F(DecodedRun, FramesRunOnlyWhereOnAndNothingTraced) {
    const char* const text = "v1 = v1 + 1; v2 = v1 * 2;";
    TCodeRec code;
    ASSERT_TRUE(Compile(text, code)) << text;
    for (const std::uint8_t debugMode : {0, 1, 2, 3, 4, 255})
        for (const std::uint8_t codeDebugMode : {0, 1})
            for (const bool plain : {false, true})
                for (const bool frames : {false, true}) {
                    SetStart();
                    in.debugMode = debugMode;
                    in.codeDebugMode = codeDebugMode;
                    in.plainEvaluation = plain;
                    in.framePrograms = frames;
                    const std::size_t before = in.FrameRuns();
                    const bool ok = in.RunCode(code).ok;
                    const bool framed = frames && !plain && debugMode <= 2 && codeDebugMode == 0;
                    in.debugMode = 0;
                    in.codeDebugMode = 0;
                    EXPECT_TRUE(ok);
                    EXPECT_EQ(in.FrameRuns() - before, framed ? 1u : 0u)
                        << "debug mode " << int{debugMode} << ", code debug mode " << int{codeDebugMode}
                        << (plain ? ", plain" : "") << (frames ? ", frames" : "");
                }
}

// Sums, differences, products, negations, modulo, mod_ and div_ of whole numbers whose
// ranges are known run without rounding; those whose range may leave 2^39
// round as before. Each runs the same every way, and the frame program
// takes as many whole-number ops as the case says at least (at most, for
// the ranges that reach too far). v5 is 123456.789, v6 0.
TEST_F(DecodedRun, WholeNumberOpsGiveTheSameBitsEveryWay) {
    const struct {
        const char* text;
        int least, most;  // whole-number ops in the frame program
    } cases[] = {
        // A product and a negation of zero: +0, as rounding leaves it.
        {"v1 = modulo(v5, 1000) - 2000; v2 = v1 * 0; v3 = arcustan(v2, -1);", 2, 2},
        {"v1 = modulo(v6, 10); v2 = -v1; v3 = arcustan(v2, -1);", 1, 1},
        // Negative whole numbers into modulo: their low 16 bits.
        {"v1 = modulo(v5, 1000) - 5000; v2 = modulo(v1, 97) + modulo(v1 * 3, 1000);", 5, 5},
        // Ranges that meet after an if (the else runs: v1 is 7).
        {"if (v1 > 30) then v2 = modulo(v5, 10) else v2 = 65535; v3 = v2 * v2 + v2;", 2, 2},
        // Ranges beyond 2^39: the products and what follows round (v1 is
        // 3 and 21 in the last two).
        {"if (v1 > 30) then v2 = modulo(v5, 10) else v2 = 65535; v3 = v2 * v2 * v2 + 1;", 1, 1},
        {"if (v1 < 30) then v2 = 65535 else v2 = modulo(v5, 10); v3 = v2 * v2 * v2 + 1;", 1, 1},
        {"v1 = modulo(v5, 7) * 3000000000; v2 = v1 * 1000 + 5;", 1, 1},
        {"v1 = modulo(v5, 100); v2 = v1 * 1000000000 * 100 - 5;", 1, 1},
        // A difference whose range is wide: what follows it rounds.
        {"if (v1 > 30) then begin v2 = 0; v3 = 1000000000; end else begin v2 = 1000000000; v3 = 0; end; "
         "v4 = (v2 - v3) * 3000 + 7;",
         1, 1},
        // A loop: what its pass before left is not known at its start.
        {"for i1 = 1 to 5 do begin v1 = modulo(v1 + i1, 7) * 3; v2 = v1 - 2; end;", 2, 2},
        {"v2 = 1; for i1 = 1 to 8 do begin v3 = v2 * 3; v2 = v3 * 1000; end;", 0, 0},
        // A variable as the run finds it is not known.
        {"v1 = v1 + 1; v2 = v4 * 2;", 0, 0},
        // abs of a range on both sides of 0, below it, and of a zero.
        {"v1 = modulo(v5, 1000) - 500; v2 = modulo(abs(v1), 7) + abs(v1) * 3; v3 = abs(v1 * 0);", 5, 5},
        {"v1 = 0 - modulo(v5, 1000); v2 = abs(v1) * abs(v1) * abs(v1) * 1000000 + 1;", 3, 3},
        // abs of a range mostly below 0 is as large as its lower end: the
        // square (v1 is -1840151) has 42 bits and rounds.
        {"v1 = 7 - modulo(v5, 1000) * 1998; v2 = abs(v1) * abs(v1) + 1;", 2, 2},
        // mod_ and div_ of known ranges on both sides of 0, and by 0 (the
        // left operand stays; v1 is 421).
        {"v1 = modulo(v5, 1000) - 500; v2 = v1 mod_ 7 + v1 div_ 3; v3 = v1 div_ 0 * 2 + v1 mod_ 0;", 8, 8},
        // By a divisor known not to be 0, whatever the dividend (v4 -2.5
        // and v5 rounded first): the results are known and what follows
        // is whole.
        {"v2 = v4 mod_ 1000 * 3 + v5 div_ -7 - 1; v3 = v5 mod_ v4;", 3, 3},
        // A dividend beyond 32 bits is cut to 2147483647 first: the op
        // rounds it, what follows is whole (v1 is 9000000000).
        {"v1 = modulo(v5, 7) * 3000000000; v2 = v1 div_ 2 + 1; v3 = -v1 mod_ 1000 - 1;", 4, 4},
        // A divisor whose range holds 0 and a dividend not known: nothing
        // known after it.
        {"if (v1 > 30) then v2 = 0 else v2 = 3; v3 = v4 div_ v2 + 1;", 0, 0},
    };
    constexpr auto kWholeKinds =
        std::to_array<int>({foAddWhole, foSubWhole, foMulWhole, foNegWhole, foModuloByWhole, foIntDivWhole});
    for (const auto& c : cases) {
        TCodeRec code;
        ASSERT_TRUE(Compile(c.text, code)) << c.text;
        const std::size_t before = in.FrameRuns();
        const Outcome plain = RunThreeWays(code, c.text);
        EXPECT_EQ(in.FrameRuns() - before, 1u) << c.text;
        EXPECT_TRUE(plain.ok) << c.text;
        const TFramePrograms& frames = in.Decoded(code).programs.frames;
        int whole = 0;
        for (int k = 0; k < frames.opsUsed; ++k) {
            const int kind = frames.ops[k].kind;
            if (IsFrameValueOp(kind) && std::ranges::count(kWholeKinds, kind % foStored) > 0) ++whole;
        }
        EXPECT_GE(whole, c.least) << c.text;
        EXPECT_LE(whole, c.most) << c.text;
        if (HasFatalFailure() || HasNonfatalFailure()) return;
    }
}

// Sums, differences, products and quotients whose double is itself a
// 6-byte value take it as it is, exact or not; those near either end of
// the range round as before; the others round their double, except where
// its dropped bits are exactly a half. v4 is -2.5, v5
// 123456.789.
TEST_F(DecodedRun, DoubleResultsThatAreSixByteValuesGiveTheSameBitsEveryWay) {
    const struct {
        const char* text;
        bool framed;  // the frame program runs to its end
    } cases[] = {
        {"v1 = 1099511627776 * 1024 + 0.001; v2 = v1 - 1125899906842624;", true},  // 2^50 + 0.001
        {"v1 = v5 * v5 * v5 + v5; v2 = v1 - v5 * v5 * v5;", true},
        {"v1 = 10 / 4; v2 = 1 / 3; v3 = v4 / 0.5; v6 = v5 / 1000;", true},
        // Both operands the value just computed.
        {"v1 = v5 * 2; v2 = v1 * v1; v3 = modulo(v5, 100); v6 = v3 + v3 - v4;", true},
        // The value just computed where both ways of an if leave the same
        // variable's, and where they leave different ones (the else runs).
        {"if (v4 > 0) then v1 = v5 * 2 else v1 = v5 * 3; v3 = v1 * v1 + v1;", true},
        {"if (v4 > 0) then v1 = v5 * 2 else v2 = v5 * 3; v3 = v1 + 1; v6 = v2 + 1;", true},
        {"v1 = v5 * 0.1 * 0.1 * 0.1; v2 = v1 / 0.001 - v5;", true},
        // Near the smallest magnitude and below it (0, as what follows sees).
        {"v1 = 1E-38 * 0.3; v2 = 1E-38 / 3; v3 = 3E-39 * 0.9; v6 = v3 * 1E10;", true},
        {"v1 = 3E-39 / 2; v2 = v1 * 1E10;", true},
        {"v1 = 1E38 * 1.5; v2 = v1 / 3 * 2;", true},                     // near the largest
        {"v1 = 1E38 + 1E38;", false},                                     // beyond it
        {"v1 = 5 / v6;", false},                                          // v6 is 0
        // Results that are not 6-byte values round as the extended ones do.
        {"v1 = v5 * 0.1; v2 = v1 / 3.1 - v4 * 0.7; v3 = v2 * v2 * 1.0001 + 1 / 3;", true},
        // Doubles whose dropped bits are exactly a half, of exact results
        // (v6) and of ones just below and above that half: 1 + 2^-20 times
        // 1 + 2^-20 -+ 2^-39, and 1 + 2^-39 - (2^-40 + 2^-70), 1 + 2^-40 + 2^-70.
        {"v1 = 1.00000095367431640625; v2 = 1.000000953672497416846; v3 = v1 * v2; "
         "v6 = v1 * 1.000000953676135395654 - v1 * v1;",
         true},
        {"v1 = 1.00000000000181898940355; v2 = 9.09494702619961185169339E-13; v3 = v1 - v2; v6 = v2 + 1;", true},
        {"v1 = 1.00000000000181898940355; v2 = v1 * 0.5 + v1 * 0.25; v3 = v1 * 3 / 4;", true},
    };
    for (const auto& c : cases) {
        TCodeRec code;
        ASSERT_TRUE(Compile(c.text, code)) << c.text;
        const std::size_t before = in.FrameRuns();
        RunThreeWays(code, c.text);
        EXPECT_EQ(in.FrameRuns() - before, c.framed ? 1u : 0u) << c.text;
        if (HasFatalFailure() || HasNonfatalFailure()) return;
    }
}

// Values of the 6-byte form for the sweeps below, drawn from a seed: random
// 40-bit significands, ones of 21 bits (whose products are exact and often
// end in exactly half of the last kept bit), whole numbers, zeros, and
// magnitudes near either end of the range.
class ValueSweep {
  public:
    explicit ValueSweep(unsigned seed) : rng_(seed) {}

    double Value() {
        const int sign = Pick(2) ? -1 : 1;
        switch (Pick(8)) {
            case 0:
            case 1:
            case 2:
                return sign * std::ldexp(static_cast<double>(Significand(40)), Pick(41) - 20 - 39);
            case 3:
            case 4:
                return sign * std::ldexp(static_cast<double>(Significand(21)), Pick(21) - 10 - 20);
            case 5:
                return sign * static_cast<double>(Pick(100000));
            case 6:
                return Pick(3) ? 0.0 : sign * 0.5;
            default:  // near the largest magnitude (2^127) or the smallest (2^-128)
                return sign * std::ldexp(static_cast<double>(Significand(40)), Pick(2) ? 126 - 39 : -127 - 39 + Pick(4));
        }
    }

    // Whole numbers and halves for mod_ and div_: small ones, ones near the
    // 32-bit limits and beyond them, zeros.
    double Integer() {
        const int sign = Pick(2) ? -1 : 1;
        switch (Pick(6)) {
            case 0:
            case 1:
                return sign * static_cast<double>(Pick(1000));
            case 2:
                return sign * static_cast<double>(Significand(31));
            case 3:
                return sign * (2147483647.0 - Pick(3) + Pick(2) * 1000000.0);  // at, below and beyond the limit
            case 4:
                return sign * (Pick(200) + 0.5);  // rounds to the even neighbour
            default:
                return Pick(2) ? 0.0 : sign * 1.0;
        }
    }

  private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    std::uint64_t Significand(int bits) {
        return (std::uint64_t{1} << (bits - 1)) |
               std::uniform_int_distribution<std::uint64_t>(0, (std::uint64_t{1} << (bits - 1)) - 1)(rng_);
    }
    std::mt19937 rng_;
};

// Whether the double of a * b or a / b is inexact and its dropped bits are
// exactly half of the 6-byte form's last bit: the one case its rounding
// could differ from the extended result's.
bool InexactHalf(double a, double b, bool divide) {
    const double x = divide ? a / b : a * b;
    if (!std::isfinite(x) || x == 0) return false;
    const bool exact = divide ? std::fma(x, b, -a) == 0 : std::fma(a, b, -x) == 0;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return !exact && (bits & 0x1FFF) == 0x1000;
}

// Products and quotients of random 6-byte values, most of them not exact,
// some whose doubles end in exactly a half of the last kept bit, some near
// either end of the range (an overflow, results that vanish), some zero
// divisors: every way gives the same bits, on the stack as in frames.
TEST_F(DecodedRun, GeneratedProductsAndQuotientsRoundTheSameEveryWay) {
    const char* const texts[] = {
        "v5 = v1 * v2; v6 = v1 / v2; v7 = v3 * v4 + v1 * v3; v8 = v2 / v4 - v3 / v1;",
        "v5 = v1 * v2 * v3 / v4; v6 = (v1 + v2) * (v3 - v4); v7 = v1 * 0.37 / 3.1;",
        "for i1 = 1 to 3 do begin v5 = v5 * v1 + v2 * 0.93; v6 = v5 / v3 - i1 * 0.7; end;",
    };
    std::vector<TCodeRec> codes(std::size(texts));
    for (std::size_t k = 0; k < std::size(texts); ++k) ASSERT_TRUE(Compile(texts[k], codes[k])) << texts[k];
    int halves = 0, framed = 0;
    for (unsigned seed = 1; seed <= 1500; ++seed) {
        ValueSweep sweep(seed);
        double v[4];
        for (double& x : v) x = sweep.Value();
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) halves += InexactHalf(v[i], v[j], false) + InexactHalf(v[i], v[j], true);
        for (std::size_t k = 0; k < codes.size(); ++k) {
            framed += RunThreeWaysOn(codes[k], std::string(texts[k]) + " (seed " + std::to_string(seed) + ")", v);
            if (HasFatalFailure() || HasNonfatalFailure()) return;
        }
    }
    // The sweep reaches the inexact halves, and most of its runs stay in
    // the frame programs.
    EXPECT_GT(halves, 0);
    EXPECT_GT(framed, 1500 * 3 / 2);
}

// mod_ and div_ on random whole numbers of both signs, halves (rounded to
// the even neighbour first), zero divisors (the left operand stays), the
// 32-bit limits and values beyond them (cut to the limit first), in texts
// where the ranges are known and where they are not.
TEST_F(DecodedRun, GeneratedIntegerDivisionsGiveTheSameBitsEveryWay) {
    const char* const texts[] = {
        "v5 = v1 mod_ v2; v6 = v1 div_ v2; v7 = v3 mod_ 7 + v4 div_ -3; v8 = (v1 + v3) mod_ (v2 - v4) + v1 div_ 0;",
        "v5 = v1 div_ -1 + v2 mod_ -1; v6 = -v1 mod_ 2147483647 - v2 div_ 2147483647; v7 = v3 mod_ v3 + v4 div_ v4;",
        "v5 = modulo(v1, 1000) - 500; v6 = v5 mod_ v2 + v5 div_ v3 * 3; v7 = v5 mod_ 13 - v5 div_ -13 + 1;",
        "for i1 = 1 to 4 do begin v5 = (v5 * 7 + v1) mod_ 10007; v6 = v6 + v5 div_ 13 - v2 div_ i1; end;",
    };
    // Of each text's mod_ and div_ of a dividend not known to be whole,
    // those whose divisor is known to be one number other than 0 (it
    // goes with the op).
    const int byKnownDivisor[] = {2, 4, 0, 1};
    std::vector<TCodeRec> codes(std::size(texts));
    for (std::size_t k = 0; k < std::size(texts); ++k) ASSERT_TRUE(Compile(texts[k], codes[k])) << texts[k];
    int framed = 0;
    for (unsigned seed = 1; seed <= 1500; ++seed) {
        ValueSweep sweep(seed);
        double v[4];
        for (double& x : v) x = sweep.Integer();
        for (std::size_t k = 0; k < codes.size(); ++k) {
            framed += RunThreeWaysOn(codes[k], std::string(texts[k]) + " (seed " + std::to_string(seed) + ")", v);
            if (HasFatalFailure() || HasNonfatalFailure()) return;
        }
    }
    EXPECT_GT(framed, 1500 * 3);
    for (std::size_t k = 0; k < codes.size(); ++k) {
        const TFramePrograms& frames = in.Decoded(codes[k]).programs.frames;
        int by = 0;
        for (int i = 0; i < frames.opsUsed; ++i)
            by += IsFrameValueOp(frames.ops[i].kind) && frames.ops[i].kind % foStored == foIntDivBy ? 1 : 0;
        EXPECT_EQ(by, byKnownDivisor[k]) << texts[k];
    }
}

// modulo of a whole product plus a whole number by a constant runs as one
// op, which takes the 16-bit number of such an op just before it as it is:
// chains of lines, sums below 0 and beyond 16 bits, the sum written either
// way round, in a loop, in a condition, where ways meet, two in one sum,
// after a modulo by a constant (whose 16-bit number the fused one takes),
// sums known to be 16-bit numbers up to 65535 and one that may reach 65536,
// with a negative factor and a negative addend. On random whole numbers of
// both signs every way gives the same bits, and the frame programs take as
// many of these ops (from the one before, of sums known to be 16-bit
// numbers) as each text says; sums that may leave 32 bits and values not
// known stay three ops.
TEST_F(DecodedRun, FusedModulosOfWholeSumsGiveTheSameBitsEveryWay) {
    const struct {
        const char* text;
        int fused, fromLast, sixteen;
    } cases[] = {
        {"v5 = modulo(v1, 1000); v6 = modulo(v5 * 7 + 3, 256); v7 = modulo(v6 * v6 + 11, 1003); "
         "v8 = modulo(v7 * 9 + v5, 65535);",
         3, 3, 3},
        {"v5 = modulo(v1, 1000) - 999; v6 = modulo(v5 * 3 + 1, 97) + modulo(-7 + v5 * v5, 1); "
         "v7 = modulo(2 + v5 * 5, 9);",
         3, 0, 0},
        {"for i1 = 1 to 4 do begin v5 = modulo(v5 + i1, 7); v6 = modulo(v5 * 3 + 2, 11); "
         "v7 = modulo(v6 * v6 + 5, 13); end;",
         2, 2, 2},
        {"v5 = modulo(v1, 100); if (v2 > 0) then v6 = modulo(v1, 10) else v6 = modulo(v2, 20); "
         "v7 = modulo(v6 * 3 + v5, 7);",
         1, 0, 1},
        {"v5 = modulo(v1, 100); if (modulo(v5 * 3 + 1, 7) > 2) then v6 = 1 else v6 = 2;", 1, 1, 1},
        {"v5 = modulo(v1, 1000); v6 = modulo(v5 * 3 + 1, 7) + modulo(v5 * 5 + 2, 9);", 2, 1, 2},
        {"v5 = modulo(v1, 1000); v6 = modulo(v5 * 3000000 + 1, 1000); v7 = modulo(v1 * 3 + 1, 1000);", 0, 0, 0},
        // v5 is 254 or 255: the sums reach 65535 and 65536 (whose low 16
        // bits are 0); a negative factor, a negative addend.
        {"v5 = 255 - modulo(v1, 2); v6 = modulo(v5 * 257 + 0, 1000); v7 = modulo(v5 * 257 + 1, 1000); "
         "v8 = modulo(v5 * -1 + 255, 7) + modulo(v5 * 3 + -700, 11);",
         4, 0, 3},
    };
    int framed = 0;
    for (const auto& c : cases) {
        TCodeRec code;
        ASSERT_TRUE(Compile(c.text, code)) << c.text;
        for (unsigned seed = 1; seed <= 300; ++seed) {
            ValueSweep sweep(seed);
            double v[4];
            for (double& x : v) x = sweep.Integer();
            framed += RunThreeWaysOn(code, std::string(c.text) + " (seed " + std::to_string(seed) + ")", v);
            if (HasFatalFailure() || HasNonfatalFailure()) return;
        }
        const TFramePrograms& frames = in.Decoded(code).programs.frames;
        int fused = 0, fromLast = 0, sixteen = 0;
        for (int k = 0; k < frames.opsUsed; ++k) {
            const int kind = frames.ops[k].kind;
            if (!IsFrameMulAddModulo(kind)) continue;
            ++fused;
            fromLast += kind >= foFromLast ? 1 : 0;
            sixteen += kind % foStored == foMulAddModuloSixteen ? 1 : 0;
        }
        EXPECT_EQ(fused, c.fused) << c.text;
        EXPECT_EQ(fromLast, c.fromLast) << c.text;
        EXPECT_EQ(sixteen, c.sixteen) << c.text;
    }
    EXPECT_EQ(framed, 300 * static_cast<int>(std::size(cases)));
}

// Texts of 31 to 60 constants: a code record holds 30, so each is two
// statements, the first with as many lines as its 30 constants take, run
// one after the other, again and again on what the runs before left, with
// a constant of the second changed between two runs. Both give the same
// bits every way, and the change is run.
TEST_F(DecodedRun, TextsOverThirtyConstantsRunAsTwoStatementsTheSameEveryWay) {
    std::mt19937 rng(46);
    const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int constants = 31; constants <= 60; ++constants) {
        // Lines of one to four constants each, over v1..v8: the first
        // statement's hold 30 constants, or all but one, the second's the rest.
        const auto statement = [&pick](int constants) {
            std::string text;
            for (int left = constants; left > 0;) {
                const int n = std::min(left, 1 + pick(4));
                text += "v" + std::to_string(1 + pick(8)) + " = v" + std::to_string(1 + pick(8));
                static const char* const ops[] = {" * ", " + ", " - ", " / ", " mod_ ", " div_ "};
                for (int c = 0; c < n; ++c)
                    text += std::string(ops[pick(6)]) + std::to_string(1 + pick(997)) + (pick(3) ? "" : ".25");
                text += ";\r\n";
                left -= n;
            }
            return text;
        };
        const std::string first = statement(std::min(30, constants - 1)), second = statement(constants - std::min(30, constants - 1));
        TCodeRec codes[2];
        ASSERT_TRUE(Compile(first, codes[0])) << first;
        ASSERT_TRUE(Compile(second, codes[1])) << second;
        ASSERT_EQ(codes[0].constantCount + codes[1].constantCount, constants);
        TCodeRec whole;
        EXPECT_FALSE(Compile(first + second, whole)) << "a record holds 30 constants";
        const std::string what = first + second;
        constexpr int kRuns = 4;
        std::vector<Outcome> outcomes[3];
        const TReal6 kept = codes[1].constants[0];
        for (const Way way : {Way::kTokens, Way::kStack, Way::kFrames}) {
            SetStart();
            codes[1].constants[0] = kept;
            for (int run = 0; run < kRuns; ++run) {
                if (run == 2) codes[1].constants[0] = TReal6::From(3);
                RunOn(codes[0], way);
                const std::size_t builds = in.DecodedBuilds();
                outcomes[static_cast<int>(way)].push_back(RunOn(codes[1], way));
                // Each record keeps its decoded form until it changes (its
                // constant set back before each way's first run).
                EXPECT_EQ(in.DecodedBuilds(), builds + (run == 0 || run == 2 ? 1 : 0))
                    << what << " (run " << run << ")";
            }
        }
        for (int w = 1; w < 3; ++w)
            for (int run = 0; run < kRuns; ++run)
                ASSERT_NO_FATAL_FAILURE(ExpectSame(outcomes[0][run], outcomes[w][run],
                                                   what + " (run " + std::to_string(run) + ")"));
    }
}

// A code run again and again on what its runs before left, with changes
// from outside between the runs: a value set, the run minimum and maximum
// set back, a variable made a constant, ranges watched (the frame program
// gives up) and no longer, the last variable gone and back, then the IO
// variable. Each run's outcome is the same every way.
TEST_F(DecodedRun, RunsOneAfterAnotherOnWhatTheRunsBeforeLeft) {
    std::vector<std::string> texts = {
        "v1 = v1 + 1; v2 = v2 - 0.5; v3 = v3 * 2; w1 = w1 + v1;",
        "if (v1 > 5) then v1 = v1 - 10 else v1 = v1 + 10; v4 = v1;",
        "for i1 = 1 to 4 do begin v5 = v5 + i1; if (v5 > 8) then v6 = v6 + 1; end;",
        "v1 = 5; v2 = v1 * 30; v1 = 20;",
    };
    for (unsigned seed = 1; seed <= 120; ++seed) texts.push_back(StatementGenerator(seed).Program());
    for (unsigned seed = 1; seed <= 40; ++seed) texts.push_back(StatementGenerator(seed).WhileProgram());
    const std::size_t framesBefore = in.FrameRuns();
    int compiled = 0;
    for (const std::string& text : texts) {
        TCodeRec code;
        if (!Compile(text, code)) continue;
        ++compiled;
        ASSERT_NO_FATAL_FAILURE(RunOneAfterAnother(code, text));
    }
    EXPECT_GT(compiled, 60);
    EXPECT_GT(in.FrameRuns() - framesBefore, static_cast<std::size_t>(compiled * 3));
}

// The ways a counting loop fails, each the same every way: the pass limit,
// a variable that no longer grows, a failing body two loops deep, a loop
// variable that is a constant, a bound that cannot be read.
TEST_F(DecodedRun, CountingLoopFailuresAreTheSameEveryWay) {
    const char* const texts[] = {
        "for i1 = 1 to 200 do v1 = v1 + 1;",
        "v1 = 65536 * 65536 * 512; for i1 = 1 to v1 + 8 do i1 = v1;",  // 2^41 + 1 rounds to 2^41
        "for i1 = 1 to 3 do for i2 = 1 to 2 do begin v1 = v1 + 1; v2 = v8; end;",
        "for i1 = 1 to 3 do if (v1 > 2) then for i2 = 1 to 2 do v2 = v2 + v8;",
        "for v3 = 1 to 2 do v1 = 1;",
        "for i1 = v8 to 2 do v1 = 1;",
        "for i1 = 1 to v8 do v1 = 1;",
        "for i1 = 1 to 5 do begin v1 = v1 + i1; if (v1 > 3) then v3 = 0; end;",
    };
    for (const char* text : texts) {
        TCodeRec code;
        ASSERT_TRUE(Compile(text, code)) << text;
        m.variablen[kV3].istKonstante = 1;
        m.variablen.SetCount(kV8 - 1);
        const Outcome plain = RunThreeWays(code, text);
        m.variablen[kV3].istKonstante = 0;
        m.variablen.SetCount(kV8);
        if (HasFatalFailure() || HasNonfatalFailure()) return;
        EXPECT_FALSE(plain.ok) << text;
        // The loop ran from a program (as its line or in a run of lines).
        const TCodePrograms& programs = in.Decoded(code).programs;
        EXPECT_TRUE(programs.lines[1].state == xpReady || programs.runs[1].state == xpReady) << text;
    }
}

// Loops that end early: the while loop's pass limit, and a due run cycle
// (the catch-up flag, here set at every third question) that ends a while
// loop after its pass and cuts a repeat loop's pass short; the same every
// way, each way asked the same questions.
TEST_F(DecodedRun, LoopsEndEarlyTheSameEveryWay) {
    const char* const texts[] = {
        "i1 = 0; while (i1 < 200) do i1 = i1 + 1;",
        "i1 = 0; while (i1 < 10) do begin i1 = i1 + 1; v1 = v1 + i1; end;",
        "i1 = 0; while (v8 < 3) do i1 = i1 + 1;",
        "for i2 = 1 to 3 do begin i1 = 0; while (i1 < 5) do i1 = i1 + 1; v1 = v1 + i1; end;",
        "i1 = 0; repeat i1 = i1 + 1; v1 = v1 + 1; v2 = v2 + 2; until (i1 >= 5);",
    };
    int asked = 0;
    in.hooks.catchUp = [&asked] { return ++asked % 3 == 0; };
    for (const char* text : texts) {
        TCodeRec code;
        ASSERT_TRUE(Compile(text, code)) << text;
        m.variablen.SetCount(kV8 - 1);
        Outcome outcomes[3];
        int questions[3] = {};
        for (const Way way : {Way::kTokens, Way::kStack, Way::kFrames}) {
            asked = 0;
            outcomes[static_cast<int>(way)] = RunFromStart(code, way);
            questions[static_cast<int>(way)] = asked;
        }
        m.variablen.SetCount(kV8);
        for (int k = 1; k < 3; ++k) {
            ASSERT_NO_FATAL_FAILURE(ExpectSame(outcomes[0], outcomes[k], text));
            EXPECT_EQ(questions[0], questions[k]) << text;
        }
    }
    in.hooks.catchUp = nullptr;
}

// Step conditions: the code of a condition, evaluated with and without its
// closing ";" (an implied one), the same every way.
TEST_F(DecodedRun, GeneratedConditionsGiveTheSameValuesEveryWay) {
    int compiled = 0;
    std::size_t lines = 0;
    const std::size_t framesBefore = in.FrameRuns();
    for (unsigned seed = 1; seed <= 800; ++seed) {
        StatementGenerator gen(seed);
        const std::string text = gen.ConditionText() + ";";
        TCodeRec code;
        if (!Compile(text, code, true)) continue;
        ++compiled;
        if (seed % 2 == 0 && code.tokenCount > 0 && code.Token(code.tokenCount) == tkSemicolon)
            --code.tokenCount;  // the condition runs with an implied ";"
        m.variablen.SetCount(seed % 3 == 2 ? kV8 - 1 : kV8);
        const Outcome plain = RunThreeWays(code, text, true);
        m.variablen.SetCount(kV8);
        if (HasFatalFailure() || HasNonfatalFailure()) return;
        lines += plain.lines.size();
    }
    EXPECT_GT(compiled, 300);
    EXPECT_GT(lines, 100u);  // failing reads and calculations wrote their lines
    EXPECT_GT(in.FrameRuns() - framesBefore, static_cast<std::size_t>(compiled / 3));
}

// Conditions evaluated one after another, with their own ";" and with
// one implied, on what changes between the runs above: from the third
// evaluation on, the frame program the form keeps runs straight away; each
// evaluation gives what the token-by-token one gives.
TEST_F(DecodedRun, ConditionsOneAfterAnotherGiveTheSameValuesEveryWay) {
    const std::size_t framesBefore = in.FrameRuns();
    int compiled = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        const std::string text = StatementGenerator(seed).ConditionText() + ";";
        TCodeRec code;
        if (!Compile(text, code, true)) continue;
        ++compiled;
        if (seed % 2 == 0 && code.tokenCount > 0 && code.Token(code.tokenCount) == tkSemicolon)
            --code.tokenCount;  // the condition runs with an implied ";"
        ASSERT_NO_FATAL_FAILURE(RunOneAfterAnother(code, text, true));
    }
    EXPECT_GT(compiled, 80);
    EXPECT_GT(in.FrameRuns() - framesBefore, static_cast<std::size_t>(compiled * 2));
}

// The same on texts that read and write process variables too: those of
// the process the accesses go to (process 2 in every fifth run), and in
// every seventh run a table of system variables that ends before PVar3,
// whose reads and writes fail.
TEST_F(DecodedRun, GeneratedStatementsOnProcessVariablesGiveTheSameBitsEveryWay) {
    int compiled = 0, failedRuns = 0;
    const std::size_t framesBefore = in.FrameRuns();
    const std::size_t sysvars = m.sysvars.Count();
    for (unsigned seed = 1; seed <= 600; ++seed) {
        StatementGenerator gen(seed, true);
        const std::string text = gen.Program();
        TCodeRec code;
        if (!Compile(text, code)) continue;
        ++compiled;
        m.varAccessProzess = seed % 5 == 4 ? 2 : 1;
        m.sysvars.SetCount(seed % 7 == 6 ? kFirstPVarSysVar + 1 : sysvars);
        m.variablen.SetCount(seed % 3 == 2 ? kV8 - 1 : kV8);
        WatchRanges(seed % 4 == 3);
        const Outcome plain = RunThreeWays(code, text);
        WatchRanges(false);
        m.variablen.SetCount(kV8);
        m.sysvars.SetCount(sysvars);
        m.varAccessProzess = 1;
        if (HasFatalFailure() || HasNonfatalFailure()) return;
        if (!plain.ok) ++failedRuns;
    }
    EXPECT_GT(compiled, 300);
    EXPECT_GT(failedRuns, compiled / 10);
    EXPECT_GT(in.FrameRuns() - framesBefore, static_cast<std::size_t>(compiled / 3));
}

TEST_F(DecodedRun, GeneratedConditionsOnProcessVariablesGiveTheSameValuesEveryWay) {
    int compiled = 0;
    const std::size_t framesBefore = in.FrameRuns();
    for (unsigned seed = 1; seed <= 800; ++seed) {
        StatementGenerator gen(seed, true);
        const std::string text = gen.ConditionText() + ";";
        TCodeRec code;
        if (!Compile(text, code, true)) continue;
        ++compiled;
        m.varAccessProzess = seed % 3 == 1 ? 2 : 1;
        const Outcome plain = RunThreeWays(code, text, true);
        m.varAccessProzess = 1;
        if (HasFatalFailure() || HasNonfatalFailure()) return;
    }
    EXPECT_GT(compiled, 300);
    EXPECT_GT(in.FrameRuns() - framesBefore, static_cast<std::size_t>(compiled / 3));
}

// Statements on process variables whose frame programs run to their end,
// and those that give up where the run reports: no process to access, a
// process variable beyond the system variables, a watched range left by a
// user variable beside them.
TEST_F(DecodedRun, FramesOnProcessVariablesRunToTheirEndOrGiveUpWhereTheRunReports) {
    const std::size_t sysvars = m.sysvars.Count();
    const struct {
        const char* text;
        int prozess;             // the process the accesses go to
        std::size_t sysvarCount;  // 0: all
        bool ranges;
        bool framed;
    } cases[] = {
        {"PVar1 = PVar1 + 1;", 1, 0, false, true},
        {"PVar1 = PVar1 + 1; PVar2 = PVar1 * 0.3 - v5;", 2, 0, false, true},
        {"PVar1 = PVar1; PVar2 = PVar2 + 0;", 1, 0, false, true},  // written, not changed
        {"PVar1 = 5; PVar1 = PVar1 - 5;", 1, 0, false, true},  // changed and back
        {"PVar3 = 0; PVar3 = PVar3 * -1;", 1, 0, false, true},  // a zero stays +0
        {"for PVar1 = 1 to 5 do v1 = v1 + PVar1;", 1, 0, false, true},
        {"for i1 = 1 to 4 do if (PVar2 > i1) then PVar3 = PVar3 + i1 else PVar1 = PVar1 - 1;", 2, 0, false, true},
        {"v1 = 10; PVar1 = v1 * 2; v1 = PVar1;", 1, 0, true, true},      // all within
        {"PVar1 = 30; v1 = PVar1 * 2;", 1, 0, true, false},              // v1 leaves its range
        {"PVar1 = PVar1 + 1;", 0, 0, false, false},                       // no process
        {"PVar1 = PVar1 + 1; v1 = PVar3;", 1, kFirstPVarSysVar + 1, false, false},  // no PVar3
        {"PVar1 = 5 / v6;", 1, 0, false, false},                          // a division by 0
        // Groups of process variables one after the other and not: their
        // counts move into the process's counters four at a time or one
        // by one.
        {"PVar1 = PVar1 + 1; PVar2 = PVar2 - 0.5; PVar3 = PVar1 * 2; PVar4 = PVar4 + PVar2;", 2, 0, false, true},
        {"PVar1 = PVar2 + PVar3 + PVar4 + PVar5 + PVar6 + PVar2;", 1, 0, false, true},
        {"for i1 = 1 to 3 do begin PVar1 = PVar1 + i1; PVar2 = PVar2 + PVar1; PVar3 = PVar3 - 1; "
         "PVar4 = PVar4 + PVar3; PVar5 = PVar5 * 0.5; if (PVar1 > 3) then PVar6 = PVar6 + 1; end;",
         1, 0, false, true},
        {"PVar4 = PVar4 + 1; PVar3 = PVar3 + 1; PVar2 = PVar2 + 1; PVar1 = PVar1 + 1; v1 = PVar6;", 1, 0, false, true},
        {"PVar1 = 1; PVar2 = PVar2 + 2; PVar4 = 4; PVar5 = PVar5 + PVar6; PVar6 = PVar6 + 1;", 2, 0, false, true},
        {"PVar2 = PVar2 + 1; PVar3 = PVar3 + 1; PVar4 = PVar4 + 1; PVar5 = PVar5 + 1; v1 = PVar6;", 1,
         kFirstPVarSysVar + 4, false, false},  // no PVar6
    };
    for (const auto& c : cases) {
        TCodeRec code;
        ASSERT_TRUE(Compile(c.text, code)) << c.text;
        m.varAccessProzess = c.prozess;
        m.sysvars.SetCount(c.sysvarCount ? c.sysvarCount : sysvars);
        WatchRanges(c.ranges);
        const std::size_t before = in.FrameRuns();
        const Outcome plain = RunThreeWays(code, c.text);
        EXPECT_EQ(in.FrameRuns() - before, c.framed ? 1u : 0u) << c.text;
        if (c.framed) {
            EXPECT_TRUE(plain.ok) << c.text;
        }
        WatchRanges(false);
        m.sysvars.SetCount(sysvars);
        m.varAccessProzess = 1;
        if (HasFatalFailure() || HasNonfatalFailure()) return;
    }
}

// A code on process variables run again and again, the accesses going to
// one process and then the other, values set from outside between the
// runs, the process variables beyond the table for a run and back.
TEST_F(DecodedRun, RunsOnProcessVariablesOneAfterAnotherFollowTheProcess) {
    constexpr int kRuns = 10;
    const std::size_t sysvars = m.sysvars.Count();
    const auto between = [&](int run) {
        m.varAccessProzess = run % 3 == 1 ? 2 : 1;
        m.sysvars.SetCount(run == 6 ? kFirstPVarSysVar + 1 : sysvars);
        if (run == 4) m.RunState(1).PVar(1) = TReal6::From(-7.25L);
        if (run == 8) m.RunState(2).PVar(2) = TReal6::From(0);
    };
    std::vector<std::string> texts = {
        "PVar1 = PVar1 + 1; PVar2 = PVar2 - 0.5; v1 = PVar1 * PVar2;",
        "if (PVar1 > 3) then PVar1 = PVar1 - 10 else PVar1 = PVar1 + 10; PVar3 = PVar1;",
        "for i1 = 1 to 3 do begin PVar2 = PVar2 + i1; if (PVar2 > 8) then PVar3 = PVar3 + 1; end;",
        "for i1 = 1 to 2 do begin PVar1 = PVar1 + i1; PVar2 = PVar2 - PVar1; PVar3 = PVar3 + 1; PVar4 = PVar2; "
        "PVar5 = PVar5 + 0.5; end; v1 = PVar6 + PVar1;",
    };
    for (unsigned seed = 1; seed <= 80; ++seed) texts.push_back(StatementGenerator(seed, true).Program());
    const std::size_t framesBefore = in.FrameRuns();
    int compiled = 0;
    for (const std::string& text : texts) {
        TCodeRec code;
        if (!Compile(text, code)) continue;
        ++compiled;
        std::vector<Outcome> outcomes[3];
        for (const Way way : {Way::kTokens, Way::kStack, Way::kFrames}) {
            SetStart();
            for (int run = 0; run < kRuns; ++run) {
                between(run);
                outcomes[static_cast<int>(way)].push_back(RunOn(code, way));
            }
        }
        m.sysvars.SetCount(sysvars);
        m.varAccessProzess = 1;
        for (int k = 1; k < 3; ++k)
            for (int run = 0; run < kRuns; ++run)
                ASSERT_NO_FATAL_FAILURE(ExpectSame(outcomes[0][run], outcomes[k][run],
                                                   text + " (run " + std::to_string(run) + ")"));
    }
    EXPECT_GT(compiled, 40);
    EXPECT_GT(in.FrameRuns() - framesBefore, static_cast<std::size_t>(compiled * 3));
}


// The handler of the pending messages for the runs of a scope (the one
// before comes back after).
class PendingMessagesHandler {
  public:
    explicit PendingMessagesHandler(std::function<void()> handler)
        : before_(std::move(ProcessPendingMessagesHook)) {
        ProcessPendingMessagesHook = std::move(handler);
    }
    ~PendingMessagesHandler() { ProcessPendingMessagesHook = std::move(before_); }
    PendingMessagesHandler(const PendingMessagesHandler&) = delete;
    PendingMessagesHandler& operator=(const PendingMessagesHandler&) = delete;

  private:
    std::function<void()> before_;
};

// Generated texts of while loops (nested in counting loops, in ifs and in
// each other, on user, IO and process variables, bodies that step their own
// condition, loops that end at once and loops that pass the pass limit),
// without a handler of the pending messages and with one that changes
// nothing, under the same changes between runs as the generated statements.
TEST_F(DecodedRun, GeneratedWhileLoopsGiveTheSameBitsEveryWay) {
    int compiled = 0, failedRuns = 0, limitRuns = 0, handled = 0;
    const std::size_t framesBefore = in.FrameRuns();
    const std::size_t sysvars = m.sysvars.Count();
    for (unsigned seed = 1; seed <= 480; ++seed) {
        StatementGenerator gen(seed, seed % 2 == 0);
        const std::string text = gen.WhileProgram();
        TCodeRec code;
        if (!Compile(text, code)) continue;
        ++compiled;
        m.variablen[kV3].istKonstante = seed % 5 == 1;
        m.variablen.SetCount(seed % 7 == 2 ? kV8 - 1 : kV8);
        m.varAccessProzess = seed % 6 == 4 ? 2 : 1;
        m.sysvars.SetCount(seed % 11 == 6 ? kFirstPVarSysVar + 1 : sysvars);
        WatchRanges(seed % 4 == 3);
        Outcome plain;
        if (seed % 3 == 0) {
            const PendingMessagesHandler handler([&handled] { ++handled; });
            plain = RunThreeWays(code, text);
        } else {
            plain = RunThreeWays(code, text);
        }
        WatchRanges(false);
        m.variablen[kV3].istKonstante = 0;
        m.variablen.SetCount(kV8);
        m.sysvars.SetCount(sysvars);
        m.varAccessProzess = 1;
        if (HasFatalFailure() || HasNonfatalFailure()) return;
        if (!plain.ok) ++failedRuns;
        if (plain.runError == kErrLoopLimit) ++limitRuns;
    }
    EXPECT_GT(compiled, 300);
    EXPECT_GT(failedRuns, compiled / 10);
    EXPECT_GT(limitRuns, compiled / 30);
    EXPECT_GT(handled, compiled);
    EXPECT_GT(in.FrameRuns() - framesBefore, static_cast<std::size_t>(compiled / 3));
}

// While loops whose frame programs run to their end, and those that give
// up where the run reports (the pass limit as error 109, a watched range
// left, a division by 0, a variable gone), each without a handler of the
// pending messages and with one that changes nothing: the same every way,
// the handler asked once for every pass; with a handler the loop runs on
// the stack, whose passes the handler follows.
TEST_F(DecodedRun, WhileLoopsRunToTheirEndOrGiveUpWhereTheRunReports) {
    const struct {
        const char* text;
        bool ranges;
        int framed;  // the frame program runs to its end; -1: either
        int passes;  // while passes of the run (the pass limit's are 100)
        bool reached = true;  // whether the run comes to a while loop
    } cases[] = {
        {"i1 = 0; while (i1 < 10) do i1 = i1 + 1;", false, 1, 10},
        {"v1 = 0; while (v1 < 5) do begin v1 = v1 + 0.5; v2 = v2 * 0.93 + v1; end;", false, 1, 10},
        {"while (v1 > 100) do v1 = v1 - 1;", false, 1, 0},  // ends at once
        {"i1 = 0; while (i1 < 200) do i1 = i1 + 1;", false, 0, 100},
        {"while (v2 = v2) do v3 = v3 + 1;", false, 0, 100},
        {"v1 = 0; while (v1 < 10) do v1 = v1 + 0.1;", false, -1, -1},  // 0.1 is not exact
        {"w1 = 0; while (w1 < 3) do w1 = w1 + 0.25;", false, 1, 12},
        {"w1 = 0; while (w1 < 3) do w1 = w1 + 0.25;", true, 1, 12},  // within its ranges
        {"PVar1 = 0; while (PVar1 < 4) do begin PVar1 = PVar1 + 1; PVar2 = PVar2 + PVar1; end;", false, 1, 4},
        {"PVar1 = 4; while (PVar1 > 0) do PVar1 = PVar1 - 1.5;", false, 1, 3},
        {"for i1 = 1 to 3 do begin i2 = 0; while (i2 < i1) do begin v1 = v1 + i2; i2 = i2 + 1; end; end;",
         false, 1, 6},
        {"if (v1 > 5) then begin i1 = 0; while (i1 < 3) do i1 = i1 + 1; end else v2 = 0;", false, 1, 3},
        {"if (v1 < 5) then begin i1 = 0; while (i1 < 3) do i1 = i1 + 1; end else v2 = 0;", false, 1, 0, false},
        {"i1 = 0; while (i1 < 3) do begin i2 = 0; while (i2 < 4) do i2 = i2 + 1; v1 = v1 + i2; i1 = i1 + 1; end;",
         false, 1, 15},
        {"i1 = 0; while ((i1 < 5) and (v1 < 100)) do begin v1 = v1 * 2; i1 = i1 + 1; end;", false, 1, 4},
        {"i1 = 0; while (i1 < 3) do begin for i2 = 1 to 4 do v1 = v1 + i2; i1 = i1 + 1; end;", false, 1, 3},
        {"i1 = 0; while (i1 < 3) do begin i2 = 0; while (i2 < 200) do i2 = i2 + 1; i1 = i1 + 1; end;", false,
         0, 100},
        {"v1 = 0; while (v1 < 100) do v1 = v1 + 10;", true, 0, 10},  // v1 leaves its operating range
        {"i1 = 0; while (i1 < 3) do begin v1 = v1 / v6; i1 = i1 + 1; end;", false, 0, 3},  // division by 0
        {"i1 = 0; while (i1 < 3) do begin v1 = v1 + v8; i1 = i1 + 1; end;", false, 0, 0},  // v8 gone
        {"i1 = 0; while (i1 < 4) do begin v4 = v4 + i1; i1 = i1 + 1; end; v5 = v4 * 2;", false, 1, 4},
        {"v1 = 1;\r\ni1 = 0; while (i1 < 200) do i1 = i1 + 1;\r\nv2 = 3;\r\n", false, 0, 100},
    };
    for (const bool withHandler : {false, true}) {
        for (const auto& c : cases) {
            TCodeRec code;
            ASSERT_TRUE(Compile(c.text, code)) << c.text;
            const bool gone = std::strstr(c.text, "v8") != nullptr;
            m.variablen.SetCount(gone ? kV8 - 1 : kV8);
            WatchRanges(c.ranges);
            int handled = 0;
            Outcome outcomes[3];
            int calls[3] = {};
            std::size_t framed = 0;
            {
                const PendingMessagesHandler handler(withHandler ? std::function<void()>([&handled] { ++handled; })
                                                                 : std::function<void()>());
                for (const Way way : {Way::kTokens, Way::kStack, Way::kFrames}) {
                    handled = 0;
                    const std::size_t before = in.FrameRuns();
                    outcomes[static_cast<int>(way)] = RunFromStart(code, way);
                    calls[static_cast<int>(way)] = handled;
                    framed = in.FrameRuns() - before;
                }
            }
            WatchRanges(false);
            m.variablen.SetCount(kV8);
            const std::string what = std::string(c.text) + (withHandler ? " (handled)" : "");
            ASSERT_NO_FATAL_FAILURE(ExpectSame(outcomes[0], outcomes[1], "on the stack: " + what));
            ASSERT_NO_FATAL_FAILURE(ExpectSame(outcomes[0], outcomes[2], "in frames: " + what));
            if (c.framed >= 0) {
                EXPECT_EQ(framed, withHandler && c.reached ? 0u : static_cast<std::size_t>(c.framed)) << what;
            }
            if (c.framed == 1) {
                EXPECT_TRUE(outcomes[0].ok) << what;
            }
            if (c.passes == 100) {
                EXPECT_EQ(outcomes[0].runError, kErrLoopLimit) << what;
            }
            if (withHandler && c.passes >= 0) {
                EXPECT_EQ(calls[0], c.passes) << what;
                EXPECT_EQ(calls[1], c.passes) << what;
                EXPECT_EQ(calls[2], c.passes) << what;
            }
        }
    }
}

// A due run cycle ends while loops after the pass in which it is asked
// (the catch-up flag set from the n-th question on): the loop it ends and
// every one after it; the frame program runs to its end, asking the same
// questions, where no handler of the pending messages is installed, and
// leaves the loop to the stack program where one is.
TEST_F(DecodedRun, WhileLoopsEndThroughTheRunCycleTheSameEveryWay) {
    const char* const texts[] = {
        "i1 = 0; while (i1 < 50) do begin i1 = i1 + 1; v1 = v1 + i1; end;",
        "for i2 = 1 to 3 do begin i1 = 0; while (i1 < 10) do i1 = i1 + 1; v1 = v1 + i1; end;",
        "i1 = 0; while (i1 < 6) do begin i2 = 0; while (i2 < 6) do i2 = i2 + 1; v2 = v2 + i2; i1 = i1 + 1; end;",
        "PVar1 = 0; while (PVar1 < 80) do PVar1 = PVar1 + 1; w1 = PVar1;",
    };
    int asked = 0, due = 0;
    in.hooks.catchUp = [&asked, &due] { return ++asked >= due; };
    for (const bool withHandler : {false, true}) {
        const PendingMessagesHandler handler(withHandler ? std::function<void()>([] {}) : std::function<void()>());
        for (const char* text : texts) {
            TCodeRec code;
            ASSERT_TRUE(Compile(text, code)) << text;
            for (const int n : {1, 2, 5, 9}) {
                due = n;
                Outcome outcomes[3];
                int questions[3] = {};
                std::size_t framed = 0;
                for (const Way way : {Way::kTokens, Way::kStack, Way::kFrames}) {
                    asked = 0;
                    const std::size_t before = in.FrameRuns();
                    outcomes[static_cast<int>(way)] = RunFromStart(code, way);
                    questions[static_cast<int>(way)] = asked;
                    framed = in.FrameRuns() - before;
                }
                const std::string what = std::string(text) + " (due at question " + std::to_string(n) + ")";
                for (int k = 1; k < 3; ++k) {
                    ASSERT_NO_FATAL_FAILURE(ExpectSame(outcomes[0], outcomes[k], what));
                    EXPECT_EQ(questions[0], questions[k]) << what;
                }
                EXPECT_TRUE(outcomes[0].ok) << what;
                EXPECT_EQ(framed, withHandler ? 0u : 1u) << what;
            }
        }
    }
    in.hooks.catchUp = nullptr;
}

// Pending messages that change, in the first pass, something a frame
// program would have loaded (a value it reads, one it writes, its
// condition's, an IO and a process variable, a variable made a constant, a
// watched range, the table of variables, the process the accesses go to,
// the pass limit, the debug mode) or something it did not load: the run
// leaves what the stack program leaves with the change after the first
// pass, not what a change before the statement would leave.
TEST_F(DecodedRun, PendingMessagesThatChangeWhatALoopUsesLeaveWhatTheStackProgramLeaves) {
    const char* const text =
        "i1 = 0; while (i1 < 5) do begin v1 = v1 + v5 * 0.5; w1 = w1 + PVar1; PVar2 = PVar2 - i1; i1 = i1 + 1; "
        "end; v2 = v1;";
    const auto watchW1 = [this] {
        m.iovars[1].betriebsbereich.monitored = 1;
        m.iovars[1].betriebsbereich.lower = TReal6::From(-100);
        m.iovars[1].betriebsbereich.upper = TReal6::From(100);
    };
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<void()> setup;  // before each run
    } changes[] = {
        {"a value read", [this] { m.variablen[8].wert = TReal6::From(-3.25L); }, {}},
        {"a value written", [this] { m.variablen[4].wert = TReal6::From(40); }, {}},
        {"the condition's", [this] { m.variablen[1].wert = TReal6::From(3); }, {}},
        {"a run minimum", [this] { m.variablen[4].runMinimum = TReal6::From(-9); }, {}},
        {"the IO variable", [this] { m.iovars[1].wert = TReal6::From(0.75L); }, {}},
        {"a process variable read", [this] { m.RunState(1).PVar(1) = TReal6::From(6); }, {}},
        {"a process variable written", [this] { m.RunState(1).PVar(2) = TReal6::From(-1); }, {}},
        {"a constant", [this] { m.variablen[4].istKonstante = 1; }, {}},
        {"a watched range", [this] { WatchRanges(true); }, {}},
        {"a range's bounds", [this] { m.iovars[1].betriebsbereich.upper = TReal6::From(20); }, watchW1},
        {"a range no longer watched", [this] { m.iovars[1].betriebsbereich.monitored = 0; }, watchW1},
        {"the table", [this] { m.variablen.SetCount(7); }, {}},  // v5 gone
        {"the process", [this] { m.varAccessProzess = 2; }, {}},
        {"the pass limit", [this] { m.param.maxWhileDurchlaeufe = 3; }, {}},
        {"the debug mode", [this] { in.debugMode = 3; }, {}},  // each step traced
        {"nothing loaded", [this] { m.variablen[kV8].wert = TReal6::From(99); }, {}},
    };
    TCodeRec code;
    ASSERT_TRUE(Compile(text, code)) << text;
    const auto restore = [this] {
        m.variablen[4].istKonstante = 0;
        WatchRanges(false);
        m.iovars[1].betriebsbereich = TWertebereich{};
        m.variablen.SetCount(kV8);
        m.varAccessProzess = 1;
        m.param.maxWhileDurchlaeufe = 100;
        in.debugMode = 0;
    };
    int differ = 0;  // changes whose outcome differs from that of a change before
    for (const auto& c : changes) {
        SetStart();
        if (c.setup) c.setup();
        c.change();
        const Outcome before = RunOn(code, Way::kStack);
        restore();
        Outcome during[2];
        for (const Way way : {Way::kStack, Way::kFrames}) {
            int calls = 0;
            {
                const PendingMessagesHandler handler([&] {
                    if (++calls == 1) c.change();
                });
                SetStart();
                if (c.setup) c.setup();
                during[way == Way::kFrames] = RunOn(code, way);
            }
            restore();
            EXPECT_GT(calls, 0) << c.what;
        }
        EXPECT_NO_FATAL_FAILURE(ExpectSame(during[0], during[1], std::string("changed in the loop: ") + c.what));
        if (before.bytes != during[1].bytes) ++differ;
    }
    // The first pass ran before the change: most changes leave another
    // outcome than the same change before the statement.
    EXPECT_GT(differ, 8);
}

// Pending messages that run the same statement again on the same
// interpreter in the first pass of its loop: every way runs the loop on
// the stack and goes on where it stood after the nested run, the same as
// token by token.
TEST_F(DecodedRun, PendingMessagesThatRunTheSameStatementAgainRunItOnTheStack) {
    const char* const texts[] = {
        "i1 = 0; while (i1 < 4) do begin v1 = v1 * 0.5 + i1; i1 = i1 + 1; end; v2 = v2 + v1;",
        "while (v1 < 50) do v1 = v1 + 3;",
        "v3 = v3 + 1; for i2 = 1 to 2 do begin i1 = 0; while (i1 < 3) do begin PVar1 = PVar1 + i1; i1 = i1 + 1; "
        "end; end;",
    };
    for (const char* text : texts) {
        TCodeRec code;
        ASSERT_TRUE(Compile(text, code)) << text;
        int calls = 0;
        bool nestedOk = false;
        const auto nest = [&] {
            if (++calls == 1) nestedOk = in.RunCode(code).ok;
        };
        Outcome nested[3];
        for (const Way way : {Way::kTokens, Way::kStack, Way::kFrames}) {
            calls = 0;
            nestedOk = false;
            const PendingMessagesHandler handler(nest);
            nested[static_cast<int>(way)] = RunFromStart(code, way);
            EXPECT_TRUE(nestedOk) << text;
            EXPECT_GT(calls, 1) << text;
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSame(nested[0], nested[2], std::string("in frames: ") + text));
        ASSERT_NO_FATAL_FAILURE(ExpectSame(nested[0], nested[1], std::string("on the stack: ") + text));
        // Without a handler a run of its own runs the frame program to its end.
        const std::size_t before = in.FrameRuns();
        RunFromStart(code, Way::kFrames);
        EXPECT_EQ(in.FrameRuns() - before, 1u) << text;
    }
}

}  // namespace
}  // namespace valdoran
