/*
 * Checks font descriptors, the font objects made from them and the fonts set on the canvas. A
 * descriptor is a compact record that can be checked, compared, turned into text and converted to
 * a font and back; setting a font on the canvas also updates the cell sizes in TextScreen. Font
 * objects are counted in the global FontCount, so tests compare it with its value at their start
 * rather than with a fixed number.
 */
#include "foundation/drawing/fonts.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/drawing/drawing_fixture.h"
#include "foundation/text/cp1252.h"

namespace valdoran {
namespace {

using FontsTest = testing_support::DrawingTest;

TEST_F(FontsTest, DescriptorChecksHoldEveryFieldWithinItsLimits) {
    TFontDesc desc;
    MakeFontDesc("Arial", 900, true, 3, desc);
    // The unary plus makes a plain temporary value, so the macro does not bind a reference to the
    // field itself. Weight 3 is what a new descriptor starts with.
    EXPECT_EQ(+desc.weight, 3);
    desc.weight = 12;
    desc.italic = 2;
    desc.angle = -360;
    desc.color = 17;
    // A damaged length byte.
    std::uint8_t raw[sizeof desc];
    // The bytes are changed in a copy because the length of the name is to be damaged directly. It
    // is the first byte, and the check brings 200 down to 37.
    std::memcpy(raw, &desc, sizeof desc);
    raw[0] = 200;
    std::memcpy(&desc, raw, sizeof desc);
    CheckFontDesc(desc);
    // Size and weight are cut to their largest values, while an italic flag of 2 and a colour of
    // 17 are set to 0.
    EXPECT_EQ(+desc.size, 400);
    EXPECT_EQ(+desc.weight, 10);
    EXPECT_EQ(+desc.italic, 0);
    EXPECT_EQ(+desc.angle, 0);
    EXPECT_EQ(+desc.color, 0);
    EXPECT_EQ(desc.name.size(), 37u);
}

TEST_F(FontsTest, CheckedDescriptorsMakeFontsOnlyForNamesOfFourLetters) {
    const int before = FontCount;
    TFontDesc desc;
    MakeFontDesc("Times", 900, false, 12, desc);
    TFontObject font;
    MakeFontFromDescChecked(desc, font);
    ASSERT_TRUE(FontAssigned(font));
    EXPECT_EQ(FontSizeForHeight(font->height), 400);
    EXPECT_EQ(font->name, "Times");
    EXPECT_EQ(font->color, MakeColorRef(255, 0, 0));
    EXPECT_EQ(FontCount, before + 1);
    // Three letters are too few. The call gives up the font held from before as well, so the count
    // returns to its start.
    MakeFontDesc("Abc", 10, false, 0, desc);
    MakeFontFromDescChecked(desc, font);
    EXPECT_FALSE(FontAssigned(font));
    EXPECT_EQ(FontCount, before);
}

TEST_F(FontsTest, FontCountFollowsMakingAndFreeing) {
    const int before = FontCount;
    TFontObject font;
    NewFont(font);
    EXPECT_EQ(FontCount, before + 1);
    FreeFont(font);
    // Freeing twice is allowed: the second call finds nothing assigned and must not lower the
    // count again.
    FreeFont(font);
    EXPECT_EQ(FontCount, before);
    MakeDefaultFont(false, font);
    EXPECT_EQ(font->name, "Arial");
    UseFontOnCanvas(font, 3);  // copied, then freed
    EXPECT_FALSE(FontAssigned(font));
    EXPECT_EQ(FontCount, before);
    EXPECT_EQ(canvas.Font().name, "Arial");
    EXPECT_EQ(canvas.Brush().style, TBrushStyle::Clear);
}

TEST_F(FontsTest, DescriptorTextsAndComparison) {
    TFontDesc desc;
    MakeFontDesc("Arial", 12, true, 0, desc);
    // Weight 4 is what appears as Fett in the text; Kursiv comes from the true passed above.
    desc.weight = 4;
    EXPECT_EQ(FontDescToStr(desc), "Arial Höhe:12 Fett Kursiv"_cp);
    TFontDesc a, b;
    MakeFontDesc("  Arial ", 10, false, 0, a);
    MakeFontDesc("Arial", 10, false, 5, b);
    // Blanks around the name and the differing colours, 0 and 5, do not count, but the case of the
    // letters does, as the next comparison shows.
    EXPECT_TRUE(SameFontDesc(a, b));
    EXPECT_EQ(a.name.str(), "Arial");
    MakeFontDesc("arial", 10, false, 0, b);
    EXPECT_FALSE(SameFontDesc(a, b));
    TFont font;
    font.name = "Arial";
    font.height = -16;
    // A height of -16 pixels is size 12 at 96 pixels per inch: 16 * 72 / 96 = 12.
    EXPECT_EQ(FontInfoText(font), "Arial Height=-16 Size=12Charset=1");
}

TEST_F(FontsTest, FontsAndDescriptorsConvertBothWays) {
    TFont font;
    font.name = "Courier New";
    font.height = FontHeightForSize(12);
    font.style = kFontBold | kFontItalic;
    font.color = GetIndexColor(5);
    TFontDesc desc;
    FontToDesc(false, font, desc);
    EXPECT_EQ(desc.name.str(), "Courier New");
    EXPECT_EQ(+desc.size, 12);
    EXPECT_EQ(+desc.weight, 4);
    EXPECT_EQ(+desc.italic, 1);
    EXPECT_EQ(+desc.color, 11);  // purple by the font colour table
    // With true the descriptor takes the pixel height, 16, instead of the point size, 12.
    FontToDesc(true, font, desc);
    EXPECT_EQ(+desc.size, 16);

    TFontObject back;
    DescToFont(false, desc, back);
    EXPECT_EQ(back->style, kFontBold | kFontItalic);

    // A struck-out font is not taken into a descriptor, and the empty name tells the caller so.
    font.style = kFontStrikeOut;
    FontToDesc(false, font, desc);
    EXPECT_TRUE(desc.name.empty());
    FreeFont(back);
}

TEST_F(FontsTest, StockFontsByKindAndPitch) {
    const struct {
        int kind;
        bool fixed;
        int object;
    } cases[] = {{2, true, SYSTEM_FIXED_FONT}, {3, true, OEM_FIXED_FONT},
                 {1, true, ANSI_FIXED_FONT},   {2, false, SYSTEM_FONT},
                 {3, false, DEVICE_DEFAULT_FONT}, {0, false, ANSI_VAR_FONT}};
    for (const auto& c : cases) EXPECT_EQ(StockFontObject(c.kind, c.fixed), c.object) << c.kind;
    EXPECT_EQ(SYSTEM_FIXED_FONT, 16);
    EXPECT_EQ(OEM_FIXED_FONT, 10);
    EXPECT_EQ(ANSI_VAR_FONT, 12);
    EXPECT_EQ(StockFont(OEM_FIXED_FONT).name, "Courier New");
    EXPECT_TRUE(StockFont(SYSTEM_FONT).style & kFontBold);
    TFont old;
    // The canvas font from before is handed out in old, so that the swap below can put it back.
    SelectStockFont(3, false, old);
    EXPECT_EQ(canvas.Font(), StockFont(DEVICE_DEFAULT_FONT));
    const TFont before = SwapCanvasFontHandle(old);
    EXPECT_EQ(before, StockFont(DEVICE_DEFAULT_FONT));
    EXPECT_EQ(canvas.Font(), old);
}

TEST_F(FontsTest, CanvasFontSetsTheCellMetrics) {
    TFontObject font;
    NewFont(font);
    font->height = -15;
    SetCanvasFont(font);
    // The cell sizes come from the font height: 15 pixels give lines of 21 and columns of 10.
    EXPECT_EQ(TextScreen.LineHeight, 21);
    EXPECT_EQ(TextScreen.CharWidth, 10);
    FreeFont(font);
    SetCanvasFontFrom(true, 20, false, true, 12, "Verdana", font);
    EXPECT_EQ(canvas.Font().name, "Verdana");
    EXPECT_TRUE(canvas.Font().style & kFontUnderline);
    EXPECT_EQ(TextScreen.CharHeight, 27);
    TFont old;
    SelectStockFont(1, true, old);
    // The font replaced here is the one SetCanvasFontFrom put on the canvas, not the stock font.
    EXPECT_EQ(old.name, "Verdana");
    EXPECT_EQ(canvas.Font().name, "Courier New");
}

}  // namespace
}  // namespace valdoran
