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

}  // namespace
}  // namespace valdoran
