/*
 * Checks the conversion between a range limit and its text, where kind, sub and withDate choose
 * the notation. The first test writes a value and reads the expected text back; the others check
 * plain numbers, texts that are refused, and kinds without a conversion. A refused conversion
 * leaves its output alone.
 */
#include "foundation/numbers/range_text.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/time/dates.h"

namespace valdoran {
namespace {

TEST(RangeValueText, EachKindInBothDirections) {
    const TLinZeit lin = DateSecsToLinZeit(PackDate(24, 12, 103), 3661);
    // 545 counts minutes, 9 * 60 + 5, while 1.5 and 2.25 count hours, so 2.25 is 2:15. A one-digit
    // hour keeps a blank in front.
    const struct {
        int kind, sub, withDate;
        Extended value;
        std::string text;
    } cases[] = {
        {0, 1, 0, 545, " 9:05"},
        {0, 2, 0, 1.5L, " 1:30"},
        {3, 0, 0, 2.25L, " 2:15"},
        {1, 0, 0, 3661, "01:01:01"},
        {2, 0, 1, static_cast<Extended>(lin), "24.12.03 01:01:01"},
    };
    for (const auto& c : cases) {
        std::string text;
        RangeValueToText(c.kind, c.sub, c.withDate, TReal6::From(c.value), text);
        EXPECT_EQ(text, c.text) << c.kind << "/" << c.sub;
        TReal6 back;
        // Stops here on failure, as back would hold no value worth comparing.
        ASSERT_TRUE(TextToRangeValue(c.kind, c.sub, c.withDate, c.text, back)) << c.text;
        EXPECT_EQ(back.ToExtended(), TReal6::From(c.value).ToExtended()) << c.text;
    }
}

TEST(RangeValueText, NumbersAndBadTexts) {
    TReal6 v = TReal6::From(7);
    EXPECT_TRUE(TextToRangeValue(0, 0, 0, "12.5", v));
    EXPECT_EQ(v.ToExtended(), 12.5L);
    std::string text;
    RangeValueToText(0, 0, 0, v, text);
    EXPECT_EQ(text, "12.5");
    const struct {
        int kind, sub, withDate;
        std::string text;
    } bad[] = {
        {0, 0, 0, "12x"}, {0, 1, 0, "25:00"}, {1, 0, 0, "1:61:00"}, {2, 0, 1, "x"}, {3, 0, 0, ""}};
    for (const auto& b : bad) {
        EXPECT_FALSE(TextToRangeValue(b.kind, b.sub, b.withDate, b.text, v)) << b.text;
        EXPECT_EQ(v.ToExtended(), 12.5L);
    }
}

TEST(RangeValueText, OtherKindsChangeNothing) {
    for (const int kind : {4, 9, -1}) {
        std::string text = "bleibt";
        TReal6 v = TReal6::From(3);
        RangeValueToText(kind, 0, 0, TReal6::From(1), text);
        // "5" would be a valid number for kind 0, so the refusal comes from the kind alone.
        EXPECT_FALSE(TextToRangeValue(kind, 0, 0, "5", v));
        EXPECT_EQ(text, "bleibt");
        EXPECT_EQ(v.ToExtended(), 3.0L);
    }
}

}  // namespace
}  // namespace valdoran
