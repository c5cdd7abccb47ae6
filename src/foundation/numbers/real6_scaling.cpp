// The 6-byte real conversions through frexp, ldexp and floor.

#include "foundation/numbers/real6.h"

#include <cmath>

namespace valdoran {
namespace {

constexpr int kBias = 129;
constexpr int kFractionBits = 39;

std::uint64_t Fraction(const TReal6& r) {
    std::uint64_t f = 0;
    for (int i = 5; i >= 1; --i) f = (f << 8) | r.bytes[i];
    return f & ((std::uint64_t{1} << kFractionBits) - 1);
}

}  // namespace

Extended Real6ToExtendedByScaling(const TReal6& r) {
    if (r.bytes[0] == 0) return 0.0L;
    const Extended mantissa = 1.0L + std::ldexp(static_cast<Extended>(Fraction(r)), -kFractionBits);
    const Extended magnitude = std::ldexp(mantissa, r.bytes[0] - kBias);
    return (r.bytes[5] & 0x80) ? -magnitude : magnitude;
}

std::optional<TReal6> Real6FromExtendedByScaling(Extended value) {
    if (std::isnan(value) || std::isinf(value)) return std::nullopt;
    TReal6 r;
    if (value == 0.0L) return r;
    const bool negative = std::signbit(value);
    int e2 = 0;
    // |value| = m * 2^e2 with 0.5 <= m < 1, so 1.f = 2m and the stored
    // exponent is e2 - 1 + bias.
    const Extended m = std::frexp(std::fabs(value), &e2);
    int exponent = e2 - 1 + kBias;
    // (2m - 1) * 2^39 is exact in the 64-bit mantissa; add a half and cut.
    const Extended scaled = std::ldexp(2.0L * m - 1.0L, kFractionBits);
    std::uint64_t fraction = static_cast<std::uint64_t>(std::floor(scaled + 0.5L));
    if (fraction >> kFractionBits) {  // rounded up to the next power of two
        fraction = 0;
        ++exponent;
    }
    if (exponent <= 0) return r;  // underflow: zero
    if (exponent > 255) return std::nullopt;
    r.bytes[0] = static_cast<std::uint8_t>(exponent);
    for (int i = 1; i <= 5; ++i) {
        r.bytes[i] = static_cast<std::uint8_t>(fraction & 0xFF);
        fraction >>= 8;
    }
    if (negative) r.bytes[5] |= 0x80;
    return r;
}

}  // namespace valdoran
