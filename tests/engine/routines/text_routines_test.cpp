// Text variable and text file routines from statement text: the stored
// texts they leave, the lines they read and write in real files inside the
// project folder, and the names they refuse.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/routines/routine_test_support.h"
#include "engine/support/routine_statement_fixture.h"
#include "project/variables/variable_access.h"

namespace valdoran {
namespace {

// The statements address the text variables by literal number: t is 1, u is 2 and f is 3, in the
// order they are added. Inserting another one before them would shift these numbers.
class TextRoutinesTest : public testing_support::RoutineStatementFixture {
  protected:
    TextRoutinesTest() {
        t = AddTextVar("t");
        u = AddTextVar("u", "abc");
        f = AddTextVar("f", "lines.txt");
        g = AddVar("g", 5);
        temp = AddVar("Temp", 21.5L);
        folder.Write("lines.txt", "eins\r\nzwei\r\ndrei\r\n");
    }

    int t = 0, u = 0, f = 0, g = 0, temp = 0;
};

// A length or position past 79 is ignored, not clipped: filling with 80 leaves "AAA". The rows
// share one variable, so each starts with a fill. In the last row, filling with length 0 also
// zeroes the stored bytes; otherwise the "AA" of the row before would show up in front of the D.
TEST_F(TextRoutinesTest, FillAndSetCharacterStopAtPosition79) {
    const struct {
        const char* source;
        std::string text;
    } cases[] = {
        {"filltxtv(1, 3, 65);", "AAA"},
        {"filltxtv(1, 79, 66);", std::string(79, 'B')},
        {"filltxtv(1, 3, 65); filltxtv(1, 80, 66);", "AAA"},
        {"filltxtv(1, 0, 65);", ""},
        {"filltxtv(1, 2, 65); settxtvchar(1, 2, 67);", "AC"},
        {"filltxtv(1, 2, 65); settxtvchar(1, 0, 67); settxtvchar(1, 80, 67);", "AA"},
        {"filltxtv(1, 0, 65); settxtvchar(1, 79, 68);", std::string(78, '\0') + "D"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Run(c.source)) << c.source;
        EXPECT_EQ(Text(t), c.text) << c.source;
    }
    // An empty text lengthened by a character keeps the bytes before it.
    m.textvars[static_cast<std::size_t>(t)].text = "xyz";
    // Only the length is cleared and the bytes x, y, z stay in the buffer. Setting position 3
    // raises the length to 3 and brings x and y back.
    m.textvars[static_cast<std::size_t>(t)].text.len = 0;
    ASSERT_TRUE(Run("settxtvchar(1, 3, 81);"));
    EXPECT_EQ(Text(t), "xyQ");
    // A wrong variable number fails the statement, whereas a wrong position is passed over
    // silently.
    EXPECT_FALSE(Run("filltxtv(9, 3, 65);"));
    EXPECT_FALSE(Run("settxtvchar(0, 1, 65);"));
}

TEST_F(TextRoutinesTest, LengthAndCharactersOfTheDisplayText) {
    const int n = AddVar("n");
    ASSERT_TRUE(Run("n = textvarlen(2) * 1000 + textvarchar(2, 2) + textvarchar(2, 0) + "
                    "textvarchar(2, 4);"));
    // Length 3 * 1000 plus 98 for the b at position 2; positions 0 and 4 lie outside "abc" and add
    // 0.
    EXPECT_EQ(Var(n), 3098);
    EXPECT_FALSE(Run("n = textvarlen(0);"));
}

TEST_F(TextRoutinesTest, SettextvarNamesTheVariableAndItsValue) {
    // The third argument decides whether the value follows the name, which it does without a
    // separator. A first argument of 3 or an unknown variable number is refused.
    ASSERT_TRUE(Run("Settextvar(1, " + std::to_string(temp) + ", 1, t);"));
    EXPECT_EQ(Text(t), "Temp21.5");
    ASSERT_TRUE(Run("Settextvar(1, " + std::to_string(temp) + ", 0, t);"));
    EXPECT_EQ(Text(t), "Temp");
    EXPECT_FALSE(Run("Settextvar(3, 1, 1, t);"));
    EXPECT_FALSE(Run("Settextvar(1, 99, 1, t);"));
}

// The result is 1 for equal texts and 0 otherwise; g starts at 5, so either answer shows that it
// was written. CopyTextVar takes the source first and copies the text but not the name.
TEST_F(TextRoutinesTest, CopyAndCompareTextVariables) {
    ASSERT_TRUE(Run("CompTextVar(t, t, g);"));
    EXPECT_EQ(Var(g), 1);
    ASSERT_TRUE(Run("CompTextVar(t, u, g);"));
    EXPECT_EQ(Var(g), 0);
    ASSERT_TRUE(Run("CopyTextVar(u, t); CompTextVar(t, u, g);"));
    EXPECT_EQ(Var(g), 1);
    EXPECT_EQ(Text(t), "abc");
    EXPECT_EQ(m.textvars[static_cast<std::size_t>(t)].name.str(), "t");
    // Texts that differ only in length are not equal.
    ASSERT_TRUE(Run("settxtvchar(1, 4, 100); CompTextVar(t, u, g);"));
    EXPECT_EQ(Var(g), 0);
}

// Calls the dispatcher with a hand-built block, so an argument can have the wrong class and its
// slot can be read after the failure.
class TextRoutineCallTest : public testing_support::RoutineTest {};

// Anything but two text variables is no comparison: the call fails and
// reports "not equal".
TEST_F(TextRoutineCallTest, CompTextVarOnBadArgumentsFailsAndIsNotEqual) {
    model.textvars.SetCount(1);
    model.variablen.SetCount(1);
    using testing_support::Arg;
    // The first argument is an ordinary variable instead of a text variable. Slot 3 goes in as 7,
    // so the 0 shows that the result is written although the call fails.
    const auto r = CallProcedure("CompTextVar", {Arg::Var(kClassVar, 1, 0), Arg::Var(kClassTextVar, 1),
                                                 Arg::Var(kClassVar, 1, 7)});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.Slot(3), 0);
    const auto same = CallProcedure("CompTextVar", {Arg::Var(kClassTextVar, 1),
                                                    Arg::Var(kClassTextVar, 1), Arg::Var(kClassVar, 1, 7)});
    EXPECT_TRUE(same.ok);
    EXPECT_EQ(same.Slot(3), 1);
}

// A line number past the end gives the last line, and 0 or less gives an empty text; neither is an
// error. Only the missing file makes the call fail.
TEST_F(TextRoutinesTest, GetTxtfileStringReadsTheLineOrTheLastOne) {
    const struct {
        int line;
        const char* text;
    } cases[] = {{1, "eins"}, {2, "zwei"}, {3, "drei"}, {5, "drei"}, {0, ""}, {-2, ""}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Run("GetTxtfileString(3, " + std::to_string(c.line) + ", 1);")) << c.line;
        EXPECT_EQ(Text(t), c.text) << c.line;
    }
    m.textvars[static_cast<std::size_t>(f)].text = "missing.txt";
    EXPECT_FALSE(Run("GetTxtfileString(3, 1, 1);"));
    EXPECT_EQ(Text(t), "");
}

TEST_F(TextRoutinesTest, GetTxtfileStrseqReadsLineAfterLine) {
    std::string seen;
    for (int k = 0; k < 5; ++k) {
        ASSERT_TRUE(Run("GetTxtfileStrseq(3, 1);"));
        seen += Text(t) + "|";
    }
    EXPECT_EQ(seen, "|eins|zwei|drei|drei|");
    EXPECT_EQ(m.textvars[static_cast<std::size_t>(f)].readPosition, 5);
}

// An empty file name fails and leaves the target's text as it was.
TEST_F(TextRoutinesTest, AnEmptyFileNameLeavesTheTargetAlone) {
    m.textvars[static_cast<std::size_t>(f)].text = "";
    for (const char* call : {"GetTxtfileString(3, 1, 1);", "GetTxtfileStrseq(3, 1);"}) {
        m.textvars[static_cast<std::size_t>(t)].text = "bleibt";
        EXPECT_FALSE(Run(call)) << call;
        EXPECT_EQ(Text(t), "bleibt") << call;
    }
    // The position moves on even though the read failed. Only GetTxtfileStrseq counts, so the two
    // calls together leave 1.
    EXPECT_EQ(m.textvars[static_cast<std::size_t>(f)].readPosition, 1);
}

TEST_F(TextRoutinesTest, PutTxtfileStringReplacesTheFileWithOneLine) {
    m.textvars[static_cast<std::size_t>(f)].text = "sub\\out.txt";
    folder.MakeFolder("sub");
    folder.Write("sub/out.txt", "alt\r\nalt\r\n");
    ASSERT_TRUE(Run("PutTxtfileString(3, 2);"));
    // Both old lines are gone, the backslash in the name leads into the subfolder, and the line
    // written ends with CR LF.
    EXPECT_EQ(FileBytes("sub/out.txt"), "abc\r\n");
}

TEST_F(TextRoutinesTest, NamesOutsideTheProjectFolderAreRefused) {
    // The file outside really exists, so the refusals cannot come from a missing file.
    const std::string outside = folder.Write("../valdoran-outside.txt", "geheim\r\n");
    // Covers climbing out directly and through a subfolder, rooted paths with either slash, a
    // drive with and without a root, and a first part made of three dots.
    const char* names[] = {"..\\valdoran-outside.txt", "sub\\..\\..\\valdoran-outside.txt",
                           "\\etc\\passwd",            "/etc/passwd",
                           "C:\\etc\\passwd",          "C:passwd",
                           "...\\x.txt"};
    for (const char* name : names) {
        // The log is cleared for each name, so the message found below belongs to this name and
        // not to an earlier one.
        m.protokoll.ClearProtokoll();
        m.textvars[static_cast<std::size_t>(f)].text = name;
        EXPECT_FALSE(Run("GetTxtfileString(3, 1, 1);")) << name;
        EXPECT_EQ(Text(t), "") << name;
        EXPECT_TRUE(HasLine("Dateiname nicht erlaubt:")) << name;
        EXPECT_FALSE(Run("PutTxtfileString(3, 2);")) << name;
    }
    std::ifstream in(outside);
    std::string line;
    std::getline(in, line);
    // The content is unchanged after the refused writes. getline removes only the line feed, so
    // the carriage return remains where text streams do not translate line ends.
    EXPECT_EQ(line, "geheim\r");
    std::remove(outside.c_str());
}

}  // namespace
}  // namespace valdoran
