// Grips dragged in percent: snapping halves to even, edges, minimum size.
#include <gtest/gtest.h>

#include "visu/editing/move_resize.h"
#include "visu/support/visu_fixture.h"

namespace valdoran {
namespace {

// Applies the grip and snap routines to elements built in memory and checks the entries they
// leave. MoveVisuObjectHandle computes from the start element in its first span and writes to the
// second, so repeated calls do not add up. Entries 2 and 3 hold the position; 4 and 5 hold the
// size or, for a line, its second end. The changed flag is cleared before a call that is expected
// to leave it false.
TEST(MoveResizeTest, SnapTakesHalvesToTheEvenMultiple) {
    // 12.5 / 5 = 2.5 goes to 2 and gives 10, while 17.5 / 5 = 3.5 goes to 4 and gives 20; -2.5
    // goes to -2. A grid of 0 or below turns snapping off, so 3.3 stays.
    struct Case {
        Extended v, grid, want;
    } cases[] = {{13.4, 5, 15}, {12.4, 5, 10}, {12.5, 5, 10}, {17.5, 5, 20}, {-12.5, 5, -10},
                 {3.3, 0, 3.3}, {3.3, -1, 3.3}};
    for (const Case& c : cases) {
        Extended a, b;
        SnapToVisuGrid(a, b, c.v, c.v, c.grid);
        EXPECT_NEAR(double(a), double(c.want), 1e-12) << double(c.v);
        EXPECT_EQ(a, b);
    }
}

TEST(MoveResizeTest, MovingSnapsThePosition) {
    TestElement start(11);
    start.Box(12, 20, 10, 10);
    TestElement e = start;
    bool changed = false;
    // 12 + 1.4 = 13.4 snaps to 15.
    MoveVisuObjectHandle(start.CSpan(), e.Span(), kHandleMove, changed, 1.4, 0, 5);
    EXPECT_EQ(e.Get(2), 15);
    EXPECT_TRUE(changed);
    changed = false;
    // Counted from the start, 12 + 0.4 = 12.4 snaps to 10; counted from e, which stands at 15, it
    // would have stayed at 15.
    MoveVisuObjectHandle(start.CSpan(), e.Span(), kHandleMove, changed, 0.4, 0, 5);
    EXPECT_EQ(e.Get(2), 10);
    // Snapping back onto the present values changes nothing.
    changed = false;
    // 12.3 goes to 10 and 20.2 to 20, which e already holds.
    MoveVisuObjectHandle(start.CSpan(), e.Span(), kHandleMove, changed, 0.3, 0.2, 5);
    EXPECT_FALSE(changed);
}

TEST(MoveResizeTest, EdgeDrags) {
    // Each row starts from the box 10, 50, 10, 20. For kind 11 the left grip moved by 5 gives x 15
    // and width 5, so the right edge stays at 20. For kind 16 the right grip moved by 6 gives
    // width 16 and centre 13. In the last row the height stops at 0.1, yet the centre still moves
    // by half the full drag: 50 - 15 = 35.
    struct Case {
        int kind, grip;
        Extended dx, dy;
        Extended x, y, w, h;
    } cases[] = {
        // A corner kind: the opposite edge stays.
        {11, kHandleRight, 5, 0, 10, 50, 15, 20},
        {11, kHandleLeft, 5, 0, 15, 50, 5, 20},
        {11, kHandleBottom, 0, 4, 10, 50, 10, 24},
        {11, kHandleTop, 0, 4, 10, 54, 10, 16},
        // A centred kind: the centre moves by half.
        {16, kHandleTop, 0, 4, 10, 52, 10, 16},
        {16, kHandleRight, 6, 0, 13, 50, 16, 20},
        // Never below the minimum size.
        {11, kHandleRight, -12, 0, 10, 50, 0.1, 20},
        {16, kHandleBottom, 0, -30, 10, 35, 10, 0.1},
    };
    for (const Case& c : cases) {
        TestElement start(c.kind);
        start.Box(10, 50, 10, 20);
        TestElement e = start;
        bool changed = false;
        MoveVisuObjectHandle(start.CSpan(), e.Span(), c.grip, changed, c.dx, c.dy, 0);
        EXPECT_TRUE(changed);
        EXPECT_NEAR(double(e.Get(2)), double(c.x), 1e-9) << c.kind << " grip " << c.grip;
        EXPECT_NEAR(double(e.Get(3)), double(c.y), 1e-9) << c.kind << " grip " << c.grip;
        EXPECT_NEAR(double(e.Get(4)), double(c.w), 1e-9) << c.kind << " grip " << c.grip;
        EXPECT_NEAR(double(e.Get(5)), double(c.h), 1e-9) << c.kind << " grip " << c.grip;
    }
    // The bottom edge of the centred element stays at 60.
    TestElement s(16), e(16);
    s.Box(10, 50, 10, 20);
    e = s;
    bool changed = false;
    MoveVisuObjectHandle(s.CSpan(), e.Span(), kHandleTop, changed, 0, 4, 0);
    // 52 + 16 / 2 is 60, the same as 50 + 20 / 2 before the drag.
    EXPECT_EQ(e.Get(3) + e.Get(5) / 2, 60);
}

TEST(MoveResizeTest, LineGripsMoveTheirEnds) {
    TestElement start(13);
    start.Set(2, 10).Set(3, 10).Set(4, 30).Set(5, 20);
    TestElement e = start;
    bool changed = false;
    // With grid 1 the drag of 2.4 and 2.6 comes out as 2 and 3 at both ends, so the line keeps its
    // length and direction.
    MoveVisuObjectHandle(start.CSpan(), e.Span(), kHandleMoveLine, changed, 2.4, 2.6, 1);
    EXPECT_TRUE(changed);
    EXPECT_EQ(e.Get(2), 12);
    EXPECT_EQ(e.Get(3), 13);
    EXPECT_EQ(e.Get(4), 32);
    EXPECT_EQ(e.Get(5), 23);
    e = start;
    // Starting again from the original, only the second end follows: 30 becomes 31 and the first
    // end stays at 10.
    MoveVisuObjectHandle(start.CSpan(), e.Span(), kHandleLineEnd, changed, 1, 1, 0);
    EXPECT_EQ(e.Get(2), 10);
    EXPECT_EQ(e.Get(4), 31);
    changed = false;
    MoveVisuObjectHandle(start.CSpan(), e.Span(), 9, changed, 1, 1, 0);
    EXPECT_FALSE(changed);
}

TEST(MoveResizeTest, AReferenceKeepsItsPivotOffset) {
    TestElement start(24);
    start.Box(50, 20, 100, 0).Set(9, 50).Set(10, 20).Set(7, 999);
    TestElement e = start;
    bool changed = false;
    // Entries 9 and 10 start equal to the position and move by the same 10 and 5, to 60 and 25.
    MoveVisuObjectHandle(start.CSpan(), e.Span(), kHandleMove, changed, 10, 5, 0);
    EXPECT_EQ(e.Get(9), 60);
    EXPECT_EQ(e.Get(10), 25);
}

TEST(MoveResizeTest, GridSnapOfTheWholeElement) {
    TestElement e(11);
    e.Box(12.4, 20, 10, 7.5);
    EXPECT_TRUE(IsVisuObjectOffGrid(e.CSpan(), 5));
    EXPECT_TRUE(SnapVisuObjectToGrid(e.Span(), 5));
    EXPECT_EQ(e.Get(2), 10);
    EXPECT_EQ(e.Get(5), 10);  // 7.5 / 5 = 1.5 goes to 2
    EXPECT_FALSE(IsVisuObjectOffGrid(e.CSpan(), 5));
    // Snapping a second time finds nothing to do and reports no change.
    EXPECT_FALSE(SnapVisuObjectToGrid(e.Span(), 5));
}

TEST(MoveResizeTest, NamesAndQuestions) {
    EXPECT_EQ(GetVisuHandleName(2), "mitte");
    EXPECT_EQ(GetVisuHandleName(6), "oben");
    EXPECT_EQ(GetVisuHandleName(7), "");
    ResetPainting();
    TestElement line(14), box(11);
    line.Name("Rohr");
    box.Name("Kasten");
    // The same grip number asks differently by kind: 0 means the end of a line but the whole of a
    // box.
    EXPECT_EQ(MakeVisuDragQuestion(line.CSpan(), 2), "Rohr verschieben?");
    EXPECT_EQ(MakeVisuDragQuestion(line.CSpan(), 0), "Rohr ende verschieben?");
    // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
    // and the e would be one.
    EXPECT_EQ(MakeVisuDragQuestion(box.CSpan(), 3), "Kasten Gr\xF6\xDF" "e \xE4ndern?");
    EXPECT_EQ(MakeVisuDragQuestion(box.CSpan(), 0), "Kasten verschieben?");
}

}  // namespace
}  // namespace valdoran
