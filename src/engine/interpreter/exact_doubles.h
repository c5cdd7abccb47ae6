#pragma once
// The operators and built-in functions on doubles, where their double
// result is exact: then its 6-byte rounding is the extended result's
// rounding (real6_double.h). Where it is not, the callers compute in
// extended precision. Pure: no counting, no tracing, no rounding yet.

#include <cmath>
#include <cstdint>

#include "engine/interpreter/arith.h"
#include "engine/interpreter/comparisons.h"
#include "engine/language/tokens.h"
#include "foundation/numbers/real6_double.h"

namespace valdoran {

// a `op` b, unrounded, when the double holds it exactly (false: division,
// and every inexact sum or product). A zero divisor of mod and div leaves
// the left operand, as the token-by-token run does.
[[gnu::always_inline]] inline bool ExactArith(int op, double a, double b, double& x) {
    using namespace real6_double;
    switch (op) {
        case tkPlus:
            x = a + b;
            return SumIsExact(a, b, x);
        case tkMinus:
            x = a - b;
            return SumIsExact(a, -b, x);
        case tkTimes:
            x = a * b;
            return ProductIsExact(a, b);
        case tkMod:
        case tkDiv: {
            std::int64_t q = 0;
            x = IntegerDivision(op, ToLong(a), ToLong(b), q) ? static_cast<double>(q) : a;
            return true;
        }
        default:
            return false;
    }
}

// A value as the 16-bit number modulo and gdiv take.
[[gnu::always_inline]] inline std::uint16_t SixteenBits(double x) {
    return static_cast<std::uint16_t>(real6_double::ToLong(x) & 0xFFFF);
}

// The remainder of a 16-bit number by a 16-bit divisor d without a
// division, through d's reciprocal in 32 bits (ReciprocalOf): the low 32
// bits of a times it are the fraction of a / d, closer than 1 / d to it,
// and that fraction times d is the remainder.
constexpr std::uint32_t ReciprocalOf(std::uint16_t d) {
    return 0xFFFFFFFFu / d + 1;  // d at least 1
}
[[gnu::always_inline]] inline std::uint16_t RemainderBy(std::uint16_t a, std::uint16_t d, std::uint32_t reciprocal) {
    const std::uint32_t fraction = reciprocal * a;
    return static_cast<std::uint16_t>((std::uint64_t{fraction} * d) >> 32);
}

// Built-in function t of x (and y), unrounded, for abs, int, frac, an exact
// sqr, and modulo and gdiv with a divisor; false for the others.
[[gnu::always_inline]] inline bool ExactBuiltin(int t, double x, double y, double& v) {
    using namespace real6_double;
    switch (t) {
        case tkAbs:
            v = x < 0 ? -x : x;
            return true;
        case tkInt:
            v = std::trunc(x);
            return true;
        case tkFrac:
            v = x - std::trunc(x);
            return true;
        case tkSqr:
            v = x * x;
            return ProductIsExact(x, x);
        case tkGDiv:
        case tkModulo: {
            const std::uint16_t a = SixteenBits(x), b = SixteenBits(y);
            if (b == 0) return false;
            v = t == tkGDiv ? a / b : a % b;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace valdoran
