/*
 * Checks the replacement of whole words in a text buffer, where a match that touches a letter or
 * digit is left alone. ReplaceWords treats the whole buffer and returns the number of
 * replacements; ReplaceNextWord takes a single step, and the caller carries position and count
 * from call to call.
 */
#include "foundation/text/word_replace.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/text/cp1252.h"

namespace valdoran {
namespace {

TEST(ReplaceWords, WholeWordsOnlyAndTheTextEndsInUpperCase) {
    const struct {
        std::string word, replacement, text;
        std::string result;
        std::size_t count;
    } cases[] = {
        {"A", "B", "A+AB A", "B+AB B", 2},
        {"X", "Y", "x ax xa (x)", "Y AX XA (Y)", 2},
        {"WERT", "NEU", "wert1 wert;wert", "WERT1 NEU;NEU", 2},
        {"A", "", "A B A A", " B  ", 3},  // an empty replacement at the start goes on
        {"A", "AA", "A A", "AA AA", 2},   // a replacement holding the word is not replaced again
        {"", "X", "a b", "A B", 0},
        {"Ä"_cp, "E", "ä ä"_cp, "E E", 2},
        {"B", "C", std::string("b\0b", 3), "C", 1},  // the buffer ends at its zero byte
        {"LONG", "LONGER!", "long\rlong", "LONGER!\rLONGER!", 2},
    };
    for (const auto& c : cases) {
        std::string buffer = c.text;
        EXPECT_EQ(ReplaceWords(c.word, c.replacement, buffer), c.count) << c.text;
        EXPECT_EQ(buffer, c.result) << c.text;
    }
}

TEST(ReplaceNextWord, StepsPastMatchesThatAreNoWholeWord) {
    std::string buffer = "AB A";
    std::size_t p = 0, count = 0;
    // The "A" of "AB" is found but not replaced: only the position moves on, and the result is
    // still true so that a loop continues.
    ASSERT_TRUE(ReplaceNextWord("A", "Z", buffer, p, count));
    EXPECT_EQ(p, 1u);
    EXPECT_EQ(count, 0u);
    ASSERT_TRUE(ReplaceNextWord("A", "Z", buffer, p, count));
    EXPECT_EQ(buffer, "AB Z");
    // The match stood at 3, and the position goes past the one-character replacement, so the new
    // text is not searched again.
    EXPECT_EQ(p, 4u);
    // False means that nothing is left to find, which ends a loop.
    EXPECT_FALSE(ReplaceNextWord("A", "Z", buffer, p, count));
}

}  // namespace
}  // namespace valdoran
