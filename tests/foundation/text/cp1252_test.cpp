#include "foundation/text/cp1252.h"

#include <gtest/gtest.h>

namespace valdoran {
namespace {

TEST(Cp1252, ConvertsUmlautsAndTheEuroBothWays) {
    EXPECT_EQ(Cp1252("Übernehmen"), "\xDC" "bernehmen");
    EXPECT_EQ(Cp1252("Größe €"), "Gr\xF6\xDF" "e \x80");
    EXPECT_EQ(Utf8("Gr\xF6\xDF" "e \x80"), "Größe €");
    EXPECT_EQ("Nächster"_cp, "N\xE4" "chster");
}

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    EXPECT_EQ(Cp1252(Utf8(all)), all);
}

TEST(Cp1252, UnknownAndMalformedInputBecomesQuestionMarks) {
    EXPECT_EQ(Cp1252("a\u4E2Db"), "a?b");   // a CJK character
    EXPECT_EQ(Cp1252("a\xC3"), "a?");        // cut sequence
    EXPECT_EQ(Cp1252("\xFFx"), "?x");        // not UTF-8 at all
    EXPECT_EQ(Cp1252("\xE2\x82"), "??");     // cut three-byte sequence
}

TEST(Cp1252, TellsUtf8FromTheCodePage) {
    const struct {
        const char* bytes;
        bool utf8;
    } cases[] = {
        {"", true},
        {"plain ASCII", true},
        {"Gr\xC3\xB6\xC3\x9F""e \xE2\x82\xAC \xF0\x9F\x98\x80", true},  // two, three, four bytes
        {"f\xFCr", false},                                             // Windows-1252 "für"
        {"a\xC3", false},                                              // cut sequence
        {"\xE2\x82", false},                                          // cut three-byte sequence
        {"\xC0\xAF", false},                                          // overlong
        {"\x80x", false},                                              // a lone continuation byte
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.utf8) << c.bytes;
}

}  // namespace
}  // namespace valdoran
