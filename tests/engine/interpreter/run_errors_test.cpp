/*
 * Failures and traces are followed here from the interpreter into the model's run error record and
 * its protocol. The place, statement number and debug modes set on the interpreter decide what a
 * message names and whether it becomes a text line, a structured entry or nothing. The record
 * keeps its first numbered error, so tests that provoke several errors reset it in between. The
 * last tests hand over token codes with wrong counts, wrong operand numbers and random contents,
 * which have to end in an orderly way.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <random>

#include "foundation/text/cp1252.h"
#include "engine/interpreter/interp_fixture.h"

namespace valdoran::testing_interp {
namespace {

// The second error comes from another place and through the overload that takes its own place
// numbers. It still clears ok, but it neither replaces the record nor adds a protocol line.
TEST_F(InterpreterTest, FirstErrorOfTheSelectionStays) {
    in.place = {3, 2, 0, 0};
    bool ok = true;
    in.SetRunError(109, "erster", ok);
    EXPECT_FALSE(ok);
    in.place = {4, 0, 7, 1};
    ok = true;
    in.SetRunError(103, "zweiter", 9, 9, 9, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(m.runError.errorNr, 109);
    EXPECT_EQ(m.runError.text.str(), "erster");
    EXPECT_EQ(m.runError.prozess, 1);
    EXPECT_EQ(m.runError.schritt, 3);
    EXPECT_EQ(m.runError.aktion, 2);
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], "Fehler 109 Prozess 1 Schritt 3 Aktion 2 :erster");
}

// A record with number 0 counts as free even though its text is filled, so error 111 may overwrite
// it. The three numbers after the text are step, action and condition; the action is 0 here and
// the line leaves it out.
TEST_F(InterpreterTest, ErrorNumberZeroKeepsTheRecordOpen) {
    bool ok = true;
    in.SetRunError(0, "Zeilentrenner in Codezeile", ok);
    EXPECT_EQ(m.runError.text.str(), "Zeilentrenner in Codezeile");
    in.SetRunError(111, "IO", 5, 0, 2, ok);
    EXPECT_EQ(m.runError.errorNr, 111);
    EXPECT_EQ(m.runError.schritt, 5);
    EXPECT_EQ(m.runError.bedingung, 2);
    EXPECT_EQ(Lines().back(), "Fehler 111 Prozess 1 Schritt 5 Bedingung 2 :IO");
}

// v9 stands in the second code line, hence "Zeile 2". The first run writes the heading and its
// error line, the second only its error line, which makes 2 + 1 = 3.
TEST_F(InterpreterTest, ErrorLinesNameTheRoutineAndLine) {
    in.statementNumber = 12;
    in.place.step = 4;
    in.place.action = 1;
    EXPECT_FALSE(Run("v1 = 1 ; v2 = v9 ;").ok);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Fehler in Prozess 1 Schritt 4 Aktion 1");
    EXPECT_EQ(lines[1], "Anweisung 12 :Zeile 2 Fehler: Lesefehler [72 9]");
    EXPECT_FALSE(Run("v2 = v9 ;").ok);  // the heading line only once per run
    EXPECT_EQ(Lines().size(), 3u);
    DefineRoutine(false, 1, "v1 = sqrt ( - 1 ) ;");
    m.protokoll.ClearProtokoll();
    in.debugMode = 1;
    EXPECT_FALSE(Run("P1 ;").ok);
    // written while the procedure is still the current routine
    EXPECT_EQ(Lines().back(), " Proc  :Zeile 1 Fehler:Exec Proc");
}

// A higher mode does not simply show more. A passed step appears in mode 1 but no longer in mode
// 2, unless it failed, while a statement appears in mode 2 and not yet in mode 1. Failure does not
// open every gate either: a failed arithmetic entry passes in mode 0, a failed step jump does not.
TEST_F(InterpreterTest, TraceFilterByKindAndDebugMode) {
    struct Case {
        int kind;
        bool ok;
        int mode;
        bool passes;
    } cases[] = {{trArith, true, 3, false},      {trArith, false, 0, true},
                 {trSysProc, true, 4, true},     {trStatement, true, 1, false},
                 {trStatement, true, 2, true},   {trStepPassed, true, 1, true},
                 {trStepPassed, true, 2, false}, {trStepPassed, false, 2, true},
                 {trWaiting, true, 0, false},    {trWaiting, true, 1, true},
                 {trStepJump, false, 0, false},  {trStepJump, true, 1, true},
                 {trError, true, 1, true},       {trCodeLine, true, 3, false},
                 {14, false, 3, false}};
    for (const Case& c : cases)
        EXPECT_EQ(TracePasses(c.kind, c.ok, c.mode), c.passes)
            << c.kind << " " << c.ok << " " << c.mode;
}

// Number 9 puts the second argument into its text, and 42, which has no text of its own, falls
// back to the bare number. Literals with umlauts go through _cp because the messages are held in
// Windows-1252.
TEST(RunErrorNumberText, TextsByNumber) {
    EXPECT_EQ(RunErrorNumberText(1, 0, 0), "Unbekannter ProcFunc-Parametertyp");
    EXPECT_EQ(RunErrorNumberText(3, 0, 0), "IfElse,WhileDo: Anzahl zu groß"_cp);
    EXPECT_EQ(RunErrorNumberText(9, 7, 0), "P-Zweig-Sprung: falsche Zweignr 7");
    EXPECT_EQ(RunErrorNumberText(12, 0, 0), "Zeile nicht ausführbar"_cp);
    EXPECT_EQ(RunErrorNumberText(42, 0, 0), "Fehler  42");
}

// In mode 0 the number 2 is turned into its message at once and the entry has kind 0, a plain text
// line. In mode 1 the numbers stay as they are: 9 becomes the value, 3 the first of the values,
// and the step comes from the current place.
TEST_F(InterpreterTest, Kind33IsATextLineInDebugModeZeroAndAnEntryAbove) {
    in.TraceEntry(true, trError, 2);
    ASSERT_EQ(m.protokoll.Count(), 1);
    EXPECT_EQ(m.protokoll.Entry(1).kind, 0);
    EXPECT_EQ(Lines()[0], "Überspringen endet hinter Codeende Zeile  0 Codepos  0"_cp);
    in.debugMode = 1;
    in.place.step = 6;
    in.TraceEntry(true, trError, 9, 3);
    ASSERT_EQ(m.protokoll.Count(), 2);
    const protorec& e = m.protokoll.Entry(2);
    EXPECT_EQ(e.kind, trError);
    EXPECT_EQ(e.value, 9);
    EXPECT_EQ(e.step, 6);
    EXPECT_EQ(e.values[0].ToExtended(), 3);
}

// Positions count from 1. "v1 = 1 ;" fills positions 1 to 4, so the second line starts at 5.
TEST_F(InterpreterTest, CodeLineTraceInDebugModeThree) {
    in.debugMode = 3;
    ASSERT_TRUE(Run("v1 = 1 ; v2 = 2 ;").ok);
    ASSERT_EQ(m.protokoll.Count(), 2);
    EXPECT_EQ(m.protokoll.Entry(1).kind, trCodeLine);
    EXPECT_EQ(m.protokoll.Entry(2).value, 5);  // the line's start position
    EXPECT_EQ(m.protokoll.TextOfEntry(1).front(), '"');
}

TEST_F(InterpreterTest, CodeDebugModeWritesAccessesAndAsks) {
    in.codeDebugMode = 2;
    int asked = 0;
    // Answers "no" to the first question and "yes" to later ones, so a second question would show
    // up as a count of 2.
    in.hooks.askContinue = [&](std::string_view) { return ++asked > 1; };
    ASSERT_TRUE(Run("v1 = v2 ; v1 = v2 ;").ok);
    EXPECT_EQ(asked, 1);  // "no" after the first line leaves only the lines
    EXPECT_EQ(in.codeDebugMode, 1);
    EXPECT_TRUE(HasLine("Stack:0"));
}

TEST_F(InterpreterTest, ProtocolLinesGoToTheFileWhenAsked) {
    // The process number keeps test processes running at the same time out of each other's
    // directory. The checks below are EXPECTs, which do not leave the test, so a failed one still
    // reaches the removal at the end.
    const std::string dir = ::testing::TempDir() + "interp_prt_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    m.protokoll.fileName = dir + "/run.prt";
    in.WriteProtokoll("ohne Datei");
    EXPECT_FALSE(std::filesystem::exists(m.protokoll.fileName));
    m.param.protokolldatei = 1;
    in.WriteProtokoll("mit Datei");
    EXPECT_TRUE(std::filesystem::exists(m.protokoll.fileName));
    EXPECT_EQ(Lines().back(), "mit Datei");
    std::filesystem::remove_all(dir);
}

// --- damaged token code

TEST_F(InterpreterTest, DamagedCountsAreRefused) {
    // The tokens form a valid assignment and only the count is off. v1 is still 0 at the end, so
    // the refusal comes before the first line runs.
    TCodeRec c = Code("v1 = 1 ;");
    c.tokenCount = 400;
    EXPECT_FALSE(in.RunCode(c).ok);
    EXPECT_EQ(m.runError.errorNr, kErrSkip);
    m.runError = {};
    c = Code("v1 = 1 ;");
    c.constantCount = 31;
    bool value = false;
    EXPECT_FALSE(in.EvalConditionCode(c, value));
    EXPECT_EQ(V(1), 0);
}

// The fixture has 200 system, 3 IO and 3 text variables and defines no user function. p1 fails
// because the code runs outside a routine and has no parameters.
TEST_F(InterpreterTest, OperandNumbersBeyondTheTablesFail) {
    for (const char* text : {"v1 = s999 ;", "v1 = io9 ;", "v1 = p1 ;", "v1 = F7 ( 1 ) ;",
                             "v1 = K999 ;", "J999 ;", "t77 = '1 ;"}) {
        TCodeRec c = Code(text);
        EXPECT_FALSE(in.RunCode(c).ok) << text;
    }
    TCodeRec c = Code("v1 = 5 ;");
    // Index 2 is the third token, the number 5. The code holds one constant, so slot 30 is unused.
    c.operands[2] = 30;  // a constant slot that holds none
    EXPECT_FALSE(in.RunCode(c).ok);
}

// Random token codes of random length and counts: every run ends, with or
// without success, and never reads outside the record.
TEST_F(InterpreterTest, RandomTokenCodesNeverCrash) {
    // A low loop limit keeps random loops short. The two routines and the texts exist so that
    // random calls and text assignments can also succeed, and the fixed seed repeats the same
    // codes in each test run.
    m.param.maxWhileDurchlaeufe = 5;
    DefineRoutine(false, 1, "v1 = v1 + p1 ;", {pkValue});
    DefineRoutine(true, 1, "R = p1 * 2 ;", {pkValue});
    texts = {"a", "b"};
    std::mt19937 rng(20240521);
    const int alphabet[] = {1,  2,  3,  4,  5,  6,  8,  9,  13, 14, 15, 16, 17,  18, 26,
                            29, 31, 34, 36, 39, 40, 41, 42, 43, 44, 45, 46, 47,  48, 49,
                            50, 51, 52, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64,  68, 69,
                            70, 71, 72, 73, 74, 75, 76, 78, 79, 88, 0,  99, 200, 255};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(alphabet)) - 1);
    std::uniform_int_distribution<int> small(0, 8);
    std::uniform_int_distribution<int> len(0, 60);
    int succeeded = 0;
    for (int round = 0; round < 3000; ++round) {
        TCodeRec c;
        c.Clear();
        c.tokenCount = static_cast<std::uint16_t>(len(rng));
        c.constantCount = static_cast<std::uint16_t>(small(rng));
        for (int j = 0; j < static_cast<int>(kMaxCodeConstants); ++j)
            c.constants[j] = static_cast<Extended>(small(rng));
        for (int k = 0; k < c.tokenCount; ++k) {
            c.tokens[k] = static_cast<std::uint8_t>(alphabet[pick(rng)]);
            // About one operand in nine becomes 999, far beyond the tables. The rest lie between 0
            // and 3, where small tables have entries and where 0 is just below the first one.
            c.operands[k] = static_cast<std::uint16_t>(small(rng) == 8 ? 999 : small(rng) % 4);
        }
        // This has to follow the loop above, which uses the count as its bound: a count of up to
        // 999 set earlier would make the test itself write past the arrays.
        if (round % 10 == 0) c.tokenCount = static_cast<std::uint16_t>(rng() % 1000);
        m.runError = {};
        const TCodeRun r = in.RunCode(c);
        succeeded += r.ok;
        EXPECT_LE(r.position, kMaxCodeTokens + 1);
        bool value = false;
        in.EvalConditionCode(c, value);
        EXPECT_LE(in.StackLevel(), kMaxStackLevel);
        if (m.protokoll.Count() > 300) m.protokoll.ClearProtokoll();
    }
    // Guards against a test that passes only because every code is refused at once.
    EXPECT_GT(succeeded, 0);
}

}  // namespace
}  // namespace valdoran::testing_interp
