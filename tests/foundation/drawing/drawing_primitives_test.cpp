/*
 * Runs the drawing primitives against a recording canvas and compares the calls it logs as text.
 * Pen and brush settings are cached between calls, so what a primitive logs depends on what was
 * drawn before it; tests clear the log between steps or look at the last entry alone. The fixture
 * resets the drawing state, the palette and the text screen for each test, and tests then change
 * those globals to get small, countable results.
 */
#include "foundation/drawing/drawing_primitives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/drawing/drawing_fixture.h"
#include "foundation/numbers/angles.h"

namespace valdoran {
namespace {

using Lines = std::vector<std::string>;
using PrimitivesTest = testing_support::DrawingTest;

TEST_F(PrimitivesTest, ThePenIsSetOncePerChangeAndAgainAfterATargetSwitch) {
    SetPenSolid(2, 12);
    SetPenSolid(2, 12);
    SetPenStyle(TPenStyle::Dash, 2, 12);
    // Colours are logged in hexadecimal with the blue byte first, so light red reads 0000FF. The
    // last number is the style, 0 for solid and 1 for dash.
    EXPECT_EQ(canvas.CallsOf("SetPen"), (Lines{"SetPen 0000FF 2 0", "SetPen 0000FF 2 1"}));
    // Setting a target forgets the cached pen, even if it is the same canvas, so the unchanged
    // dash pen is sent a third time.
    SetOutputTarget(&canvas);
    SetPenStyle(TPenStyle::Dash, 2, 12);
    EXPECT_EQ(canvas.CallsOf("SetPen").size(), 3u);
}

TEST_F(PrimitivesTest, TheBrushIsSetOncePerChange) {
    SetBrushIndex(4);
    SetBrushIndex(4);
    // Index 20 is no colour and leaves the brush as it was, which is why no call for it stands in
    // the list below.
    SetBrushIndex(20);
    SetBrushStyleClear();
    SetBrushIndex(4);
    EXPECT_EQ(canvas.CallsOf("SetBrush"),
              (Lines{"SetBrush 000080 solid", "SetBrush 000080 clear", "SetBrush 000080 solid"}));
}

TEST_F(PrimitivesTest, IndexSixteenMeansNoOutlineAndNoFill) {
    // The rectangle call is still made with index 16; it is the clear pen and the clear brush that
    // keep it from showing.
    DrawRectStyled(1, 2, 30, 40, 16, 16, 1);
    EXPECT_EQ(canvas.Pen().style, TPenStyle::Clear);
    EXPECT_EQ(canvas.Brush().style, TBrushStyle::Clear);
    EXPECT_EQ(canvas.calls.back(), "Rectangle 1,2,30,40");
    SetBrushIndex(4);
    EXPECT_EQ(canvas.Brush(), (TBrush{MakeColorRef(128, 0, 0), TBrushStyle::Solid, nullptr}));
    MemoryBitmap pattern(8, 8);
    DrawState.PatternBitmap = &pattern;
    SetBrushIndex(0);
    // The brush carries the address of the bitmap itself, not of a copy, so the bitmap must live
    // as long as the brush is in use.
    EXPECT_EQ(canvas.Brush().pattern, &pattern);
}

TEST_F(PrimitivesTest, FilledShapesLeaveOutAnOutlineOfTheFillColour) {
    DrawRectElement(0, 0, 10, 10, true, 3, 3);
    EXPECT_EQ(canvas.Pen().style, TPenStyle::Clear);
    canvas.calls.clear();
    DrawRectElement(0, 0, 10, 10, false, 3, 2);
    // The frame's pen, then the style cached before it (clear) again.
    EXPECT_EQ(canvas.calls, (Lines{"SetPen 008000 1 0", "SetBrush 808000 clear",
                                   "Rectangle 0,0,10,10", "SetPen 008000 1 5"}));
    canvas.calls.clear();
    DrawTriangle(0, 0, 10, 0, 5, 8, 4, 4);
    EXPECT_EQ(canvas.calls.back(), "Polygon 0,0 10,0 5,8");
}

TEST_F(PrimitivesTest, EllipsesOutsideTheirLimitsDrawNothing) {
    struct Case {
        int rx;
        bool outline, filled;
    };
    // The rows sit on both sides of each limit: outlines are drawn for radii from 1 to 4999,
    // filled ellipses from 1 to 10000.
    const Case cases[] = {{0, false, false},   {1, true, true},      {4999, true, true},
                          {5000, false, true}, {10000, false, true}, {10001, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rx);
        canvas.calls.clear();
        DrawEllipseOutline(0, 0, c.rx, 5, 1, 0);
        EXPECT_EQ(canvas.CallsOf("Ellipse").size(), c.outline ? 1u : 0u);
        canvas.calls.clear();
        DrawFilledEllipse(0, 0, c.rx, 5, 0, 2, 0, 1);
        EXPECT_EQ(canvas.CallsOf("Ellipse").size(), c.filled ? 1u : 0u);
    }
    // Centre and radius become the bounding box: 50 - 10 = 40 and 50 + 10 = 60.
    DrawCircle(50, 50, 10, 1, 0);
    EXPECT_EQ(canvas.calls.back(), "Ellipse 40,40,60,60");
}

TEST_F(PrimitivesTest, SegmentsFollowTheSizeWithinTwoAndTwentyThree) {
    EXPECT_EQ(SegmentsForSize(200), 23);
    EXPECT_EQ(SegmentsForSize(7), 2);
    // 50 lies between the limits and gives 10, while 200 and 7 above are held at the largest and
    // the smallest count.
    EXPECT_EQ(SegmentsForSize(50), 10);
}

TEST_F(PrimitivesTest, FreePolygonsAreThinnedAndClosed) {
    TPolygonRec poly;
    // The start point is entered twice but drawn once; the 0,0 at the end of the polyline is the
    // closing point.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {0, 0}, {10, 0}, {10, 10}})
        AddPolygonPoint(poly, x, y);
    DrawFreePolygon(poly, true, false, 0, 0, 1, 1);
    EXPECT_EQ(canvas.calls.back(), "Polyline 0,0 10,0 10,10 0,0");
    canvas.calls.clear();
    // The farthest two points, 0,0 and 10,10, are about 14.1 apart, so at a distance of 20
    // thinning leaves too few for a polygon.
    DrawState.SimplifyDistance = 20;
    DrawFreePolygon(poly, true, true, 0, 0, 1, 1);
    EXPECT_TRUE(canvas.calls.empty());  // two or fewer points left
    poly.count = 2;
    DrawState.SimplifyPolygons = 0;
    DrawFreePolygon(poly, true, true, 0, 0, 1, 1);
    EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(PrimitivesTest, ArcsAndRingsArePolygons) {
    DrawState.CurvePointsPerQuarter = 1;
    DrawArcElement(100, 50, 20, 10, 0, Pi6(), 0, true, 2, 0, 1);
    // The half turn comes in steps of an eighth: 20 * cos 45° is 14 and 10 * sin 45° is 7, which
    // gives 114,43. Angles grow upwards on the screen, and the centre 100,50 as last point makes
    // the shape a pie.
    EXPECT_EQ(canvas.calls.back(), "Polygon 120,50 114,43 100,40 86,43 80,50 100,50");
    DrawRingElement(0, 0, 20, 20, 10, 10, 0, 2, 0, 1);
    // The outer circle runs one way and the inner one back the other way, so a single polygon
    // encloses the ring with its hole.
    EXPECT_EQ(canvas.calls.back(), "Polygon 0,20 -20,0 0,-20 20,0 0,20 0,10 10,0 0,-10 -10,0 0,10");
}

// The ellipse element draws what its span and radii make of it, each as
// the primitive of its own shape would, and nothing for a size of 0 or
// below.
TEST_F(PrimitivesTest, TheEllipseElementChoosesItsShapeBySpanAndRadii) {
    DrawState.CurvePointsPerQuarter = 1;
    const Extended half = Pi6();
    // Cases and the comparison below use this same value, so a full turn is not less than it and
    // counts as a whole ring.
    const Extended turn = Extended(TwoPi6());
    const struct {
        int innerR;
        Extended end;
        int sizeR;
    } cases[] = {{0, half, 20}, {10, half, 20}, {10, turn, 20}, {0, turn, 20}};
    for (const auto& c : cases) {
        canvas.calls.clear();
        DrawEllipseElement(0, 0, c.sizeR, c.sizeR, c.innerR, c.innerR, 0, c.end, 0, true, 2, 0, 1);
        // Copied, because the next clear destroys the logged text. Only the last call is compared,
        // as the second drawing may find its pen and brush already set.
        const std::string element = canvas.calls.back();
        canvas.calls.clear();
        if (c.innerR > 0 && c.end < turn)
            DrawRingSector(0, 0, 20, 20, 10, 10, 0, c.end, 0, 2, 0, 1);
        else if (c.innerR > 0)
            DrawRingElement(0, 0, 20, 20, 10, 10, 0, 2, 0, 1);
        else
            DrawArcElement(0, 0, 20, 20, 0, c.end, 0, true, 2, 0, 1);
        EXPECT_EQ(element, canvas.calls.back()) << c.innerR << " " << double(c.end);
    }
    // Zero and negative sizes are tried on either axis, since one bad radius is enough to draw
    // nothing.
    for (const int size : {0, -5}) {
        canvas.calls.clear();
        DrawEllipseElement(0, 0, size, 10, 0, 0, 0, half, 0, true, 2, 0, 1);
        DrawEllipseElement(0, 0, 10, size, 0, 0, 0, half, 0, true, 2, 0, 1);
        EXPECT_TRUE(canvas.calls.empty()) << size;
    }
}

TEST_F(PrimitivesTest, PixelsOnlyInsideTheDrawArea) {
    Environment.DrawAreaWidth = 10;
    Environment.DrawAreaHeight = 5;
    // In an area of 10 by 5 the last pixel is 9,4; x = 10 and x = -1 lie just outside.
    SetPixelInArea(9, 4, 1);
    SetPixelInArea(10, 4, 1);
    SetPixelInArea(-1, 0, 1);
    EXPECT_EQ(canvas.CallsOf("SetPixel"), (Lines{"SetPixel 9,4 000001"}));
}

TEST_F(PrimitivesTest, LabelsAndTextBoxes) {
    DrawLabelAt(1, 100, 20, 12, 14, "abc");  // 27 pixels wide, 18 high
    // The box is 45 pixels wide and centred on x = 100: 100 - 45 / 2 = 78, and 78 + 45 = 123.
    EXPECT_EQ(canvas.CallsOf("RoundRect"), (Lines{"RoundRect 78,20,123,42 10,10"}));
    EXPECT_EQ(canvas.CallsOf("TextOut"), (Lines{"TextOut 78,40 " + std::string(" abc")}));
    canvas.calls.clear();
    DrawTextListBox(10, 10, GetIndexColor(7), 0, 7, 10, "eins\rzwei");
    EXPECT_EQ(canvas.CallsOf("RoundRect"), (Lines{"RoundRect 10,10,130,54 10,10"}));
    EXPECT_EQ(canvas.CallsOf("TextOut"), (Lines{"TextOut 20,22 eins", "TextOut 20,42 zwei"}));
    int count = 0, widest = 0;
    // Empty parts are not counted, neither the one between the two bars nor the one after the
    // last. The widest part, "abcd", takes 4 * 9 = 36 pixels.
    MeasureTextLines('|', "ab||abcd|", count, widest);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(widest, 36);
}

TEST_F(PrimitivesTest, GridLinesAtTheColumnBoundsAndCutAtTheTextColumns) {
    TextScreen.LineHeight = 10;
    TextScreen.TextColumnCount = 6;
    // The bounds add up from column 1: 1 + 2 = 3, 3 + 3 = 6, and 6 + 4 = 10 is cut to 7. At ten
    // pixels a column they stand at x = 0, 20, 50 and 60, and each line ends one pixel past the
    // grid.
    const int widths[] = {2, 3, 4};
    DrawGrid(1, 3, 1, widths, 3, false, true);
    const Lines lines = canvas.CallsOf("LineTo");
    // Columns 1, 3, 6 and the cut at 7; top, below row 1, bottom.
    EXPECT_EQ(lines, (Lines{"LineTo 0,31", "LineTo 20,31", "LineTo 50,31", "LineTo 60,31",
                            "LineTo 61,0", "LineTo 61,10", "LineTo 61,30"}));
}

}  // namespace
}  // namespace valdoran
