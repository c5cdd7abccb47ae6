/*
 * Limits, rounds, orders and scales numbers, and packs column formats into a byte. The conversions
 * from real to integer share RoundLimited, so input out of range ends at a limit instead of
 * overflowing. Powers come from repeated multiplication; PowerOfTen supplies the scales for
 * RoundUpDigits, whose result NiceStep refines. DataMemTotal is the only variable kept between
 * calls.
 */
#include "foundation/numbers/number_helpers.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace valdoran {
namespace {

// Rounds to nearest, halves to even (the processor's default mode), after
// the limits; not-a-number gives 0.
template <typename T>
T RoundLimited(Extended x, Extended lo, Extended hi) {
    // Must come first: comparisons with not-a-number are false, so it would pass both limits and
    // reach the cast.
    if (std::isnan(x)) return T{0};
    // The limits are applied before the cast, because converting a real that does not fit the
    // integer type is undefined.
    if (x > hi) return static_cast<T>(hi);
    if (x < lo) return static_cast<T>(lo);
    return static_cast<T>(RoundInCurrentMode(x));
}

}  // namespace

std::int16_t RealToSmallIntCounted(Extended x) {
    // The range is symmetric, so -40000 gives -32767 and -32768 is never returned.
    return RoundLimited<std::int16_t>(x, -32767.0L, 32767.0L);
}
std::uint16_t RealToWordLimited(Extended x) {
    return RoundLimited<std::uint16_t>(x, 0.0L, 65535.0L);
}
std::uint8_t RealToByte(Extended x) {
    return RoundLimited<std::uint8_t>(x, 0.0L, 255.0L);
}
Extended ClampReal(Extended x, Extended min, Extended max) {
    if (x > max) x = max;
    if (x < min) x = min;  // so the minimum wins when min > max
    return x;
}

void ClampLong(std::int32_t& v, std::int32_t min, std::int32_t max) {
    // The maximum is applied first, as in ClampReal, so the minimum wins when min > max.
    if (v > max) v = max;
    if (v < min) v = min;
}

void AddReal(Extended& a, Extended b) {
    a += b;
}
void AddReal(TReal6& a, Extended b) {
    a = a.ToExtended() + b;
}

bool InRangeByte(std::uint8_t value, std::uint8_t min, std::uint8_t max) {
    return min <= value && value <= max;
}
bool InRangeWord(std::uint16_t value, std::uint16_t min, std::uint16_t max) {
    return min <= value && value <= max;
}
bool InRangeSmallInt(std::int16_t value, std::int16_t min, std::int16_t max) {
    return min <= value && value <= max;
}
bool InRangeReal(Extended value, Extended min, Extended max) {
    return min <= value && value <= max;
}

void UpdateMinMax(Extended& min, Extended& max, Extended value) {
    // Two separate tests let one value replace both bounds: starting from min 1e20 and max -1e20,
    // the value 5 makes both 5.
    if (min > value) min = value;
    if (max < value) max = value;
}

void UpdateMinMax(TReal6& min, TReal6& max, Extended value) {
    Extended lo = min, hi = max;
    UpdateMinMax(lo, hi, value);
    min = lo;
    max = hi;
}

void UpdateMinMaxSmallInt(std::int16_t& min, std::int16_t& max, std::int16_t value) {
    if (min > value) min = value;
    if (max < value) max = value;
}

void MaxWord(std::uint16_t value, std::uint16_t& target) {
    if (target < value) target = value;
}

void SwapSmallInt(std::int16_t& a, std::int16_t& b) {
    std::swap(a, b);
}

void OrderSmallInt(std::int16_t& a, std::int16_t& b) {
    if (a > b) std::swap(a, b);
}

void OrderLong(std::int32_t& a, std::int32_t& b) {
    if (a > b) std::swap(a, b);
}

Extended PowerReal(Extended x, std::uint8_t n) {
    Extended r = 1.0L;
    for (int i = 0; i < n; ++i) r *= x;
    return r;
}

std::int32_t IntPower(std::uint8_t base, std::uint8_t n) {
    // Unsigned, so a power that is too large wraps modulo 2^32: 2 to the 31st returns the lowest
    // negative number and 2 to the 32nd returns 0.
    std::uint32_t r = 1;
    for (int i = 0; i < n; ++i) r *= base;
    return static_cast<std::int32_t>(r);
}

std::int32_t PowerOfTwo(std::uint8_t n) {
    return IntPower(2, n);
}

Extended PowerOfTen(std::int16_t n) {
    Extended r = 1.0L;
    // An int is needed for the count, since 32768, the magnitude of the lowest n, does not fit 16
    // bits.
    const int count = n < 0 ? -static_cast<int>(n) : n;
    for (int i = 0; i < count; ++i) r *= 10.0L;
    return n < 0 ? 1.0L / r : r;
}

std::int64_t DataMemTotal = 0;

void AddToMemTotal(std::int64_t bytes) {
    DataMemTotal += bytes;
}

std::int32_t BaudRateOfCode(int code) {
    static constexpr std::int32_t kRates[] = {110,   300,   600,    1200,   2400,  4800,  6000,
                                              8400,  9000,  9600,   14400,  19200, 28000, 38400,
                                              56000, 57600, 115200, 128000, 256000};
    constexpr int kCount = static_cast<int>(std::size(kRates));
    // Codes start at 1, so code 10 gives 9600; codes outside the table give 0.
    return code >= 1 && code <= kCount ? kRates[code - 1] : 0;
}

std::string BaudRateStr(int code) {
    return std::to_string(BaudRateOfCode(code));
}

void FillIndexBytes(std::span<std::uint8_t, 17> table) {
    // The result is 15, 0, 0, 1, 2 and so on up to 14; entries 1 and 2 both hold 0.
    table[0] = 15;
    table[1] = 0;
    for (std::size_t i = 2; i < table.size(); ++i) table[i] = static_cast<std::uint8_t>(i - 2);
}

TRoundedUp RoundUpDigits(int digits, Extended x) {
    TRoundedUp r;
    // With 2 digits the mantissa is brought to 10..100. For 1234 it becomes 12.34 with exponent 2,
    // is rounded up to 13, and the value is 1300.
    const Extended upper = PowerOfTen(static_cast<std::int16_t>(digits));
    const Extended lower = PowerOfTen(static_cast<std::int16_t>(digits - 1));
    const bool negative = x < 0.0L;
    Extended m = std::fabs(x);
    // Zero has to leave here, because multiplying it by ten would never reach the lower bound.
    if (m <= 1e-20L || m >= 1e20L) {
        // Too small or too large to scale: the magnitude stays as it is.
        r.value = m;
        r.mantissa = m;
        return r;
    }
    int k = 0;
    // A magnitude equal to upper is not scaled: with one digit, 10 keeps mantissa 10 and exponent
    // 0, while 100 becomes 1 with exponent 2.
    if (m > upper) {
        do {
            m /= 10.0L;
            ++k;
        } while (m >= upper);
    }
    if (m < lower) {
        do {
            m *= 10.0L;
            --k;
        } while (m < lower);
    }
    // Whole mantissas stay. Rounding up may reach upper itself: 9.5 with one digit becomes 10.
    if (m != std::floor(m)) m = std::floor(m) + 1.0L;
    // The sign returns after rounding, so negative values move away from zero: -1234 with two
    // digits gives -1300.
    r.mantissa = negative ? -m : m;
    r.exponent = k;
    r.factor = PowerOfTen(static_cast<std::int16_t>(k));
    r.value = r.mantissa * r.factor;
    return r;
}

TRoundedUp RoundUpOneDigit(Extended x) {
    return RoundUpDigits(1, x);
}

TRoundedUp NiceStep(Extended x) {
    TRoundedUp r = RoundUpDigits(1, x);
    // For positive x the step is 2, 5 or 10 times the factor: 30 has mantissa 3 and gives 50, and
    // 100 has mantissa 1 and gives 200.
    r.mantissa = r.mantissa > 5.0L ? 10.0L : r.mantissa > 2.0L ? 5.0L : 2.0L;
    r.value = r.mantissa * r.factor;
    return r;
}

// Moves the exponent to a multiple of three and scales the mantissa to match: 1.5 with exponent 4
// becomes 15 with 3. Exponent 0 and exponents outside -19..19 stay as they are.
void EngineeringExponent(int mode, int& exponent, Extended& mantissa) {
    if (exponent > 0 && exponent < 20) {
        const int r = exponent % 3;
        for (int i = 0; i < r; ++i) mantissa *= 10.0L;
        exponent -= r;
    } else if (exponent >= -19 && exponent < 0) {
        const int r = -exponent % 3;
        if (r == 0) return;
        // Mode 1 lowers the exponent, so 1.5 with -4 becomes 150 with -6; other modes raise it,
        // giving 0.15 with -3.
        if (mode == 1) {
            for (int i = 0; i < 3 - r; ++i) mantissa *= 10.0L;
            exponent -= 3 - r;
        } else {
            for (int i = 0; i < r; ++i) mantissa /= 10.0L;
            exponent += r;
        }
    }
}

std::uint8_t PackColumnFormat(bool fixedPoint, bool pulse, int digits) {
    // The count is limited to what four bits hold: -3 is packed as 0 and 20 as 15.
    std::uint8_t f = static_cast<std::uint8_t>(std::clamp(digits, 0, 15));
    if (fixedPoint) f |= kColumnFixedPoint;
    if (pulse) f |= kColumnPulse;
    return f;
}

void UnpackColumnFormat(std::uint8_t format, bool& fixedPoint, bool& pulse, std::uint8_t& digits) {
    fixedPoint = (format & kColumnFixedPoint) != 0;
    pulse = (format & kColumnPulse) != 0;
    digits = format & kColumnDigits;
}

void ApplyColumnFormat(std::uint8_t format, bool& fixedPoint, std::uint8_t& decimals,
                       std::uint8_t& digits) {
    const std::uint8_t count = format & kColumnDigits;
    // The same count means decimals with the fixed-point flag and digits without it. With the
    // flag, 0 is a real setting; without it, 0 leaves all the caller's values unchanged.
    if (format & kColumnFixedPoint) {
        fixedPoint = true;
        decimals = count;
    } else if (count != 0) {
        fixedPoint = false;
        digits = count;
    }
}

}  // namespace valdoran
