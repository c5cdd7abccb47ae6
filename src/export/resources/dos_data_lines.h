#pragma once
// A monochrome target picture (".DBM") as assembler data lines for a
// screen of 320 x 240 pixels (240 rows of 40 bytes): the picture centred,
// its rows from the last to the first, each row's bytes from its last to
// its first; every screen row in lines ".DB " of up to 20 values
// (decimal, right-aligned in 3 places), then an empty line. The character
// table lines of the text tools.

#include <cstdint>
#include <string>
#include <vector>

namespace valdoran {

inline constexpr int kDataLineScreenRows = 240;
inline constexpr int kDataLineScreenBytes = 40;

enum class TDataLinesResult {
    Ok,
    Empty,     // no picture data
    TooLarge,  // wider than 320 or taller than 240 pixels: it does not fit the screen
};

// The text of the data lines (CR LF lines) of the file's bytes (at most
// 10000 are taken).
TDataLinesResult DbmToDataLines(const std::vector<std::uint8_t>& file, std::string& text);

// An 8-colour picture (".CBM") for the colour screen: each row packed into
// groups of 8 pixels in 3 bytes (pixel k of a group in bits 3k..3k+2, the
// last group filled with code 0), centred on 240 rows of 120 bytes and
// laid out as the monochrome lines are. Empty for a file of 10 bytes or
// less; TooLarge beyond 320 x 240 pixels.
inline constexpr int kColourDataLineScreenBytes = 120;
TDataLinesResult CbmToDataLines(const std::vector<std::uint8_t>& file, std::string& text);

// Lines (texts of up to 80 characters) of consecutive character codes from
// first, perLine a line, each code preceded by prefix when it is not 0; a
// new line is started while the next code is below 255; codes past 255 in
// the last line wrap to 0.
std::vector<std::string> BuildCharTableLines(int first, int perLine, int prefix);

}  // namespace valdoran
