/*
 * Parses number texts into integers and reals, and turns integers back into text, padded where a
 * width is given. Two strict readers, ReadDecimal and ReadInteger, do most of the parsing; the
 * StrTo functions trim blanks, pass the text to one of them and then narrow the result, while
 * texts led by a "$" can also go to a separate digit loop. Values are built in local variables and
 * handed over after the last check, which is what keeps a caller's variable intact on failure. No
 * state is kept between calls, so their order is free.
 */
#include "foundation/numbers/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/text/short_string.h"

namespace valdoran {
namespace {

// Plain comparisons depend on no locale and also work for accented characters, whose char value
// may be negative.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // Lets callers tell a bad character from the digit 0.
    return -1;
}

// The working text of a reader: blanks trimmed. It is never cut: a reader
// that read only the first characters of a longer number would give
// another number without a word.
std::string_view WorkingText(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Position just past the text: where a reader reports a value it cannot hold.
int PastEnd(std::string_view s) {
    return static_cast<int>(s.size()) + 1;
}

// The texts BlanksToZeros takes at most.
constexpr std::size_t kBlanksToZerosCap = 40;

// Exponents are summed saturated here; far beyond any extended value.
constexpr int kExponentLimit = 100000;

}  // namespace

// Collects the digits and the place of the point separately, then joins them with the exponent.
// "12.5e3" gives digits "125", point 2 and exponent 3, so "0.125e5" is converted, which is 12500.
int ReadDecimal(std::string_view s, Extended& value) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

    // Mantissa digits without leading zeros; point = decimal exponent of
    // the digit string read as 0.ddd.
    std::string digits;
    int point = 0;
    bool anyDigit = false;
    for (; i < n && IsDigit(s[i]); ++i) {
        anyDigit = true;
        // A leading zero counts as a digit read but does not move the point: "007" gives digits
        // "7" and point 1.
        if (digits.empty() && s[i] == '0') continue;
        digits += s[i];
        ++point;
    }
    if (i < n && s[i] == '.') {
        ++i;
        for (; i < n && IsDigit(s[i]); ++i) {
            anyDigit = true;
            if (digits.empty() && s[i] == '0') {
                // Zeros between the point and the first other digit lower the exponent: "0.05"
                // gives digits "5" and point -1, that is 0.5e-1.
                --point;
                continue;
            }
            digits += s[i];
        }
    }
    // A lone sign, a lone "." and the empty text end here; the empty text reports position 1.
    if (!anyDigit) return static_cast<int>(i) + 1;

    int exponent = 0;
    if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        bool expNegative = false;
        if (i < n && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        // An "E" without digits is an error, not the number before it: "1e" reports position 3.
        if (i >= n || !IsDigit(s[i])) return static_cast<int>(i) + 1;
        for (; i < n && IsDigit(s[i]); ++i) {
            // Limiting after each digit keeps the next multiplication by 10 far inside an int,
            // however long the exponent is.
            exponent = std::min(exponent * 10 + (s[i] - '0'), kExponentLimit);
        }
        if (expNegative) exponent = -exponent;
    }
    if (i < n) return static_cast<int>(i) + 1;

    // Must come before the magnitude tests, or a zero with a huge exponent such as "0e9999" would
    // be refused. A minus sign is dropped here, so "-0" gives plain zero.
    if (digits.empty()) {
        value = 0.0L;
        return 0;
    }
    const long long magnitude = static_cast<long long>(point) + exponent;
    if (magnitude < -6000) {  // far below the smallest extended value
        value = 0.0L;
        return 0;
    }
    // The first digit is not 0, so the value is at least 10^6000, while the extended range ends
    // near 10^4932.
    if (magnitude > 6000) return PastEnd(s);

    // Hand the checked digits, in a fixed canonical form, to the exact
    // conversion of the standard library (which knows no locale).
    const std::string canonical =
        (negative ? "-0." : "0.") + digits + "e" + std::to_string(magnitude);
    Extended v = 0.0L;
    const auto r = std::from_chars(canonical.data(), canonical.data() + canonical.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // The conversion reports too large and too small with the same error code; the sign of the
        // exponent tells them apart.
        if (magnitude > 0) return PastEnd(s);
        v = 0.0L;  // underflow
    } else if (r.ec != std::errc() || std::isinf(v)) {
        return PastEnd(s);
    }
    value = v;
    return 0;
}

int ReadInteger(std::string_view s, std::int32_t& value) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

    bool hex = false;
    // The prefix follows the sign, so "-$10" is read as -16.
    if (i < n && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Catches a sign or prefix with no digit after it: "$" alone reports position 2.
    if (i >= n) return static_cast<int>(i) + 1;

    // Decimal: up to 2^31 (the magnitude of the lowest value); hexadecimal:
    // all 32 bits.
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const int d = hex ? HexValue(s[i]) : (IsDigit(s[i]) ? s[i] - '0' : -1);
        if (d < 0) return static_cast<int>(i) + 1;
        magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(d);
        // Testing after each digit keeps the 64-bit product from overflowing on long texts.
        // "2147483648" fails at its tenth digit, while "-2147483648" passes.
        if (magnitude > limit) return static_cast<int>(i) + 1;
    }
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    // Negating in unsigned arithmetic is defined for the lowest value too: 0x80000000 stays as it
    // is and becomes -2147483648.
    if (negative) bits = 0u - bits;
    value = static_cast<std::int32_t>(bits);
    return 0;
}

int StrToReal(std::string_view s, TReal6& value) {
    std::string text(WorkingText(s));
    // A second comma stays and stops the reader: "1,234,5" reports position 6.
    if (const auto comma = text.find(','); comma != std::string::npos) text[comma] = '.';
    Extended v = 0.0L;
    if (const int err = ReadDecimal(text, v)) return err;
    // TryFrom is used because From would throw. "1e39" fits an Extended but not six bytes, so it
    // reports position 5.
    const auto stored = TReal6::TryFrom(v);
    if (!stored) return PastEnd(text);
    value = *stored;
    return 0;
}

int StrToReal(std::string_view s, Extended& value) {
    TReal6 r;
    const int err = StrToReal(s, r);
    if (err == 0) value = r.ToExtended();
    return err;
}

bool StrToRealOk(std::string_view s, TReal6& value) {
    return StrToReal(s, value) == 0;
}
bool StrToRealOk(std::string_view s, Extended& value) {
    return StrToReal(s, value) == 0;
}

int StrToLong(std::string_view s, std::int32_t& value) {
    return ReadInteger(WorkingText(s), value);
}

std::int32_t StrToLongErr(std::string_view s, bool& error) {
    std::int32_t v = 0;
    error = StrToLong(s, v) != 0;
    return error ? 0 : v;
}

namespace {

// StrToLong limited to lo..hi: error 1 outside.
template <typename T>
int StrToRange(std::string_view s, T& value, std::int32_t lo, std::int32_t hi) {
    std::int32_t v = 0;
    if (const int err = StrToLong(s, v)) return err;
    // This 1 is a code, not a position, and a bad first character gives 1 as well; callers can
    // rely only on zero against nonzero.
    if (v < lo || v > hi) return 1;
    value = static_cast<T>(v);
    return 0;
}

// The digits after the first character into a value of at most maxDigits
// hexadecimal digits; returns the count of bad digits.
template <typename T>
int HexDigitsTo(std::string_view s, std::size_t maxDigits, T& value) {
    const std::string_view text = WorkingText(s);
    // The first character is dropped without being looked at, so callers must know beforehand that
    // it is the "$".
    const std::string_view digits = text.empty() ? text : text.substr(1);
    // The digit limit also guarantees that the shifts below and the final cast lose no bits.
    if (digits.empty() || digits.size() > maxDigits) return 1;
    std::uint32_t v = 0;
    int bad = 0;
    for (const char c : digits) {
        const int d = HexValue(c);
        if (d < 0) {
            // Counting goes on past a bad digit: "$1G2H" returns 2.
            ++bad;
            continue;
        }
        v = (v << 4) | static_cast<std::uint32_t>(d);
    }
    if (bad) return bad;
    value = static_cast<T>(v);
    return 0;
}

bool StartsWithDollar(std::string_view s) {
    const std::string_view text = WorkingText(s);
    return !text.empty() && text.front() == '$';
}

}  // namespace

int StrToSmallInt(std::string_view s, std::int16_t& value) {
    return StrToRange(s, value, -32767, 32767);
}
bool StrToSmallIntOk(std::string_view s, std::int16_t& value) {
    return StrToSmallInt(s, value) == 0;
}
int StrToWord(std::string_view s, std::uint16_t& value) {
    return StrToRange(s, value, 0, kWordLimit);
}
bool StrToWordOk(std::string_view s, std::uint16_t& value) {
    return StrToWord(s, value) == 0;
}
int StrToByte(std::string_view s, std::uint8_t& value) {
    return StrToRange(s, value, 0, 255);
}
bool StrToByteOk(std::string_view s, std::uint8_t& value) {
    return StrToByte(s, value) == 0;
}

int HexStrToLong(std::string_view s, std::int32_t& value) {
    // Read unsigned so that all eight digits fit; the cast then turns "$FFFFFFFF" into -1.
    std::uint32_t v = 0;
    const int err = HexDigitsTo(s, 8, v);
    if (err == 0) value = static_cast<std::int32_t>(v);
    return err;
}

int HexStrToWord(std::string_view s, std::uint16_t& value) {
    return HexDigitsTo(s, 4, value);
}

int HexOrDecStrToLong(std::string_view s, std::int32_t& value) {
    const std::string_view text = WorkingText(s);
    // Without a leading "$" hexadecimal is still possible, since ReadInteger knows the other
    // prefixes: "0x1F" gives 31 and "-$10" gives -16.
    return StartsWithDollar(text) ? HexStrToLong(text, value) : StrToLong(text, value);
}

int HexOrDecStrToWord(std::string_view s, std::uint16_t& value) {
    const std::string_view text = WorkingText(s);
    return StartsWithDollar(text) ? HexStrToWord(text, value) : StrToWord(text, value);
}

int StrToValueNumber(std::string_view s, TReal6& value) {
    const std::string_view text = WorkingText(s);
    // Here "$" is the sole hexadecimal form; "0x10" goes to the real reader and fails at position
    // 2.
    if (!StartsWithDollar(text)) return StrToReal(text, value);
    std::int32_t v = 0;
    if (const int err = HexStrToLong(text, v)) return err;
    value = TReal6::From(v);  // every 32-bit value lies in the 6-byte range
    return 0;
}

// --- Integers to text -------------------------------------------------------

namespace {

constexpr int kMaxWidth = 40;

std::string Blanks(int width) {
    // Clamped before the cast, since a negative width would become an enormous length.
    return std::string(static_cast<std::size_t>(std::clamp(width, 0, kMaxWidth)), ' ');
}

}  // namespace

std::string PadLeft(std::string text, int width) {
    width = std::min(width, kMaxWidth);
    // A text already as long as the width is returned whole, never cut; the test also keeps the
    // unsigned subtraction below from wrapping.
    if (width >= 2 && static_cast<int>(text.size()) < width) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    }
    return text;
}

std::string ByteToStr(std::uint8_t v) {
    // The byte is promoted to int, so 65 gives "65" and not the letter.
    return std::to_string(v);
}
std::string SmallIntToStr(std::int16_t v) {
    return std::to_string(v);
}
std::string WordToStr(std::uint16_t v) {
    return std::to_string(v);
}
std::string LongToStr(std::int32_t v) {
    return std::to_string(v);
}

std::string ByteToStrWidth(std::uint8_t v, int width) {
    return PadLeft(ByteToStr(v), width);
}
std::string SmallIntToStrWidth(std::int16_t v, int width) {
    return PadLeft(SmallIntToStr(v), width);
}
std::string WordToStrWidth(std::uint16_t v, int width) {
    return PadLeft(WordToStr(v), width);
}
std::string LongToStrWidth(std::int32_t v, int width) {
    return PadLeft(LongToStr(v), width);
}

std::string ByteToStrOrEmpty(std::uint8_t v) {
    return v == 0 ? std::string() : ByteToStr(v);
}
std::string ByteToStrBlank(std::uint8_t v) {
    return " " + ByteToStr(v);
}
std::string WordToStrBlank(std::uint16_t v) {
    return " " + WordToStr(v);
}

std::string WordToStrOrBlank(std::uint16_t v, int width) {
    // A zero becomes blanks under the same cap of 40, so columns still line up.
    return v == 0 ? Blanks(width) : WordToStrWidth(v, width);
}
std::string SmallIntToStrOrBlank(std::int16_t v, int width) {
    return v == 0 ? Blanks(width) : SmallIntToStrWidth(v, width);
}
std::string LongToStrOrBlank(std::int32_t v, int width) {
    return v == 0 ? Blanks(width) : LongToStrWidth(v, width);
}

std::string LongToStrZeroPad(std::int32_t v, int width) {
    if (v >= 0) return BlanksToZeros(LongToStrWidth(v, width));
    // The sign stands in front of the zeros, not among them.
    const std::int64_t magnitude = -static_cast<std::int64_t>(v);
    // The sign takes one place of the capped width: -7 in width 4 pads "7" to three places, giving
    // "-007". The 64-bit magnitude lets even -2147483648 be negated.
    const int digitsWidth = std::min(width, kMaxWidth) - 1;
    return "-" + BlanksToZeros(PadLeft(std::to_string(magnitude), digitsWidth));
}

std::string BlanksToZeros(std::string_view s) {
    std::string r = ClipText(s, kBlanksToZerosCap);
    // Inner and trailing blanks change too: "1 2 " becomes "1020".
    std::replace(r.begin(), r.end(), ' ', '0');
    return r;
}

}  // namespace valdoran
