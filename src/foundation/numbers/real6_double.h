#pragma once
// 6-byte reals as doubles. Every 6-byte real (40 significant bits, an
// exponent well inside the double's range) is a double exactly, so the
// interpreter keeps its values in doubles between operations, in the
// processor's vector registers, and converts to and from the 6 bytes with a
// few integer steps.
//
// The rounding of a result to a 6-byte real (at the 40th significant bit,
// halves up in magnitude) is the rounding of the extended result when the
// double result is exact: both are then the exact result. The callers
// check exactness (SumIsExact, ProductIsExact) and compute in extended
// precision when it does not hold, so every result stays the one the
// extended arithmetic gives (foundation/numbers/real6.h).

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "foundation/numbers/real6.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace valdoran::real6_double {

inline constexpr int kExponentShift = 52;
inline constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t kDoubleFractionMask = (std::uint64_t{1} << kExponentShift) - 1;
// The double's fraction bits below the 39 a 6-byte real keeps.
inline constexpr int kDroppedBits = kExponentShift - real6_bits::kFractionBits;
// Biased double exponents of the smallest and the largest 6-byte magnitude:
// 6-byte exponent 1..255 (bias 129) is double exponent 895..1149 (bias 1023).
inline constexpr std::uint64_t kExponentOffset = 1023 - real6_bits::kBias;
inline constexpr std::uint64_t kMinExponent = 1 + kExponentOffset;
inline constexpr std::uint64_t kMaxExponent = 255 + kExponentOffset;

inline std::uint64_t Bits(double d) {
    return std::bit_cast<std::uint64_t>(d);
}
inline double FromBits(std::uint64_t b) {
    return std::bit_cast<double>(b);
}

// The value of r, exactly.
[[gnu::always_inline]] inline double ToDouble(const TReal6& r) {
    if (r.bytes[0] == 0) return 0.0;
    std::uint32_t low = 0;
    std::uint16_t high = 0;
    std::memcpy(&low, r.bytes, 4);
    std::memcpy(&high, r.bytes + 4, 2);
    const std::uint64_t packed = low | (std::uint64_t{high} << 32);
    const std::uint64_t exponent = (packed & 0xFF) + kExponentOffset;
    const std::uint64_t fraction = (packed >> 8) & real6_bits::kFractionMask;
    const std::uint64_t sign = (packed >> 47) & 1;
    return FromBits((sign << 63) | (exponent << kExponentShift) | (fraction << kDroppedBits));
}

// A double that holds a 6-byte value exactly (a rounded result, a value
// read from 6 bytes) as the 48 bits of its 6 bytes, in their order.
inline std::uint64_t PackedFromExactDouble(double d) {
    const std::uint64_t b = Bits(d);
    const std::uint64_t exponent = (b >> kExponentShift) & 0x7FF;
    if (exponent == 0) return 0;
    return (exponent - kExponentOffset) | (((b >> kDroppedBits) & real6_bits::kFractionMask) << 8) |
           ((b >> 63) << 47);
}

// The 48 bits of a packed value into 6 bytes.
inline void StorePacked(std::uint64_t packed, std::uint8_t* out) {
    const auto low = static_cast<std::uint32_t>(packed);
    const auto high = static_cast<std::uint16_t>(packed >> 32);
    std::memcpy(out, &low, 4);
    std::memcpy(out + 4, &high, 2);
}

// The same as its 6 bytes.
inline TReal6 FromExactDouble(double d) {
    TReal6 r;
    StorePacked(PackedFromExactDouble(d), r.bytes);
    return r;
}

// Whether the correctly rounded double d of a sum, difference, product or
// quotient x gives, rounded to a 6-byte value, what rounding x first to
// the 64 bits of the extended format and then to the 6-byte value gives:
// where d's exponent is neither the smallest nor the largest of the range
// and its dropped bits are not exactly half of the 6-byte unit. Each half
// between two 6-byte values is a double, so x lies on the side of every
// such half that d lies on, and so does its 64-bit rounding, which reaches
// a half only where d is that half; both then round as d rounds (Round).
inline bool RoundsAsExtended(double d) {
    const std::uint64_t unsigned2 = Bits(d) << 1;
    const bool inside = unsigned2 - ((kMinExponent + 1) << (kExponentShift + 1)) <
                        (kMaxExponent - kMinExponent - 1) << (kExponentShift + 1);
    constexpr std::uint64_t kDropped = (std::uint64_t{1} << kDroppedBits) - 1;
    return inside & ((Bits(d) & kDropped) != std::uint64_t{1} << (kDroppedBits - 1));
}

// d rounded to a 6-byte real where RoundsAsExtended(d) holds: the exponent
// stays within the range whether the fraction rounds up or not, so half of
// the last kept bit added to the bits, the sign's among them, and the
// dropped ones cleared give Round's result without a check.
// Where the processor has them, on the bits in the vector register the
// double is in: a result that the next operation waits for does not make
// the trip to a general register and back.
inline double RoundInside(double d) {
    constexpr std::uint64_t kHalf = std::uint64_t{1} << (kDroppedBits - 1);
    constexpr std::uint64_t kKept = ~((std::uint64_t{1} << kDroppedBits) - 1);
#if defined(__SSE2__)
    const __m128i bits = _mm_castpd_si128(_mm_set_sd(d));
    const __m128i rounded = _mm_and_si128(_mm_add_epi64(bits, _mm_set1_epi64x(static_cast<long long>(kHalf))),
                                          _mm_set1_epi64x(static_cast<long long>(kKept)));
    return _mm_cvtsd_f64(_mm_castsi128_pd(rounded));
#else
    return FromBits((Bits(d) + kHalf) & kKept);
#endif
}

// d rounded to a 6-byte real, as a double: false on overflow; below the
// smallest magnitude, and every zero, +0. Adding half of the last kept bit
// to the magnitude's bits carries into the exponent when the fraction
// rounds up to the next power of two.
// A value that needs no rounding (no bits below the kept ones, the exponent
// within the range) passes through as it is: what depends on it need not
// wait for its bits to be looked at.
inline bool Round(double d, double& out) {
    const std::uint64_t b = Bits(d);
    // Exponent and fraction without the sign, one bit up: within the range
    // when less than the range's width above its start.
    const std::uint64_t unsigned2 = b << 1;
    const bool inRange = unsigned2 - (kMinExponent << (kExponentShift + 1)) <
                         (kMaxExponent - kMinExponent + 1) << (kExponentShift + 1);
    const bool kept = (b & ((std::uint64_t{1} << kDroppedBits) - 1)) == 0;
    if (__builtin_expect(inRange & kept, 1)) {
        out = d;
        return true;
    }
    const std::uint64_t sign = b & kSignBit;
    const std::uint64_t rounded =
        ((b & ~kSignBit) + (std::uint64_t{1} << (kDroppedBits - 1))) & ~((std::uint64_t{1} << kDroppedBits) - 1);
    const std::uint64_t exponent = rounded >> kExponentShift;
    if (exponent < kMinExponent) {
        out = 0.0;
        return true;
    }
    if (exponent > kMaxExponent) return false;  // infinities and NaNs as well
    out = FromBits(rounded | sign);
    return true;
}

// Whether s = a + b (as computed) is the exact sum: the error term of the
// two-sum, itself exact, is 0.
inline bool SumIsExact(double a, double b, double s) {
    const double bPart = s - a;
    const double aPart = s - bPart;
    return (a - aPart) + (b - bPart) == 0;
}

// Significant bits of a nonzero finite double (from the highest set bit to
// the lowest).
inline int SignificantBits(double d) {
    const std::uint64_t m = (Bits(d) & kDoubleFractionMask) | (std::uint64_t{1} << kExponentShift);
    return kExponentShift + 1 - std::countr_zero(m);
}

// Whether a * b is exact as a double: a zero factor, or significands of at
// most 53 bits together (the doubles' range holds every product of two
// 6-byte values). A false answer only costs the extended computation.
inline bool ProductIsExact(double a, double b) {
    return a == 0 || b == 0 || SignificantBits(a) + SignificantBits(b) <= kExponentShift + 1;
}

// x rounded to the nearest integer, halves to even, then limited to
// -2147483647..2147483647: RealToLong for a value held as a double.
// One comparison of the magnitude lets the values within the limits
// through (a NaN fails it as well).
inline std::int32_t ToLong(double x) {
    if (__builtin_expect(std::fabs(x) <= 2147483647.0, 1)) {
#if defined(__SSE2__)
        return _mm_cvtsd_si32(_mm_set_sd(x));  // the current rounding mode: to nearest
#else
        return static_cast<std::int32_t>(RoundToInt64InCurrentMode(x));
#endif
    }
    if (x != x) return 0;
    return x > 0 ? 2147483647 : -2147483647;
}

}  // namespace valdoran::real6_double
