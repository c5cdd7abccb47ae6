#pragma once
// Rounding of values the interpreter keeps as Extended between operations:
// the value a 6-byte real would hold, without building its 6 bytes (the
// same rounding as TReal6::TryFrom, foundation/numbers/real6.h).

#include <cstdint>

#include "foundation/numbers/real6.h"

namespace valdoran {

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
