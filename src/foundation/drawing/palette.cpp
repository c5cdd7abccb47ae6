/*
 * Keeps the colour table and computes colours from it: lookup by index, brightness, scaling and
 * matching to font indexes. InitPalette must run first, since the table and the ready-made colours
 * are zero, and so black, until then. GetIndexColor also records in LastColorFromPalette which
 * range its index came from, and ShadeColor reads that later, so the order of these calls decides
 * whether a colour is shaded.
 */
#include "foundation/drawing/palette.h"

#include <array>
#include <cmath>

namespace valdoran {

namespace {

constexpr std::array<TPaletteEntry, kPaletteColors> kPaletteConstants{{
    {10, 10, 10, 0},
    {0, 0, 128, 0},
    {0, 128, 0, 0},
    {0, 128, 128, 0},
    {128, 0, 0, 0},
    {128, 0, 128, 0},
    {128, 128, 0, 0},
    {192, 192, 192, 0},
    {32, 32, 32, 0},
    {166, 202, 240, 0},
    {192, 220, 192, 0},
    {0, 192, 192, 0},
    {255, 0, 0, 0},
    {255, 0, 255, 0},
    {255, 255, 0, 0},
    {255, 255, 255, 0},
}};

constexpr TColorRef ColorOf(const TPaletteEntry& e) {
    return MakeColorRef(e.red, e.green, e.blue);
}

std::uint8_t Clamp255(Extended x) {
    return RealToByte(x);
}

}  // namespace

TColorPalette ColorPalette{};
std::array<TColorRef, kPaletteColors> PaletteColors{};
TColorRef LightBlueListColor = 0;
TColorRef LightGreenListColor = 0;
TColorRef RedListColor = 0;
std::uint8_t LastColorFromPalette = 0;

// PaletteColors and the list colours are copies taken here. A later change to ColorPalette shows
// in GetIndexColor, which reads the table, but not in them.
void InitPalette() {
    ColorPalette = {};
    for (int i = 0; i < kPaletteColors; ++i) {
        ColorPalette[std::size_t(i)] = kPaletteConstants[std::size_t(i)];
        PaletteColors[std::size_t(i)] = ColorOf(kPaletteConstants[std::size_t(i)]);
    }
    LightBlueListColor = PaletteColors[9];
    LightGreenListColor = PaletteColors[10];
    RedListColor = PaletteColors[12];
}

// Index 12 and index 32 both give 255, 0, 0, but 12 sets the flag to 1 and 32 sets it to 0. An
// index outside both ranges, such as 18, leaves the flag as the call before set it.
TColorRef GetIndexColor(int index) {
    if (index >= 0 && index < kPaletteColors) {
        LastColorFromPalette = 1;
        return ColorOf(ColorPalette[std::size_t(index)]);
    }
    if (index >= 20 && index < 20 + kPaletteColors) {
        LastColorFromPalette = 0;
        return ColorOf(ColorPalette[std::size_t(index - 20)]);
    }
    return kColorRefBlack;
}

// Reads the table directly, without the offset of 20 that GetIndexColor knows: index 32 gives
// entry 32, which InitPalette leaves at 0, 0, 0.
void PaletteRGB(int index, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) {
    red = green = blue = 0;
    if (index < 0 || index >= int(kPaletteEntries)) return;
    const TPaletteEntry e = ColorPalette[std::size_t(index)];
    red = e.red;
    green = e.green;
    blue = e.blue;
}

TColorRef MakeRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return MakeColorRef(red, green, blue);
}

TColorRef GreyColor(std::uint8_t value) {
    return MakeColorRef(value, value, value);
}

void SplitRGB(TColorRef color, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) {
    red = ColorRefRed(color);
    green = ColorRefGreen(color);
    blue = ColorRefBlue(color);
}

int ColorBrightness(TColorRef color) {
    const auto square = [](std::uint8_t c) { return std::uint16_t(c * c); };
    const Extended sum = Extended(square(ColorRefRed(color))) +
                         Extended(square(ColorRefGreen(color))) +
                         Extended(square(ColorRefBlue(color)));
    // The root is taken before the division: white gives sqrt(195075) = 441.67 and so 147, pure
    // red 255 / 3 = 85.
    return int(std::lround(double(std::sqrt(sum) / 3)));
}

TColorRef ScaleColor(TColorRef color, Extended factor) {
    return MakeColorRef(Clamp255(ColorRefRed(color) * factor),
                        Clamp255(ColorRefGreen(color) * factor),
                        Clamp255(ColorRefBlue(color) * factor));
}

TColorRef ShadeColor(TColorRef color, Extended factor) {
    // The flag belongs to the latest GetIndexColor call, not to the colour passed in, so no other
    // lookup may come between fetching a colour and shading it.
    if (LastColorFromPalette != 1) return color;
    if (factor < 0.01L) factor = 0.01L;
    if (factor > 1.0L) factor = 1.0L;
    return ScaleColor(color, factor);
}

TColorRef ScaleIndexColor(int index, TColorRef fallback, Extended factor) {
    if (index > 15 || index < 0) return fallback;
    const TPaletteEntry e = ColorPalette[std::size_t(index)];
    // Counting 0 as 1 lets a large factor lift a dark component. Entry 1 (0, 0, 128) with factor 2
    // gives 2, 2, 255, the 256 being held at the top.
    const auto scaled = [factor](std::uint8_t c) { return Clamp255((c == 0 ? 1 : c) * factor); };
    return MakeColorRef(scaled(e.red), scaled(e.green), scaled(e.blue));
}

void ColorToIndex(TColorRef color, int& index, bool& found) {
    struct Entry {
        TColorRef color;
        int index;
    };
    static constexpr std::array<Entry, 14> kFontColorIndexes{{
        {MakeColorRef(0, 0, 0), 0},       {MakeColorRef(128, 0, 0), 4},
        {MakeColorRef(255, 0, 0), 12},    {MakeColorRef(0, 128, 0), 2},
        {MakeColorRef(128, 128, 0), 5},   {MakeColorRef(0, 255, 0), 10},
        {MakeColorRef(255, 255, 0), 14},  {MakeColorRef(0, 0, 128), 1},
        {MakeColorRef(128, 0, 128), 11},  {MakeColorRef(0, 128, 128), 13},
        {MakeColorRef(128, 128, 128), 8}, {MakeColorRef(0, 0, 255), 9},
        {MakeColorRef(255, 0, 255), 3},   {MakeColorRef(255, 255, 255), 15},
    }};
    // Drops the top byte, so that only the three components are compared.
    color &= 0xFFFFFF;
    for (const Entry& e : kFontColorIndexes)
        if (e.color == color) {
            index = e.index;
            found = true;
            return;
        }
    // Black also gives index 0, so only found tells the two apart: 10, 10, 10 comes back as 0 and
    // false.
    index = 0;
    found = false;
}

}  // namespace valdoran
