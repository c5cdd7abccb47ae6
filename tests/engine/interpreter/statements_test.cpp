/*
 * Control flow is tested here by its traces: v1 steers a statement, and the final values of v2 and
 * v3 tell which lines ran and how often. The tables cover branches, case, loops and the statements
 * that govern a number of following lines, both when they run and when they are skipped. The
 * single tests then turn to the loop limit, the hook that ends loops early, structural errors,
 * indexed variables and text assignments. Since the run error record keeps its first error, it is
 * cleared before another failure is checked.
 */
#include <gtest/gtest.h>

#include "foundation/text/cp1252.h"
#include "engine/interpreter/interp_fixture.h"

namespace valdoran::testing_interp {
namespace {

// v2 and v3 record the path: a line that should be skipped would leave its number in one of them.
struct StatementCase {
    const char* code;
    Extended v1;  // before
    Extended v2;  // expected after (v2 starts at 0)
    Extended v3;  // expected after (v3 starts at 0)
};

class StatementTest : public InterpreterTest,
                      public ::testing::WithParamInterface<StatementCase> {};

TEST_P(StatementTest, RunsAndSkipsByStructure) {
    const StatementCase& c = GetParam();
    SetV(1, c.v1);
    const TCodeRun r = Run(c.code);
    // A failed run adds the last protocol line to the message. The check for an empty list comes
    // first because back() on an empty vector is undefined.
    ASSERT_TRUE(r.ok) << c.code << (Lines().empty() ? "" : " " + Lines().back());
    EXPECT_EQ(V(2), c.v2) << c.code;
    EXPECT_EQ(V(3), c.v3) << c.code;
}

// Skipping has to follow the structure, not the next separator. In the nested case the first else
// belongs to the inner if; pairing it with the outer one would run v2 = 2 instead of v3 = 3. In
// the last case a skip that stopped at the first semicolon would leave the "end" of the case as
// the next line, which is an error by itself.
INSTANTIATE_TEST_SUITE_P(
    If, StatementTest,
    ::testing::Values(
        StatementCase{"if ( v1 = 1 ) then v2 = 5 else v2 = 6 ; v3 = 1 ;", 1, 5, 1},
        StatementCase{"if ( v1 = 1 ) then v2 = 5 else v2 = 6 ; v3 = 1 ;", 0, 6, 1},
        StatementCase{"if ( v1 = 1 ) then v2 = 5 ; v3 = 1 ;", 0, 0, 1},
        // a skipped then part with its own if and else
        StatementCase{"if ( v1 = 1 ) then if ( v1 = 1 ) then v2 = 1 else v2 = 2 else v3 = 3 ;", 0,
                      0, 3},
        StatementCase{"if ( v1 = 1 ) then begin v2 = 1 ; v3 = 1 ; end else v3 = 9 ;", 1, 1, 1},
        StatementCase{"if ( v1 = 1 ) then begin v2 = 1 ; v3 = 1 ; end else v3 = 9 ;", 0, 0, 9},
        // a skipped while with a block body, and a skipped counting loop
        StatementCase{"if ( v1 = 1 ) then while ( v2 < 3 ) do begin v2 = v2 + 1 ; v3 = 1 ; end ; "
                      "v3 = v3 + 5 ;",
                      0, 0, 5},
        StatementCase{"if ( v1 = 1 ) then for v2 = 1 to 3 do begin v3 = v3 + 1 ; end ; v3 = 7 ;", 0,
                      0, 7},
        StatementCase{"if ( v1 = 1 ) then case v1 1 v2 = 1 ; end ; v3 = 2 ;", 0, 0, 2}));

// In the first case v3 ends as 0 + 4; had the second label 2 run as well, it would be 5. A value
// without a matching label is no error and runs nothing. The selector 1.4 is rounded and meets
// label 1.
INSTANTIATE_TEST_SUITE_P(
    Case, StatementTest,
    ::testing::Values(
        StatementCase{"case v1 1 v2 = 10 ; 2 v2 = 20 ; 2 v3 = 1 ; end ; v3 = v3 + 4 ;", 2, 20,
                      4},  // only the first equal label runs
        StatementCase{"case v1 1 v2 = 10 ; 2 v2 = 20 ; end ;", 3, 0, 0},
        StatementCase{"case v1 1 begin v2 = 1 ; v3 = 1 ; end ; 2 v2 = 2 ; end ;", 1, 1, 1},
        StatementCase{"case v1 1 v2 = 10 ; 2 v2 = 20 ; end ;", 1.4, 10, 0}));

// A counting loop raises its variable after the body and then compares, so it ends past the end
// value: 1 to 4 adds 1 + 2 + 3 + 4 = 10 and leaves 5. With v2 + 4 in the body the variable goes 1,
// 5, 6, 10, 11 and the loop stops. From 0.5 to 2 the passes run with 0.5 and 1.5, and 2.5 ends
// them.
INSTANTIATE_TEST_SUITE_P(
    Loops, StatementTest,
    ::testing::Values(
        StatementCase{"while ( v2 < 5 ) do v2 = v2 + 1 ; v3 = 1 ;", 0, 5, 1},
        StatementCase{"while ( v2 < v1 ) do begin v2 = v2 + 1 ; v3 = v3 + 2 ; end ;", 3, 3, 6},
        StatementCase{"repeat v2 = v2 + 1 ; v3 = v3 + 1 ; until ( v2 >= 4 ) ;", 0, 4, 4},
        StatementCase{"repeat v2 = v2 + 1 ; until ( v2 >= 1 ) ;", 0, 1, 0},  // once at least
        StatementCase{"for v2 = 1 to 4 do v3 = v3 + v2 ;", 0, 5, 10},
        // the body runs once even when the start is above the end
        StatementCase{"for v2 = 5 to 1 do v3 = v3 + 1 ;", 0, 6, 1},
        // the end is evaluated once
        StatementCase{"for v2 = 1 to v1 do begin v1 = 10 ; v3 = v3 + 1 ; end ;", 2, 3, 2},
        // a change of the variable inside the body counts
        StatementCase{"for v2 = 1 to 10 do v2 = v2 + 4 ;", 0, 11, 0},
        StatementCase{"for v2 = 0.5 to 2 do v3 = v3 + 1 ;", 0, 2.5, 2}));

// The counts say how many of the following lines belong to the statement. waehle runs one of its
// three lines and jumps over the others. machbis repeats its two lines while the condition holds,
// so three passes give v3 = 3, and the line behind adds 10. wennsonst runs the first two lines or
// the one after them: true gives v3 = 1 + 5, false leaves v3 at 0 + 5.
INSTANTIATE_TEST_SUITE_P(
    Lists, StatementTest,
    ::testing::Values(
        StatementCase{"waehle ( v1 , 3 ) ; v2 = 1 ; v2 = 2 ; v2 = 3 ; v3 = 1 ;", 2, 2, 1},
        StatementCase{"waehle ( v1 , 3 ) ; v2 = 1 ; v2 = 2 ; v2 = 3 ; v3 = 1 ;", 3, 3, 1},
        StatementCase{"machbis ( ( v2 < v1 ) , 2 ) ; v2 = v2 + 1 ; v3 = v3 + 1 ; v3 = v3 + 10 ;", 3,
                      3, 13},
        StatementCase{"wennsonst ( ( v1 = 1 ) , 2 , 1 ) ; v2 = 1 ; v3 = 1 ; v2 = 7 ; v3 = v3 + 5 ;",
                      1, 1, 6},
        StatementCase{"wennsonst ( ( v1 = 1 ) , 2 , 1 ) ; v2 = 1 ; v3 = 1 ; v2 = 7 ; v3 = v3 + 5 ;",
                      0, 7, 5}));

// The body of the pass that exceeds the limit has already run when the error is raised, so v2
// shows one more than the 10 allowed.
TEST_F(InterpreterTest, WhileLoopStopsWithErrorPastTheLimit) {
    m.param.maxWhileDurchlaeufe = 10;
    const TCodeRun r = Run("while ( 1 = 1 ) do v2 = v2 + 1 ;");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(m.runError.errorNr, kErrLoopLimit);
    EXPECT_EQ(m.runError.text.str(), "loop-Schleife mehr als 10 mal durchlaufen");
    EXPECT_EQ(V(2), 11);  // the 11th pass fails
}

TEST_F(InterpreterTest, RepeatAndMachbisCountAgainstTheLimit) {
    m.param.maxWhileDurchlaeufe = 3;
    EXPECT_FALSE(Run("repeat v2 = v2 + 1 ; until ( 1 = 0 ) ;").ok);
    EXPECT_EQ(m.runError.errorNr, kErrLoopLimit);
    // Without this reset the number from the repeat loop would still stand and the next check
    // would prove nothing about machbis.
    m.runError = {};
    EXPECT_FALSE(Run("machbis ( ( 1 = 1 ) , 1 ) ; v3 = v3 + 1 ;").ok);
    EXPECT_EQ(m.runError.errorNr, kErrLoopLimit);
}

// A runaway counting loop ends at the loop limit like a while loop, and a
// loop within the limit runs through.
TEST_F(InterpreterTest, CountingLoopStopsWithErrorPastTheLimit) {
    // Passes are counted, not the distance to the end value: 1 to 30 just fits, while 1 to 31 and
    // 1 to 1e9 both fail with 31 passes done.
    m.param.maxWhileDurchlaeufe = 30;
    struct Case {
        const char* code;
        bool ok;
        Extended passes;
    } cases[] = {{"for v2 = 1 to 1e9 do v3 = v3 + 1 ;", false, 31},
                 {"for v2 = 1 to 31 do v3 = v3 + 1 ;", false, 31},
                 {"for v2 = 1 to 30 do v3 = v3 + 1 ;", true, 30},
                 {"for v2 = 5 to 1 do v3 = v3 + 1 ;", true, 1}};
    for (const Case& c : cases) {
        m.runError = {};
        SetV(3, 0);
        EXPECT_EQ(Run(c.code).ok, c.ok) << c.code;
        EXPECT_EQ(V(3), c.passes) << c.code;
        // The unary plus hands the macro a promoted copy of the number instead of a reference to
        // the field.
        EXPECT_EQ(+m.runError.errorNr, c.ok ? 0 : kErrLoopLimit) << c.code;
        if (!c.ok) {
            EXPECT_EQ(m.runError.text.str(), "loop-Schleife mehr als 30 mal durchlaufen") << c.code;
        }
    }
}

// The hook is polled after each body line and ends the loop at its third call, whatever the
// condition says. The run stays successful and goes on behind the loop. The while body has one
// line, so three passes run; the repeat body has two, so the third poll falls into the second
// pass.
TEST_F(InterpreterTest, CatchUpEndsWhileAndRepeat) {
    int polls = 0;
    in.hooks.catchUp = [&] { return ++polls >= 3; };
    ASSERT_TRUE(Run("while ( 1 = 1 ) do v2 = v2 + 1 ; v3 = 1 ;").ok);
    EXPECT_EQ(V(2), 3);
    EXPECT_EQ(V(3), 1);
    polls = 0;
    ASSERT_TRUE(Run("repeat v1 = v1 + 1 ; v2 = 0 ; until ( 1 = 0 ) ; v3 = 2 ;").ok);
    EXPECT_EQ(V(1), 2);  // the third poll follows the first line of the second pass
    EXPECT_EQ(V(3), 2);
}

TEST_F(InterpreterTest, WaehleOutOfRangeFailsUnlessIgnored) {
    SetV(1, 4);
    const char* text = "waehle ( v1 , 3 ) ; v2 = 1 ; v2 = 2 ; v2 = 3 ; v3 = 1 ;";
    EXPECT_FALSE(Run(text).ok);
    EXPECT_TRUE(HasLine(" Select(4,3) :Parameterfehler!"));
    // With the error ignored, no choice is made but the three lines still belong to the statement.
    // They are skipped together, and the run continues at v3 = 1.
    m.param.sysProcFehlerIgnorieren = 1;
    ASSERT_TRUE(Run(text).ok);
    EXPECT_EQ(V(2), 0);  // none of the three lines ran
    EXPECT_EQ(V(3), 1);
}

// A part that fails inside the loop is reported as a structure error naming the part. In the last
// case the variable cannot advance: a 6-byte real has fewer than 48 bits for its digits, enough
// for whole numbers up to about 2.8e14, so 1e15 + 1 is stored as 1e15 again.
TEST_F(InterpreterTest, CountingLoopFailuresAreRunErrors) {
    struct Case {
        const char* code;
        const char* text;
    } cases[] = {{"for 5 = 1 to 2 do v1 = 1 ;", "variable erwartet"},
                 {"for v1 1 to 2 do v1 = 1 ;", "= erwartet"},
                 {"for v1 = v9 to 2 do v1 = 1 ;", "forstart"},
                 {"for v1 = 1 to 2 v1 = 1 ;", "forende"},
                 {"for v1 = 1 to 2 do v9 = 1 ;", "for execpcodezeile"},
                 {"for v1 = 1e15 to 1e16 do v2 = 1 ;", "wächst nicht"}};
    for (const Case& c : cases) {
        m.runError = {};
        EXPECT_FALSE(Run(c.code).ok) << c.code;
        EXPECT_EQ(m.runError.errorNr, kErrStructure) << c.code;
        // The record's text is converted to UTF-8 first, since the search texts are UTF-8 literals
        // and one contains an umlaut.
        EXPECT_NE(Utf8(m.runError.text.str()).find(c.text), std::string::npos) << c.code;
    }
}

// v1 is 0, so the line under label 1 is skipped. Then v3 stands where another label or the end has
// to follow.
TEST_F(InterpreterTest, CaseWithoutEndIsError11) {
    EXPECT_FALSE(Run("case v1 1 v2 = 1 ; v3 = 1 ;").ok);
    EXPECT_EQ(m.runError.errorNr, kErrStructure);
    EXPECT_NE(m.runError.text.str().find("found end erwartet"), std::string::npos);
}

TEST_F(InterpreterTest, MisplacedLineStartsFail) {
    struct Case {
        const char* code;
        int runError;      // -1: none recorded
        const char* line;  // part of an error line, or ""
    } cases[] = {{"; v1 = 1 ;", kErrLineSeparator, ""},
                 {"else v1 = 1 ;", -1, "Kein else erwartet"},
                 {"end ;", -1, "Kein End erwartet56"},
                 {"begin v1 = 1 ; end v2 = 1 ;", -1, "Semikolon nach End erwartet:"},
                 {"5 ;", -1, "Zeile nicht ausf"}};
    for (const Case& c : cases) {
        m.runError = {};
        m.runError.errorNr = 0;
        m.protokoll.ClearProtokoll();
        EXPECT_FALSE(Run(c.code).ok) << c.code;
        // The comparison includes 0 because SetRunError accepts 0 as an error number; only -1
        // means that no record is expected.
        if (c.runError >= 0) {
            EXPECT_EQ(m.runError.text.str(), "Zeilentrenner in Codezeile");
        }
        if (*c.line) {
            EXPECT_TRUE(HasLine(c.line)) << c.code;
        }
    }
}

// --- indexed variables and text assignments

TEST_F(InterpreterTest, IndexedVariablesReachTheirTables) {
    ASSERT_TRUE(Run("pvar [ 150 ] = 7 ; avar [ 1 + 1 ] = 3 ; iovar [ 3 ] = 2 ; "
                    "v1 = pvar [ 150 ] + s192 ;")
                    .ok);
    EXPECT_EQ(m.RunState(1).PVar(150).ToExtended(), 7);
    EXPECT_EQ(V(2), 3);
    EXPECT_EQ(m.iovars[3].wert.ToExtended(), 2);
    EXPECT_EQ(V(1), 14);  // pvar 150 is system variable 192
}

// pvar ends at 150, avar starts at 1 and the fixture has three IO variables. With errors ignored
// the write is not dropped: avar [ 7 ] lies beyond the six variables and lands in v1.
TEST_F(InterpreterTest, InvalidIndexFailsUnlessIgnored) {
    EXPECT_FALSE(Run("pvar [ 151 ] = 7 ;").ok);
    EXPECT_TRUE(HasLine(" Falscher Index pvar[151]"));
    EXPECT_FALSE(Run("avar [ 0 ] = 7 ;").ok);
    EXPECT_FALSE(Run("v1 = iovar [ 4 ] ;").ok);
    m.param.sysProcFehlerIgnorieren = 1;
    ASSERT_TRUE(Run("avar [ 7 ] = 9 ;").ok);
    EXPECT_EQ(V(1), 9);  // index 1 is used
}

TEST_F(InterpreterTest, TextAssignmentStoresTheConstant) {
    texts = {"Hallo", "Welt"};
    ASSERT_TRUE(Run("t2 = '2 ;").ok);
    EXPECT_EQ(m.textvars[2].text.str(), "Welt");
    std::string stored;
    // Once this hook is set, it decides what the variable receives: it gets the constant's text
    // and writes the variable itself. The assignment before it ran without a hook and stored the
    // constant unchanged.
    in.hooks.storeText = [&](std::string_view text, TTextVarRec& var) {
        stored = std::string(text);
        var.text = "resolved";
    };
    ASSERT_TRUE(Run("t1 = '1 ;").ok);
    EXPECT_EQ(stored, "Hallo");
    EXPECT_EQ(m.textvars[1].text.str(), "resolved");
    EXPECT_FALSE(Run("t1 = '3 ;").ok);  // no such constant
    EXPECT_FALSE(Run("t9 = '1 ;").ok);  // no such text variable
    EXPECT_FALSE(Run("t1 = 5 ;").ok);
    EXPECT_TRUE(HasLine("Zuweisung nicht gefunden 70"));
}

}  // namespace
}  // namespace valdoran::testing_interp

namespace valdoran::testing_interp {
namespace {

// v1 is 0, so the then part is skipped, and skipping looks at how a line starts. An operator
// cannot start one, so the run ends there and v2 = 1 is not reached.
TEST_F(InterpreterTest, SkippedLineStartingWithAnOperatorIsError12) {
    EXPECT_FALSE(Run("if ( v1 = 1 ) then + 1 ; v2 = 1 ;").ok);
    EXPECT_EQ(m.runError.errorNr, kErrSkip);
    EXPECT_EQ(m.runError.text.str(), "skippcodezeile:" + GetTokenMessageName(tkPlus));
    EXPECT_EQ(V(2), 0);
}

// The line holds the selector's value and the label chosen for it, and it is written without any
// debug mode being set.
TEST_F(InterpreterTest, CaseWritesTheLabelThatRuns) {
    SetV(4, 2);
    ASSERT_TRUE(Run("case v4 1 v2 = 1 ; 2 v2 = 2 ; end ;").ok);
    EXPECT_TRUE(HasLine("=2 exec:2"));
}

}  // namespace
}  // namespace valdoran::testing_interp
