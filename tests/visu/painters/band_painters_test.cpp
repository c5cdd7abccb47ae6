// Pipes, vessels, bars and the flow steps, on rendered images.
#include <gtest/gtest.h>

#include <chrono>

#include "visu/painters/band_painters.h"
#include "visu/painters/element_painters.h"
#include "visu/support/visu_fixture.h"

namespace valdoran {
namespace {

constexpr int kColourA = 12;  // entry 8
constexpr int kColourB = 9;   // entry 6

// Builds a horizontal pipe from (20, 50) to (45, 50). With segments of 10 pixels the length 25
// holds two and a half of them, so the cut last segment is tested as well.
TestElement Pipe(Extended phase) {
    TestElement e(14);
    e.Set(2, 20).Set(3, 50).Set(4, 45).Set(5, 50);  // 25 pixels long
    e.Set(1, 3).Set(8, kColourA).Set(6, kColourB);
    SetFlowPhase(e.Span(), phase);
    return e;
}

using PipeTest = ImageTest;

TEST_F(PipeTest, Phase0StartsWithAFullSegmentOfColourB) {
    TestElement e = Pipe(0);
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    EXPECT_EQ(At(25, 50), Index(kColourB));  // 0..10
    EXPECT_EQ(At(35, 50), Index(kColourA));  // 10..20
    EXPECT_EQ(At(42, 50), Index(kColourB));  // 20..25
    // Beyond the end at x 45: the last segment is cut there and not drawn to its full 10 pixels.
    EXPECT_EQ(At(50, 50), kColorRefWhite);
    EXPECT_EQ(GetVisuDrawnBox(e.CSpan()), (TVisuDrawnBox{20, 50, 45, 50}));
}

// The phase counts in hundredths of a segment, so 50 moves the pattern 5 pixels toward the second
// end and colour A enters at the first.
TEST_F(PipeTest, Phase50ShiftsByHalfASegment) {
    TestElement e = Pipe(50);
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    EXPECT_EQ(At(22, 50), Index(kColourA));  // 0..5
    EXPECT_EQ(At(30, 50), Index(kColourB));  // 5..15
    EXPECT_EQ(At(40, 50), Index(kColourA));  // 15..25
}

// 100 is one whole segment of 10 pixels. The pattern repeats after two segments, which is why the
// phase is kept between -200 and 200.
TEST_F(PipeTest, Phase100SwapsTheColoursOfPhase0) {
    TestElement e = Pipe(100);
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    EXPECT_EQ(At(25, 50), Index(kColourA));
    EXPECT_EQ(At(35, 50), Index(kColourB));
    EXPECT_EQ(At(42, 50), Index(kColourA));
}

// A phase past its limit is brought back by whole periods: 190 + 30 = 220 becomes 20, and -150 -
// 60 = -210 becomes -10. Exact multiples end on the limit and not on 0, so 400 gives 200. Pumps do
// the same with 360 in entry 6: 350 + 20 = 370 becomes 10.
TEST(FlowStepTest, PhasesAreNormalisedInOneStep) {
    struct Case {
        Extended start, step, want;
    } pipes[] = {{190, 30, 20}, {-150, -60, -10}, {0, 400, 200}, {0, -400, -200}, {0, 1e12, 200}};
    for (const Case& c : pipes) {
        TestElement e(14);
        SetFlowPhase(e.Span(), c.start);
        e.Set(kAnimTimeEntry, 0).Set(7, c.step);  // factor 0 unlinked: becomes 1
        AnimatePipeStep(e.Span(), 1);
        EXPECT_NEAR(double(FlowPhase(e.CSpan())), double(c.want), 1e-6) << double(c.start);
        EXPECT_LE(FlowPhase(e.CSpan()), 200);
        EXPECT_GE(FlowPhase(e.CSpan()), -200);
        // The factor 1 is written back into the record, not just used for this step.
        EXPECT_EQ(e.Get(9), 1);
        EXPECT_EQ(e.Get(kAnimTimeEntry), 1);
    }
    struct PumpCase {
        Extended start, step, want;
    } pumps[] = {{350, 20, 10}, {-350, -20, -10}, {0, 720, 360}};
    for (const PumpCase& c : pumps) {
        TestElement e(26);
        e.Set(6, c.start).Set(7, c.step);
        AnimatePumpStep(e.Span(), 1);
        EXPECT_NEAR(double(e.Get(6)), double(c.want), 1e-6);
        EXPECT_EQ(e.Get(5), 1);
    }
    // A linked factor of 0 stays 0: the pump does not turn.
    TestElement linked(26);
    // Without the link this 0 would be replaced by 1, as in the pump cases above, and the angle
    // would move. The link makes it a real value.
    linked.Link(5, 1, 1).Set(6, 30).Set(7, 50);
    AnimatePumpStep(linked.Span(), 10);
    EXPECT_EQ(linked.Get(6), 30);
    EXPECT_EQ(linked.Get(5), 0);
}

// Taking off 200 in a loop would not end here: at such sizes the subtraction no longer changes the
// floating-point number. The phase has to be reduced in one calculation.
TEST(FlowStepTest, AHugeStepEndsAtOnce) {
    TestElement e(14);
    e.Set(7, 1e30);
    // A steady clock is not affected when the system time is set during the test.
    const auto t0 = std::chrono::steady_clock::now();
    AnimatePipeStep(e.Span(), 1e6);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(100));
    EXPECT_LE(std::abs(double(FlowPhase(e.CSpan()))), 200.0);
}

// The vessel covers 30 to 70 both ways, with the level in entry 7 as a percentage of its height.
// The test points at y 40 and y 60 lie at 75 and 25 percent, so level 50 fills only the lower one.
class VesselTest : public ImageTest {
  protected:
    TestElement Vessel(Extended level) {
        TestElement e(15);
        e.Box(50, 50, 40, 40).Set(8, 10).Set(12, 0).Set(7, level);
        return e;
    }
};

TEST_F(VesselTest, LevelsFillUpToTheirLine) {
    struct Case {
        Extended level;
        bool upperFilled, lowerFilled;
    } cases[] = {{50, false, true}, {150, true, true}, {-20, false, false}};
    for (const Case& c : cases) {
        // A new bitmap for each case, since the fill of the previous level would otherwise still
        // be there. The output target must be set again after the bitmap is replaced.
        image = TBitmap(200, 200);
        SetOutputTarget(image.Canvas());
        TestElement e = Vessel(c.level);
        PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
        EXPECT_EQ(At(50, 40) == Index(10), c.upperFilled) << double(c.level);
        EXPECT_EQ(At(50, 60) == Index(10), c.lowerFilled) << double(c.level);
        EXPECT_EQ(At(30, 50), Index(0)) << "outline";
        EXPECT_EQ(GetVisuDrawnBox(e.CSpan()), (TVisuDrawnBox{30, 30, 70, 70}));
    }
}

// Minimum and maximum are both 10, so the share of the range would be a division by 0. The bar,
// from x 70 to 130, is full for 10.5 and empty for 9.5; the points lie near its two ends.
TEST_F(ImageTest, BarWithMinimumEqualToMaximumIsFullAboveIt) {
    TestElement e(17);
    e.Box(100, 100, 60, 10).Set(8, 2).Set(9, 10).Set(10, 10).Set(7, 10.5);
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    EXPECT_EQ(At(75, 100), Index(2));
    EXPECT_EQ(At(125, 100), Index(2));
    image = TBitmap(200, 200);
    SetOutputTarget(image.Canvas());
    e.Set(7, 9.5);
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    EXPECT_EQ(At(75, 100), kColorRefWhite);
    EXPECT_EQ(At(125, 100), kColorRefWhite);
    // The panel around it is grey.
    EXPECT_EQ(At(70 - 3, 100), Index(7));
}

TEST_F(ImageTest, TubHasNoTopLine) {
    TestElement e(29);
    // At level 50 the fill stops at y 50, so the pixel checked on the top edge can only be
    // coloured by a line.
    e.Box(50, 50, 40, 40).Set(8, 10).Set(12, 0).Set(7, 50).Set(6, 1);
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    EXPECT_EQ(At(50, 30), kColorRefWhite);  // top edge open
    EXPECT_EQ(At(30, 40), Index(0));        // left side
    EXPECT_EQ(At(50, 60), Index(10));
}

// The ends are 40 apart and no circle of radius 10 passes through both, as it takes at least 20.
// Coinciding ends give no direction. Radius 0 stands for a straight band, which is drawn.
TEST_F(RecordingTest, LinesWhoseRadiusIsTooShortOrWhoseEndsCoincideDrawNothing) {
    TestElement e(13);
    e.Set(2, 10).Set(3, 10).Set(4, 50).Set(5, 10).Set(1, 2).Set(7, 10);  // r < chord / 2
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    EXPECT_TRUE(canvas.CallsOf("Polygon").empty());
    e.Set(4, 10);  // both ends at (10, 10)
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    EXPECT_TRUE(canvas.CallsOf("Polygon").empty());
    e.Set(4, 30).Set(7, 0);  // a band
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    EXPECT_EQ(canvas.CallsOf("Polygon").size(), 1u);
    EXPECT_EQ(GetVisuDrawnBox2(e.CSpan()), (TVisuDrawnBox{10, 10, 30, 10}));
    // Width 2 is laid on each side of the line, so y 10 becomes 8 to 12 in the first box, while
    // the second keeps the bare end points.
    EXPECT_EQ(GetVisuDrawnBox(e.CSpan()), (TVisuDrawnBox{10, 8, 30, 12}));
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// The panel beside a vertical slider control: the control's box (sized by
// the project picture width) in the drawn box, the panel in the second.
TEST_F(ImageTest, VerticalSliderPanelSurroundsItsControl) {
    TestElement e(5);
    e.Box(20, 20, 2, 6).Set(9, 0).Set(10, 100).Name("Regler");
    // The expected box is derived from the computed size and not from fixed numbers, because the
    // size depends on the project's picture width.
    const TPoint size = GetVisuSizePixel(e.CSpan());
    PaintVertSliderPanel(1, 0, 0, e.Span());
    EXPECT_EQ(GetVisuDrawnBox(e.CSpan()), (TVisuDrawnBox{20, 20, 20 + size.x, 20 + size.y}));
    const TVisuDrawnBox panel = GetVisuDrawnBox2(e.CSpan());
    EXPECT_EQ(panel.x1, 20);
    EXPECT_GT(panel.x2, 20 + size.x);
    EXPECT_GT(panel.y2, 20 + size.y);
    // The right and lower bounds lie just outside the panel: x2 - 1 is the frame's last column,
    // and x2 - 2 is already the grey inside it.
    EXPECT_EQ(At(panel.x2 - 2, panel.y2 - 2), Index(7));
    EXPECT_EQ(At(panel.x2 - 1, 30), Index(0));  // its frame
    // Outline mode: the control's frame only.
    image = TBitmap(200, 200);
    SetOutputTarget(image.Canvas());
    PaintVertSliderPanel(2, 0, 0, e.Span());
    EXPECT_EQ(At(20, 30), Index(0));
    EXPECT_EQ(At(panel.x2 - 2, panel.y2 - 2), kColorRefWhite);
}

// Half the chord is 40 and the radius 50, so the centre lies 30 from the chord and the arc rises
// 50 - 30 = 20 pixels above or below its middle. That is well outside the window searched around
// (80, 100).
TEST_F(ImageTest, ArcRunsThroughBothEndPoints) {
    TestElement e(13);
    e.Set(2, 40).Set(3, 100).Set(4, 120).Set(5, 100).Set(1, 4).Set(7, 50).Set(8, 9);
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    // Ink near both ends and none at the chord's middle.
    const auto inkNear = [&](int x, int y) {
        // Searches 7 by 7 pixels, so the test does not depend on how the ends of the band are
        // rounded.
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (At(x + dx, y + dy) != kColorRefWhite) return true;
        return false;
    };
    EXPECT_TRUE(inkNear(40, 100));
    EXPECT_TRUE(inkNear(120, 100));
    EXPECT_FALSE(inkNear(80, 100));
    EXPECT_EQ(GetVisuDrawnBox(e.CSpan()), (TVisuDrawnBox{40, 100, 120, 100}));
}

}  // namespace
}  // namespace valdoran
