#pragma once
// Rounding of values the interpreter keeps as Extended between operations:
// the value a 6-byte real would hold, without building its 6 bytes (the
// same rounding as TReal6::TryFrom, foundation/numbers/real6.h).

#include <cstdint>
#include <cstring>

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
    if constexpr (!kX87) {
        const auto r = Real6FromExtendedByScaling(value);
        if (!r) return false;
        out = r->ToExtended();
        return true;
    } else {
        std::uint64_t mantissa = 0;
        std::uint16_t signExponent = 0;
        std::memcpy(&mantissa, &value, 8);
        std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
        const int biased = signExponent & 0x7FFF;
        if (biased == 0) {
            out = 0.0L;
            return true;
        }
        if (biased == 0x7FFF || !(mantissa & kLeadingBit)) {
            const auto r = Real6FromExtendedByScaling(value);
            if (!r) return false;
            out = r->ToExtended();
            return true;
        }
        int exponent = biased - kExtendedBias + kBias;
        std::uint64_t fraction =
            ((mantissa & ~kLeadingBit) + (std::uint64_t{1} << (kShift - 1))) >> kShift;
        if (fraction >> kFractionBits) {
            fraction = 0;
            ++exponent;
        }
        if (exponent <= 0) {
            out = 0.0L;
            return true;
        }
        if (exponent > 255) return false;
        // The 40 significant bits as an integer, scaled by a power of two:
        // both steps are exact.
        const auto magnitude =
            static_cast<std::int64_t>((std::uint64_t{1} << kFractionBits) | fraction);
        const std::int64_t significand = (signExponent & 0x8000) ? -magnitude : magnitude;
        out = static_cast<Extended>(significand) * Real6Scale(exponent);
        return true;
    }
}

}  // namespace valdoran
