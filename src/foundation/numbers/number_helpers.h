#pragma once
// Small numeric helpers: reals to integers with their limits, clamps,
// ranges and ordering, powers, the data memory total, baud rates, the
// helpers of graph axes and the column display-format byte.

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

#include "foundation/numbers/real6.h"
#include "foundation/numbers/x87_rounding.h"

namespace valdoran {

// --- Reals to integers --------------------------------------------------------
// Rounded to the nearest integer, halves to the even neighbour (2.5 gives
// 2, 3.5 gives 4), then limited. Not-a-number gives 0.

std::int16_t RealToSmallIntCounted(Extended x);  // -32767..32767
std::uint16_t RealToWordLimited(Extended x);     // 0..65535
std::uint8_t RealToByte(Extended x);             // 0..255
inline std::int32_t RealToLong(Extended x);      // -2147483647..2147483647

inline std::int32_t RealToLong(Extended x) {
    if (std::isnan(x)) return 0;
    if (x > 2147483647.0L) return 2147483647;
    if (x < -2147483647.0L) return -2147483647;
    return static_cast<std::int32_t>(RoundToInt64InCurrentMode(x));
}

// The maximum is applied first, then the minimum (which wins when min > max).
Extended ClampReal(Extended x, Extended min, Extended max);
void ClampLong(std::int32_t& v, std::int32_t min, std::int32_t max);

// a := a + b. The TReal6 form throws Real6Overflow when the sum exceeds
// the 6-byte range.
void AddReal(Extended& a, Extended b);
void AddReal(TReal6& a, Extended b);

// --- Ranges and ordering --------------------------------------------------------
// True when min <= value <= max.

bool InRangeByte(std::uint8_t value, std::uint8_t min, std::uint8_t max);
bool InRangeWord(std::uint16_t value, std::uint16_t min, std::uint16_t max);
bool InRangeSmallInt(std::int16_t value, std::int16_t min, std::int16_t max);
bool InRangeReal(Extended value, Extended min, Extended max);

// Lowers min to value when it is larger and raises max to value when it is
// smaller.
void UpdateMinMax(Extended& min, Extended& max, Extended value);
void UpdateMinMax(TReal6& min, TReal6& max, Extended value);
void UpdateMinMaxSmallInt(std::int16_t& min, std::int16_t& max, std::int16_t value);

// Raises target to value when it is smaller.
void MaxWord(std::uint16_t value, std::uint16_t& target);
void SwapSmallInt(std::int16_t& a, std::int16_t& b);
// Afterwards a holds the smaller and b the larger value.
void OrderSmallInt(std::int16_t& a, std::int16_t& b);
void OrderLong(std::int32_t& a, std::int32_t& b);

// --- Powers ----------------------------------------------------------------------

// x to the power n by repeated multiplication; n = 0 gives 1.
Extended PowerReal(Extended x, std::uint8_t n);
// base to the power n in 32 bits (wrapping as the processor does).
std::int32_t IntPower(std::uint8_t base, std::uint8_t n);
std::int32_t PowerOfTwo(std::uint8_t n);
// 10 to the power n by repeated multiplication; for negative n, 1 divided
// by the positive power.
Extended PowerOfTen(std::int16_t n);

// --- Program-wide figures and tables ------------------------------------------------

// The data memory in use, summed when the data tables are allocated and
// shown in the program information.
extern std::int64_t DataMemTotal;
void AddToMemTotal(std::int64_t bytes);

// The rates of the baud-rate codes 1..19 of the connection settings; other
// codes give 0. BaudRateStr: the rate in decimal (at most 20 characters).
std::int32_t BaudRateOfCode(int code);
std::string BaudRateStr(int code);

// 15, 0, then the values 0 to 14.
void FillIndexBytes(std::span<std::uint8_t, 17> table);

// --- Graph axes ------------------------------------------------------------------

// A value rounded up in magnitude to a number of significant digits:
// value = mantissa * factor, factor = 10^exponent, the mantissa a whole
// number with the value's sign.
struct TRoundedUp {
    Extended value = 0.0L;
    Extended mantissa = 0.0L;
    int exponent = 0;
    Extended factor = 1.0L;
};

// Magnitudes up to 1e-20 and from 1e20 on are left as they are (mantissa =
// value, exponent 0).
TRoundedUp RoundUpDigits(int digits, Extended x);
TRoundedUp RoundUpOneDigit(Extended x);
// An axis step: x rounded up to one digit, then the mantissa raised to 2,
// 5 or 10.
TRoundedUp NiceStep(Extended x);
// Moves a decimal exponent of -19..19 to a multiple of 3 and scales the
// mantissa to keep the value: positive exponents and negative ones in other
// modes than 1 move up toward zero, negative ones in mode 1 move down.
void EngineeringExponent(int mode, int& exponent, Extended& mantissa);

// --- The column display-format byte ------------------------------------------------
// bit 7 pulse display (steps, no interpolation), bit 4 fixed point, bits 0-3
// the digit count (decimals for fixed point, significant digits otherwise;
// 0 = the project default).

inline constexpr std::uint8_t kColumnPulse = 0x80;
inline constexpr std::uint8_t kColumnFixedPoint = 0x10;
inline constexpr std::uint8_t kColumnDigits = 0x0F;

std::uint8_t PackColumnFormat(bool fixedPoint, bool pulse, int digits);
void UnpackColumnFormat(std::uint8_t format, bool& fixedPoint, bool& pulse, std::uint8_t& digits);
// Bit 4 set: fixed point with the digit count as decimals; otherwise a digit
// count other than 0 clears fixed point and sets the significant digits; a
// byte with neither changes nothing.
void ApplyColumnFormat(std::uint8_t format, bool& fixedPoint, std::uint8_t& decimals,
                       std::uint8_t& digits);

}  // namespace valdoran
