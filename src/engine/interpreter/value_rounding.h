#pragma once
// Rounding of values the interpreter keeps as Extended between operations:
// the value a 6-byte real would hold, without building its 6 bytes (the
// same rounding as TReal6::TryFrom, foundation/numbers/real6.h).

#include <cstdint>

#include "foundation/numbers/real6.h"

namespace valdoran {

namespace real6_bits {

// 2^(exponent - kBias - kFractionBits) for a stored exponent 1..255: the
// weight of the lowest bit of a 40-bit significand.
struct Real6ScaleTable {
    Extended weights[256];
    constexpr Real6ScaleTable() : weights{} {
        Extended w = 1.0L;
        for (int k = 0; k < kBias + kFractionBits - 1; ++k) w /= 2;  // 2^(1 - kBias - kFractionBits)
        for (int e = 1; e < 256; ++e, w *= 2) weights[e] = w;
    }
};
inline constexpr Real6ScaleTable kScaleTable{};

}  // namespace real6_bits

inline Extended Real6Scale(int exponent) {
    return real6_bits::kScaleTable.weights[exponent];
}

// The value TryFrom(value) would hold, as Extended (false on overflow),
// without building its 6 bytes: the interpreter keeps its values in this
// form between operations. Zeros of either sign give +0.
inline bool RoundToReal6(Extended value, Extended& out) {
    using namespace real6_bits;
    if constexpr (kX87) {
        TRoundedParts parts;
        switch (RoundExtendedBits(value, parts)) {
            case TRounded::Zero: out = 0.0L; return true;
            case TRounded::Overflow: return false;
            case TRounded::General: break;
            case TRounded::Parts: {
                // The 40 significant bits as an integer, scaled by a power
                // of two: both steps are exact.
                const auto magnitude =
                    static_cast<std::int64_t>((std::uint64_t{1} << kFractionBits) | parts.fraction);
                out = static_cast<Extended>(parts.negative ? -magnitude : magnitude) * Real6Scale(parts.exponent);
                return true;
            }
        }
    }
    const auto r = Real6FromExtendedByScaling(value);
    if (!r) return false;
    out = r->ToExtended();
    return true;
}

}  // namespace valdoran
