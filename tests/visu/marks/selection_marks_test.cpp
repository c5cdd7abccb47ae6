// Kind sets, the marks of round and line kinds, and the flow animation.
#include <gtest/gtest.h>

#include "visu/marks/flow_animation.h"
#include "visu/marks/selection_marks.h"
#include "visu/marks/visu_kind_sets.h"
#include "visu/painters/element_painters.h"
#include "visu/support/visu_fixture.h"

namespace valdoran {
namespace {

// Takes samples inside and outside the sets. Kind 1000 does not fit the single byte that holds a
// kind in the record, and must still get a plain false.
TEST(VisuKindSetsTest, Members) {
    EXPECT_TRUE(IsVisuTextKind(43));
    EXPECT_FALSE(IsVisuTextKind(48));
    EXPECT_FALSE(IsVisuTextKind(1000));
    EXPECT_TRUE(IsVisuCentredKind(21));
    EXPECT_TRUE(IsVisuCornerKind(22));
    EXPECT_FALSE(IsVisuCornerKind(29));
    EXPECT_TRUE(IsVisuLineKind(27));
    EXPECT_TRUE(IsVisuFlowKind(26));
    EXPECT_TRUE(IsVisuRotatedCopyKind(24));
    EXPECT_TRUE(ShowsVisuEntries11And12(31));  // a 3D kind
    EXPECT_FALSE(ShowsVisuEntries11And12(2));
    TestElement e(7);
    e.Name("Titel");
    EXPECT_TRUE(HasVisuCaption(e.CSpan()));
    // A leading underscore keeps the name from being shown as a caption.
    e.Name("_Titel");
    EXPECT_FALSE(HasVisuCaption(e.CSpan()));
}

// The larger axis is 80, so the circle has radius 40 around (100, 100) and runs from 60 to 140
// both ways.
TEST_F(RecordingTest, EllipseIsMarkedByOneCircleOfItsLargerAxis) {
    TestElement e(19);
    e.Box(100, 100, 80, 40).Set(8, 3);
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    // Drops the painter's own calls, so that the ellipse counted below comes from the marks. The
    // painting has to come first because it stores the drawn box that the marks read.
    canvas.calls.clear();
    TRect rect{};
    DrawVisuSelectionMarks(0, true, rect, e.CSpan());
    const auto circles = canvas.CallsOf("Ellipse");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0], "Ellipse 60,60,140,140");
}

// The line runs from (20, 50) to (60, 50). Its handles are 6 pixels square and touch the ends from
// outside: 14 to 20 on the left, 60 to 66 on the right.
TEST_F(RecordingTest, LineOfWidth0GetsAFlatOutlineAndHandlesBeyondItsEnds) {
    TestElement e(14);
    e.Set(2, 20).Set(3, 50).Set(4, 60).Set(5, 50).Set(1, 0);
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    canvas.calls.clear();
    TRect rect{};
    DrawVisuSelectionMarks(0, true, rect, e.CSpan());
    const auto rects = canvas.CallsOf("Rectangle");
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0], "Rectangle 14,47,20,53");  // centred 3 beyond the first end
    EXPECT_EQ(rects[1], "Rectangle 60,47,66,53");
    // Across, the rectangle ends with the handles; upward and downward it reaches 6 pixels from
    // the line, 3 more than they do.
    EXPECT_EQ(rect, (TRect{14, 44, 66, 56}));
}

TEST_F(RecordingTest, DeletedOrUnknownKindsLeaveTheRectangle) {
    // Four different values, so that a change to any one side would show.
    TRect rect{1, 2, 3, 4};
    TestElement deleted(255), other(44 + 200);
    DrawVisuSelectionMarks(0, true, rect, deleted.CSpan());
    DrawVisuSelectionMarks(0, true, rect, other.CSpan());
    EXPECT_EQ(rect, (TRect{1, 2, 3, 4}));
    EXPECT_TRUE(canvas.calls.empty());
}

TEST(FlowAnimationTest, OnlyPipesAndPumpsStep) {
    VisuDatensatzSlot set{};
    // Starts at -1, so the 0 below proves that the call writes the number even when nothing steps.
    int n = -1;
    AnimateVisuFlow(5, n, set);
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(HasVisuFlowObject(5, set));
    VisuRecord(set, 2)[0] = 14;
    VisuRecord(set, 4)[0] = 26;
    VisuRecord(set, 3)[0] = 9;
    SetPropValue(VisuRecord(set, 2), 7, 1);
    AnimateVisuFlow(5, n, set);
    EXPECT_EQ(n, 2);
    EXPECT_GT(GetPropValue(VisuRecord(set, 2), 13), 0);  // the time was taken
    // Kind 9 is passed over completely: not even its time entry is written.
    EXPECT_EQ(GetPropValue(VisuRecord(set, 3), 13), 0);
}

// Only the kind 41 element gets the changed flag on entry 13 and the change word 2; the kind 43
// element beside it keeps 0.
TEST(FlowAnimationTest, SelectionListsAreMarkedForRefill) {
    VisuDatensatzSlot set{};
    VisuRecord(set, 1)[0] = 41;
    VisuRecord(set, 2)[0] = 43;
    MarkVisuSelectionListsChanged(1, 2, set);
    EXPECT_EQ(GetPropChanged(VisuRecord(set, 1), 13), 1);
    EXPECT_EQ(GetVisuChangeWord(VisuRecord(set, 1)), 2);
    EXPECT_EQ(GetVisuChangeWord(VisuRecord(set, 2)), 0);
}

TEST(FlowAnimationTest, CentredBoxAndPixelRect) {
    ResetPainting();
    // Set after the reset, since the origin is shared painting state and not part of the element.
    VerticalDrawOrigin = 10;
    TestElement e(16);
    e.Box(50, 20, 20, 10);
    int l, r, t, b;
    // 200 doubles everything: the centre (50, 20) becomes (100, 40) and the size 20 by 10 becomes
    // 40 by 20. The origin 10 is added after the scaling, which puts the centre at y 50 and the
    // box at 40 to 60.
    GetVisuCentredBox(200, e.CSpan(), l, r, t, b);
    EXPECT_EQ(l, 80);
    EXPECT_EQ(r, 120);
    EXPECT_EQ(t, 40);
    EXPECT_EQ(b, 60);
}

}  // namespace
}  // namespace valdoran
