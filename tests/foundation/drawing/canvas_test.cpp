// Bitmaps without a window layer, and font heights.
#include <gtest/gtest.h>

#include "foundation/drawing/canvas.h"

namespace valdoran {
namespace {

// At 96 pixels per inch a point is 96/72 pixels, rounded to the nearest: 8 points give 10.67, so
// 11, and back 11 * 72 / 96 = 8.25, so 8. The negative sign marks a character height.
TEST(CanvasTest, FontHeightsAndSizesAt96PixelsPerInch) {
    struct Case {
        int points, height;
    };
    const Case cases[] = {{8, -11}, {10, -13}, {12, -16}, {20, -27}, {0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(FontHeightForSize(c.points), c.height) << c.points;
        EXPECT_EQ(FontSizeForHeight(c.height), c.points) << c.height;
    }
    EXPECT_EQ(FontSizeForHeight(16), 12) << "a positive height counts by its size";
}

TEST(CanvasTest, MemoryBitmapKeepsPixelsInsideOnly) {
    MemoryBitmap b(3, 2);
    EXPECT_EQ(b.Pixel(2, 1), kColorRefWhite);
    b.SetPixel(2, 1, MakeColorRef(1, 2, 3));
    b.SetPixel(3, 1, MakeColorRef(9, 9, 9));
    b.SetPixel(-1, 0, MakeColorRef(9, 9, 9));
    EXPECT_EQ(b.Pixel(2, 1), MakeColorRef(1, 2, 3));
    EXPECT_EQ(b.Pixel(3, 1), kColorRefInvalid);
    EXPECT_EQ(b.Pixel(0, 2), kColorRefInvalid);
    EXPECT_EQ(b.Canvas(), nullptr);

    // Row 1 is cut off here and columns 3 and 4 are new; added pixels start white.
    b.SetSize(5, 1);
    EXPECT_EQ(b.Width(), 5);
    EXPECT_EQ(b.Pixel(2, 0), kColorRefWhite);
    b.SetSize(2, 2);
    b.SetSize(3, 2);
    EXPECT_EQ(b.Pixel(2, 1), kColorRefWhite) << "pixels cut off do not come back";
    b.SetSize(-4, 7);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.Pixel(0, 0), kColorRefInvalid);
}

TEST(CanvasTest, NewBitmapUsesTheHookOrMemory) {
    auto headless = NewBitmap(4, -1);
    EXPECT_EQ(headless->Width(), 4);
    EXPECT_EQ(headless->Height(), 0);
    int made = 0;
    // The hook returns a bitmap one pixel larger each way, so a width of 3 for a request of 2
    // proves that its result was used.
    NewBitmapHook = [&](int w, int h) {
        ++made;
        return std::make_unique<MemoryBitmap>(w + 1, h + 1);
    };
    EXPECT_EQ(NewBitmap(2, 2)->Width(), 3);
    EXPECT_EQ(made, 1);
    // The hook is global and holds a reference to the local counter; left set, it would outlive
    // that counter and reach later tests.
    NewBitmapHook = nullptr;
    EXPECT_EQ(NewBitmap(2, 2)->Width(), 2);
}

TEST(CanvasTest, ColorRefComponents) {
    const TColorRef c = MakeColorRef(0x12, 0x34, 0x56);
    // Red sits in the lowest byte: 0x12 + (0x34 << 8) + (0x56 << 16) = 0x563412.
    EXPECT_EQ(c, 0x563412u);
    EXPECT_EQ(ColorRefRed(c), 0x12);
    EXPECT_EQ(ColorRefGreen(c), 0x34);
    EXPECT_EQ(ColorRefBlue(c), 0x56);
}

}  // namespace
}  // namespace valdoran
