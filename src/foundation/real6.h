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
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace valdoran {

using Extended = long double;

class Real6Overflow : public std::overflow_error {
public:
    Real6Overflow() : std::overflow_error("Gleitkommaüberlauf") {}
};

struct TReal6 {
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
    friend bool operator==(const TReal6& a, const TReal6& b);
};

static_assert(sizeof(TReal6) == 6);
static_assert(alignof(TReal6) == 1);

// The largest and the smallest positive magnitude a TReal6 holds.
Extended Real6Max();
Extended Real6MinPositive();

}  // namespace valdoran
