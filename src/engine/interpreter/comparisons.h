#pragma once
// The comparisons of the statement language on doubles: by the comparison
// a token names, or by the relations that make it hold; and the joins of
// their outcomes (and, or).

#include <cstdint>

#include "engine/language/tokens.h"

namespace valdoran {

// The comparison a token names (cmpNever for a token that is no
// comparison: it never holds).
enum TComparison : std::uint8_t {
    cmpEqual,
    cmpLess,
    cmpGreater,
    cmpNotEqual,
    cmpLessEqual,
    cmpGreaterEqual,
    cmpNever,
    cmpKinds,
};
constexpr TComparison ComparisonOf(int token) {
    switch (token) {
        case tkEqual:
            return cmpEqual;
        case tkLess:
            return cmpLess;
        case tkGreater:
            return cmpGreater;
        case tkNotEqualBang:
        case tkNotEqual:
            return cmpNotEqual;
        case tkLessEqual:
            return cmpLessEqual;
        case tkGreaterEqual:
            return cmpGreaterEqual;
        default:
            return cmpNever;
    }
}

// Whether comparison C of a and b holds.
template <TComparison C>
[[gnu::always_inline]] inline bool Holds(double a, double b) {
    if constexpr (C == cmpEqual) return a == b;
    if constexpr (C == cmpLess) return a < b;
    if constexpr (C == cmpGreater) return a > b;
    if constexpr (C == cmpNotEqual) return a != b;
    if constexpr (C == cmpLessEqual) return a <= b;
    if constexpr (C == cmpGreaterEqual) return a >= b;
    return false;
}

// A comparison as the relations that make it hold, so that it holds
// without a jump by its operator (values are never NaN: one of the three
// relations holds).
inline constexpr std::uint8_t kRelLess = 1, kRelEqual = 2, kRelGreater = 4;
constexpr std::uint8_t RelationsOf(int token) {
    constexpr std::uint8_t relations[cmpKinds] = {
        kRelEqual, kRelLess, kRelGreater, kRelLess | kRelGreater, kRelLess | kRelEqual, kRelGreater | kRelEqual, 0};
    return relations[ComparisonOf(token)];
}
[[gnu::always_inline]] inline bool HoldsRelation(std::uint8_t relations, double a, double b) {
    // The bit of the relation that holds: 0 less, 1 equal, 2 greater.
    const unsigned relation = 1u + static_cast<unsigned>(a > b) - static_cast<unsigned>(a < b);
    return (relations >> relation & 1u) != 0;
}

// a `token` b for and, or: both or either not 0.
[[gnu::always_inline]] inline bool Joined(int token, double a, double b) {
    const bool x = a != 0, y = b != 0;
    return token == tkOr ? (x | y) : (x & y);
}

// 1 or 0, without a jump on which (a comparison's outcome follows the
// values, which no jump predicts).
[[gnu::always_inline]] inline double BitValue(bool holds) {
    return static_cast<double>(static_cast<int>(holds));
}

}  // namespace valdoran
