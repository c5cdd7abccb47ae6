#pragma once
// Value display kinds: how the value of a variable or a table column (always
// a 6-byte real) is shown and read back.
//
//   0 number   1 date          2 time of day   3 linear time   4 milliseconds
//   5 yes/no   6 colour name   7 integer       8 hexadecimal   9 week day
//  10 month   11 bit pattern  12 fixed word   13 angle (degrees and minutes)
//
// Kinds outside 0 to 13 are named, titled and treated as kind 0. Kinds
// without a text of their own show the number with the number format and
// read it with StrToValueNumber.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/numbers/real6.h"

namespace valdoran {

using TValueDisplayKind = std::uint16_t;

inline constexpr TValueDisplayKind kKindValue = 0;
inline constexpr TValueDisplayKind kKindDate = 1;
inline constexpr TValueDisplayKind kKindTime = 2;
inline constexpr TValueDisplayKind kKindLinZeit = 3;
inline constexpr TValueDisplayKind kKindMsecZeit = 4;
inline constexpr TValueDisplayKind kKindBoolean = 5;
inline constexpr TValueDisplayKind kKindColour = 6;
inline constexpr TValueDisplayKind kKindInteger = 7;
inline constexpr TValueDisplayKind kKindHex = 8;
inline constexpr TValueDisplayKind kKindWeekday = 9;
inline constexpr TValueDisplayKind kKindMonth = 10;
inline constexpr TValueDisplayKind kKindBinary = 11;
inline constexpr TValueDisplayKind kKindText = 12;
inline constexpr TValueDisplayKind kKindAngle = 13;

std::string ValueKindName(TValueDisplayKind kind);         // capacity 20
std::string ValueKindColumnTitle(TValueDisplayKind kind);  // capacity 40
int ValueKindWidth(TValueDisplayKind kind);                // display width in characters
int ValueKindFieldWidth(TValueDisplayKind kind);           // width of an input field; 0 = none
// Shown right-aligned in tables: false for kinds 1 to 6 and 8 to 11.
bool IsNumberDisplayKind(TValueDisplayKind kind);
// Kind 0 and every kind above 11.
bool IsPlainValueKind(TValueDisplayKind kind);

// The kind's text for the value, or the number by the format when the kind
// has none (also for a yes/no value other than 0 and 1). At most 80 characters.
std::string ValueToStrByKind(bool compact, bool fixedPoint, int widthOrDigits, int decimals,
                             TValueDisplayKind kind, Extended value);
// With DefaultNumberFormat.
std::string ValueToStrDefault(TValueDisplayKind kind, Extended value);
// The same without leading blanks.
std::string ValueToStrTrim(TValueDisplayKind kind, Extended value);

// The angle text of kind 13: value / 10000 minutes, shown as degrees, "°",
// a blank, the minutes with 4 decimals, "'" and a blank. At most 40 characters.
std::string AngleValueText(Extended value);

// Reads the text (at most 40 characters) by the kind's reader; the value is
// meaningful only when ok is set.
TReal6 StrToValueByKind(TValueDisplayKind kind, std::string_view text, bool& ok);

}  // namespace valdoran
