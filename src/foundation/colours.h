#pragma once
// Colour indexes and their names in German and English.
//
// A TColorIndex is one byte in every stored record: 0 to 15 are the 16
// palette colours, 16 is transparent, 17 none; any other index is named
// "undefiniert". Language 0 takes the German names, 1 the English ones, 2 and
// above the German name passed through TranslateHook.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/shortstr.h"

namespace valdoran {

using TColorIndex = std::uint8_t;

inline constexpr TColorIndex kColorTransparent = 16;
inline constexpr TColorIndex kColorNone = 17;
inline constexpr TColorIndex kHighestColorIndex = 17;

inline constexpr std::size_t kColorNameCap = 20;
using TColorNameTable = std::array<TShortStr<20>, 31>;

// The name by the language; with the number, "(", the index and ")" follow
// directly. At most 20 characters.
std::string ColorIndexNameLang(TColorIndex index, int language, bool withNumber);
// In the program language, without the number.
std::string ColorIndexName(TColorIndex index);

// The text (at most 20 characters) trimmed and in lower case, compared
// exactly with ColorIndexName of 0 to 17; the last index that matches, or 0
// with ok false.
TColorIndex ColorNameToIndex(std::string_view text, bool& ok);

// Clears the table and fills entries 0 to highest (at most 30).
void FillColorNameTable(TColorNameTable& table, int highest, int language, bool withNumber);
// Entries 0 to 17 in the program language, no numbers; returns 17.
int GetColorNameList(TColorNameTable& table);

}  // namespace valdoran
