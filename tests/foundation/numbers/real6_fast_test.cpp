// The bit-level conversions of the 6-byte real and the integer rounding of
// reals, checked against the slow forms built on the library's scaling and
// rounding functions.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/real6.h"

namespace valdoran {
namespace {

// True when Extended is the 80-bit x87 format, whose 64 mantissa bits include a stored integer
// bit. The random conversion test asks this before it builds values from raw bits.
constexpr bool kX87 = std::numeric_limits<Extended>::digits == 64;

// Lays out the x87 format by hand: the mantissa in bytes 0 to 7, then 15 exponent bits with the
// sign on top in bytes 8 and 9. This needs kX87 and little-endian storage; with another long
// double layout the same bytes would mean another number.
Extended FromBits(std::uint64_t mantissa, std::uint16_t signExponent) {
    Extended x = 0.0L;
    std::memcpy(&x, &mantissa, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &signExponent, 2);
    return x;
}

// Compares the ten bytes that carry the value and leaves out the padding behind them, which may
// differ between equal numbers. Unlike ==, this tells 0.0 from -0.0 and finds a NaN equal to the
// same NaN.
bool SameExtended(Extended a, Extended b) {
    return std::memcmp(&a, &b, 10) == 0;
}

// Two refusals count as equal, and so do two results with the same six bytes. The bytes are
// compared because == on TReal6 takes a zero with leftover fraction bits for a plain zero, which
// would hide a difference.
bool SameResult(const std::optional<TReal6>& a, const std::optional<TReal6>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || std::memcmp(a->bytes, b->bytes, 6) == 0;
}

// Returns an AssertionResult so that a failure names the value, in hexadecimal too, where the
// rounding bits can be read exactly.
testing::AssertionResult ConvertsAsReference(Extended x) {
    const auto fast = TReal6::TryFrom(x);
    const auto slow = Real6FromExtendedByScaling(x);
    if (SameResult(fast, slow)) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "value " << static_cast<double>(x) << " (" << std::hexfloat << x << ")";
}

TEST(Real6Fast, TrickyValuesRoundAsTheReference) {
    const Extended half40 = std::ldexp(1.0L, -40);  // half a unit of the 40th bit
    const Extended ulp = std::ldexp(1.0L, -63);     // one unit of the extended mantissa
    std::vector<Extended> values = {0.0L,
                                    -0.0L,
                                    1.0L,
                                    -1.0L,
                                    0.5L,
                                    2.0L,
                                    3.0L,
                                    0.1L,
                                    -0.1L,
                                    1e10L,
                                    1e-10L,
                                    1e38L,
                                    Real6Max(),
                                    -Real6Max(),
                                    Real6Max() * (1.0L + half40),
                                    Real6Max() * (1.0L + half40 - ulp),
                                    Real6Max() * 2.0L,
                                    Real6MinPositive(),
                                    -Real6MinPositive(),
                                    Real6MinPositive() / 2.0L,
                                    Real6MinPositive() * (1.0L - ulp),
                                    Real6MinPositive() * (1.0L - half40 / 2.0L),
                                    Real6MinPositive() / 2.0L * (2.0L - half40),
                                    std::ldexp(1.0L, -200),
                                    std::numeric_limits<Extended>::denorm_min(),
                                    std::numeric_limits<Extended>::min(),
                                    std::numeric_limits<Extended>::max(),
                                    -std::numeric_limits<Extended>::max(),
                                    std::numeric_limits<Extended>::infinity(),
                                    -std::numeric_limits<Extended>::infinity(),
                                    std::numeric_limits<Extended>::quiet_NaN(),
                                    2.0L - half40,
                                    2.0L - ulp * 2.0L,
                                    1e300L,
                                    1e-300L,
                                    1e4000L,
                                    1e-4000L};
    // Halves at the 40th bit and their neighbours, at several magnitudes.
    for (int e : {-128, -127, -1, 0, 1, 31, 125, 126}) {
        // Adding half40 to each of these gives an exact tie. The kept 40 bits end in 0 for 1.0 and
        // in 1 for 1 + 2^-39, so rounding halves to even would differ from rounding them up. The
        // last one, 2 - 2^-40, carries into the exponent, and at e = 126 that carry leaves the
        // 6-byte range.
        for (Extended f : {1.0L, 1.0L + 2.0L * half40, 1.5L, 2.0L - 2.0L * half40}) {
            const Extended h = std::ldexp(f + half40, e);
            // Scaled by the same e as h, so it is one unit in the last place of a 64-bit mantissa:
            // h - step lies just below the tie and h + step just above it.
            const Extended step = std::ldexp(ulp, e);
            for (Extended x : {h, h - step, h + step}) {
                values.push_back(x);
                values.push_back(-x);
            }
        }
    }
    for (Extended x : values) EXPECT_TRUE(ConvertsAsReference(x));
}

TEST(Real6Fast, RandomExtendedPatternsRoundAsTheReference) {
    // The fixed seed repeats the same patterns in each run, so the pattern number in a failure is
    // enough to find the case again.
    std::mt19937_64 rng(12345);
    for (int i = 0; i < 300000; ++i) {
        // This draw supplies exponent and sign, the next one the mantissa. The usual exponents run
        // from 2^-140 to 2^139 and so pass both ends of the 6-byte range, 2^-128 and 2^126.
        const std::uint64_t bits = rng();
        std::uint64_t mantissa = rng();
        // Most exponents near the 6-byte range, some anywhere; most
        // mantissas normal, some with rounding bits at the half.
        std::uint16_t exponent = (i % 8 == 0)
                                     ? static_cast<std::uint16_t>(bits & 0x7FFF)
                                     : static_cast<std::uint16_t>(16383 - 140 + bits % 280);
        // Of 64 mantissa bits the 6-byte real keeps 40 and drops 24. Setting the dropped part to
        // 0x800000 makes it exactly half a unit.
        if (i % 4 == 1) mantissa = (mantissa & ~std::uint64_t{0xFFFFFF}) | 0x800000;
        // The low 24 bits stay random, so the carry happens when bit 23 is set; otherwise the
        // value rounds down to all ones.
        if (i % 16 == 3) mantissa |= ~std::uint64_t{0xFFFFFF};  // rounds up to the next power
        // A normal x87 number has its integer bit set. One pattern in 32 keeps the random bit, so
        // encodings that ordinary arithmetic doesn't produce are compared as well.
        if (kX87 && i % 32 != 5) mantissa |= std::uint64_t{1} << 63;
        const std::uint16_t sign = (bits >> 20) & 1 ? 0x8000 : 0;
        const Extended x = kX87
                               ? FromBits(mantissa, exponent | sign)
                               : std::ldexp(static_cast<Extended>(mantissa), exponent - 16383 - 63);
        ASSERT_TRUE(ConvertsAsReference(x)) << "pattern " << i;
    }
}

TEST(Real6Fast, EveryStoredPatternReadsAsTheReference) {
    std::mt19937_64 rng(777);
    for (int i = 0; i < 300000; ++i) {
        std::uint64_t bits = rng();
        TReal6 r;
        for (auto& b : r.bytes) {
            b = static_cast<std::uint8_t>(bits);
            bits >>= 8;
        }
        // Byte 0 is the exponent. The cast wraps at 256, so the first 512 rounds go through all
        // exponents twice: i = 300 gives 44. The second pass sets every fraction bit and the sign,
        // the largest negative magnitude of each exponent.
        if (i < 512) r.bytes[0] = static_cast<std::uint8_t>(i);  // every exponent
        if (i >= 256 && i < 512) std::memset(r.bytes + 1, 0xFF, 5);
        const Extended fast = r.ToExtended();
        const Extended slow = Real6ToExtendedByScaling(r);
        // Exponent 0 means zero whatever the other bytes hold, so the two readings may differ in
        // the sign of that zero, which the byte comparison alone would reject.
        ASSERT_TRUE(SameExtended(fast, slow) || (fast == 0.0L && slow == 0.0L))
            << "pattern " << i << ": " << std::hexfloat << fast << " vs " << slow;
        // Every stored value converts back to itself.
        const auto back = TReal6::TryFrom(fast);
        ASSERT_TRUE(back && *back == r) << "pattern " << i;
    }
}

TEST(RealToIntegerFast, RoundsHalvesToEvenAndLimitsAsBefore) {
    // NaN must be sorted out first, as it fails both comparisons and its cast to an integer is
    // undefined. The limits come before rounding, so the cast stays in range. Under the default
    // rounding mode nearbyintl takes halves to even: 2.5 gives 2 and 1.5 gives 2.
    const auto expected = [](Extended x) -> std::int32_t {
        if (std::isnan(x)) return 0;
        if (x > 2147483647.0L) return 2147483647;
        if (x < -2147483647.0L) return -2147483647;
        return static_cast<std::int32_t>(std::nearbyintl(x));
    };
    std::vector<Extended> values = {0.0L,
                                    -0.0L,
                                    0.5L,
                                    -0.5L,
                                    1.5L,
                                    -1.5L,
                                    2.5L,
                                    -2.5L,
                                    0.49999L,
                                    -0.50001L,
                                    2147483646.5L,
                                    2147483647.0L,
                                    2147483647.4L,
                                    2147483647.6L,
                                    -2147483647.5L,
                                    -2147483648.0L,
                                    1e30L,
                                    -1e30L,
                                    std::numeric_limits<Extended>::infinity(),
                                    -std::numeric_limits<Extended>::infinity(),
                                    std::numeric_limits<Extended>::quiet_NaN()};
    std::mt19937_64 rng(99);
    // Wider than 32 bits on purpose: more than a quarter of the draws land beyond the limits.
    std::uniform_int_distribution<std::int64_t> whole(-3000000000LL, 3000000000LL);
    for (int i = 0; i < 100000; ++i) {
        const Extended n = static_cast<Extended>(whole(rng));
        // Each third value is an exact half; the others get a random 53-bit fraction from 0 up to,
        // but not including, 1.
        values.push_back(
            n + ((i % 3 == 0) ? 0.5L : std::ldexp(static_cast<Extended>(rng() >> 11), -53)));
    }
    for (Extended x : values) {
        ASSERT_EQ(RealToLong(x), expected(x)) << std::hexfloat << x;
        // Brings 3000000000 down to about 45776, so many of the values fit 16 bits. Those beyond
        // 32767 are left out, and only the rounding is compared here.
        const Extended small = x / 65536.0L;
        if (!std::isnan(small) && small >= -32767.0L && small <= 32767.0L) {
            ASSERT_EQ(RealToSmallIntCounted(small),
                      static_cast<std::int16_t>(std::nearbyintl(small)))
                << std::hexfloat << small;
        }
    }
}

}  // namespace
}  // namespace valdoran
