/*
 * Checks the text side of routine heads without opening a dialog: parsing a head line, writing
 * one, and numbering source lines. ParseRoutineHead returns the name, the parameters and the
 * offset at which the body starts, and RoutineHeadLine is its counterpart. The round trip between
 * them matters because an edited text has to give back the head it was shown with.
 */
#include "dialogs/code/routine_head.h"

#include <gtest/gtest.h>

#include "foundation/text/cp1252.h"

namespace valdoran {
namespace {

// Keywords are accepted in upper and lower case, blanks around names are dropped, and a parameter
// without "var" is passed by value. Names are cut to 10 characters: "langername12345" becomes
// "langername".
TEST(RoutineHead, TheHeadGivesNameParametersAndTheStartOfTheBody) {
    const struct {
        const char* text;
        bool isFunction;
        const char* name;
        std::vector<std::pair<std::string, int>> params;
        const char* body;
    } cases[] = {
        {"procedure P(var a;b);\r\nx = a;", false, "P", {{"a", pkVar}, {"b", pkValue}}, "x = a;"},
        {"PROCEDURE Melden;\r\nx = 1;", false, "Melden", {}, "x = 1;"},
        {"function F(a);\r\nF = a;", true, "F", {{"a", pkValue}}, "F = a;"},
        {"function F( VAR wert ; b );\r\nF = 1;", true, "F", {{"wert", pkVar}, {"b", pkValue}},
         "F = 1;"},
        {"procedure Q(langername12345);\r\n", false, "Q", {{"langername", pkValue}}, ""},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        const THeadParse head = ParseRoutineHead(text, c.isFunction);
        EXPECT_TRUE(head.ok) << c.text;
        EXPECT_TRUE(head.messages.empty()) << c.text;
        EXPECT_EQ(head.name, c.name) << c.text;
        ASSERT_EQ(head.params.size(), c.params.size()) << c.text;
        for (std::size_t k = 0; k < c.params.size(); ++k) {
            EXPECT_EQ(head.params[k].name, c.params[k].first) << c.text;
            EXPECT_EQ(head.params[k].kind, c.params[k].second) << c.text;
        }
        // bodyStart points behind the line break of the head. With no body it equals the text
        // length, for which substr still returns an empty string; a larger offset would throw.
        EXPECT_EQ(text.substr(head.bodyStart), c.body) << c.text;
    }
}

// The flag says which keyword is expected, so the same head can be right or wrong depending on the
// caller.
TEST(RoutineHead, AWrongKeywordAWrongParameterWordAndANinthParameterAreRefused) {
    const struct {
        const char* text;
        bool isFunction;
        const char* message;
    } cases[] = {
        {"function P;\r\nx = 1;", false, "FUNCTION gefunden PROCEDURE erwartet"},
        {"procedure F;\r\nF = 1;", true, "PROCEDURE gefunden FUNCTION erwartet"},
        {"procedure P(ref a);\r\n", false, "VAR erwartet"},
        {"procedure P(a;b;c;d;e;f;g;h;i);\r\n", false, "Höchstens 8 Parameter möglich"},
    };
    for (const auto& c : cases) {
        const THeadParse head = ParseRoutineHead(c.text, c.isFunction);
        EXPECT_FALSE(head.ok) << c.text;
        ASSERT_FALSE(head.messages.empty()) << c.text;
        EXPECT_EQ(head.messages[0], Cp1252(c.message)) << c.text;
        // Even when a ninth parameter is refused, the list must not grow beyond the limit. The
        // call after the loop confirms that eight are still accepted.
        EXPECT_LE(head.params.size(), kMaxRoutineParams) << c.text;
    }
    EXPECT_TRUE(ParseRoutineHead("procedure P(a;b;c;d;e;f;g;h);\r\n", false).ok);
}

TEST(RoutineHead, TheHeadLineIsWrittenSoThatItReadsBack) {
    // Zero-initialised, so isFunction is 0, which yields "procedure", and the second parameter's
    // kind is written without "var".
    TSysRoutineRec head{};
    head.name = "P";
    head.paramCount = 2;
    head.paramKinds[0] = pkVar;
    head.paramNames[0] = "a";
    head.paramNames[1] = "b";
    EXPECT_EQ(RoutineHeadLine(head), "procedure P(var a;b);\r\n");
    const THeadParse back = ParseRoutineHead(RoutineHeadLine(head) + "a = b;", false);
    ASSERT_EQ(back.params.size(), 2u);
    EXPECT_EQ(back.params[0].kind, pkVar);
    head.isFunction = 1;
    // The count decides, not the names still stored in the record: with 0 the brackets disappear
    // as well.
    head.paramCount = 0;
    EXPECT_EQ(RoutineHeadLine(head), "function P;\r\n");
}

TEST(RoutineHead, ErrorLinesAndNumberedLines) {
    const std::string text = "a = 1;\r\nb = 2;\r\nc = ;";
    EXPECT_EQ(FindErrorLine(text, 0), 1);
    EXPECT_EQ(FindErrorLine(text, 9), 2);
    EXPECT_EQ(FindErrorLine(text, int(text.size())), 3);
    // The last source line has no line break of its own but gets one in the numbered listing.
    EXPECT_EQ(NumberSourceLines(text), "1: a = 1;\r\n2: b = 2;\r\n3: c = ;\r\n");
}

}  // namespace
}  // namespace valdoran
