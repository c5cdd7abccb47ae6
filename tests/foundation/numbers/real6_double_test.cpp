// 6-byte reals as doubles: the conversions are exact both ways, the
// rounding of a double is the 6-byte form's rounding, and the exactness
// checks only ever let through a double result that the extended
// arithmetic rounds to the same 6-byte value.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "foundation/numbers/real6_double.h"

namespace valdoran {
namespace {

using namespace real6_double;

// A 6-byte real with random bits: exponents spread over the whole range,
// significands with few or many bits (integers, binary fractions, any).
TReal6 RandomReal6(std::mt19937_64& rng) {
    const std::uint64_t r = rng();
    std::uint64_t fraction = rng() & real6_bits::kFractionMask;
    switch (r % 4) {
        case 0:
            fraction &= ~((std::uint64_t{1} << (rng() % 40)) - 1);  // few low bits
            break;
        case 1:
            fraction &= real6_bits::kFractionMask << 30;  // small integers and halves
            break;
        default:
            break;
    }
    const int exponent = (r >> 8) % 4 == 0 ? static_cast<int>(1 + (r >> 16) % 255)
                                           : static_cast<int>(110 + (r >> 16) % 60);
    const std::uint64_t packed = static_cast<std::uint64_t>(exponent) | (fraction << 8) |
                                 (((r >> 40) & 1) << 47);
    TReal6 x;
    std::memcpy(x.bytes, &packed, 6);
    return x;
}

TEST(Real6Double, ConvertsExactlyBothWays) {
    std::mt19937_64 rng(11);
    for (int k = 0; k < 200000; ++k) {
        const TReal6 x = RandomReal6(rng);
        const double d = ToDouble(x);
        ASSERT_EQ(static_cast<Extended>(d), x.ToExtended());
        ASSERT_TRUE(SameBytes(FromExactDouble(d), x));
    }
    EXPECT_EQ(ToDouble(TReal6{}), 0.0);
    EXPECT_TRUE(SameBytes(FromExactDouble(0.0), TReal6{}));
    EXPECT_TRUE(SameBytes(FromExactDouble(-0.0), TReal6{}));
}

// Round(d) against the 6-byte form of the same (exact) extended value:
// same value, or both an overflow.
testing::AssertionResult RoundsAsStored(double d) {
    double rounded = -7;
    const bool ok = Round(d, rounded);
    const auto stored = TReal6::TryFrom(static_cast<Extended>(d));
    if (ok != stored.has_value())
        return testing::AssertionFailure() << std::hexfloat << d << ": overflow " << !ok;
    if (!ok) return testing::AssertionSuccess();
    if (static_cast<Extended>(rounded) == stored->ToExtended() && !(rounded == 0 && std::signbit(rounded)))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << std::hexfloat << d << " gives " << rounded << " against "
                                       << static_cast<double>(stored->ToExtended());
}

TEST(Real6Double, RoundsAsTheStoredForm) {
    const double half = std::ldexp(1.0, -40);  // half a unit in the last kept place of 1
    const double max = static_cast<double>(Real6Max());
    const double min = static_cast<double>(Real6MinPositive());
    const double cases[] = {
        0.0, -0.0, 1.0, -1.0, 0.1, -0.1, 1.0 + half, -(1.0 + half), 1.0 + half - std::ldexp(1.0, -52),
        2.0 - half, max, -max, std::nextafter(max, 1e300), max * (1 + half), min, -min, min / 2,
        std::nextafter(min, 0.0), std::ldexp(1.0, -200), std::ldexp(1.0, 200), 1e300,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min(),
    };
    for (const double d : cases) EXPECT_TRUE(RoundsAsStored(d));
    std::mt19937_64 rng(5);
    for (int k = 0; k < 200000; ++k) {
        const auto bits = static_cast<std::int64_t>(rng() >> 11);  // 53 bits
        const int scale = static_cast<int>(rng() % 300) - 150;
        ASSERT_TRUE(RoundsAsStored(std::ldexp(static_cast<double>(bits), scale - 52)));
    }
}

// The result of a + b, a - b, a * b for two 6-byte values: through the
// double where the check lets it, else in extended precision; always the
// extended arithmetic's rounded result.
TEST(Real6Double, ExactnessChecksKeepTheExtendedResults) {
    std::mt19937_64 rng(3);
    int throughDouble = 0;
    constexpr int kPairs = 300000;
    for (int k = 0; k < kPairs; ++k) {
        const TReal6 ra = RandomReal6(rng), rb = RandomReal6(rng);
        const double a = ToDouble(ra), b = ToDouble(rb);
        const Extended ea = ra.ToExtended(), eb = rb.ToExtended();
        for (int op = 0; op < 3; ++op) {
            const Extended exact = op == 0 ? ea + eb : op == 1 ? ea - eb : ea * eb;
            const auto stored = TReal6::TryFrom(exact);
            const bool expectedOk = stored.has_value();
            const Extended expected = expectedOk ? stored->ToExtended() : 0.0L;
            const double d = op == 0 ? a + b : op == 1 ? a - b : a * b;
            const bool exactDouble = op == 0   ? SumIsExact(a, b, d)
                                     : op == 1 ? SumIsExact(a, -b, d)
                                               : ProductIsExact(a, b);
            if (!exactDouble) continue;
            ++throughDouble;
            double rounded = 0;
            const bool ok = Round(d, rounded);
            ASSERT_EQ(ok, expectedOk) << std::hexfloat << a << " op " << op << " " << b;
            if (ok) {
                ASSERT_EQ(static_cast<Extended>(rounded), expected)
                    << std::hexfloat << a << " op " << op << " " << b;
            }
        }
    }
    EXPECT_GT(throughDouble, kPairs / 2);  // the checks let most through
}

// Sums, differences, products and quotients of two 6-byte values whose
// doubles are not exact: where RoundsAsExtended lets the double through,
// RoundInside gives what the extended result rounds to (nothing overflows
// there); only the doubles near the ends of the range and those ending in
// exactly half of the last kept bit are left to the extended arithmetic.
TEST(Real6Double, InexactResultsThatRoundAsExtendedRoundInside) {
    std::mt19937_64 rng(11);
    int inexact = 0, throughDouble = 0;
    constexpr int kPairs = 300000;
    for (int k = 0; k < kPairs; ++k) {
        const TReal6 ra = RandomReal6(rng), rb = RandomReal6(rng);
        const double a = ToDouble(ra), b = ToDouble(rb);
        const Extended ea = ra.ToExtended(), eb = rb.ToExtended();
        for (int op = 0; op < 4; ++op) {
            if (op == 3 && b == 0) continue;
            const double d = op == 0 ? a + b : op == 1 ? a - b : op == 2 ? a * b : a / b;
            const bool exact = op == 0 ? SumIsExact(a, b, d) : op == 1 ? SumIsExact(a, -b, d)
                               : op == 2 ? std::fma(a, b, -d) == 0 : std::fma(d, b, -a) == 0;
            if (exact) continue;
            ++inexact;
            if (!RoundsAsExtended(d)) continue;
            ++throughDouble;
            const Extended extended = op == 0 ? ea + eb : op == 1 ? ea - eb : op == 2 ? ea * eb : ea / eb;
            const auto stored = TReal6::TryFrom(extended);
            ASSERT_TRUE(stored.has_value()) << std::hexfloat << a << " op " << op << " " << b;
            ASSERT_EQ(static_cast<Extended>(RoundInside(d)), stored->ToExtended())
                << std::hexfloat << a << " op " << op << " " << b;
        }
    }
    EXPECT_GT(inexact, kPairs / 2);
    EXPECT_GT(throughDouble, inexact * 9 / 10);
}

// Where RoundsAsExtended lets a double through, RoundInside gives Round's
// bits, the sign's among them, whether the double is a 6-byte value already
// (it passes unchanged), needs rounding or rounds up into the next power of
// two; the ends of the range, the halves, the zeros, the infinities and NaN
// are left to Round.
TEST(Real6Double, RoundInsideIsRoundWhereTheDoubleRoundsAsExtended) {
    const double half = std::ldexp(1.0, -40);   // half a unit in the last kept place of 1
    const double place = std::ldexp(1.0, -52);  // the last place of a double at 1
    const double max = static_cast<double>(Real6Max());
    const double min = static_cast<double>(Real6MinPositive());
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double d;
        bool inside;
    } cases[] = {
        {1.0, true},
        {-1.0, true},
        {0.1, true},
        {1.0 + half, false},
        {-(1.0 + half), false},
        {1.0 + half - place, true},
        {1.0 + half + place, true},
        {-(1.0 + half + place), true},
        {2.0 - half, false},
        {2.0 - place, true},
        {-(2.0 - place), true},
        {max, false},
        {-max, false},
        {max / 2, true},
        {std::nextafter(max / 2, 0.0), true},
        {std::nextafter(max / 2, inf), true},
        {min, false},
        {min * 2, true},
        {-min * 2, true},
        {std::nextafter(min * 2, 0.0), false},
        {0.0, false},
        {-0.0, false},
        {inf, false},
        {-inf, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
    };
    const auto roundsAsRound = [](double d) -> testing::AssertionResult {
        double rounded = 0;
        if (!Round(d, rounded)) return testing::AssertionFailure() << std::hexfloat << d << " overflows";
        if (Bits(RoundInside(d)) == Bits(rounded)) return testing::AssertionSuccess();
        return testing::AssertionFailure() << std::hexfloat << d << " gives " << RoundInside(d) << " against "
                                           << rounded;
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundsAsExtended(c.d), c.inside) << std::hexfloat << c.d;
        if (RoundsAsExtended(c.d)) {
            EXPECT_TRUE(roundsAsRound(c.d));
        }
    }
    std::mt19937_64 rng(7);
    int through = 0;
    for (int k = 0; k < 200000; ++k) {
        // Every other double a 6-byte value, the rest with any low bits.
        std::uint64_t bits = rng() >> 11;
        if (k % 2 == 0) bits &= ~((std::uint64_t{1} << kDroppedBits) - 1);
        const int scale = static_cast<int>(rng() % 300) - 150;
        const double d = std::ldexp(static_cast<double>(bits | (std::uint64_t{1} << 52)), scale - 52);
        for (const double x : {d, -d}) {
            if (!RoundsAsExtended(x)) continue;
            ++through;
            ASSERT_TRUE(roundsAsRound(x));
        }
    }
    EXPECT_GT(through, 200000);
}

TEST(Real6Double, ToLongRoundsHalvesToEvenAndLimits) {
    const struct {
        double x;
        std::int32_t expected;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-0.5, 0}, {0.49999999999, 0}, {1e10, 2147483647},
                 {-1e10, -2147483647}, {-2147483648.0, -2147483647}, {2147483647.0, 2147483647},
                 {std::numeric_limits<double>::quiet_NaN(), 0},
                 // Either side of the limits, and beyond every number.
                 {2147483646.5, 2147483646}, {2147483647.25, 2147483647}, {-2147483647.25, -2147483647},
                 {-2147483646.75, -2147483647}, {std::numeric_limits<double>::infinity(), 2147483647},
                 {-std::numeric_limits<double>::infinity(), -2147483647}};
    for (const auto& c : cases) EXPECT_EQ(ToLong(c.x), c.expected) << c.x;
}

}  // namespace
}  // namespace valdoran
