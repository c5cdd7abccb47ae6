/*
 * Checks text output on a character grid against a canvas that records its calls as strings, so a
 * test compares positions, colours and call order as text. The global TextScreen holds cell size,
 * origin, row count and switches; tests set these, directly or through UseFontMetrics, before they
 * draw. SetOutputTarget chooses the canvas and, where given, a client width. Cells count from 1,
 * and expected pixels come from columns of 10 and lines of 20 unless a test changes them. Hooks
 * such as TranslateHook are global too, so a test that installs one clears it before it ends.
 */
#include "foundation/drawing/text_screen.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

#include "foundation/drawing/drawing_fixture.h"
#include "foundation/messages/messages.h"
#include "foundation/text/text_hooks.h"

namespace valdoran {
namespace {

using Lines = std::vector<std::string>;
using TextScreenTest = testing_support::DrawingTest;

TEST_F(TextScreenTest, CellMetricsFollowTheFontHeight) {
    struct Case {
        int height;  // 0 with hasFont false: no font
        bool hasFont;
        int line, column;
    };
    // The expected sizes fit seven fifths of the height without its sign, cut to whole pixels, and
    // half of that for the column: -13 gives 18.2, so 18 and 9. No font and a height of 0 both
    // give 14 by 7.
    const Case cases[] = {{-15, true, 21, 10}, {0, false, 14, 7},  {0, true, 14, 7},
                          {-10, true, 14, 7},  {20, true, 28, 14}, {-13, true, 18, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        TFont font;
        font.height = c.height;
        UseFontMetrics(c.hasFont ? &font : nullptr);
        EXPECT_EQ(TextScreen.LineHeight, c.line);
        EXPECT_EQ(TextScreen.CharWidth, c.column);
        EXPECT_EQ(TextScreen.HalfLineHeight, c.line / 2);
    }
    // Unlike UseFontMetrics above, CharWidthOfFont tells the two cases apart: a font of height 0
    // gives 1, no font gives 7.
    TFont zero;
    zero.height = 0;
    EXPECT_EQ(CharWidthOfFont(&zero), 1);
    EXPECT_EQ(CharWidthOfFont(nullptr), 7);
}

TEST_F(TextScreenTest, CellsAndPixelsConvertBothWays) {
    TextScreen.TextOriginX = 5;
    TextScreen.TextOriginY = 3;
    EXPECT_EQ(CellToPixel(1, 1), (TPoint{5, 3}));
    // Three columns and one line from the origin: 5 + 3 * 10 = 35 and 3 + 1 * 20 = 23.
    EXPECT_EQ(CellToPixel(4, 2), (TPoint{35, 23}));
    int col = 0, row = 0;
    // Pixel 45 lies inside row 3, not on its edge: (45 - 3) / 20 is 2 in whole numbers, plus 1
    // because rows count from 1.
    PixelToTextCell(35, 45, col, row);
    EXPECT_EQ(col, 4);
    EXPECT_EQ(row, 3);
}

TEST_F(TextScreenTest, CellOutputAcceptsRowsOneToTheRowCount) {
    TextScreen.TextRowCount = 3;
    // Rows 0 and 4 lie just outside the three rows and draw nothing. Column 200 has no such limit
    // and lands at 199 * 10 = 1990, far past the 200-pixel canvas.
    WriteTextAtRaw(1, 0, "zero");
    WriteTextAtRaw(1, 4, "four");
    WriteTextAtRaw(2, 3, "three");
    WriteTextAtRaw(200, 1, "far right");
    EXPECT_EQ(canvas.CallsOf("TextOut"),
              (Lines{"TextOut 10,40 three", "TextOut 1990,0 far right"}));
}

TEST_F(TextScreenTest, FixedPitchPutsDigitsInColumnsAndThePointBetween) {
    TFont font;
    font.height = -15;  // column width 10
    canvas.SetFont(font);
    TextScreen.FixedPitchText = true;
    canvas.calls.clear();
    // Each digit takes a column of 10 but the point takes none: it stands at 117, three pixels
    // before the column at 120 where the 5 follows. An empty text does not even set the brush.
    DrawTextAt(100, 7, "12.5");
    EXPECT_EQ(canvas.calls, (Lines{"SetBrush FFFFFF clear", "TextOut 100,7 1", "TextOut 110,7 2",
                                   "TextOut 117,7 .", "TextOut 120,7 5"}));
    canvas.calls.clear();
    DrawTextAt(100, 7, "");
    EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(TextScreenTest, PlacedTextsWithoutDeviceAlignment) {
    // 30 characters at x = 100 with columns of 10: not left of 0.
    DrawTextRightAligned(100, 5, std::string(30, 'x'));
    DrawTextTopLeft(4, 5, "a");
    // Four columns of 10 centred on 50 begin at 50 - 40 / 2 = 30.
    DrawTextCentered(50, 5, 0, "abcd");
    EXPECT_EQ(canvas.CallsOf("TextOut"), (Lines{"TextOut 0,15 " + std::string(30, 'x'),
                                                "TextOut 4,15 a", "TextOut 30,10 abcd"}));
    canvas.calls.clear();
    // A window client area narrower than the text + 3 pixels: x = 1.
    SetOutputTarget(&canvas, -1, 30);
    DrawTextCenteredInWindow(9, "abcd");  // 36 pixels wide in the default font
    // With 100 pixels there is room to centre: (100 - 36) / 2 = 32.
    SetOutputTarget(&canvas, -1, 100);
    DrawTextCenteredInWindow(9, "abcd");
    EXPECT_EQ(canvas.CallsOf("TextOut"), (Lines{"TextOut 1,9 abcd", "TextOut 32,9 abcd"}));
}

TEST_F(TextScreenTest, DeviceAlignmentIsSetOnTheCanvasAndRestored) {
    TextScreen.DeviceTextAlign = true;
    AlignTextLeftBottom();
    // When the device aligns, x stays 100 and no text width is subtracted. The call switches to
    // right and top (2), draws, then puts back the left and bottom (8) set before it.
    DrawTextRightAligned(100, 5, "abc");
    EXPECT_EQ(canvas.calls,
              (Lines{"SetTextAlign 8", "SetTextAlign 2", "TextOut 100,5 abc", "SetTextAlign 8"}));
    TextScreen.DeviceTextAlign = false;
    canvas.calls.clear();
    AlignTextCenterTop();
    EXPECT_TRUE(canvas.calls.empty());
}

// The device flags of each alignment pair, and a device that refuses an
// alignment: the message names it and the remembered pair is kept.
TEST_F(TextScreenTest, DeviceAlignmentFlagsAndARefusingDevice) {
    TextScreen.DeviceTextAlign = true;
    const struct {
        int h, v;
        std::uint32_t flags;
    } cases[] = {{-1, 1, TA_LEFT | TA_TOP},     {0, 1, TA_CENTER | TA_TOP},
                 {1, 1, TA_RIGHT | TA_TOP},     {-1, -1, TA_LEFT | TA_BOTTOM},
                 {0, 0, TA_CENTER | TA_BASELINE}, {1, 5, TA_RIGHT},
                 {7, -1, TA_LEFT | TA_BOTTOM}};
    // The last two rows go outside -1 to 1: a vertical 5 ends up as top and a horizontal 7 as
    // left, both flag value 0. The last row also leaves left and bottom on the canvas, which the
    // refusal check below relies on.
    for (const auto& c : cases) {
        SetOutputAlignment(c.h, c.v);
        EXPECT_EQ(canvas.TextAlign(), c.flags) << c.h << "," << c.v;
    }
    EXPECT_EQ(OutputDC(), &canvas);

    std::vector<std::string> shown;
    MessageListener = [&shown](const std::string& text) { shown.push_back(text); };
    canvas.refuseTextAlign = true;
    SetTextAlignment(OutputDC(), 0, 1);
    // The listener holds a reference to the local shown, so it must be gone before the test
    // returns.
    MessageListener = nullptr;
    EXPECT_EQ(canvas.TextAlign(), TA_LEFT | TA_BOTTOM);  // as the device had it
    EXPECT_EQ(TextScreen.alignH, 0);
    EXPECT_EQ(shown, (std::vector<std::string>{"SetTextAlign-Error"}));
    EXPECT_EQ(canvas.SetTextAlign(0x100), GDI_ERROR);  // a flag no device knows
}

// Centred texts use the client rectangle of the output window when one is
// given, else the canvas's own area.
TEST_F(TextScreenTest, CentredTextsUseTheOutputWindowsClientRectangle) {
    // The third argument is the window's client width, -1 when there is none. At 9 pixels a
    // character the text starts at (120 - 18) / 2 = 51 here and at 91 on the 200-pixel canvas.
    SetOutputTarget(&canvas, -1, 120);
    EXPECT_EQ(OutputWindow().clientRight, 120);
    DrawTextCenteredInWindow(5, "ab");
    const int textWidth = canvas.TextExtent("ab").x;
    EXPECT_EQ(canvas.calls.back(), "TextOut " + std::to_string((120 - textWidth) / 2) + ",5 ab");
    SetOutputTarget(&canvas);
    EXPECT_EQ(OutputWindow().clientRight, -1);
    DrawTextCenteredInWindow(5, "ab");
    EXPECT_EQ(canvas.calls.back(), "TextOut " + std::to_string((200 - textWidth) / 2) + ",5 ab");
}

TEST_F(TextScreenTest, RowsAreShadedAndFilledToTheCanvasEdge) {
    TextScreen.LineHeight = 10;
    TextScreen.CharWidth = 10;
    // Colours print as blue, green, red: index 9 appears as F0CAA6, which is the (166, 202, 240)
    // expected in the colour test.
    ShadeAlternateRows(3, 8, 9);
    Lines fills = canvas.CallsOf("FillRect");
    // Rows 4, 6 and 8, from column 1 to the column past the 200-pixel edge.
    EXPECT_EQ(fills, (Lines{"FillRect 0,30,210,40 F0CAA6", "FillRect 0,50,210,60 F0CAA6",
                            "FillRect 0,70,210,80 F0CAA6"}));
    canvas.calls.clear();
    // Takes a colour value instead of an index, begins with row 3 itself and stays within pixels 1
    // to 200.
    ShadeOddRows(3, 8, 0x0000FF);
    EXPECT_EQ(canvas.CallsOf("FillRect"),
              (Lines{"FillRect 1,20,200,30 0000FF", "FillRect 1,40,200,50 0000FF",
                     "FillRect 1,60,200,70 0000FF"}));
    EXPECT_EQ(canvas.calls.back(), "SetBrush 0000FF clear");
    canvas.calls.clear();
    SetOutputTarget(&canvas, 95);  // the control's client width rules
    FillCellsIndex(2, 1, 3, 1, 15);
    // The fill runs to the end of the column that holds the edge: pixel 95 falls in column 10,
    // which ends at 100. The brush is left white and clear, not in the fill colour.
    FillTextRows(1, 1, 0);
    EXPECT_EQ(canvas.CallsOf("FillRect"),
              (Lines{"FillRect 10,0,30,10 FFFFFF", "FillRect 0,0,100,10 0A0A0A"}));
    EXPECT_EQ(canvas.calls.back(), "SetBrush FFFFFF clear");
}

TEST_F(TextScreenTest, ColoursAndTranslatedTexts) {
    SetTextColors(12, 9);
    EXPECT_EQ(canvas.Font().color, MakeColorRef(255, 0, 0));
    EXPECT_EQ(canvas.Brush().color, MakeColorRef(166, 202, 240));
    EXPECT_EQ(SetFontColorIndex(2), MakeColorRef(255, 0, 0));

    TranslateHook = [](std::string_view t) { return "<" + std::string(t) + ">"; };
    WriteTextAt(1, 1, "Hallo");
    TextScreen.TranslateDrawnTexts = true;
    WriteTextAt(1, 1, "Hallo");
    // The first argument is the field width. Padded text is drawn untranslated in spite of the
    // switch; right-aligned text gets its blanks first and is then translated whole, so the
    // brackets enclose the blanks.
    WriteTextPadded(7, 1, 2, "ab");
    WriteTextRightInField(4, 1, 3, "ab");
    TranslateHook = nullptr;
    EXPECT_EQ(canvas.CallsOf("TextOut"), (Lines{"TextOut 0,0 Hallo", "TextOut 0,0 <Hallo>",
                                                "TextOut 0,20 ab     ", "TextOut 0,40 <  ab>"}));
}

TEST_F(TextScreenTest, TranslatedTextsIntoAZeroTerminatedBuffer) {
    TranslateHook = [](std::string_view t) { return "<" + std::string(t) + ">"; };
    char buffer[8];
    // Filled with x so that the ending zero has to come from the function.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(TranslateToPChar(buffer, "Hallo"), buffer);
    EXPECT_STREQ(buffer, "Hallo");  // translation is off
    TranslationActive = true;
    EXPECT_STREQ(TranslateToPChar(buffer, "Hallo"), "<Hallo>");
    // Eight bytes leave room for seven of the eleven translated characters.
    EXPECT_STREQ(TranslateToPChar(buffer, "Guten Tag"), "<Guten ");  // cut before the 0
    EXPECT_STREQ(TranslateToPChar(std::span<char>(buffer, 1), "ab"), "");
    TranslationActive = false;
    TranslateHook = nullptr;
}

TEST_F(TextScreenTest, FollowTextStandsRightBehindTheCellText) {
    // The second text starts at 10 + 27 = 37, right after the measured width of the first, and not
    // at the next column, 40.
    WriteTextThenText(2, 1, false, false, "abc", "de");
    EXPECT_EQ(canvas.CallsOf("TextOut"), (Lines{"TextOut 10,0 abc", "TextOut 37,0 de"}));
    canvas.calls.clear();
    // Row 0 rejects the first text, and the second goes with it.
    WriteTextThenText(2, 0, false, false, "abc", "de");
    EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(TextScreenTest, NothingIsDrawnWithoutATarget) {
    SetOutputTarget(nullptr);
    WriteTextAt(1, 1, "x");
    FillTextRows(1, 2, 3);
    SetTextColorIndex(4);
    // The index is remembered even with no canvas to apply it to.
    EXPECT_EQ(TextScreen.TextColorIndex, 4);
    EXPECT_TRUE(canvas.calls.empty());
}

}  // namespace
}  // namespace valdoran
