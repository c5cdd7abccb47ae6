#pragma once
// Reals as text: fixed notation, exponent notation, significant digits and
// the project's number format.
//
// Reals are shown with a decimal point; a decimal comma only where a caller
// asks for it (RealToStrCompact). Results have at most 40 characters unless
// stated otherwise; widths above 40 count as 40, and a width of 1 or less
// means no filling.
//
// Rounding to a number of decimals takes the value's first 18 significant
// decimal digits and rounds them half away from zero (2.5 gives "3",
// 0.125 with two decimals "0.13"). A value that rounds to zero is written
// without a sign.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/numbers/real6.h"

namespace valdoran {

// How reals are shown: fixed notation with a width and decimals, or a
// number of significant digits.
struct TNumberFormat {
    bool compact = true;      // trailing zeros after the decimal point removed
    bool fixedPoint = false;  // fixed notation (else significant digits)
    std::uint8_t width = 6;   // fixed: field width; otherwise significant digits
    std::uint8_t decimals = 2;
    std::int16_t minExponent = -20;  // values of a lower decimal exponent show as zero
};

// The program-wide default format: fixed point, width and decimals come from
// the project settings when a project is loaded, the compact flag from the
// program settings and the settings dialog.
extern TNumberFormat DefaultNumberFormat;

// Fixed notation: rounded to the decimals (0 to 255; 0 = no decimal point),
// right-justified in the width.
std::string RealToStrFixed(Extended x, int width, int decimals);
// RealToStrFixed; with decimals and compact set, trailing zeros and then a
// bare "." removed.
std::string RealToStrFixedTrim(Extended x, int width, int decimals, bool compact);
std::string RealToStr1Dec(Extended x, int width);
std::string RealToStr2DecWidth(Extended x, int width);
std::string RealToStr2Dec(Extended x);
std::string RealToStrRounded(Extended x);
std::string RealToStrRoundedWidth(Extended x, int width);

// Exponent notation, right-justified in the width: a sign or a blank, one
// digit, ".", width - 9 digits (at least 1, at most 17), "E", the exponent's
// sign and at least 4 exponent digits: " 1.23456789012E+0003" for width 20.
std::string RealToStrExp(Extended x, int width);

// decimals >= 0: RealToStrFixed; negative: RealToStrSignificant with the
// width as digit count.
std::string RealToStrFmt(Extended x, int width, int decimals);
// RealToStrFmt; with decimals above 0 trailing zeros and a bare "." removed;
// leading blanks removed.
std::string RealToStrFmtNoBlanks(Extended x, int width, int decimals);
// Negative decimals: RealToStrFmt without leading blanks; otherwise fixed
// notation without filling.
std::string RealToStrFmtTrim(Extended x, int width, int decimals);

// A time in milliseconds (or in seconds) as it is shown: a whole value
// without decimals, any other with at most three decimals and no trailing
// zeros ("100", "12.5", "0.001"), right-justified in the width. A German
// reader takes "100.000" for a hundred thousand.
std::string TimeToStr(Extended x, int width = 1);

// Significant-digit notation: digits significant digits (at least 3) in
// fixed form for decimal exponents -3 .. digits-1, otherwise as mantissa,
// "E" and the exponent without "+" or leading zeros (1234567 with 6 digits
// gives "1.23457E6"). Values whose exponent lies below minExponent, and 0,
// give ZeroStr(digits, compact).
std::string RealToStrDigits(Extended x, int digits, bool compact, int minExponent);
// RealToStrDigits, compact, with the default format's minimum exponent.
std::string RealToStrSignificant(Extended x, int digits);

// fixedPoint: RealToStrFixedTrim(width, decimals); otherwise
// RealToStrDigits(digits, the default minimum exponent).
std::string RealToStrByFormat(Extended x, bool compact, bool fixedPoint, int widthOrDigits,
                              int decimals);
// RealToStrByFormat with DefaultNumberFormat (capacity 80).
std::string RealToStrDefault(Extended x);
// The same with compact forced on.
std::string RealToStrDefaultCompact(Extended x);

// RealToStrFmt without leading blanks; when the text has a "." and no
// exponent, trailing zeros and then a bare "." removed; the first "."
// becomes "," when asked.
std::string RealToStrCompact(Extended x, int width, int decimals, bool decimalComma);

// At most width (6 to 20) characters: fixed notation for magnitudes from 0.1
// to below 1000, otherwise the exponent notation with a cleaned exponent
// ("1.235E5"). Capacity 20.
std::string RealToStrFit(Extended x, int width);

// The label of a graph axis from a mantissa and a decimal exponent: "5*1E6"
// for exponents above 0 or below -3, otherwise the value in plain decimals.
// A width of 0 means 12. Capacity 20.
std::string AxisLabelStr(Extended mantissa, int exponent, int width);

// "0" when compact or digits below 2, otherwise "0." and digits - 1 zeros.
std::string ZeroStr(int digits, bool compact);

// The decimal exponent of a value as the exponent notation of width 20
// shows it (0 for 0).
int DecimalExponent(Extended x);

// Removes trailing "0" characters and then one trailing "."; a text of one
// character stays.
std::string StripTrailingZeros(std::string_view s);

}  // namespace valdoran
