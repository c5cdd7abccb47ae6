/*
 * Builds six-byte reals from raw bytes and computes the format's largest and smallest magnitudes.
 */
#include "foundation/numbers/real6.h"

#include <cmath>
#include <cstring>

namespace valdoran {

TReal6 TReal6::FromBytes(const std::array<std::uint8_t, 6>& b) {
    TReal6 r;
    std::memcpy(r.bytes, b.data(), 6);
    return r;
}

Extended Real6Max() {
    using namespace real6_bits;
    // All 39 fraction bits set at exponent 255: just under 2^127.
    return std::ldexp(2.0L - std::ldexp(1.0L, -kFractionBits), 255 - kBias);
}

Extended Real6MinPositive() {
    return std::ldexp(1.0L, 1 - real6_bits::kBias);
}

}  // namespace valdoran
