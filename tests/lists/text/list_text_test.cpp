// The frame of the lists: format texts and cells, and the shading and
// highlighting bands drawn into an image and probed by pixel.
#include "lists/text/list_text.h"

#include <gtest/gtest.h>

#include <QImage>

#include "foundation/drawing/palette.h"
#include "foundation/drawing/text_screen.h"
#include "platform/qt_canvas.h"
#include "platform/qt_convert.h"

namespace valdoran {
namespace {

// Checks the texts of formats and counters and the capacity of a column list directly, and the
// coloured bands behind list rows by their pixels. For the bands, ShadingTest lets a QtCanvas
// paint into a white image and then probes one point per row. The text screen, the display
// settings and the output target are shared by the whole program, so the fixture saves the first
// two and puts them back, and detaches its canvas before it is destroyed.
TEST(ListTextTest, ValueFormatTextOfTheColumnFormats) {
    struct Case {
        std::uint8_t format;
        const char* text;
        bool pulse;
    };
    // Bit 0x10 selects fixed point and the low digit gives the places; 0x80 only sets the pulse
    // flag and leaves the text at the standard format.
    const Case cases[] = {{0x13, "Festkomma,3 NK-Stellen", false},
                          {0x03, "Gleitkomma,3 Stellen", false},
                          {0x80, "Standard", true},
                          {0x00, "Standard", false}};
    for (const Case& c : cases) {
        // Starts at the opposite of the expected value, so a call that does not write the flag
        // fails.
        bool pulse = !c.pulse;
        EXPECT_EQ(ValueFormatText(c.format, pulse), c.text) << int(c.format);
        EXPECT_EQ(pulse, c.pulse) << int(c.format);
    }
}

TEST(ListTextTest, UseAndCounterCells) {
    EXPECT_EQ(UseCellText(2, 0), "   2/0");
    // Only a pair of zeros leaves the cell empty; a single zero is still printed beside the other
    // count.
    EXPECT_EQ(UseCellText(0, 0), "");
    EXPECT_EQ(UseCellText(0, 3), "   0/3");
    EXPECT_EQ(CounterCellText(0), "  ");
    EXPECT_EQ(CounterCellText(42), " 42");
}

TEST(ListTextTest, ColumnsAreCutAtTheirCapacity) {
    TListColumnsRec columns;
    columns.Add(std::string(100, 'x'), 5);
    EXPECT_EQ(columns.captions[1].size(), 80u);
    // Together with the first column these are 46 calls; those beyond 40 are dropped and the count
    // stays there.
    for (int k = 0; k < 45; ++k) columns.Add("c", 1);
    EXPECT_EQ(columns.count, 40);
}

class ShadingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = ListDisplay();
        savedScreen = TextScreen;
        image = QImage(200, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        canvas = std::make_unique<QtCanvas>(image);
        SetOutputTarget(canvas.get());
        TextScreen.LineHeight = 10;
        TextScreen.CharWidth = 10;
        TextScreen.TextOriginX = 0;
        TextScreen.TextOriginY = 0;
        TextScreen.TextRowCount = 9;
    }
    void TearDown() override {
        SetOutputTarget(nullptr);
        ListDisplay() = saved;
        TextScreen = savedScreen;
    }
    // Whether the row (from 1) is filled at its middle, at x = 50.
    bool Filled(int row) const {
        // Rows are 10 pixels high, so 5 below the top edge is the middle of the row.
        const TPoint p = CellToPixel(1, row);
        return FromQColor(image.pixelColor(50, p.y + 5)) != kColorRefWhite;
    }
    std::vector<int> FilledRows() const {
        std::vector<int> rows;
        for (int r = 1; r <= 9; ++r)
            if (Filled(r)) rows.push_back(r);
        return rows;
    }

    TListDisplay saved;
    TTextScreen savedScreen;
    QImage image;
    // Declared after image and therefore destroyed before it, since it paints into that image.
    std::unique_ptr<QtCanvas> canvas;
};

TEST_F(ShadingTest, ShadingBandsByMode) {
    struct Case {
        std::uint8_t mode;
        int firstRow;
        std::vector<int> rows;
    };
    // Mode 1 counts from the first row and shades every second one after it. Mode 2 goes by the
    // row number and shades the odd ones. From row 2 both give the same bands; from row 1 they
    // differ.
    const Case cases[] = {{1, 2, {3, 5, 7, 9}},
                          {2, 2, {3, 5, 7, 9}},
                          {1, 1, {2, 4, 6, 8}},
                          {2, 1, {1, 3, 5, 7, 9}},
                          {0, 1, {}}};
    for (const Case& c : cases) {
        // The bands of the previous case would otherwise still be in the image.
        image.fill(Qt::white);
        ListDisplay().shadingMode = c.mode;
        ListDisplay().lineColor = 0x808080;
        ShadeListLines(c.firstRow);
        EXPECT_EQ(FilledRows(), c.rows) << int(c.mode) << " from " << c.firstRow;
    }
}

TEST_F(ShadingTest, PrintingDrawsNoShadingAndNoHighlight) {
    ListDisplay().printing = true;
    ShadeListLines(1);
    HighlightHeaderRows(2, 2);
    WriteListTitle(1, 3, "");
    EXPECT_TRUE(FilledRows().empty());
}

TEST_F(ShadingTest, TitleAndHeaderRowsInTheirColours) {
    ListDisplay().highlightMode = 2;
    ListDisplay().titleColor = 0x0000FF;
    ListDisplay().headerColor = 0x00FF00;
    HighlightTitleRows(1, 1);
    HighlightHeaderRows(2, 2);
    EXPECT_EQ(FromQColor(image.pixelColor(150, 5)), TColorRef(0x0000FF));
    EXPECT_EQ(FromQColor(image.pixelColor(150, 15)), TColorRef(0x00FF00));
    // Mode 2 above takes the colours as given; mode 1 looks the header colour up in the palette by
    // its index.
    ListDisplay().highlightMode = 1;
    ListDisplay().headerIndex = 4;
    HighlightHeaderRows(4, 4);
    EXPECT_EQ(FromQColor(image.pixelColor(10, 35)), GetIndexColor(4));
}

}  // namespace
}  // namespace valdoran
