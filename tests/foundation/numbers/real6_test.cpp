#include "foundation/numbers/real6.h"

#include <gtest/gtest.h>

#include <cmath>

namespace valdoran {
namespace {

using Bytes = std::array<std::uint8_t, 6>;

Bytes BytesOf(const TReal6& r) { return {r.bytes[0], r.bytes[1], r.bytes[2], r.bytes[3], r.bytes[4], r.bytes[5]}; }

struct Pattern {
    Extended value;
    Bytes bytes;
};

class Real6Pattern : public testing::TestWithParam<Pattern> {};

TEST_P(Real6Pattern, EncodesAndDecodes) {
    const Pattern& p = GetParam();
    EXPECT_EQ(BytesOf(TReal6::From(p.value)), p.bytes);
    EXPECT_EQ(TReal6::FromBytes(p.bytes).ToExtended(), p.value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Real6Pattern,
    testing::Values(Pattern{0.0L, {0, 0, 0, 0, 0, 0}},
                    Pattern{1.0L, {0x81, 0, 0, 0, 0, 0}},
                    Pattern{10.0L, {0x84, 0, 0, 0, 0, 0x20}},
                    Pattern{-1.0L, {0x81, 0, 0, 0, 0, 0x80}},
                    Pattern{-10.0L, {0x84, 0, 0, 0, 0, 0xA0}},
                    Pattern{0.5L, {0x80, 0, 0, 0, 0, 0}},
                    Pattern{1.5L, {0x81, 0, 0, 0, 0, 0x40}},
                    Pattern{-0.75L, {0x80, 0, 0, 0, 0, 0xC0}},
                    // the smallest magnitude: exponent 1, zero fraction
                    Pattern{std::ldexp(1.0L, -128), {0x01, 0, 0, 0, 0, 0}},
                    // the largest magnitude: exponent 255, all fraction bits
                    Pattern{std::ldexp(2.0L - std::ldexp(1.0L, -39), 126),
                            {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
                    // 1 + 2^-39: the lowest fraction bit
                    Pattern{1.0L + std::ldexp(1.0L, -39), {0x81, 0x01, 0, 0, 0, 0}}),
    [](const testing::TestParamInfo<Pattern>& info) { return "Row" + std::to_string(info.index); });

TEST(Real6, RoundsHalfUpAtTheFortiethBit) {
    const Extended ulp = std::ldexp(1.0L, -39);
    // exactly half an ulp above 1 rounds up; a little less rounds down
    EXPECT_EQ(BytesOf(TReal6::From(1.0L + ulp / 2)), (Bytes{0x81, 0x01, 0, 0, 0, 0}));
    EXPECT_EQ(BytesOf(TReal6::From(1.0L + ulp / 4)), (Bytes{0x81, 0, 0, 0, 0, 0}));
    // the same for a negative value (half up in magnitude)
    EXPECT_EQ(BytesOf(TReal6::From(-1.0L - ulp / 2)), (Bytes{0x81, 0x01, 0, 0, 0, 0x80}));
    // rounding that carries into the exponent: just below 2 becomes 2
    EXPECT_EQ(BytesOf(TReal6::From(2.0L - ulp / 2)), (Bytes{0x82, 0, 0, 0, 0, 0}));
    // 0.1 is not exact; it comes back within half an ulp
    EXPECT_NEAR(static_cast<double>(TReal6::From(0.1L).ToExtended()), 0.1, 0.1 * 1e-12);
}

TEST(Real6, ZeroWithGarbageFractionIsZero) {
    const TReal6 r = TReal6::FromBytes({0, 0x12, 0x34, 0x56, 0x78, 0xFF});
    EXPECT_EQ(r.ToExtended(), 0.0L);
    EXPECT_TRUE(r.IsZero());
    EXPECT_EQ(r, TReal6());
}

TEST(Real6, UnderflowGivesZero) {
    EXPECT_TRUE(TReal6::From(std::ldexp(1.0L, -129)).IsZero());
    EXPECT_TRUE(TReal6::From(-1e-40L).IsZero());
    EXPECT_FALSE(TReal6::From(Real6MinPositive()).IsZero());
}

TEST(Real6, OverflowIsReportedNotACrash) {
    EXPECT_FALSE(TReal6::TryFrom(1.8e38L).has_value());
    EXPECT_FALSE(TReal6::TryFrom(-1e39L).has_value());
    EXPECT_FALSE(TReal6::TryFrom(INFINITY).has_value());
    EXPECT_FALSE(TReal6::TryFrom(NAN).has_value());
    EXPECT_THROW(TReal6::From(2e38L), Real6Overflow);
    EXPECT_TRUE(TReal6::TryFrom(1.7e38L).has_value());
    EXPECT_NEAR(static_cast<double>(Real6Max()), 1.7014118346e38, 1e28);
}

TEST(Real6, RoundTripKeepsEveryStoredValue) {
    // Any stored pattern decodes to a value that encodes to the same pattern.
    std::uint32_t seed = 12345;
    for (int i = 0; i < 2000; ++i) {
        Bytes b;
        for (auto& x : b) {
            seed = seed * 1103515245u + 12345u;
            x = static_cast<std::uint8_t>(seed >> 16);
        }
        if (b[0] == 0) continue;
        EXPECT_EQ(BytesOf(TReal6::From(TReal6::FromBytes(b).ToExtended())), b);
    }
}

}  // namespace
}  // namespace valdoran
