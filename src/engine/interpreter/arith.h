#pragma once
// The arithmetic operators on values, inline into the loops that evaluate
// expressions (token by token and as programs).

#include <cstdint>

#include "engine/interpreter/interpreter.h"
#include "engine/language/tokens.h"
#include "foundation/numbers/number_helpers.h"

namespace valdoran {

// "mod" and "div" on the rounded operands; false (the left operand stays)
// for a zero divisor. The operands stay within -2147483647..2147483647
// (RealToLong), so the 32-bit division cannot overflow: -2147483647 div -1
// is 2147483647.
[[gnu::always_inline]] inline bool IntegerDivision(int op, std::int32_t a, std::int32_t b, std::int64_t& result) {
    if (b == 0) return false;
    result = op == tkMod ? a % b : a / b;
    return true;
}

// a `op` b for +, -, * and / in T's precision, unrounded; false for the
// other operators.
template <class T>
[[gnu::always_inline]] inline bool FieldOperator(int op, T a, T b, T& x) {
    switch (op) {
        case tkPlus:
            x = a + b;
            return true;
        case tkMinus:
            x = a - b;
            return true;
        case tkTimes:
            x = a * b;
            return true;
        case tkDivide:
            x = a / b;
            return true;
        default:
            return false;
    }
}

// a `op` b in extended precision, not yet rounded; false for a division
// by zero, which each caller handles its own way. A zero divisor of mod and
// div leaves the left operand.
[[gnu::always_inline]] inline bool ExtendedOperator(int op, Extended a, Extended b, Extended& x) {
    if (op == tkDivide && b == 0) return false;
    x = a;
    if (FieldOperator(op, a, b, x)) return true;
    if (op == tkMod || op == tkDiv) {
        std::int64_t q = 0;
        if (IntegerDivision(op, RealToLong(a), RealToLong(b), q)) x = static_cast<Extended>(q);
    }
    return true;
}

// A division by zero gives 0 and is counted.
[[gnu::always_inline]] inline bool Interpreter::Arith(int op, Extended a, Extended b,
                                                       Extended& result) {
    Extended x = 0;
    if (!ExtendedOperator(op, a, b, x)) {
        x = 0;
        ++counters.divByZeroCount;
    }
    if (debugMode >= 4) TraceEntry(true, trArith, op, a, b);
    return Round(x, result);
}

}  // namespace valdoran
