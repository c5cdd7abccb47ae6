/*
 * Pins the colour helpers to fixed expected values: lookup by index, the reverse lookup and its
 * own table, and brightness, scaling and shading. The lookup returns a colour and also leaves
 * LastColorFromPalette behind. Shading gives different results after an index below 20 and after
 * one in the 20s, so the order of lookups is part of what is checked. A test that shades a colour
 * therefore looks its index up immediately before.
 */
#include "foundation/drawing/palette.h"

#include <gtest/gtest.h>

#include "foundation/drawing/drawing_fixture.h"

namespace valdoran {
namespace {

using testing_support::DrawingTest;

struct PaletteRow {
    int index;
    int red, green, blue;
};

constexpr PaletteRow kPalette[] = {
    {0, 10, 10, 10}, {1, 0, 0, 128},     {2, 0, 128, 0},      {3, 0, 128, 128},
    {4, 128, 0, 0},  {5, 128, 0, 128},   {6, 128, 128, 0},    {7, 192, 192, 192},
    {8, 32, 32, 32}, {9, 166, 202, 240}, {10, 192, 220, 192}, {11, 0, 192, 192},
    {12, 255, 0, 0}, {13, 255, 0, 255},  {14, 255, 255, 0},   {15, 255, 255, 255},
};

using PaletteTest = DrawingTest;

TEST_F(PaletteTest, IndexesGiveTheTableColoursAndTheOffsetRangeRepeatsThem) {
    for (const PaletteRow& row : kPalette) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(
            GetIndexColor(row.index),
            MakeColorRef(std::uint8_t(row.red), std::uint8_t(row.green), std::uint8_t(row.blue)));
        // An index below 20 sets the global to 1. It has to be read before the next lookup
        // overwrites it.
        EXPECT_EQ(LastColorFromPalette, 1);
        EXPECT_EQ(GetIndexColor(row.index + 20), GetIndexColor(row.index));
        EXPECT_EQ(LastColorFromPalette, 0);
    }
    // The components start at 1, so a sum of 0 proves that index 16, which the table does not
    // hold, writes black into all three.
    std::uint8_t r = 1, g = 1, b = 1;
    PaletteRGB(16, r, g, b);
    EXPECT_EQ(r + g + b, 0);
    PaletteRGB(9, r, g, b);
    // The unary plus turns the byte into an int, so a failure prints a number and not a character.
    EXPECT_EQ(+r, 166);
    EXPECT_EQ(+b, 240);
    EXPECT_EQ(LightBlueListColor, GetIndexColor(9));
    EXPECT_EQ(LightGreenListColor, GetIndexColor(10));
    EXPECT_EQ(RedListColor, GetIndexColor(12));
}

// The font descriptor's colour index: the fourteen pure window colours by
// their fixed table, which is not the palette's inverse.
TEST_F(PaletteTest, ColourToIndexFollowsTheFontColourTable) {
    struct Case {
        TColorRef color;
        int index;
        bool found;
    };
    // Grey 192 is palette colour 7 but has no entry here. A miss sets index 0, the same index
    // black gets, so only found tells the two apart.
    const Case cases[] = {{MakeColorRef(0, 0, 0), 0, true},         {MakeColorRef(128, 0, 0), 4, true},
                          {MakeColorRef(255, 0, 0), 12, true},      {MakeColorRef(0, 128, 0), 2, true},
                          {MakeColorRef(128, 128, 0), 5, true},     {MakeColorRef(0, 255, 0), 10, true},
                          {MakeColorRef(255, 255, 0), 14, true},    {MakeColorRef(0, 0, 128), 1, true},
                          {MakeColorRef(128, 0, 128), 11, true},    {MakeColorRef(0, 128, 128), 13, true},
                          {MakeColorRef(128, 128, 128), 8, true},   {MakeColorRef(0, 0, 255), 9, true},
                          {MakeColorRef(255, 0, 255), 3, true},     {MakeColorRef(255, 255, 255), 15, true},
                          {MakeColorRef(192, 192, 192), 0, false},  {MakeColorRef(1, 2, 3), 0, false}};
    for (const Case& c : cases) {
        int index = -1;
        // Both results start with values the case does not expect, so a call that leaves one
        // unwritten fails.
        bool found = !c.found;
        ColorToIndex(c.color, index, found);
        EXPECT_EQ(index, c.index) << std::hex << c.color;
        EXPECT_EQ(found, c.found) << std::hex << c.color;
    }
    // Palette colour 5 is purple, which the table gives 11.
    int index = -1;
    bool found = false;
    ColorToIndex(GetIndexColor(5), index, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(index, 11);
}

TEST_F(PaletteTest, BrightnessScalingAndShading) {
    // White gives 147 while pure red gives 85, a third of 255, so the result is not the plain mean
    // of the components.
    EXPECT_EQ(ColorBrightness(kColorRefWhite), 147);
    EXPECT_EQ(ColorBrightness(kColorRefBlack), 0);
    EXPECT_EQ(ColorBrightness(MakeColorRef(255, 0, 0)), 85);
    // Each component is multiplied and held at 255: 100 gives 200, 200 would give 400 and stays at
    // 255, 10 gives 20.
    EXPECT_EQ(ScaleColor(MakeColorRef(100, 200, 10), 2), MakeColorRef(200, 255, 20));
    EXPECT_EQ(GreyColor(7), MakeColorRef(7, 7, 7));

    // A colour taken through 20..35 is not shaded.
    const TColorRef offset = GetIndexColor(23);
    EXPECT_EQ(offset, GetIndexColor(3));
    // The comparison above also looked up index 3, so 23 is looked up again to make it the latest
    // lookup before shading.
    GetIndexColor(23);
    EXPECT_EQ(ShadeColor(offset, 0.5L), offset);
    const TColorRef own = GetIndexColor(15);
    // Half of 255 is 127.5, which comes out as 128.
    EXPECT_EQ(ShadeColor(own, 0.5L), MakeColorRef(128, 128, 128));
    GetIndexColor(15);
    EXPECT_EQ(ShadeColor(own, 3), own);  // factor held at 1.0

    // Index 16 is outside the palette, so the colour passed in comes back and the factor is not
    // applied.
    EXPECT_EQ(ScaleIndexColor(16, 0x123456, 0.5L), TColorRef(0x123456));
    // A zero component counts as 1.
    EXPECT_EQ(ScaleIndexColor(12, 0, 100), MakeColorRef(255, 100, 100));
}

}  // namespace
}  // namespace valdoran
