#include "foundation/real6.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "foundation/real6_reference.h"

namespace valdoran {
namespace {

constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;

// The 80-bit extended format: a 64-bit mantissa with an explicit leading
// bit, then 15 exponent bits (bias 16383) and the sign, little-endian.
constexpr bool kX87 = std::numeric_limits<Extended>::digits == 64 &&
                      std::numeric_limits<Extended>::max_exponent == 16384 &&
                      sizeof(Extended) >= 10;
constexpr int kExtendedBias = 16383;
constexpr int kShift = 63 - kFractionBits;  // mantissa bits below the stored fraction
constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;

struct ExtendedBits {
    std::uint64_t mantissa;
    std::uint16_t signExponent;
};

}  // namespace

Extended TReal6::ToExtended() const {
    if constexpr (!kX87) {
        return Real6ToExtendedByScaling(*this);
    } else {
        if (bytes[0] == 0) return 0.0L;
        std::uint64_t f = 0;
        for (int i = 5; i >= 1; --i) f = (f << 8) | bytes[i];
        const ExtendedBits bits{kLeadingBit | ((f & kFractionMask) << kShift),
                                static_cast<std::uint16_t>((bytes[0] - kBias + kExtendedBias) |
                                                           ((bytes[5] & 0x80) << 8))};
        Extended x = 0.0L;
        std::memcpy(&x, &bits.mantissa, 8);
        std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &bits.signExponent, 2);
        return x;
    }
}

std::optional<TReal6> TReal6::TryFrom(Extended value) {
    if constexpr (!kX87) {
        return Real6FromExtendedByScaling(value);
    } else {
        std::uint64_t mantissa = 0;
        std::uint16_t signExponent = 0;
        std::memcpy(&mantissa, &value, 8);
        std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
        const int biased = signExponent & 0x7FFF;
        TReal6 r;
        // Zeros and the extended format's own denormals (far below 2^-128)
        // give zero; infinities, NaNs and malformed patterns (no leading bit)
        // take the general path.
        if (biased == 0) return r;
        if (biased == 0x7FFF || !(mantissa & kLeadingBit)) return Real6FromExtendedByScaling(value);
        int exponent = biased - kExtendedBias + kBias;
        // Round at the 40th bit, halves up in magnitude.
        std::uint64_t fraction =
            ((mantissa & ~kLeadingBit) + (std::uint64_t{1} << (kShift - 1))) >> kShift;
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
        if (signExponent & 0x8000) r.bytes[5] |= 0x80;
        return r;
    }
}

TReal6 TReal6::From(Extended value) {
    if (auto r = TryFrom(value)) return *r;
    throw Real6Overflow();
}

TReal6 TReal6::FromBytes(const std::array<std::uint8_t, 6>& b) {
    TReal6 r;
    std::memcpy(r.bytes, b.data(), 6);
    return r;
}

bool operator==(const TReal6& a, const TReal6& b) {
    if (a.IsZero() || b.IsZero()) return a.IsZero() && b.IsZero();
    return std::memcmp(a.bytes, b.bytes, 6) == 0;
}

Extended Real6Max() {
    return std::ldexp(2.0L - std::ldexp(1.0L, -kFractionBits), 255 - kBias);
}

Extended Real6MinPositive() { return std::ldexp(1.0L, 1 - kBias); }

}  // namespace valdoran
