// The canvas over QPainter, checked on rendered bitmaps.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <string>
#include <vector>

#include "foundation/text/cp1252.h"
#include "platform/bitmap.h"
#include "platform/qt_canvas.h"

namespace valdoran {
namespace {

// The checks compare pixels with ==, so these colours are matched exactly: a pixel blended from
// pen and background would count as neither red, blue nor green.
constexpr TColorRef kRed = MakeColorRef(255, 0, 0);
constexpr TColorRef kBlue = MakeColorRef(0, 0, 255);
constexpr TColorRef kGreen = MakeColorRef(0, 128, 0);

// The pixels of row y from x0 to x1 (exclusive) that have the colour.
std::vector<int> ColumnsWithColor(const TBitmap& b, int y, TColorRef c, int x0 = 0, int x1 = -1) {
    std::vector<int> xs;
    // A negative x1, the default, stands for the full width; a given x1 is used as it is.
    if (x1 < 0) x1 = b.Width();
    for (int x = x0; x < x1; ++x)
        if (b.Pixel(x, y) == c) xs.push_back(x);
    return xs;
}

// Each comparison adds 1 for an exact match and 0 otherwise.
int CountColor(const TBitmap& b, TColorRef c) {
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) n += b.Pixel(x, y) == c;
    return n;
}

// Pixels that are not white in the area.
int CountInk(const TBitmap& b, TRect r) {
    int n = 0;
    // Clipping the area to the bitmap matters for the count: a pixel outside reads as
    // kColorRefInvalid, which is not white and would pass for ink. An area that is empty after
    // clipping gives 0.
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, b.Height()); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, b.Width()); ++x)
            n += b.Pixel(x, y) != kColorRefWhite;
    return n;
}

// A line and the points to look at; covered holds its two outermost drawn pixels, not the whole
// line.
struct LineCase {
    TPoint from, to;
    std::vector<TPoint> covered;  // drawn
    TPoint leftOut;               // the end point, not drawn
};

TEST(QtCanvasTest, LinesLeaveOutTheirEndPoint) {
    // Horizontal lines run in both directions, so the omitted pixel is shown to depend on the
    // drawing direction and not on the side: (2,5) to (8,5) omits column 8, the way back omits
    // column 2.
    const LineCase cases[] = {
        {{2, 5}, {8, 5}, {{2, 5}, {7, 5}}, {8, 5}}, {{8, 5}, {2, 5}, {{8, 5}, {3, 5}}, {2, 5}},
        {{4, 1}, {4, 9}, {{4, 1}, {4, 8}}, {4, 9}}, {{1, 1}, {7, 7}, {{1, 1}, {6, 6}}, {7, 7}},
        {{3, 3}, {4, 3}, {{3, 3}}, {4, 3}},  // one pixel long
    };
    for (const LineCase& c : cases) {
        TBitmap b(12, 12);
        ICanvas& canvas = *b.Canvas();
        canvas.SetPen({kRed, 1, TPenStyle::Solid});
        canvas.MoveTo(c.from.x, c.from.y);
        canvas.LineTo(c.to.x, c.to.y);
        for (const TPoint& p : c.covered)
            EXPECT_EQ(b.Pixel(p.x, p.y), kRed) << c.from.x << "," << c.from.y << " at " << p.x;
        EXPECT_EQ(b.Pixel(c.leftOut.x, c.leftOut.y), kColorRefWhite)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        // The pen lands on the end point although that pixel is not drawn, so a following LineTo
        // starts there and fills the gap.
        EXPECT_EQ(canvas.PenPos(), c.to);
    }
}

TEST(QtCanvasTest, RectangleCoversItsBoxWithoutRightAndBottomEdge) {
    TBitmap b(20, 20);
    ICanvas& canvas = *b.Canvas();
    canvas.SetPen({kRed, 1, TPenStyle::Solid});
    canvas.SetBrush({kBlue, TBrushStyle::Solid, nullptr});
    // The box is left, top, right, bottom with the last two exclusive: 12 - 2 = 10 columns and 9 -
    // 3 = 6 rows.
    canvas.Rectangle({2, 3, 12, 9});
    // Outline on columns 2 and 11 and rows 3 and 8; the fill inside.
    EXPECT_EQ(ColumnsWithColor(b, 3, kRed), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(ColumnsWithColor(b, 5, kRed), (std::vector<int>{2, 11}));
    EXPECT_EQ(ColumnsWithColor(b, 5, kBlue), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(ColumnsWithColor(b, 8, kRed).size(), 10u);
    EXPECT_EQ(CountInk(b, {0, 9, 20, 20}), 0);  // nothing on row 9 and below
    EXPECT_EQ(CountInk(b, {12, 0, 20, 20}), 0);
}

TEST(QtCanvasTest, ClearPenAndClearBrushDrawNothingOfTheirPart) {
    TBitmap b(20, 20);
    ICanvas& canvas = *b.Canvas();
    canvas.SetPen({kRed, 1, TPenStyle::Clear});
    canvas.SetBrush({kBlue, TBrushStyle::Solid, nullptr});
    canvas.Rectangle({0, 0, 10, 10});
    EXPECT_EQ(CountColor(b, kRed), 0);
    // Without an outline the fill takes the edge pixels too: 10 x 10 = 100, not the 8 x 8 = 64
    // that a one-pixel outline would leave.
    EXPECT_EQ(CountColor(b, kBlue), 100);

    // A second bitmap keeps the blue of the first rectangle out of the counts.
    TBitmap c(20, 20);
    c.Canvas()->SetPen({kRed, 1, TPenStyle::Solid});
    c.Canvas()->SetBrush({kBlue, TBrushStyle::Clear, nullptr});
    c.Canvas()->Rectangle({0, 0, 10, 10});
    EXPECT_EQ(CountColor(c, kBlue), 0);
    // Four sides of 10 pixels share four corners: 4 * 10 - 4 = 36.
    EXPECT_EQ(CountColor(c, kRed), 36);  // the outline of a 10 x 10 box
}

TEST(QtCanvasTest, WidePenStaysInsideTheBox) {
    TBitmap b(30, 30);
    ICanvas& canvas = *b.Canvas();
    // A pen of width 4 centred on the edge would spill about two pixels out of the box. The
    // outline has to move inwards instead, so that columns 5 and 24 are still red and the bands
    // around the box stay white.
    canvas.SetPen({kRed, 4, TPenStyle::Solid});
    canvas.SetBrush({kBlue, TBrushStyle::Solid, nullptr});
    canvas.Rectangle({5, 5, 25, 25});
    // The bands overlap in the corners of the bitmap, which does not matter as the sum has to be
    // 0.
    EXPECT_EQ(CountInk(b, {0, 0, 30, 5}) + CountInk(b, {0, 25, 30, 30}), 0);
    EXPECT_EQ(CountInk(b, {0, 0, 5, 30}) + CountInk(b, {25, 0, 30, 30}), 0);
    EXPECT_EQ(b.Pixel(5, 15), kRed);
    EXPECT_EQ(b.Pixel(24, 15), kRed);
    EXPECT_EQ(b.Pixel(15, 15), kBlue);
}

TEST(QtCanvasTest, EllipseAndRoundRectStayInsideTheirBox) {
    // Shape 0 is the ellipse and 1 the rounded rectangle; both must pass the same checks, and the
    // number is printed on failure to tell them apart.
    for (int shape = 0; shape < 2; ++shape) {
        TBitmap b(40, 30);
        ICanvas& canvas = *b.Canvas();
        canvas.SetPen({kRed, 1, TPenStyle::Solid});
        canvas.SetBrush({kBlue, TBrushStyle::Solid, nullptr});
        const TRect box{5, 5, 35, 25};
        if (shape == 0)
            canvas.Ellipse(box);
        else
            canvas.RoundRect(box, 10, 10);
        EXPECT_EQ(b.Pixel(20, 15), kBlue) << shape;
        EXPECT_EQ(b.Pixel(5, 5), kColorRefWhite) << shape;  // a rounded corner
        EXPECT_EQ(CountInk(b, {0, 0, 40, 5}) + CountInk(b, {0, 25, 40, 30}), 0) << shape;
        EXPECT_EQ(CountInk(b, {0, 0, 5, 30}) + CountInk(b, {35, 0, 40, 30}), 0) << shape;
        // Row 15 is at mid-height of the box (5 to 25), where both shapes reach their full width.
        // The outline is one pixel on either side, at column 5 and at 35 - 1 = 34.
        EXPECT_EQ(ColumnsWithColor(b, 15, kRed), (std::vector<int>{5, 34})) << shape;
    }
}

TEST(QtCanvasTest, PolygonFillsAndPolylineLeavesOutTheLastPoint) {
    TBitmap b(30, 30);
    ICanvas& canvas = *b.Canvas();
    canvas.SetPen({kRed, 1, TPenStyle::Solid});
    canvas.SetBrush({kBlue, TBrushStyle::Solid, nullptr});
    const TPoint triangle[] = {{2, 2}, {27, 2}, {2, 27}};
    canvas.Polygon(triangle);
    // The long side runs along x + y = 29: (6,6) with sum 12 lies inside the triangle, (25,25)
    // with sum 50 beyond it.
    EXPECT_EQ(b.Pixel(6, 6), kBlue);
    EXPECT_EQ(b.Pixel(25, 25), kColorRefWhite);

    TBitmap c(30, 30);
    const TPoint path[] = {{1, 1}, {10, 1}, {10, 10}};
    c.Canvas()->SetPen({kGreen, 1, TPenStyle::Solid});
    // The pen is parked off the path, so a Polyline that moved it to one of its own points would
    // be noticed below.
    c.Canvas()->MoveTo(20, 20);
    c.Canvas()->Polyline(path);
    EXPECT_EQ(c.Pixel(10, 1), kGreen);  // a corner is drawn by the next line
    EXPECT_EQ(c.Pixel(10, 9), kGreen);
    EXPECT_EQ(c.Pixel(10, 10), kColorRefWhite);
    EXPECT_EQ(c.Canvas()->PenPos(), (TPoint{20, 20}));  // the pen stays where it was
}

TEST(QtCanvasTest, FillRectUsesTheBrushOnly) {
    TBitmap b(10, 10);
    ICanvas& canvas = *b.Canvas();
    canvas.SetPen({kRed, 1, TPenStyle::Solid});
    canvas.SetBrush({kGreen, TBrushStyle::Solid, nullptr});
    canvas.FillRect({1, 1, 4, 3});
    // Right and bottom are exclusive here as well: columns 1 to 3 by rows 1 to 2 make 6 pixels,
    // with no outline in the pen's red.
    EXPECT_EQ(CountColor(b, kGreen), 6);
    EXPECT_EQ(CountColor(b, kRed), 0);
    canvas.SetBrush({kBlue, TBrushStyle::Clear, nullptr});
    canvas.FillRect({0, 0, 10, 10});
    EXPECT_EQ(CountColor(b, kBlue), 0);
}

TEST(QtCanvasTest, TextWithSolidBrushFillsItsCellAndClearBrushKeepsTheBackground) {
    // Both brush styles run through the same checks; just the background of the cell may differ
    // between them.
    for (const bool solid : {true, false}) {
        TBitmap b(200, 40);
        ICanvas& canvas = *b.Canvas();
        canvas.SetBrush({kGreen, solid ? TBrushStyle::Solid : TBrushStyle::Clear, nullptr});
        TFont font;
        font.color = kBlue;
        // A negative height asks for characters of 16 pixels without the leading, so the cell
        // comes out at least 16 high. A positive height means the whole cell.
        font.height = -16;
        canvas.SetFont(font);
        // The literal is UTF-8 in the source; _cp turns it into Windows-1252, where the umlaut is
        // one byte.
        const std::string text = "Übernehmen"_cp;
        canvas.TextOut(10, 5, text);
        const TPoint extent = canvas.TextExtent(text);
        EXPECT_GT(extent.x, 40);
        EXPECT_GE(extent.y, 16);
        // TextOut was given the top left corner of the cell, so its position plus the measured
        // extent is the exclusive right and bottom edge.
        const TRect cell{10, 5, 10 + extent.x, 5 + extent.y};
        // With the solid brush the green background counts as ink too; it is the pass with the
        // clear brush that shows that glyphs were drawn.
        EXPECT_GT(CountInk(b, cell), 20) << solid;
        EXPECT_EQ(CountInk(b, {0, 0, 200, 5}), 0) << "above the cell";
        EXPECT_EQ(CountInk(b, {0, 0, 10, 40}), 0) << "left of the cell";
        // Comparing with solid covers both passes: the pixel must be green with the solid brush
        // and must not be green with the clear one.
        EXPECT_EQ(b.Pixel(11, 5) == kGreen, solid) << "the cell's top left";
    }
}

TEST(QtCanvasTest, TextAlignmentPlacesTheReferencePoint) {
    // The flags tell on which sides of the reference point (150, 50) ink is expected.
    struct Case {
        std::uint32_t align;
        bool inkLeftOfX, inkRightOfX, inkAboveY, inkBelowY;
    };
    const Case cases[] = {
        {TA_LEFT | TA_TOP, false, true, false, true},
        {TA_RIGHT | TA_TOP, true, false, false, true},
        {TA_CENTER | TA_TOP, true, true, false, true},
        {TA_LEFT | TA_BOTTOM, false, true, true, false},
        {TA_LEFT | TA_BASELINE, false, true, true, false},
    };
    for (const Case& c : cases) {
        TBitmap b(300, 100);
        ICanvas& canvas = *b.Canvas();
        canvas.SetBrush({kColorRefWhite, TBrushStyle::Clear, nullptr});
        canvas.SetTextAlign(c.align);
        // The letter H has no part below the baseline, so the baseline case expects ink above the
        // point and none below, just like the bottom case.
        canvas.TextOut(150, 50, "HHHH");
        EXPECT_EQ(CountInk(b, {0, 0, 150, 100}) > 0, c.inkLeftOfX) << c.align;
        EXPECT_EQ(CountInk(b, {150, 0, 300, 100}) > 0, c.inkRightOfX) << c.align;
        EXPECT_EQ(CountInk(b, {0, 0, 300, 50}) > 0, c.inkAboveY) << c.align;
        // Row 50 belongs to neither the upper nor the lower area, so ink on the reference row
        // itself decides nothing.
        EXPECT_EQ(CountInk(b, {0, 51, 300, 100}) > 0, c.inkBelowY) << c.align;
    }
}

TEST(QtCanvasTest, TextAtThePenPositionMovesThePen) {
    TBitmap b(300, 40);
    ICanvas& canvas = *b.Canvas();
    // With this flag the text starts at the pen, and the pen then advances by the width of the
    // text while its y stays.
    canvas.SetTextAlign(kTextAlignUpdatePos);
    canvas.MoveTo(10, 5);
    canvas.TextOut(200, 30, "AB");
    const int width = canvas.TextExtent("AB").x;
    EXPECT_EQ(canvas.PenPos(), (TPoint{10 + width, 5}));
    canvas.TextOut(0, 0, "CD");
    // The second text starts where the first one ended, so the two widths add up.
    EXPECT_EQ(canvas.PenPos().x, 10 + width + canvas.TextExtent("CD").x);
    EXPECT_EQ(CountInk(b, {180, 25, 300, 40}), 0);  // (x, y) was not used
}

// A family with a bold face of its own (scripts/setup installs it): with
// only a machine's default fonts, bold and plain text may measure the same.
constexpr const char* kFamilyWithBold = "DejaVu Sans";

TEST(QtCanvasTest, BoldFontIsWiderAndFontsComeFromDescriptions) {
    const QString family = QString::fromLatin1(kFamilyWithBold);
    // Asserted rather than expected, because the measurements below mean nothing with a substitute
    // font.
    ASSERT_TRUE(QFontDatabase::families().contains(family))
        << kFamilyWithBold << " is not installed: run scripts/setup (fonts-dejavu-core)";
    ASSERT_TRUE(QFontDatabase::styles(family).contains(QStringLiteral("Bold")))
        << kFamilyWithBold << " has no bold face: run scripts/setup (fonts-dejavu-core)";
    TBitmap b(10, 10);
    ICanvas& canvas = *b.Canvas();
    TFont font;
    font.name = kFamilyWithBold;
    font.height = -20;
    // QFontInfo reports the font that Qt really matched, not the one asked for, so this fails if
    // another family stepped in.
    EXPECT_EQ(QFontInfo(QtCanvas::MakeQFont(font)).family(), family);
    canvas.SetFont(font);
    const TPoint plain = canvas.TextExtent("WWWWWWWW");
    font.style = kFontBold;
    canvas.SetFont(font);
    EXPECT_GT(canvas.TextExtent("WWWWWWWW").x, plain.x);
    font.height = -40;
    canvas.SetFont(font);
    EXPECT_GT(canvas.TextExtent("W").y, plain.y);
    // A cell height: characters plus leading take the height given.
    font.height = 30;
    canvas.SetFont(font);
    // The tolerance accepts heights from 28 to 32.
    EXPECT_NEAR(canvas.TextExtent("W").y, 30, 2);
}

TEST(QtCanvasTest, PixelsInsideAndOutside) {
    TBitmap b(4, 3);
    ICanvas& canvas = *b.Canvas();
    canvas.SetPixel(3, 2, kRed);
    canvas.SetPixel(4, 2, kRed);  // outside: nothing
    canvas.SetPixel(-1, 0, kRed);
    EXPECT_EQ(canvas.Pixel(3, 2), kRed);
    EXPECT_EQ(CountColor(b, kRed), 1);
    // Reading outside gives a marker value instead of a colour, so a caller can tell it from a
    // real pixel.
    EXPECT_EQ(canvas.Pixel(4, 0), kColorRefInvalid);
    EXPECT_EQ(canvas.Pixel(0, -1), kColorRefInvalid);
    // With no clipping set, the clip area is the whole bitmap, right and bottom exclusive.
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 4, 3}));
}

TEST(QtCanvasTest, DrawAndStretchDrawTakeAnyBitmap) {
    // The source is a different type from the TBitmap drawn on; its two pixels that are not set
    // stay white.
    MemoryBitmap source(2, 2);
    source.SetPixel(0, 0, kRed);
    source.SetPixel(1, 1, kBlue);
    TBitmap b(20, 20);
    ICanvas& canvas = *b.Canvas();
    canvas.Draw(3, 4, source);
    EXPECT_EQ(b.Pixel(3, 4), kRed);
    EXPECT_EQ(b.Pixel(4, 5), kBlue);
    EXPECT_EQ(b.Pixel(4, 4), kColorRefWhite);
    // The factor is 5, so each source pixel becomes a 5 x 5 block: columns 10 to 14 come from
    // column 0, 15 to 19 from column 1. Pixels 14 and 15 hold pure colours, so the enlargement
    // must not blend neighbours.
    canvas.StretchDraw({10, 10, 20, 20}, source);
    EXPECT_EQ(b.Pixel(10, 10), kRed);
    EXPECT_EQ(b.Pixel(14, 14), kRed);
    EXPECT_EQ(b.Pixel(15, 15), kBlue);
    EXPECT_EQ(b.Pixel(19, 19), kBlue);
}

TEST(QtCanvasTest, PatternBrushTilesTheBitmap) {
    TBitmap pattern(2, 1);
    pattern.SetPixel(0, 0, kRed);
    pattern.SetPixel(1, 0, kBlue);
    TBitmap b(6, 2);
    ICanvas& canvas = *b.Canvas();
    // The bitmap takes precedence over the brush colour; green is given so that its use would
    // show.
    canvas.SetBrush({kGreen, TBrushStyle::Solid, &pattern});
    canvas.FillRect({0, 0, 6, 2});
    // The tile is 2 pixels wide and repeats from column 0, which puts red on 0, 2 and 4; its
    // single row repeats downwards to row 1.
    EXPECT_EQ(ColumnsWithColor(b, 1, kRed), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(CountColor(b, kGreen), 0);
}

TEST(TBitmapTest, SizeChangeKeepsPixelsAndFileBytesRoundTrip) {
    TBitmap b(3, 3);
    b.SetPixel(1, 1, kRed);
    // One dimension grows and the other shrinks: columns 3 and 4 appear in white, while row 2 is
    // cut off and then reads as outside.
    b.SetSize(5, 2);
    EXPECT_EQ(b.Pixel(1, 1), kRed);
    EXPECT_EQ(b.Pixel(4, 1), kColorRefWhite);
    EXPECT_EQ(b.Pixel(1, 2), kColorRefInvalid);

    const auto bytes = b.BmpFileBytes();
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->substr(0, 2), "BM");
    // Qt's own BMP reader decodes the bytes, so the check does not depend on TBitmap understanding
    // its own output.
    const QImage read =
        QImage::fromData(QByteArray(bytes->data(), qsizetype(bytes->size())), "BMP");
    ASSERT_EQ(read.size(), QSize(5, 2));
    EXPECT_EQ(TBitmap(read).Pixel(1, 1), kRed);
    // A bitmap without a size has no file form: the result is empty, which is why the bytes above
    // are asserted before use.
    EXPECT_FALSE(TBitmap().BmpFileBytes());
}

}  // namespace
}  // namespace valdoran
