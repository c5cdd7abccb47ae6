// The code text file: written, edited as text, read back; every text comes
// back to its element, descriptions and head-line look-alikes never become
// code, and a file that cannot be written leaves the old one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "editing/code/code_text_file.h"
#include "editing/support/check_project.h"
#include "foundation/support/file_test_support.h"
#include "foundation/support/temp_folder.h"

namespace valdoran {
namespace {

// The project holds one element for each case of the file format: functions with and without
// parameters, a procedure with a var parameter, a named and an unnamed statement, and a condition.
// The tests look them up by the numbers kept here.
class CodeTextFileTest : public testing_editing::CheckProjectTest {
  protected:
    void SetUp() override {
        CheckProjectTest::SetUp();
        // The variables are added before the routines because their sources use x and y.
        p.Var("x");
        p.Var("y");
        const int f = Routine(true, "Doppel", "Doppel = p1 * 2;", 1);
        // The second and third line of the help text begin like the head of a routine. Reading the
        // file back must take them as description and not start a new block there.
        p.m.ufuncs->Find(f)->head.helpText =
            "Verdoppelt.\r\nProcedure im Text {mit Klammer}\r\nFunction auch";
        Routine(true, "Eins", "Eins = 1;");  // no parameters
        const int proc = Routine(false, "Tausche", "x = p1;\r\n\r\np1 = y;  { tauschen }", 2);
        // The first parameter becomes a var parameter, which the written head shows as "var
        // p1:real;p2:real".
        p.m.uprocs->Find(proc)->head.paramKinds[0] = pkVar;
        named = p.Statement("x = 1;\r\ny = 2;");
        anweisung& a = p.m.anweisungen->items[named];
        a.name = "Start";
        // With this flag at 0 the statement goes by its own name, Start. The other statement has
        // no name set and is written as Anweisung2.
        a.nameFollowsText = 0;
        unnamed = p.Statement("x = Doppel(y) + Eins;");
        p.Condition("x > 1");
    }
    // The program's functions get the path in its Windows form, while Slurp and Put take the plain
    // path. Both mean the same file.
    std::string File() const { return testing_support::Win(dir / "anlage.ex"); }
    std::string Slurp(const std::string& linux) const {
        // Binary mode keeps each CR LF as it is, and the tests search for these bytes.
        std::ifstream in(linux, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Put(const std::string& linux, const std::string& text) const {
        std::ofstream(linux, std::ios::binary) << text;
    }

    testing_support::TempFolder dir;
    int named = 0;
    int unnamed = 0;
};

// The full round trip: write, compare the heads, empty the elements, change one text in the file,
// read it back. The final check shows that the restored texts still compile.
TEST_F(CodeTextFileTest, WhatWasWrittenAndEditedIsReadBack) {
    ASSERT_TRUE(WriteCodeFile(p.m, true, 40, File()));
    std::string text = Slurp(dir / "anlage.ex");
    EXPECT_NE(text.find("\r\nFunction Doppel(p1:real):real;\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nFunction Eins:real;\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nProcedure Tausche(var p1:real;p2:real);\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nAnweisung Start\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nAnweisung Anweisung2\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nBedingung B2\r\n"), std::string::npos);

    // Every element's text cleared, then the file read back.
    const std::string sources[] = {RoutineText(p.m.ufuncs->Find(1)->text),
                                   RoutineText(p.m.ufuncs->Find(2)->text),
                                   RoutineText(p.m.uprocs->Find(1)->text),
                                   RoutineText(p.m.anweisungen->items[named].text),
                                   RoutineText(p.m.anweisungen->items[unnamed].text)};
    const std::string condition = p.m.bedingungen->items[2].text.str();
    // The texts are emptied so that a match after reading can only come from the file.
    for (int n : {1, 2}) SetRoutineText(p.m.ufuncs->Find(n)->text, "");
    SetRoutineText(p.m.uprocs->Find(1)->text, "");
    for (int n : {named, unnamed}) SetRoutineText(p.m.anweisungen->items[n].text, "");
    p.m.bedingungen->items[2].text = "";

    const std::string edited = "x = Doppel(y) + Eins + 7;";
    // 21 is the length of the searched text including its semicolon, so the whole statement is
    // replaced and the lines around it stay.
    text.replace(text.find("x = Doppel(y) + Eins;"), 21, edited);
    Put(dir / "anlage.ex", text);
    ASSERT_TRUE(ReadCodeFile(p.m, File()));
    EXPECT_EQ(RoutineText(p.m.ufuncs->Find(1)->text), sources[0]);
    EXPECT_EQ(RoutineText(p.m.ufuncs->Find(2)->text), sources[1]);
    EXPECT_EQ(RoutineText(p.m.uprocs->Find(1)->text), sources[2]);
    EXPECT_EQ(RoutineText(p.m.anweisungen->items[named].text), sources[3]);
    EXPECT_EQ(RoutineText(p.m.anweisungen->items[unnamed].text), edited);
    EXPECT_EQ(p.m.bedingungen->items[2].text.str(), condition);
    EXPECT_EQ(p.m.changeFlags[cfAnweisungen], kChangedByEditor);
    // The front box is read only when the expectation fails, that is when there is one; with an
    // empty list front() would be invalid.
    EXPECT_TRUE(HeadlessBoxes().shown.empty()) << HeadlessBoxes().shown.front().text;
    EXPECT_TRUE(Check()) << ::testing::PrintToString(Lines());
}

// A head word counts at the start of a line, after blanks at most. Inside braces or as the end of
// MyFunction it is no head. The name stops before the parameter list or the type.
TEST_F(CodeTextFileTest, HeadLines) {
    struct Case {
        const char* line;
        TCodeBlockKind kind;
        const char* name;
    } cases[] = {
        {"Procedure Tausche(var p1:real;p2:real);", TCodeBlockKind::Procedure, "Tausche"},
        {"  Function Eins:real;", TCodeBlockKind::Function, "Eins"},
        {"Anweisung Start", TCodeBlockKind::Statement, "Start"},
        {"{Procedure im Text}", TCodeBlockKind::None, ""},
        {"x = MyFunction ;", TCodeBlockKind::None, ""},
    };
    for (const Case& c : cases) {
        const TCodeHeadLine h = ReadCodeFileLine(c.line);
        EXPECT_EQ(h.kind, c.kind) << c.line;
        EXPECT_EQ(h.name, c.name) << c.line;
    }
}

// A line that is one comment is removed together with its line break. "{ein} {zwei}" also starts
// and ends with a brace but holds two comments, so it stays. The line break at the end of the
// block is not part of the text.
TEST_F(CodeTextFileTest, AWholeLineCommentIsDroppedFromABodyACommentAfterCodeStays) {
    ReadCodeText(p.m, "Anweisung Start\r\nx = 3;\r\n  { nur Kommentar }  \r\ny = 4; { danach }\r\n"
                      "{ein} {zwei}\r\n");
    EXPECT_EQ(RoutineText(p.m.anweisungen->items[named].text), "x = 3;\r\ny = 4; { danach }\r\n{ein} {zwei}");
}

// A block that cannot be stored is skipped with a box and reading goes on at the next head. Here
// the procedure is unknown and 130 characters are too long for a condition, which keeps its old
// text, yet the statement behind them is still read.
TEST_F(CodeTextFileTest, UnknownNamesAndTooLongTextsCostOnlyTheirBlock) {
    const std::string before = p.m.bedingungen->items[2].text.str();
    ReadCodeText(p.m, "Procedure Fehlt;\r\nx = 1;\r\nBedingung B2\r\n" + std::string(130, 'x') +
                          "\r\nAnweisung Start\r\ny = 5;\r\n");
    EXPECT_EQ(p.m.bedingungen->items[2].text.str(), before);
    EXPECT_EQ(RoutineText(p.m.anweisungen->items[named].text), "y = 5;");
    ASSERT_EQ(HeadlessBoxes().shown.size(), 2u);
    EXPECT_EQ(HeadlessBoxes().shown[0].text, "Prozedur nicht gefunden:Fehlt");
}

TEST_F(CodeTextFileTest, AFileThatCannotBeWrittenIsReportedAndWhatIsThereStays) {
    // A folder of that name cannot be replaced by the file.
    dir.Write("anlage.ex/alt.txt", "alt");
    // Writing must fail without clearing away what occupies the name, so the file inside the
    // folder is read again afterwards.
    EXPECT_FALSE(WriteCodeFile(p.m, false, 80, File()));
    EXPECT_EQ(Slurp(dir / "anlage.ex/alt.txt"), "alt");
    ASSERT_FALSE(HeadlessBoxes().shown.empty());
    EXPECT_EQ(HeadlessBoxes().shown.back().text,
              "Die Datei " + File() + " konnte nicht geschrieben werden");
}

// Each test has its own temporary folder and nothing has been written to it yet, so the path leads
// nowhere.
TEST_F(CodeTextFileTest, AMissingFileChangesNothing) {
    EXPECT_FALSE(ReadCodeFile(p.m, File()));
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Datei nicht gefunden " + File());
}

}  // namespace
}  // namespace valdoran
