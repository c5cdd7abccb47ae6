#pragma once
// Number texts: readers of integer and real texts, and integers as text.
// (Reals as text are in foundation/numbers/real_text.h.)
//
// Readers never raise errors. Each reads its text with blanks trimmed (the
// whole text: a longer number is never cut to fewer digits) and reports failure
// as an error position (0 = success, otherwise the 1-based position of the
// first character that cannot be read, counted in the trimmed text), as an
// error code or as an ok flag. On failure the output is left unchanged.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/numbers/real6.h"

namespace valdoran {

// The largest value of a word (16-bit unsigned) accepted by the readers.
inline constexpr std::int32_t kWordLimit = 65535;

// --- The run-time number reader --------------------------------------------
// Reads the whole text (no trimming, no capacity) and returns the error
// position: 0 when every character was read.

// Optional sign, decimal digits, optionally "." and digits (at least one
// digit in all), optionally "E"/"e", a sign and digits. A value beyond the
// extended range is reported at the position just past the text.
int ReadDecimal(std::string_view s, Extended& value);

// Optional sign, then decimal digits, or after a "$", "x" or "0x" prefix
// (either case) hexadecimal digits. Decimal values must lie in the signed
// 32-bit range; hexadecimal ones may use all 32 bits ("$FFFFFFFF" is -1).
// An overflow is reported at the digit that causes it.
int ReadInteger(std::string_view s, std::int32_t& value);

// --- Text to number ----------------------------------------------------------

// The first "," is read as "."; the result is rounded to a 6-byte real. A
// value beyond the 6-byte range reports the position just past the text.
int StrToReal(std::string_view s, TReal6& value);
int StrToReal(std::string_view s, Extended& value);  // the 6-byte value as Extended
bool StrToRealOk(std::string_view s, TReal6& value);
bool StrToRealOk(std::string_view s, Extended& value);

int StrToLong(std::string_view s, std::int32_t& value);
// Returns the value (0 on failure) and sets error.
std::int32_t StrToLongErr(std::string_view s, bool& error);

// As StrToLong; error 1 when the value lies outside the type's range
// (-32767..32767 for a small integer).
int StrToSmallInt(std::string_view s, std::int16_t& value);
bool StrToSmallIntOk(std::string_view s, std::int16_t& value);
int StrToWord(std::string_view s, std::uint16_t& value);
bool StrToWordOk(std::string_view s, std::uint16_t& value);
int StrToByte(std::string_view s, std::uint8_t& value);
bool StrToByteOk(std::string_view s, std::uint8_t& value);

// The text after its first character (the "$"): 1 to 8 (HexStrToWord: 1
// to 4) hexadecimal digits of either case. Returns the number of bad
// digits, or 1 when there is no digit or there are too many.
int HexStrToLong(std::string_view s, std::int32_t& value);
int HexStrToWord(std::string_view s, std::uint16_t& value);

// "$" first: hexadecimal as above; otherwise StrToLong / StrToWord. Returns
// the error count or position (0 = ok).
int HexOrDecStrToLong(std::string_view s, std::int32_t& value);
int HexOrDecStrToWord(std::string_view s, std::uint16_t& value);

// A number typed into a value field or written as a constant in a
// statement: "$" first reads a 32-bit hexadecimal value, otherwise
// StrToReal. Returns 0 on success.
int StrToValueNumber(std::string_view s, TReal6& value);

// --- Integers to text -----------------------------------------------------
// Results have at most 40 characters; a width below 2 means no filling and
// widths above 40 count as 40.

std::string ByteToStr(std::uint8_t v);
std::string SmallIntToStr(std::int16_t v);
std::string WordToStr(std::uint16_t v);
std::string LongToStr(std::int32_t v);

// Right-justified in the width, filled with blanks.
std::string ByteToStrWidth(std::uint8_t v, int width);
std::string SmallIntToStrWidth(std::int16_t v, int width);
std::string WordToStrWidth(std::uint16_t v, int width);
std::string LongToStrWidth(std::int32_t v, int width);

// The empty text for 0.
std::string ByteToStrOrEmpty(std::uint8_t v);
// A blank followed by the digits.
std::string ByteToStrBlank(std::uint8_t v);
std::string WordToStrBlank(std::uint16_t v);

// Right-justified with blanks in the width (capped at 40; below 2 no filling).
std::string PadLeft(std::string text, int width);

// 0 gives a field of blanks of the width; other values the width form.
std::string WordToStrOrBlank(std::uint16_t v, int width);
std::string SmallIntToStrOrBlank(std::int16_t v, int width);
std::string LongToStrOrBlank(std::int32_t v, int width);

// Filled with zeros to the width; a negative value keeps its sign in front
// of the zeros ("-0012" for -12 in width 5).
std::string LongToStrZeroPad(std::int32_t v, int width);

// Every blank of the text (cut to 40 characters) turned into "0".
std::string BlanksToZeros(std::string_view s);

}  // namespace valdoran
