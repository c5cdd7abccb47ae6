// Percent and pixels, the component transform, element boxes, the drawn-box
// stores and the record helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/numbers/angles.h"
#include "project/visu/visu_record.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/painters/element_painters.h"
#include "visu/support/visu_fixture.h"

namespace valdoran {
namespace {

// Checks the arithmetic that turns percent entries into pixels, the boxes and corners built on it,
// and the helpers that read, search and clear records. Nearly all conversions go through one
// reference width, either a fixed picture width or the client width when the fit switch is on.
// That width, the vertical origin and the component scale and angle are globals, so ResetPainting
// comes first wherever a test depends on them. Drawing and box functions also store their result
// in the element record, and the tests read it back from there.
TEST(VisuGeometryTest, ReferenceWidthFollowsTheFitSwitch) {
    ResetPainting();
    VisuFitActive = 0;
    PaintAreaWidth = 800;
    EXPECT_EQ(VisuReferenceWidth(), kDefaultPictureWidth);
    TestElement e(16);
    e.Box(50, 50, 50, 10);
    // Off: the window's width does not matter.
    const TRect off = GetVisuElementBox(e.Span(), 0, 0);
    PaintAreaWidth = 1600;
    EXPECT_EQ(GetVisuElementBox(e.Span(), 0, 0), off);
    // On: width 50 fills half the client width.
    VisuFitActive = 1;
    PaintAreaWidth = 800;
    const TRect on = GetVisuElementBox(e.Span(), 0, 0);
    EXPECT_EQ(on.right - on.left, 400);
    // Half of 800 is 400 pixels, centred on X = 400, so the box starts at 200.
    EXPECT_EQ(on.left, 200);
    // A Y position of 100 lies one reference width down, whatever the height.
    PaintAreaHeight = 50;
    EXPECT_EQ(PercentToPixelY(100), 800);
}

TEST(VisuGeometryTest, VerticalOriginAndInverses) {
    ResetPainting();
    PaintAreaWidth = 640;
    VerticalDrawOrigin = 30;
    EXPECT_EQ(PercentPointToPixel(10, 10).x, 64);
    // X is 10 percent of 640, so 64. Y is measured with the same width and moved down by the
    // origin 30, which gives 94.
    EXPECT_EQ(PercentPointToPixel(10, 10).y, 94);
    // The position inverse takes the origin off first, (94 - 30) / 640, while the plain inverse
    // below converts a length and ignores it.
    EXPECT_NEAR(double(PixelToPercentPos(94).ToExtended()), 10.0, 1e-9);
    EXPECT_NEAR(double(PixelToPercent(64).ToExtended()), 10.0, 1e-9);
    PaintAreaWidth = 0;
    EXPECT_EQ(PixelToPercent(10).ToExtended(), 0);  // no division by zero
    PaintAreaWidth = 100;
    EXPECT_EQ(PercentToPixel(1e9), 32767);  // saturated
    // The limits are symmetric: the lower one is -32767, not the smallest 16-bit number.
    EXPECT_EQ(PercentToPixel(-1e9), -32767);
}

// A reference of width 50 and direction 90: its component is drawn at half
// size, offset by half its offset, the offsets turned by -90 degrees.
TEST_F(RecordingTest, ComponentOfAReferenceIsScaledAndTurned) {
    ComponentScope scope;
    ComponentScaleX = ComponentScaleY = 50.0L / 100;
    // The angle is in radians and has the opposite sign of the reference's direction.
    ComponentAngle = -DegToRad(90).ToExtended();
    TestElement circle(9);
    circle.Box(20, 0, 20, 20).Set(8, 12);
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 50, 50, circle.Span());
    // Offset (20, 0) halves to (10, 0) and turns to (0, -10) about (50, 50);
    // the radius 10 halves to 5.
    const auto ellipses = canvas.CallsOf("Ellipse");
    ASSERT_EQ(ellipses.size(), 1u);
    // Centre (50, 40) and radius 5 give 45..55 by 35..45. The drawn box below keeps centre and
    // radii instead of these corners.
    EXPECT_EQ(ellipses[0], "Ellipse 45,35,55,45");
    EXPECT_EQ(GetVisuDrawnBox(circle.CSpan()), (TVisuDrawnBox{50, 40, 5, 5}));
}

TEST(VisuGeometryTest, TopLevelBoxIsCentrePlusMinusHalfSize) {
    ResetPainting();
    TestElement e(16);
    e.Box(30, 40, 20, 10);
    // Half of 20 x 10 on each side of (30, 40) gives 20..40 by 35..45. The same corners are stored
    // in the record with shape 2.
    EXPECT_EQ(GetVisuElementBox(e.Span(), 0, 0), (TRect{20, 35, 40, 45}));
    EXPECT_EQ(GetVisuDrawnBox(e.CSpan()), (TVisuDrawnBox{20, 35, 40, 45}));
    EXPECT_EQ(GetVisuDrawnShape(e.CSpan()), 2);
    // The corner box: X, Y the top-left corner.
    EXPECT_EQ(GetVisuCornerBoxPixel(e.Span(), 5, 0), (TRect{35, 40, 55, 50}));
}

TEST(VisuGeometryTest, RotatedCornersTurnAboutThePivot) {
    ResetPainting();
    TestElement e(11);
    // Entry 6 is the direction in degrees, 9 and 10 are the pivot. The pivot is the centre here,
    // so the box turns in place and only swaps width and height.
    e.Box(50, 50, 20, 10).Set(6, 90).Set(9, 50).Set(10, 50);
    TPoint p[4];
    GetVisuRotatedCorners(e.CSpan(), 0, 0, 0, p);
    // Turned by -90 degrees about its centre: 10 wide, 20 high.
    const TRect bounds = BoundsRectOfFourPoints(p);
    // Comparing the bounds leaves open in which order the four corners are returned.
    EXPECT_EQ(bounds, (TRect{45, 40, 55, 60}));
}

TEST(VisuGeometryTest, DrawnBoxStoresRoundTripAndClearingKeepsThem) {
    TestElement e(9);
    // Negative values and one above 255 show that the store keeps the sign and more than a byte.
    SetVisuDrawnBox(e.Span(), -5, 7, 300, -2);
    SetVisuDrawnBox2(e.Span(), 1, 2, 3, 4, 7);
    for (int i = 0; i <= 14; ++i) SetPropChanged(e.Span(), i, 1);
    SetVisuChangeWord(e.Span(), 1);
    const auto before = e.bytes;
    ClearVisuChangeFlags(e.Span());
    EXPECT_EQ(GetVisuDrawnBox(e.CSpan()), (TVisuDrawnBox{-5, 7, 300, -2}));
    EXPECT_EQ(GetVisuDrawnBox2(e.CSpan()), (TVisuDrawnBox{1, 2, 3, 4}));
    // Clearing may touch the flags only; the bytes from 724 on must come through unchanged.
    EXPECT_TRUE(std::equal(before.begin() + 724, before.end(), e.bytes.begin() + 724));
    for (int i = 0; i <= 14; ++i) EXPECT_EQ(GetPropChanged(e.CSpan(), i), 0);
    EXPECT_EQ(GetVisuChangeWord(e.CSpan()), 0);
}

TEST(VisuGeometryTest, ColoursAreBroughtIntoRange) {
    ResetPainting();
    DefaultVisuColor = 5;
    struct Case {
        Extended c1, c2;
        int want1, want2;
    } cases[] = {{17, 200, 5, 16}, {-3, 4, 0, 4}, {16, 16, 16, 16}, {3.4, 15.6, 3, 16}};
    for (const Case& c : cases) {
        TestElement e(9);
        e.Set(8, c.c1).Set(12, c.c2);
        int a = -1, b = -1;
        GetVisuObjectColors(e.CSpan(), a, b);
        EXPECT_EQ(a, c.want1) << double(c.c1);
        EXPECT_EQ(b, c.want2) << double(c.c2);
    }
}

TEST(VisuGeometryTest, FindFreeSlot) {
    VisuDatensatzSlot set{};
    bool ok = false;
    // All 171 places are in use and none is marked deleted, so the result is 0 and ok is false.
    EXPECT_EQ(FindFreeVisuSlot(set, 171, ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(FindFreeVisuSlot(set, 170, ok), 171);
    EXPECT_TRUE(ok);
    // Kind 255 marks a deleted record, which is reused before the set grows; the lowest one wins.
    VisuRecord(set, 5)[0] = 255;
    VisuRecord(set, 7)[0] = 255;
    EXPECT_EQ(FindFreeVisuSlot(set, 10, ok), 5);
    EXPECT_TRUE(ok);
    // Here 5 is simply the place after the last used one, 4 + 1, not the deleted record found by
    // the search.
    EXPECT_EQ(FindFreeVisuSlot(set, 4, ok), 5);  // none deleted within 1..4
    VisuRecord(set, 171)[0] = 255;
    EXPECT_EQ(FindFreeVisuSlot(set, 171, ok), 5);
}

TEST(VisuGeometryTest, FindKindStopsAtTheFirst) {
    VisuDatensatzSlot set{};
    VisuRecord(set, 3)[0] = 60;
    VisuRecord(set, 6)[0] = 60;
    bool found = false;
    EXPECT_EQ(FindVisuKind(60, set, 10, found), 3);
    EXPECT_TRUE(found);
    // The first match lies at 3, beyond the count of 2, so it does not exist for the search.
    EXPECT_EQ(FindVisuKind(60, set, 2, found), 0);
    EXPECT_FALSE(found);
    VisuRecord(set, 1)[0] = 7;
    EXPECT_EQ(FindVisuKind(7, set, 0, found), 1);  // position 1 even for count 0
}

TEST(VisuGeometryTest, BarLengthAndValueFromPosition) {
    TestElement e(17);
    e.Set(9, 0).Set(10, 200).Set(7, 50);
    // The value 50 in the range 0..200 is a quarter, so 25 of 100 pixels.
    EXPECT_EQ(GetVisuBarLength(false, 100, e.CSpan()).ToExtended(), 25);
    e.Set(7, -5);
    EXPECT_EQ(GetVisuBarLength(false, 100, e.CSpan()).ToExtended(), 0);
    e.Set(9, 10).Set(10, 10).Set(7, 10.5);
    // Minimum and maximum are equal, so there is no range to divide by; the value lies above it
    // and the bar is full.
    EXPECT_EQ(GetVisuBarLength(false, 100, e.CSpan()).ToExtended(), 100);
    e.Set(9, 0).Set(10, 50);
    SetVisuValueFromPosition(true, 1000, 0, e.Span());
    // With the first argument true the direction is reversed, so position 0 means the maximum.
    EXPECT_EQ(e.Get(7), 50);
    SetVisuValueFromPosition(false, 1000, 1500, e.Span());
    // Position 1500 lies beyond the length 1000 and is held at the maximum. A length of 0 below
    // gives the minimum.
    EXPECT_EQ(e.Get(7), 50);
    SetVisuValueFromPosition(false, 0, 10, e.Span());
    EXPECT_EQ(e.Get(7), 0);
    // Setting the value from a position does not mark entry 7 as changed.
    EXPECT_EQ(GetPropChanged(e.CSpan(), 7), 0);
}

TEST(VisuGeometryTest, CaptionOfAnUnlinkedUnderscoreNameIsEmpty) {
    ResetPainting();
    TestElement e(8);
    e.Name("_x");
    EXPECT_EQ(GetVisuCaption(e.CSpan()), "");
    e.Name("Druck");
    EXPECT_EQ(GetVisuCaption(e.CSpan()), "Druck");
    EXPECT_TRUE(IsVisuObjectShown(e.CSpan()));
    e.Set(0, 0);
    EXPECT_FALSE(IsVisuObjectShown(e.CSpan()));
    // A link on the visibility entry makes the element count as shown, although the stored value
    // is still 0.
    e.Link(0, 1, 1);
    EXPECT_TRUE(IsVisuObjectShown(e.CSpan()));
    EXPECT_FALSE(IsVisuValueShown(e.CSpan()));
    // The 9s reveal what is written: without a value link the number becomes 0 and the class is
    // left as it was.
    int cls = 9, nr = 9;
    GetVisuValueLink(e.CSpan(), cls, nr);
    EXPECT_EQ(nr, 0);
    EXPECT_EQ(cls, 9);
}

}  // namespace
}  // namespace valdoran
