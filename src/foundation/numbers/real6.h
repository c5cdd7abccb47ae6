#pragma once
// TReal6: the 6-byte real in which every stored real number is held.
//
//   byte 0     exponent with bias 129; 0 means the value zero
//   bytes 1-5  39 fraction bits below a hidden leading 1, least significant
//              byte first; bit 7 of byte 5 is the sign
//
// value = (-1)^sign * (1 + fraction / 2^39) * 2^(exponent - 129)
//
// Arithmetic is done in Extended (80-bit long double on x86-64) and stored
// back: the fraction is rounded at the 40th bit (half up), results below
// the smallest magnitude (2^-128) become zero, and results above the
// largest (about 1.7e38), infinities and NaNs are an arithmetic overflow.
//
// How overflow travels: TReal6::From throws Real6Overflow; TReal6::TryFrom
// reports it through its result. Callers that store computed values (the
// interpreter, the system routines) catch the exception and turn it into a
// run-time error; readers of number texts use TryFrom and report the text
// as bad. No overflow ever escapes to terminate the program.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>

#include "foundation/files/records.h"
#include "foundation/numbers/x87_rounding.h"
#include "foundation/text/cp1252.h"

namespace valdoran {

using Extended = long double;

class Real6Overflow : public std::overflow_error {
  public:
    // what() is Windows-1252 like every other text a handler may show.
    Real6Overflow() : std::overflow_error(Cp1252("Gleitkommaüberlauf")) {}
};

// Marked packed so that the records holding it can be (see TShortStr).
struct VALDORAN_PACKED TReal6 {
    std::uint8_t bytes[6] = {0, 0, 0, 0, 0, 0};

    constexpr TReal6() = default;

    // Exact conversion to extended precision.
    Extended ToExtended() const;
    operator Extended() const { return ToExtended(); }  // NOLINT: reals mix freely

    // Rounds to the nearest 6-byte real; nullopt on overflow.
    static std::optional<TReal6> TryFrom(Extended value);
    // As TryFrom; throws Real6Overflow on overflow.
    static TReal6 From(Extended value);
    TReal6& operator=(Extended value) { return *this = From(value); }

    static TReal6 FromBytes(const std::array<std::uint8_t, 6>& b);
    bool IsZero() const { return bytes[0] == 0; }

    // Equality of stored values: every zero equals every zero.
    friend bool operator==(const TReal6& a, const TReal6& b) {
        if (a.IsZero() || b.IsZero()) return a.IsZero() && b.IsZero();
        return SameBytes(a, b);
    }
    // Equality of the bytes.
    friend bool SameBytes(const TReal6& a, const TReal6& b) {
        std::uint32_t a4 = 0, b4 = 0;
        std::uint16_t a2 = 0, b2 = 0;
        std::memcpy(&a4, a.bytes, 4);
        std::memcpy(&b4, b.bytes, 4);
        std::memcpy(&a2, a.bytes + 4, 2);
        std::memcpy(&b2, b.bytes + 4, 2);
        return a4 == b4 && a2 == b2;
    }
};

static_assert(sizeof(TReal6) == 6);
static_assert(alignof(TReal6) == 1);

// The same conversions through the library's scaling functions (frexp,
// ldexp, floor): the yardstick the bit-level forms below are tested
// against, and the path where long double is not the 80-bit format.
Extended Real6ToExtendedByScaling(const TReal6& r);
std::optional<TReal6> Real6FromExtendedByScaling(Extended value);

// The conversions run for every value the interpreter reads or stores, so
// they work on the bits of the 80-bit extended format (little-endian: a
// 64-bit mantissa with an explicit leading bit, then 15 exponent bits with
// bias 16383 and the sign) and are inline.
namespace real6_bits {

inline constexpr bool kX87 = std::numeric_limits<Extended>::digits == 64 &&
                             std::numeric_limits<Extended>::max_exponent == 16384 &&
                             sizeof(Extended) >= 10 && std::endian::native == std::endian::little;
inline constexpr int kBias = 129;
inline constexpr int kExtendedBias = 16383;
inline constexpr int kFractionBits = 39;
inline constexpr int kShift = 63 - kFractionBits;  // mantissa bits below the stored fraction
inline constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
inline constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;

}  // namespace real6_bits

namespace real6_bits {

// Powers of two as Extended, exact: the weight of the lowest bit of a
// 40-bit significand for each stored exponent, and the scales that bring a
// value's significand into 40 integer bits.
struct Real6PowerTables {
    static constexpr int kMinPower = -170;
    static constexpr int kMaxPower = 170;
    Extended powers[kMaxPower - kMinPower + 1];
    constexpr Real6PowerTables() : powers{} {
        Extended w = 1.0L;
        for (int k = 0; k > kMinPower; --k) w /= 2;
        for (int k = kMinPower; k <= kMaxPower; ++k, w *= 2) powers[k - kMinPower] = w;
    }
    constexpr Extended Pow2(int k) const { return powers[k - kMinPower]; }
};
inline constexpr Real6PowerTables kPowers{};

}  // namespace real6_bits

// 2^(exponent - kBias - kFractionBits) for a stored exponent 1..255: the
// weight of the lowest bit of a 40-bit significand.
inline Extended Real6Scale(int exponent) {
    using namespace real6_bits;
    return kPowers.Pow2(exponent - kBias - kFractionBits);
}

// The significand as an integer times its weight: both steps exact, and no
// value is put together byte by byte in memory, which the processor would
// have to wait for.
inline Extended TReal6::ToExtended() const {
    using namespace real6_bits;
    if constexpr (!kX87) {
        return Real6ToExtendedByScaling(*this);
    } else {
        if (bytes[0] == 0) return 0.0L;
        // Exponent in bits 0-7, fraction 8-46, sign 47, read in two loads
        // that match the stores that wrote them.
        std::uint32_t low = 0;
        std::uint16_t high = 0;
        std::memcpy(&low, bytes, 4);
        std::memcpy(&high, bytes + 4, 2);
        const std::uint64_t packed = low | (std::uint64_t{high} << 32);
        const auto magnitude =
            static_cast<std::int64_t>((std::uint64_t{1} << kFractionBits) | ((packed >> 8) & kFractionMask));
        const bool negative = (packed >> 47) & 1;
        return static_cast<Extended>(negative ? -magnitude : magnitude) * Real6Scale(bytes[0]);
    }
}

namespace real6_bits {

// What an x87 extended value rounds to in the 6-byte format.
enum class TRounded : std::uint8_t { Zero, Overflow, General, Parts };
struct TRoundedParts {
    int exponent = 0;            // stored exponent 1..255
    std::uint64_t fraction = 0;  // the 39 bits below the leading one
    bool negative = false;
};

// Zeros and the extended format's own denormals (far below 2^-128) give
// zero; infinities, NaNs and malformed patterns (no leading bit) take the
// general path. Rounds at the 40th bit, halves up in magnitude. Reads the
// bits of the value in memory: exact everywhere, but slow on x87, whose
// 10-byte stores the processor cannot pass on to the loads of their parts.
inline TRounded RoundExtendedByBits(Extended value, TRoundedParts& parts) {
    std::uint64_t mantissa = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&mantissa, &value, 8);
    std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
    const int biased = signExponent & 0x7FFF;
    if (biased == 0) return TRounded::Zero;
    if (biased == 0x7FFF || !(mantissa & kLeadingBit)) return TRounded::General;
    int exponent = biased - kExtendedBias + kBias;
    std::uint64_t fraction = ((mantissa & ~kLeadingBit) + (std::uint64_t{1} << (kShift - 1))) >> kShift;
    if (fraction >> kFractionBits) {  // rounded up to the next power of two
        fraction = 0;
        ++exponent;
    }
    if (exponent <= 0) return TRounded::Zero;  // underflow
    if (exponent > 255) return TRounded::Overflow;
    parts = {exponent, fraction, (signExponent & 0x8000) != 0};
    return TRounded::Parts;
}

// The same rounding by arithmetic, for values well inside the 6-byte range
// (the others take the bit path). The value's exponent e comes from its
// double, which is e or, for a value within 2^-53 below a power of two, one
// more; scaled by 2^(39 - e) the value has its 40 significant bits above
// the point, and rounding that to an integer, halves up, rounds it at the
// 40th bit. (In the one-more case the significand rounds up to 2^39 either
// way, as the bit path gives.) Every step is exact.
inline TRounded RoundExtendedBits(Extended value, TRoundedParts& parts) {
    if (value == 0) return TRounded::Zero;
    const double approx = static_cast<double>(value);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &approx, 8);
    const int e = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    if (e < -120 || e > 120) return RoundExtendedByBits(value, parts);
    const bool negative = value < 0;
    const Extended scaled = (negative ? -value : value) * kPowers.Pow2(kFractionBits - e);
    const Extended nearest = RoundInCurrentMode(scaled);  // halves to even
    auto significand = static_cast<std::uint64_t>(RoundToInt64InCurrentMode(nearest));
    if (scaled - nearest == 0.5L) ++significand;  // a half rounded down goes up
    int exponent = e + kBias;
    if (significand >> (kFractionBits + 1)) {  // rounded up to the next power of two
        significand >>= 1;
        ++exponent;
    }
    parts = {exponent, significand & kFractionMask, negative};
    return TRounded::Parts;
}

}  // namespace real6_bits

inline std::optional<TReal6> TReal6::TryFrom(Extended value) {
    using namespace real6_bits;
    if constexpr (!kX87) {
        return Real6FromExtendedByScaling(value);
    } else {
        TRoundedParts parts;
        TReal6 r;
        switch (RoundExtendedBits(value, parts)) {
            case TRounded::Zero: return r;
            case TRounded::Overflow: return std::nullopt;
            case TRounded::General: return Real6FromExtendedByScaling(value);
            case TRounded::Parts: break;
        }
        const std::uint64_t packed = static_cast<std::uint64_t>(parts.exponent) | (parts.fraction << 8) |
                                     (static_cast<std::uint64_t>(parts.negative ? 0x8000 : 0) << 32);
        std::memcpy(r.bytes, &packed, 6);
        return r;
    }
}

inline TReal6 TReal6::From(Extended value) {
    if (auto r = TryFrom(value)) return *r;
    throw Real6Overflow();
}

// The largest and the smallest positive magnitude a TReal6 holds.
Extended Real6Max();
Extended Real6MinPositive();

}  // namespace valdoran
