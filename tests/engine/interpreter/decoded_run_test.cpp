// Generated statements run twice from the same values: once as the token
// code reads (plain evaluation, every result rounded through the 6-byte
// form) and once on the decoded form with its expression programs and
// tables. Every variable must come out bit for bit the same, with the same
// read and write counts, minimum and maximum, the same outcome and the same
// protocol lines; some runs have a constant or a variable that no longer
// exists among the ones the text names, so that reads and writes fail.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/support/routine_statement_fixture.h"
#include "engine/language/tokens.h"
#include "engine/support/statement_test_support.h"

namespace valdoran {
namespace {

using testing_support::CompileStatement;

// Random statement texts over v1..v8 (free) and i1..i3 (loop counters).
class StatementGenerator {
  public:
    explicit StatementGenerator(unsigned seed) : rng_(seed) {}

    std::string Statement(int depth = 0) {
        const int kind = depth >= 2 ? Pick(3) : Pick(10);
        switch (kind) {
            case 0:
            case 1:
            case 2:
                return Var() + " = " + Expression(0) + ";";
            case 3:
                return "if " + Condition(0) + " then " + Inner(depth) + " else " + Inner(depth) +
                       ";";
            case 4:
                return "if " + Condition(0) + " then " + Statement(depth + 1);
            case 5:
                return "begin " + Statement(depth + 1) + " " + Statement(depth + 1) + " end;";
            case 6: {
                const std::string i = Counter(depth);
                return i + " = 0; while ( " + i + " < " + std::to_string(1 + Pick(4)) +
                       " ) do begin " + Statement(depth + 1) + " " + i + " = " + i +
                       " + 1; end;";
            }
            case 7: {
                const std::string i = Counter(depth);
                return "for " + i + " = 1 to " + std::to_string(Pick(4)) + " do " +
                       Statement(depth + 1);
            }
            case 8: {
                const std::string i = Counter(depth);
                return i + " = 0; repeat " + Statement(depth + 1) + " " + i + " = " + i +
                       " + 1; until ( " + i + " >= " + std::to_string(1 + Pick(3)) + " );";
            }
            case 9:
                if (Pick(3)) return Var() + " = " + Expression(0) + ";";
                return Var() + " = Maxi(3, " + Expression(1) + ", " + Expression(1) + ", " +
                       Expression(1) + ", 0, 0, 0, 0) + Mittelwert(2, " + Expression(1) + ", " +
                       Expression(1) + ", 0, 0, 0, 0, 0);";
        }
        return Var() + " = 0;";  // not reached: Pick stays below the case count
    }

    // A condition as a step condition's text has it: a comparison, or
    // bracketed conditions joined by "and" and "or".
    std::string ConditionText() { return Pick(2) ? Comparison(0) : Condition(1); }

    // A program of several statements, one per line.
    std::string Program() {
        std::string text;
        const int n = 1 + Pick(3);
        for (int k = 0; k < n; ++k) text += Statement() + "\r\n";
        return text;
    }

  private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    std::string Var() { return "v" + std::to_string(1 + Pick(8)); }
    // Each loop depth counts with a counter of its own.
    static std::string Counter(int depth) { return "i" + std::to_string(1 + depth); }

    // An assignment without its ";", as the branch of an if with an else.
    std::string Inner(int depth) {
        (void)depth;
        return Var() + " = " + Expression(0);
    }

    std::string Constant() {
        static const char* const constants[] = {"0",     "1",      "2",   "3",        "7",
                                                "10",    "0.5",    "0.1", "2.75",     "1000",
                                                "65535", "123456.789", "0.001", "30000000000", "0.3333"};
        return constants[Pick(static_cast<int>(std::size(constants)))];
    }

    std::string Factor(int depth) {
        const int kind = depth >= 2 ? Pick(3) : Pick(12);
        switch (kind) {
            case 0:
            case 1:
                return Var();
            case 2:
                return Constant();
            case 3:
                return "( " + Expression(depth + 1) + " )";
            case 4:
                return "-" + (Pick(2) ? Var() : Constant());
            case 5: {
                static const char* const one[] = {"abs", "sqr", "trunc", "frac", "round",
                                                  "sin", "cos", "arcsin", "tan"};
                return std::string(one[Pick(static_cast<int>(std::size(one)))]) + "(" +
                       Expression(depth + 1) + ")";
            }
            case 6:
                return "sqrt(abs(" + Expression(depth + 1) + "))";
            case 7: {
                static const char* const two[] = {"modulo", "gdiv", "arcustan"};
                return std::string(two[Pick(3)]) + "(" + Expression(depth + 1) + ", " +
                       Expression(depth + 1) + ")";
            }
            case 8:
                return Pick(4) ? "ln(abs(" + Expression(depth + 1) + ") + 1)"
                               : "exp(" + Expression(depth + 1) + ")";
            case 9:
                if (Pick(2)) return Var();
                return "Mini(2, " + Expression(depth + 1) + ", " + Expression(depth + 1) +
                       ", 0, 0, 0, 0, 0)";
            default:
                return Var();
        }
    }

    std::string Term(int depth) {
        static const char* const ops[] = {" * ", " / ", " div_ ", " mod_ "};
        std::string text = Factor(depth);
        for (int n = Pick(depth == 0 ? 3 : 2); n > 0; --n) text += ops[Pick(4)] + Factor(depth);
        return text;
    }

    std::string Expression(int depth) {
        std::string text = Term(depth);
        for (int n = Pick(depth == 0 ? 3 : 2); n > 0; --n)
            text += (Pick(2) ? " + " : " - ") + Term(depth);
        return text;
    }

    std::string Comparison(int depth) {
        static const char* const ops[] = {" = ", " < ", " > ", " <= ", " >= ", " <> "};
        return Expression(depth + 1) + ops[Pick(6)] + Expression(depth + 1);
    }

    // A bracketed condition: a comparison, or conditions joined by "and"
    // and "or".
    std::string Condition(int depth) {
        if (depth >= 2 || Pick(3)) return "( " + Comparison(depth) + " )";
        return "( " + Condition(depth + 1) + " " + (Pick(2) ? "and" : "or") + " " +
               Condition(depth + 1) + " )";
    }

    std::mt19937 rng_;
};

// What a run leaves: the variables' bytes and read counts, the outcome
// and the protocol lines it wrote.
struct DecodedRunOutcome {
    std::vector<std::uint8_t> bytes;  // value, minimum and maximum of each
    std::vector<long> reads;
    std::vector<long> writes;
    long statReads = 0, statWrites = 0, statFailedReads = 0, statFailedWrites = 0;
    bool ok = false;
    std::vector<std::string> lines;
    int divByZero = 0;
    int stackLevel = 0;
    int calcErrors = 0;
    int runError = 0;  // the run-time error recorded, and its text
    std::string runErrorText;
};

class DecodedRun : public testing_support::RoutineStatementFixture {
  protected:
    static constexpr Extended kStart[] = {0, 1, -1, 7, 1000.25L, 0.1L, -2.5L, 123456.789L,
                                          0, 0, 0};

    // The loop counters first: v8, the last, is the one a run may lose.
    DecodedRun() {
        for (int k = 1; k <= 3; ++k) AddVar("i" + std::to_string(k));
        for (int k = 1; k <= 8; ++k) AddVar("v" + std::to_string(k));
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
    Outcome RunFromStart(const TCodeRec& code, bool plain, bool asCondition = false) {
        for (std::size_t k = 1; k <= m.variablen.Count(); ++k) {
            AVAR& v = m.variablen[k];
            v.wert = TReal6::From(kStart[k - 1]);
            v.runMinimum = v.runMaximum = v.wert;
            v.runReads = v.runWrites = 0;
        }
        m.readStats.Clear();
        m.writeStats.Clear();
        in.counters = {};
        in.firstErrorLine = true;
        m.runError.errorNr = 0;
        m.protokoll.ClearProtokoll();  // a full list would shift its lines away
        const std::uint16_t before = m.protokoll.Count();
        in.plainEvaluation = plain;
        Outcome o;
        if (asCondition) {
            bool value = false;
            o.ok = in.EvalConditionCode(code, value);
            o.bytes.push_back(value);
        } else {
            o.ok = in.RunCode(code).ok;
        }
        for (std::size_t k = 1; k <= m.variablen.Count(); ++k) {
            const AVAR& v = m.variablen[k];
            for (const TReal6& w : {v.wert, v.runMinimum, v.runMaximum})
                o.bytes.insert(o.bytes.end(), w.bytes, w.bytes + 6);
            o.reads.push_back(static_cast<long>(v.runReads));
            o.writes.push_back(static_cast<long>(v.runWrites));
        }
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
};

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
    ASSERT_EQ(plain.lines, decoded.lines) << text;
    ASSERT_EQ(plain.divByZero, decoded.divByZero) << text;
    ASSERT_EQ(plain.calcErrors, decoded.calcErrors) << text;
    ASSERT_EQ(plain.stackLevel, decoded.stackLevel) << text;
    ASSERT_EQ(plain.runError, decoded.runError) << text;
    ASSERT_EQ(plain.runErrorText, decoded.runErrorText) << text;
}

TEST_F(DecodedRun, GeneratedStatementsGiveTheSameBitsBothWays) {
    int compiled = 0, failedRuns = 0;
    std::size_t lines = 0;
    for (unsigned seed = 1; seed <= 600; ++seed) {
        StatementGenerator gen(seed);
        const std::string text = gen.Program();
        TCodeRec code;
        // Texts past the record's limits (30 constants) are left out.
        if (!Compile(text, code)) continue;
        ++compiled;
        // Every third run writes to a constant v3, every third after it
        // reads and writes a v8 that is gone.
        m.variablen[kV3].istKonstante = seed % 3 == 1;
        m.variablen.SetCount(seed % 3 == 2 ? kV8 - 1 : kV8);
        const Outcome plain = RunFromStart(code, true);
        const Outcome decoded = RunFromStart(code, false);
        m.variablen[kV3].istKonstante = 0;
        m.variablen.SetCount(kV8);
        if (!plain.ok) ++failedRuns;
        ASSERT_NO_FATAL_FAILURE(ExpectSame(plain, decoded, text));
        lines += plain.lines.size();
    }
    // The generator's texts are statements, and some of them fail on the
    // way (overflow, calculation errors), so both outcomes are compared.
    EXPECT_GT(compiled, 300);
    EXPECT_GT(failedRuns, compiled / 10);
    EXPECT_LT(failedRuns, compiled * 3 / 4);
    EXPECT_GT(lines, 200u);
}

// The ways a counting loop fails, each the same both ways: the pass limit,
// a variable that no longer grows, a failing body two loops deep, a loop
// variable that is a constant, a bound that cannot be read.
TEST_F(DecodedRun, CountingLoopFailuresAreTheSameBothWays) {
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
        const Outcome plain = RunFromStart(code, true);
        const Outcome decoded = RunFromStart(code, false);
        m.variablen[kV3].istKonstante = 0;
        m.variablen.SetCount(kV8);
        EXPECT_FALSE(plain.ok) << text;
        ASSERT_NO_FATAL_FAILURE(ExpectSame(plain, decoded, text));
        // The loop ran from a program (as its line or in a run of lines).
        const TCodePrograms& programs = in.Decoded(code).programs;
        EXPECT_TRUE(programs.lines[1].state == xpReady || programs.runs[1].state == xpReady) << text;
    }
}

// Loops that end early: the while loop's pass limit, and a due run cycle
// (the catch-up flag, here set at every third question) that ends a while
// loop after its pass and cuts a repeat loop's pass short; the same both
// ways, each way asked the same questions.
TEST_F(DecodedRun, LoopsEndEarlyTheSameBothWays) {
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
        asked = 0;
        const Outcome plain = RunFromStart(code, true);
        const int plainAsked = asked;
        asked = 0;
        const Outcome decoded = RunFromStart(code, false);
        m.variablen.SetCount(kV8);
        ASSERT_NO_FATAL_FAILURE(ExpectSame(plain, decoded, text));
        EXPECT_EQ(plainAsked, asked) << text;
    }
    in.hooks.catchUp = nullptr;
}

// Step conditions: the code of a condition, evaluated with and without its
// closing ";" (an implied one), the same way both ways.
TEST_F(DecodedRun, GeneratedConditionsGiveTheSameValuesBothWays) {
    int compiled = 0;
    std::size_t lines = 0;
    for (unsigned seed = 1; seed <= 800; ++seed) {
        StatementGenerator gen(seed);
        const std::string text = gen.ConditionText() + ";";
        TCodeRec code;
        if (!Compile(text, code, true)) continue;
        ++compiled;
        if (seed % 2 == 0 && code.tokenCount > 0 && code.Token(code.tokenCount) == tkSemicolon)
            --code.tokenCount;  // the condition runs with an implied ";"
        m.variablen.SetCount(seed % 3 == 2 ? kV8 - 1 : kV8);
        const Outcome plain = RunFromStart(code, true, true);
        const Outcome decoded = RunFromStart(code, false, true);
        m.variablen.SetCount(kV8);
        ASSERT_NO_FATAL_FAILURE(ExpectSame(plain, decoded, text));
        lines += plain.lines.size();
    }
    EXPECT_GT(compiled, 300);
    EXPECT_GT(lines, 100u);  // failing reads and calculations wrote their lines
}

}  // namespace
}  // namespace valdoran
