/*
 * Checks the small arithmetic helpers: rounding into integer types, limiting and ordering, powers,
 * table lookups, and the scaling used to round numbers up to a few leading digits. Many helpers
 * change their arguments in place, so the tests set variables, call and then look at the
 * variables. RoundUpDigits splits a number into a mantissa and a power of ten, and
 * EngineeringExponent shifts such a pair without changing its product. The last test covers a
 * format byte that is packed, unpacked and applied to separate settings.
 */
#include "foundation/numbers/number_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace valdoran {
namespace {

TEST(RealToInteger, RoundsHalvesToEvenAndLimits) {
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    const struct {
        Extended x;
        std::int16_t small;
        std::uint16_t word;
        std::uint8_t byte;
        std::int32_t longValue;
    } cases[] = {
        {2.5L, 2, 2, 2, 2},
        {3.5L, 4, 4, 4, 4},
        {-2.5L, -2, 0, 0, -2},
        {0.5L, 0, 0, 0, 0},
        {1.5L, 2, 2, 2, 2},
        {254.5L, 254, 254, 254, 254},
        {255.5L, 256, 256, 255, 256},
        {-0.3L, 0, 0, 0, 0},
        {32767.4L, 32767, 32767, 255, 32767},
        {40000.0L, 32767, 40000, 255, 40000},
        {-32767.6L, -32767, 0, 0, -32768},
        {-40000.0L, -32767, 0, 0, -40000},
        {65535.4L, 32767, 65535, 255, 65535},
        {70000.0L, 32767, 65535, 255, 70000},
        {2147483646.5L, 32767, 65535, 255, 2147483646},
        {3e9L, 32767, 65535, 255, 2147483647},
        {-3e9L, -32767, 0, 0, -2147483647},
        {-2147483648.0L, -32767, 0, 0, -2147483647},
        {nan, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Names the input in a failure message, since the four checks below share one row.
        SCOPED_TRACE(testing::Message() << "x " << c.x);
        EXPECT_EQ(RealToSmallIntCounted(c.x), c.small);
        EXPECT_EQ(RealToWordLimited(c.x), c.word);
        EXPECT_EQ(RealToByte(c.x), c.byte);
        EXPECT_EQ(RealToLong(c.x), c.longValue);
    }
}

TEST(ClampsAndRanges, LimitOrderAndWiden) {
    EXPECT_EQ(ClampReal(5.0L, 0.0L, 3.0L), 3.0L);
    EXPECT_EQ(ClampReal(-1.0L, 0.0L, 3.0L), 0.0L);
    EXPECT_EQ(ClampReal(2.0L, 0.0L, 3.0L), 2.0L);
    EXPECT_EQ(ClampReal(5.0L, 4.0L, 3.0L), 4.0L);  // the maximum first, then the minimum
    std::int32_t v = 50;
    // Unlike ClampReal, which returns the limited value, ClampLong writes it back into its first
    // argument.
    ClampLong(v, -10, 10);
    EXPECT_EQ(v, 10);
    v = -50;
    ClampLong(v, -10, 10);
    EXPECT_EQ(v, -10);

    // The value comes first, then the lower and the upper bound. Both bounds belong to the range,
    // so a range of the single value 5 contains 5.
    EXPECT_TRUE(InRangeByte(5, 5, 5));
    EXPECT_FALSE(InRangeWord(7, 8, 9));
    EXPECT_TRUE(InRangeSmallInt(-3, -5, 0));
    EXPECT_FALSE(InRangeReal(1.5L, 0.0L, 1.0L));

    // Starting from 0..1, -2 moves just the lower end and 5 just the upper one; 3 then lies inside
    // and changes nothing.
    Extended lo = 0.0L, hi = 1.0L;
    UpdateMinMax(lo, hi, -2.0L);
    UpdateMinMax(lo, hi, 5.0L);
    UpdateMinMax(lo, hi, 3.0L);
    EXPECT_EQ(lo, -2.0L);
    EXPECT_EQ(hi, 5.0L);
    // The 6-byte overload takes the new value in extended precision but keeps its two ends in the
    // stored form.
    TReal6 rlo = TReal6::From(0), rhi = TReal6::From(1);
    UpdateMinMax(rlo, rhi, 7.0L);
    EXPECT_EQ(rlo.ToExtended(), 0.0L);
    EXPECT_EQ(rhi.ToExtended(), 7.0L);
    std::int16_t slo = 0, shi = 0;
    UpdateMinMaxSmallInt(slo, shi, -4);
    UpdateMinMaxSmallInt(slo, shi, 9);
    EXPECT_EQ(slo, -4);
    EXPECT_EQ(shi, 9);

    std::uint16_t w = 10;
    // The second argument is a running maximum: 5 leaves the 10 alone, 20 replaces it.
    MaxWord(5, w);
    EXPECT_EQ(w, 10);
    MaxWord(20, w);
    EXPECT_EQ(w, 20);

    std::int16_t a = 3, b = -1;
    SwapSmallInt(a, b);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, 3);
    std::int16_t c = 9, d = 2;
    OrderSmallInt(c, d);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(d, 9);
    // The comparison is signed, so -6 has to come before -5.
    std::int32_t e = -5, f = -6;
    OrderLong(e, f);
    EXPECT_EQ(e, -6);
    EXPECT_EQ(f, -5);
}

TEST(AddReal, AddsAndStoresBack) {
    Extended x = 1.5L;
    AddReal(x, 2.25L);
    EXPECT_EQ(x, 3.75L);
    TReal6 r = TReal6::From(1.0L);
    AddReal(r, 0.5L);
    EXPECT_EQ(r.ToExtended(), 1.5L);
    // The sum of two largest 6-byte values still fits the extended type. It is storing it back
    // into six bytes that overflows, and this is reported by an exception.
    TReal6 big = TReal6::From(Real6Max());
    EXPECT_THROW(AddReal(big, Real6Max()), Real6Overflow);
}

TEST(Powers, ByRepeatedMultiplication) {
    EXPECT_EQ(PowerReal(2.0L, 10), 1024.0L);
    EXPECT_EQ(PowerReal(-3.0L, 3), -27.0L);
    // An exponent of 0 gives 1 even for base 0, as an empty product does.
    EXPECT_EQ(PowerReal(0.0L, 0), 1.0L);
    EXPECT_EQ(IntPower(3, 4), 81);
    EXPECT_EQ(IntPower(7, 0), 1);
    EXPECT_EQ(PowerOfTwo(10), 1024);
    EXPECT_EQ(PowerOfTwo(31), std::numeric_limits<std::int32_t>::min());  // wraps like 32 bits
    EXPECT_EQ(PowerOfTwo(32), 0);
    EXPECT_EQ(PowerOfTen(0), 1.0L);
    EXPECT_EQ(PowerOfTen(3), 1000.0L);
    // A negative exponent gives the reciprocal of the positive power, here 1/100.
    EXPECT_EQ(PowerOfTen(-2), 1.0L / 100.0L);
    EXPECT_EQ(PowerOfTen(20), 1e20L);
}

TEST(ProgramFigures, MemoryTotalBaudRatesAndIndexBytes) {
    // The total is a global that other code may already have raised, so the difference is compared
    // and the old value put back at the end.
    const std::int64_t before = DataMemTotal;
    AddToMemTotal(1000);
    AddToMemTotal(24);
    EXPECT_EQ(DataMemTotal - before, 1024);
    DataMemTotal = before;

    // The index is the code. Codes 1 to 19 have a rate; 0 and 20 on either side give 0, as do the
    // far-off codes below, so 0 stands for "no such rate".
    const std::int32_t rates[] = {0,     110,   300,   600,    1200,   2400,   4800,
                                  6000,  8400,  9000,  9600,   14400,  19200,  28000,
                                  38400, 56000, 57600, 115200, 128000, 256000, 0};
    for (int code = 0; code < static_cast<int>(std::size(rates)); ++code) {
        EXPECT_EQ(BaudRateOfCode(code), rates[code]) << "code " << code;
    }
    EXPECT_EQ(BaudRateOfCode(-1), 0);
    EXPECT_EQ(BaudRateStr(17), "115200");
    EXPECT_EQ(BaudRateStr(99), "0");

    // From index 2 on, a byte holds its own index less 2, so the last one, at index 16, is 14. The
    // first two bytes, 15 and 0, fall outside this row.
    std::array<std::uint8_t, 17> t{};
    FillIndexBytes(t);
    EXPECT_EQ(
        t, (std::array<std::uint8_t, 17>{15, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

TEST(RoundUpDigits, RaisesTheMagnitudeToWholeLeadingDigits) {
    // The value is mantissa times 10^exponent, with the mantissa a whole number of the wanted
    // digits. For 1234 and two digits, 12.34 is raised to 13 with exponent 2, giving 1300. Raising
    // goes away from zero, so -0.37 becomes -4 with exponent -1. A shorter number is scaled up
    // instead: 5 with three digits is 500 with exponent -2. Note that 10 keeps mantissa 10,
    // whereas 100 becomes 1 with exponent 2.
    const struct {
        int digits;
        Extended x;
        Extended value, mantissa;
        int exponent;
    } cases[] = {
        {1, -0.37L, -0.4L, -4, -1},
        {1, 3000.0L, 3000.0L, 3, 3},
        {1, 3001.0L, 4000.0L, 4, 3},
        {1, 10.0L, 10.0L, 10, 0},  // at the upper bound: not divided
        {1, 100.0L, 100.0L, 1, 2},
        {1, 7.0L, 7.0L, 7, 0},
        {2, 1234.0L, 1300.0L, 13, 2},
        {2, 0.0123L, 0.013L, 13, -3},
        {3, 5.0L, 5.0L, 500, -2},
        {1, 0.0L, 0.0L, 0, 0},        // too small to scale: left as it is
        {1, 1e25L, 1e25L, 1e25L, 0},  // too large to scale
        {1, -1e25L, 1e25L, 1e25L, 0},  // beyond the scale only the magnitude stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.digits << " digits, x " << c.x);
        const TRoundedUp r = RoundUpDigits(c.digits, c.x);
        // The value is a product with a power of ten and may be off in its last bits, so a
        // relative tolerance is allowed. The mantissa is whole and has to match exactly.
        EXPECT_NEAR(static_cast<double>(r.value), static_cast<double>(c.value),
                    std::fabs(static_cast<double>(c.value)) * 1e-15);
        EXPECT_EQ(r.mantissa, c.mantissa);
        EXPECT_EQ(r.exponent, c.exponent);
        EXPECT_EQ(r.factor, PowerOfTen(static_cast<std::int16_t>(c.exponent)));
    }
    const TRoundedUp one = RoundUpOneDigit(-0.37L);
    EXPECT_EQ(one.mantissa, -4);
    EXPECT_EQ(one.exponent, -1);
}

TEST(NiceStep, TwoFiveOrTenTimesAPowerOfTen) {
    // The step is the first of 2, 5 or 10 times a power of ten that is not below x: 61 goes to
    // 100, while 2 and 5 are steps already and stay.
    const struct {
        Extended x, step;
    } cases[] = {
        {7.0L, 10.0L}, {3.0L, 5.0L},   {1.2L, 2.0L},       {5.0L, 5.0L},
        {2.0L, 2.0L},  {0.03L, 0.05L}, {4100.0L, 5000.0L}, {61.0L, 100.0L},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(static_cast<double>(NiceStep(c.x).value), static_cast<double>(c.step),
                    static_cast<double>(c.step) * 1e-15)
            << "x " << c.x;
    }
}

TEST(EngineeringExponent, MovesTheExponentToAMultipleOfThree) {
    // Mantissa times 10^exponent stays the same: 2 with exponent 5 becomes 200 with exponent 3.
    // Positive exponents go down to the multiple of three in modes 0 and 1. Negative ones go up in
    // mode 0, so -1 becomes 0 and 5 becomes 0.5, but down in mode 1, so -1 becomes -3 and 5
    // becomes 500.
    const struct {
        int mode, exponent;
        Extended mantissa;
        int wantExponent;
        Extended wantMantissa;
    } cases[] = {
        {0, 4, 2.0L, 3, 20.0L},    {0, 5, 2.0L, 3, 200.0L},
        {1, 5, 2.0L, 3, 200.0L},   {0, 6, 2.0L, 6, 2.0L},
        {0, 0, 2.0L, 0, 2.0L},     {0, -1, 5.0L, 0, 0.5L},     // upward
        {0, -2, 5.0L, 0, 0.05L},   {1, -1, 5.0L, -3, 500.0L},  // downward
        {1, -2, 5.0L, -3, 50.0L},  {1, -3, 5.0L, -3, 5.0L},
        {0, 20, 2.0L, 20, 2.0L},  // outside -19..19: unchanged
        {1, -20, 2.0L, -20, 2.0L}, {1, 19, 1.0L, 18, 10.0L},
        {2, -19, 1.0L, -18, 0.1L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", exponent " << c.exponent);
        int e = c.exponent;
        Extended m = c.mantissa;
        EngineeringExponent(c.mode, e, m);
        EXPECT_EQ(e, c.wantExponent);
        EXPECT_NEAR(static_cast<double>(m), static_cast<double>(c.wantMantissa),
                    static_cast<double>(c.wantMantissa) * 1e-15);
    }
}

TEST(ColumnFormat, PacksUnpacksAndApplies) {
    // The low four bits hold the digit count, 0x10 marks fixed point and 0x80 pulse display.
    // Capping the count at 15 keeps it from running into the flag bits.
    EXPECT_EQ(PackColumnFormat(true, false, 3), 0x13);
    EXPECT_EQ(PackColumnFormat(false, true, 20), 0x8F);  // digit count capped at 15
    EXPECT_EQ(PackColumnFormat(false, false, 0), 0x00);

    bool fixed = false, pulse = false;
    std::uint8_t digits = 0;
    UnpackColumnFormat(0x95, fixed, pulse, digits);
    EXPECT_TRUE(fixed);
    EXPECT_TRUE(pulse);
    EXPECT_EQ(digits, 5);

    // With the fixed-point bit the count goes to the decimals, even when it is 0; without it a
    // count above 0 goes to the significant digits and turns fixed point off. The setting not
    // addressed keeps its old value, and a zero count without the bit changes nothing.
    const struct {
        std::uint8_t format;
        bool fixed;
        std::uint8_t decimals, digits;
    } cases[] = {
        {0x13, true, 3, 6},   // fixed point with 3 decimals
        {0x10, true, 0, 6},   // fixed point, whole numbers
        {0x04, false, 2, 4},  // four significant digits
        {0x84, false, 2, 4},  // pulse display does not matter here
        {0x00, true, 2, 6},   // neither: unchanged
        {0x80, true, 2, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << int{c.format});
        bool f = true;
        std::uint8_t dec = 2, dig = 6;
        ApplyColumnFormat(c.format, f, dec, dig);
        EXPECT_EQ(f, c.fixed);
        EXPECT_EQ(dec, c.decimals);
        EXPECT_EQ(dig, c.digits);
    }
}

}  // namespace
}  // namespace valdoran
