#pragma once
// The palette that turns colour indexes 0..15 into screen colours, and the
// colour arithmetic built on it (components, brightness, shading).
//
// Indexes 20..35 name the same 16 colours without counting as palette
// colours for ShadeColor; 16 and above mean "none" to the pens and brushes.

#include <array>
#include <cstdint>

#include "foundation/drawing/colours.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/real6.h"

namespace valdoran {

struct TPaletteEntry {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t unused = 0;
};
static_assert(sizeof(TPaletteEntry) == 4);

inline constexpr std::size_t kPaletteEntries = 41;
inline constexpr int kPaletteColors = 16;
using TColorPalette = std::array<TPaletteEntry, kPaletteEntries>;

// The table: entries 0..15 from the program's constants (0 is the
// near-black 10, 10, 10), 16..40 zero.
extern TColorPalette ColorPalette;
// The screen colours of entries 0..15, built by InitPalette.
extern std::array<TColorRef, kPaletteColors> PaletteColors;
// The colours of entries 9, 10 and 12 that the list views mark with.
extern TColorRef LightBlueListColor;
extern TColorRef LightGreenListColor;
extern TColorRef RedListColor;
// 1 when the last GetIndexColor took an index 0..15, 0 for 20..35.
extern std::uint8_t LastColorFromPalette;

// Copies the constants into the table and builds the screen colours.
void InitPalette();

// 0..15 and 20..35 (as 0..15): the palette colour; any other index black.
TColorRef GetIndexColor(int index);
// The table entry for index <= 40, else 0, 0, 0.
void PaletteRGB(int index, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue);
TColorRef MakeRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
TColorRef GreyColor(std::uint8_t value);
void SplitRGB(TColorRef color, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue);
// sqrt(r^2 + g^2 + b^2) / 3, rounded: 0..147.
int ColorBrightness(TColorRef color);
// Every component times the factor, rounded and held within 0..255.
TColorRef ScaleColor(TColorRef color, Extended factor);
// ScaleColor with the factor held within 0.01..1.0, but only after
// GetIndexColor took a palette index; otherwise the colour unchanged.
TColorRef ShadeColor(TColorRef color, Extended factor);
// Index above 15: the default; else the palette components (0 counted as
// 1) times the factor, rounded and held within 0..255.
TColorRef ScaleIndexColor(int index, TColorRef fallback, Extended factor);

// The colour index a font descriptor stores for a colour: the fourteen
// pure window colours have their fixed indexes (black 0, navy 1, green 2,
// fuchsia 3, maroon 4, olive 5, grey 8, blue 9, lime 10, purple 11, red 12,
// teal 13, yellow 14, white 15); any other colour 0 with found false. These
// indexes are not those of the palette: purple, the palette's colour 5,
// gives 11.
void ColorToIndex(TColorRef color, int& index, bool& found);

}  // namespace valdoran
