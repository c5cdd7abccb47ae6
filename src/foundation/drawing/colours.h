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

#include "foundation/text/short_string.h"

namespace valdoran {

using TColorIndex = std::uint8_t;

inline constexpr TColorIndex kColorTransparent = 16;
inline constexpr TColorIndex kColorNone = 17;
inline constexpr TColorIndex kHighestColorIndex = 17;

// A colour of the screen as the window layer takes it: red in the low byte,
// then green and blue (0x00BBGGRR); the top byte is 0.
using TColorRef = std::uint32_t;

constexpr TColorRef MakeColorRef(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return TColorRef(red) | TColorRef(green) << 8 | TColorRef(blue) << 16;
}
constexpr std::uint8_t ColorRefRed(TColorRef c) {
    return std::uint8_t(c & 0xFF);
}
constexpr std::uint8_t ColorRefGreen(TColorRef c) {
    return std::uint8_t(c >> 8 & 0xFF);
}
constexpr std::uint8_t ColorRefBlue(TColorRef c) {
    return std::uint8_t(c >> 16 & 0xFF);
}

inline constexpr TColorRef kColorRefBlack = MakeColorRef(0, 0, 0);
inline constexpr TColorRef kColorRefWhite = MakeColorRef(255, 255, 255);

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
