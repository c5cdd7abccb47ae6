// Source text helpers shared by the compiler and the editors.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "project/support/names_fixture.h"
#include "project/code/source_text.h"

namespace valdoran {
namespace {

using testing_fixture::NamesTest;

class SourceTextTest : public NamesTest {};

// The result is an index, so an empty text and a single character both give 0. The call also
// changes the text passed in: it is cut at a zero byte, and from 1000 characters on it is cut to
// 998 with a message. 999 characters pass unchanged.
TEST_F(SourceTextTest, LengthIsTheIndexOfTheLastCharacter) {
    struct Case {
        std::string text;
        int length;
        std::size_t kept;
        bool message;
    };
    const Case cases[] = {
        {"", 0, 0, false},
        {"a", 0, 1, false},
        {"ab", 1, 2, false},
        {std::string("abc\0def", 7), 2, 3, false},  // the zero byte ends the text
        {std::string(999, 'x'), 998, 999, false},
        {std::string(1000, 'x'), 998, 998, true},
        {std::string(1001, 'y'), 998, 998, true},
    };
    for (const Case& c : cases) {
        // Removes the messages of the case before, so that the count below belongs to this case
        // alone.
        HeadlessBoxes().Clear();
        std::string text = c.text;
        EXPECT_EQ(GetSourceLength(text), c.length) << c.text.size();
        EXPECT_EQ(text.size(), c.kept) << c.text.size();
        ASSERT_EQ(Shown().size(), c.message ? 1u : 0u) << c.text.size();
        if (c.message) {
            // The message quotes the first 80 characters, taken here from the untouched c.text
            // because text may already be cut.
            EXPECT_EQ(Shown()[0], "longstr zu lang:" + c.text.substr(0, 80));
        }
    }
}

TEST_F(SourceTextTest, LineEnds) {
    EXPECT_EQ(NormalizeSourceForCompile("a:=1;\r\nb:=2;  \r\n"), "a:=1; b:=2;");
    EXPECT_EQ(NormalizeSourceForCompile("\n\n"), "");
    EXPECT_EQ(RemoveLineEnds("a\r\nb\rc\n"), "abc");
    // Line ends are removed before the characters are counted, so the four are "abcd".
    // GetCodeTextStart below puts one blank in place of a line end and counts it, which gives "ab
    // c" for the same input.
    EXPECT_EQ(GetSourceLine(4, "ab\r\ncdef"), "abcd");
    EXPECT_EQ(GetSourceLine(40, "x"), "x");
    // The beginning of a code text for a list keeps its lines apart.
    EXPECT_EQ(GetCodeTextStart(80, "begin\r\nend;"), "begin end;");
    EXPECT_EQ(GetCodeTextStart(80, "a\nb\rc"), "a b c");
    EXPECT_EQ(GetCodeTextStart(4, "ab\r\ncdef"), "ab c");
    EXPECT_EQ(GetCodeTextStart(80, std::string_view("x\0y", 3)), "x");
}

TEST_F(SourceTextTest, StatementTextsByKind) {
    auto st = std::make_unique<anweisung>();
    InitAnweisungRec(*st);
    SetRoutineText(st->text, "Motor:=1;\r\nLampe:=0;");
    // Line ends do not count here either: "Motor:=1;" has nine characters, which leaves three for
    // "Lam". The fixed text "Keine Anweisung" is not cut to 12.
    EXPECT_EQ(GetAnweisungText(12, *st), "Motor:=1;Lam");
    st->kind = kAnweisungEmpty;
    EXPECT_EQ(GetAnweisungText(12, *st), "Keine Anweisung");
    EXPECT_TRUE(Shown().empty());
    // 3 is not a kind with a text of its own. It gives the same text as an empty statement, but
    // also a message with the number.
    st->kind = 3;
    EXPECT_EQ(GetAnweisungText(12, *st), "Keine Anweisung");
    EXPECT_EQ(Shown(), std::vector<std::string>{"Anweisungsart falsch3"});

    bedingung cond{};
    cond.text = "Motor > 3;";
    EXPECT_EQ(GetBedingungSource(cond), "Motor > 3;");
}

}  // namespace
}  // namespace valdoran
