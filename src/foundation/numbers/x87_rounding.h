#pragma once
// Rounding an extended value to an integer in the processor's current
// rounding mode (to nearest, halves to even): the building blocks of the
// conversions that run for every value the interpreter computes.

#include <cmath>
#include <cstdint>
#include <limits>

namespace valdoran {

// x rounded to an integer, for |x| < 2^62: adding 1.5 * 2^63 leaves no
// fraction bits in the 64-bit mantissa, so the processor rounds the sum,
// and subtracting gives the rounded x exactly. Much faster than nearbyintl,
// which does the work where long double is not the 80-bit format.
inline long double RoundInCurrentMode(long double x) {
    if constexpr (std::numeric_limits<long double>::digits == 64) {
        constexpr long double kMagic = 0x1.8p63L;
        const long double shifted = x + kMagic;
        return shifted - kMagic;
    } else {
        return std::nearbyintl(x);
    }
}

// x (|x| < 2^63) rounded to an integer, as an integer. On x87 one store of
// the processor does both; a plain cast would switch the rounding mode
// twice, which costs more than the rest of a modulo.
inline std::int64_t RoundToInt64InCurrentMode(long double x) {
#if defined(__x86_64__) && defined(__GNUC__)
    if constexpr (std::numeric_limits<long double>::digits == 64) {
        std::int64_t r;
        asm("fistpll %0" : "=m"(r) : "t"(x) : "st");
        return r;
    }
#endif
    return static_cast<std::int64_t>(RoundInCurrentMode(x));
}

}  // namespace valdoran
