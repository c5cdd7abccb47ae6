/*
 * Turns extended reals into text in two ways: fixed notation (RealToStrFixed) and exponent
 * notation (RealToStrExp). Both take the value's first 18 digits from DecimalOf, round them as a
 * string in Decimal::RoundTo, then pad and clip the text. The significant-digit, fit and
 * axis-label notations choose between these by magnitude or exponent, then tidy the text by
 * removing blanks, trailing zeros and exponent padding. Several of them read the decimal exponent
 * back from the exponent text, so it already reflects the rounding done there. The state shared
 * between calls is DefaultNumberFormat.
 */
#include "foundation/numbers/real_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "foundation/numbers/number_text.h"
#include "foundation/text/short_string.h"

namespace valdoran {

// Read afresh at each call, so a change shows in the next text produced. Its width serves as field
// width or digit count, depending on fixedPoint.
TNumberFormat DefaultNumberFormat;

namespace {

constexpr int kMaxWidth = 40;
constexpr std::size_t kCap = 40;
constexpr std::size_t kDefaultCap = 80;
constexpr std::size_t kFitCap = 20;
constexpr int kSignificantDigits = 18;  // what the formatter knows of a value
// One of the 18 digits stands before the point.
constexpr int kMaxExpDecimals = kSignificantDigits - 1;
// Exponent notation: sign, digit, ".", decimals, "E", sign, 4 digits.
constexpr int kExpOverhead = 9;
constexpr int kExpDigits = 4;
// Width 20 leaves 11 decimals after the overhead of 9, so the exponent read from this text is that
// of the value rounded to 12 significant digits.
constexpr int kExpWidthOfDigits = 20;  // the width read by the digit notation

// A magnitude as decimal digits: |x| = 0.d1d2d3... * 10^point. No digits
// means zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;

    // Positions outside the stored digits read as '0'. That supplies the zeros between the point
    // and the first digit of a small value, and those after the last known digit.
    char At(int i) const {
        return i >= 0 && i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)]
                                                             : '0';
    }
    bool IsZero() const { return digits.find_first_not_of('0') == std::string::npos; }

    // Keeps the first n digits, rounding half away from zero on the next.
    void RoundTo(int n) {
        // The rounding position lies at least one place above the first digit, so the value is
        // below a tenth of the last kept unit and becomes zero.
        if (n < 0) {
            digits.clear();
            return;
        }
        if (n >= static_cast<int>(digits.size())) return;
        const bool up = digits[static_cast<std::size_t>(n)] >= '5';
        digits.resize(static_cast<std::size_t>(n));
        if (!up) return;
        // Carries through trailing nines. With n = 0 the loop has nothing to visit and i stays -1,
        // so 0.5 to no decimals (digits "5...", point 0) takes the branch below and becomes "1"
        // with point 1.
        int i = n - 1;
        for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i) {
            digits[static_cast<std::size_t>(i)] = '0';
        }
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {  // 99.9 became 100.0: one more digit in front
            digits.insert(0, 1, '1');
            ++point;
        }
    }
};

Decimal DecimalOf(Extended x) {
    Decimal d;
    // Infinities and NaNs leave here without digits and are therefore written as zero; printf's
    // "inf" or "nan" must not reach the digit parsing below.
    if (x == 0.0L || !std::isfinite(x)) return d;
    d.negative = std::signbit(x);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Le", kSignificantDigits - 1, std::fabs(x));
    // buf is "d.ddddddddddddddddde+XX"
    d.digits.assign(1, buf[0]);
    d.digits.append(buf + 2, static_cast<std::size_t>(kSignificantDigits - 1));
    // The 18 digits, the "." and the "e" fill the first 20 characters, so atoi starts at the
    // exponent's sign. The 1 is added because Decimal puts the point before the first digit: 12.5
    // prints as 1.25e+01 and gets point 2.
    d.point = std::atoi(buf + kSignificantDigits + 2) + 1;
    return d;
}

std::string TrimLeadingBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

bool HasPoint(std::string_view s) {
    return s.find('.') != std::string_view::npos;
}
bool HasExponent(std::string_view s) {
    return s.find_first_of("Ee") != std::string_view::npos;
}

// The fixed notation without filling.
std::string FixedText(Extended x, int decimals) {
    Decimal d = DecimalOf(x);
    // Digits before the point plus decimals are kept: 12.345 to one decimal has point 2 and keeps
    // 3 digits. Rounding may raise point, so the loops below must read it afterwards.
    d.RoundTo(d.point + decimals);
    std::string s;
    if (d.point > 0) {
        for (int i = 0; i < d.point; ++i) s += d.At(i);
    } else {
        s = "0";
    }
    if (decimals > 0) {
        s += '.';
        // For 0.05 with two decimals, point is -1: positions -1 and 0 give '0' and '5'.
        for (int i = d.point; i < d.point + decimals; ++i) s += d.At(i);
    }
    // Tested after rounding, so -0.004 with two decimals gives "0.00" without a sign.
    if (d.negative && !d.IsZero()) s.insert(0, 1, '-');
    return s;
}

// The exponent part of the exponent notation, cleaned: no "+", no leading
// zeros ("-0002" gives "-2", "+0000" gives "0").
std::string CleanExponent(std::string_view e) {
    std::string sign;
    if (!e.empty() && (e.front() == '+' || e.front() == '-')) {
        if (e.front() == '-') sign = "-";
        e.remove_prefix(1);
    }
    while (e.size() > 1 && e.front() == '0') e.remove_prefix(1);
    return sign + std::string(e);
}

// Splits the exponent notation at its "E".
void SplitAtExponent(std::string_view s, std::string_view& mantissa, std::string_view& exponent) {
    // Both results are views into s, so the caller must keep the string in a variable while using
    // them. Without an "E" the mantissa is the whole text and the exponent is empty.
    const auto e = s.find_first_of("Ee");
    mantissa = s.substr(0, e);
    exponent = e == std::string_view::npos ? std::string_view() : s.substr(e + 1);
}

// A whole number such as "100" has no point and must keep its zeros.
std::string StripIfFixed(std::string s) {
    return HasPoint(s) && !HasExponent(s) ? StripTrailingZeros(s) : s;
}

}  // namespace

std::string RealToStrFixed(Extended x, int width, int decimals) {
    decimals = std::clamp(decimals, 0, 255);
    return ClipText(PadLeft(FixedText(x, decimals), width), kCap);
}

std::string RealToStrFixedTrim(Extended x, int width, int decimals, bool compact) {
    const std::string s = RealToStrFixed(x, width, decimals);
    return decimals != 0 && compact ? StripTrailingZeros(s) : s;
}

std::string RealToStr1Dec(Extended x, int width) {
    return RealToStrFixed(x, width, 1);
}
std::string RealToStr2DecWidth(Extended x, int width) {
    return RealToStrFixed(x, width, 2);
}
std::string RealToStr2Dec(Extended x) {
    return RealToStrFixed(x, 1, 2);
}
std::string RealToStrRounded(Extended x) {
    return RealToStrFixed(x, 1, 0);
}
std::string RealToStrRoundedWidth(Extended x, int width) {
    return RealToStrFixed(x, width, 0);
}

std::string RealToStrExp(Extended x, int width) {
    // Limited before padding, so the clip at the end does not cut into a padded field.
    width = std::min(width, kMaxWidth);
    const int decimals = std::clamp(width - kExpOverhead, 1, kMaxExpDecimals);
    Decimal d = DecimalOf(x);
    int exponent = 0;
    if (d.IsZero()) {
        d.negative = false;
    } else {
        // The digit before the point counts too, hence the 1. The exponent is taken only after
        // rounding: 9.99 at width 10 keeps two digits, becomes "10" with point 2, and is written
        // as 1.0E+0001.
        d.RoundTo(decimals + 1);
        exponent = d.point - 1;
    }
    std::string s(1, d.negative ? '-' : ' ');
    s += d.At(0);
    s += '.';
    for (int i = 1; i <= decimals; ++i) s += d.At(i);
    std::string e = std::to_string(std::abs(exponent));
    if (static_cast<int>(e.size()) < kExpDigits) e.insert(0, kExpDigits - e.size(), '0');
    s += exponent < 0 ? "E-" : "E+";
    s += e;
    return ClipText(PadLeft(s, width), kCap);
}

std::string RealToStrFmt(Extended x, int width, int decimals) {
    return decimals >= 0 ? RealToStrFixed(x, width, decimals) : RealToStrSignificant(x, width);
}

std::string RealToStrFmtNoBlanks(Extended x, int width, int decimals) {
    std::string s = RealToStrFmt(x, width, decimals);
    // Negative decimals lead to the significant-digit notation, where a final zero may belong to
    // the exponent; that text is left as it is.
    if (decimals > 0 && HasPoint(s)) s = StripTrailingZeros(s);
    return TrimLeadingBlanks(s);
}

std::string RealToStrFmtTrim(Extended x, int width, int decimals) {
    // Width 0 means no filling, and the zeros stay: 2.5 with two decimals gives "2.50".
    return decimals < 0 ? TrimLeadingBlanks(RealToStrFmt(x, width, decimals))
                        : RealToStrFixed(x, 0, decimals);
}

std::string TimeToStr(Extended x, int width) {
    // The inner call uses width 1 and the padding comes last, so the width applies to the
    // shortened text: 12.5 goes from "12.500" to "12.5" and is then filled.
    return PadLeft(TrimLeadingBlanks(RealToStrFixedTrim(x, 1, 3, true)), width);
}

std::string ZeroStr(int digits, bool compact) {
    if (compact || digits < 2) return "0";
    return ClipText("0." + std::string(static_cast<std::size_t>(digits - 1), '0'), kCap);
}

// A value just under a power of ten can report the higher exponent: 9.999999999999 rounds to
// 1.00000000000E+0001 and gives 1.
int DecimalExponent(Extended x) {
    std::string_view mantissa, exponent;
    const std::string s = RealToStrExp(x, kExpWidthOfDigits);
    SplitAtExponent(s, mantissa, exponent);
    std::int16_t e = 0;
    StrToSmallInt(CleanExponent(exponent), e);
    return e;
}

std::string RealToStrDigits(Extended x, int digits, bool compact, int minExponent) {
    if (x == 0.0L) return ZeroStr(digits, compact);
    const std::string expText = RealToStrExp(x, kExpWidthOfDigits);
    std::string_view mantissaText, exponentText;
    SplitAtExponent(expText, mantissaText, exponentText);
    std::int16_t e = 0;
    StrToSmallInt(CleanExponent(exponentText), e);
    // Comes before the digit count is limited, so ZeroStr sees the caller's own count and a count
    // below 2 still gives "0".
    if (e < minExponent) return ZeroStr(digits, compact);
    digits = std::clamp(digits, 3, kMaxWidth);

    std::string s;
    if (e >= digits || e < -3) {
        // The mantissa of the exponent notation, read back and written
        // with digits - 1 decimals.
        Extended mantissa = 0.0L;
        ReadDecimal(TrimLeadingBlanks(ClipText(mantissaText, kCap)), mantissa);
        s = RealToStrFixed(mantissa, 1, digits - 1);
        if (compact) s = StripTrailingZeros(s);
        s += "E" + std::to_string(e);
    } else {
        // The digits left after the e + 1 before the point: 12.5 with 6 digits has e = 1 and gets
        // 4 decimals. A negative e adds places for the leading zeros, so e = -3 gets 8.
        const int decimals = std::max(digits - e - 1, 0);
        s = RealToStrFixed(x, 1, decimals);
        // Without decimals the zeros are part of the number: 100 with 3 digits must not shrink to
        // "1".
        if (compact && decimals > 0) s = StripTrailingZeros(s);
    }
    return ClipText(s, kCap);
}

std::string RealToStrSignificant(Extended x, int digits) {
    return RealToStrDigits(x, digits, true, DefaultNumberFormat.minExponent);
}

std::string RealToStrByFormat(Extended x, bool compact, bool fixedPoint, int widthOrDigits,
                              int decimals) {
    const std::string s =
        fixedPoint ? RealToStrFixedTrim(x, widthOrDigits, decimals, compact)
                   : RealToStrDigits(x, widthOrDigits, compact, DefaultNumberFormat.minExponent);
    return ClipText(s, kDefaultCap);
}

std::string RealToStrDefault(Extended x) {
    const TNumberFormat& f = DefaultNumberFormat;
    return RealToStrByFormat(x, f.compact, f.fixedPoint, f.width, f.decimals);
}

std::string RealToStrDefaultCompact(Extended x) {
    const TNumberFormat& f = DefaultNumberFormat;
    return RealToStrByFormat(x, true, f.fixedPoint, f.width, f.decimals);
}

std::string RealToStrCompact(Extended x, int width, int decimals, bool decimalComma) {
    // Trailing zeros are removed only in fixed form: in "1.5E10" the zero
    // belongs to the exponent.
    std::string s = StripIfFixed(TrimLeadingBlanks(RealToStrFmt(x, width, decimals)));
    // The comma goes in last, because StripIfFixed recognises decimals by the ".".
    if (decimalComma) {
        if (const auto p = s.find('.'); p != std::string::npos) s[p] = ',';
    }
    return s;
}

std::string RealToStrFit(Extended x, int width) {
    width = std::clamp(width, 6, 20);
    if (x == 0.0L) return "0";
    const Extended a = std::fabs(x);
    // h is 3 plus the digits before the point for magnitudes from 0.1 to below 1000; 0 selects the
    // exponent notation.
    int h = 0;
    if (a >= 1000.0L) {
        h = 0;
    } else if (a >= 100.0L) {
        h = 6;
    } else if (a >= 10.0L) {
        h = 5;
    } else if (a >= 1.0L) {
        h = 4;
    } else if (a >= 0.1L) {
        h = 3;
    }
    std::string s;
    if (h >= 3) {
        // Keeps width - 8 significant digits across these ranges while that leaves decimals: at
        // width 12, 123.456 gets 1 decimal and 5.4321 gets 3.
        const int decimals = std::max(width - 5 - h, 0);
        s = RealToStrFixed(x, width - 5, decimals);
        if (decimals > 0) s = StripTrailingZeros(s);
    } else {
        const std::string expText = RealToStrExp(x, width);
        std::string_view mantissa, exponent;
        SplitAtExponent(expText, mantissa, exponent);
        // Cleaning shortens the text: 1234.5 at width 12 goes from 1.235E+0003 to "1.235E3".
        s = std::string(mantissa) + "E" + CleanExponent(exponent);
    }
    return ClipText(TrimLeadingBlanks(s), kFitCap);
}

std::string AxisLabelStr(Extended mantissa, int exponent, int width) {
    if (width == 0) width = 12;
    std::string s;
    if (exponent > 0 || exponent < -3) {
        s = TrimLeadingBlanks(RealToStrFixed(mantissa, width - 8, 0) + "*1E" +
                              std::to_string(exponent));
    } else {
        Extended x = mantissa;
        // Exponents 0 to -3 are worked into the value: mantissa 5 with exponent -2 becomes 0.05,
        // written "0.050000" and then stripped to "0.05".
        for (int i = 0; i < -exponent; ++i) x /= 10.0L;
        // The field is at most as wide as the label may be, so that the
        // cut to the label's capacity never takes digits.
        s = ClipText(RealToStrFixed(x, std::min(width, static_cast<int>(kFitCap)), 6), kFitCap);
        const std::string trimmed = TrimLeadingBlanks(s);
        // A text of blanks alone is reduced to one blank, not to an empty label.
        s = trimmed.empty() ? s.substr(0, 1) : trimmed;
        s = StripIfFixed(s);
    }
    return ClipText(s, kFitCap);
}

// Does not look for a decimal point: "100" would become "1", so pass only text that has decimals.
// "0.00" stops at the "." and ends as "0".
std::string StripTrailingZeros(std::string_view s) {
    while (s.size() > 1 && s.back() == '0') s.remove_suffix(1);
    if (s.size() > 1 && s.back() == '.') s.remove_suffix(1);
    return std::string(s);
}

}  // namespace valdoran
