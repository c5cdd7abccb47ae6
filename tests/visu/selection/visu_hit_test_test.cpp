// Hit tests on the boxes the painters store: the grown box and its
// handles, lines and their ends, stacks cycled by repeated clicks, the
// visibility and definition filters, rubber-band and overlap selection,
// and the drag of a running element.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/text/cp1252.h"
#include "visu/selection/visu_hit_test.h"
#include "visu/support/visu_fixture.h"

namespace valdoran {
namespace {

class RecordingBar : public IStatusBar {
  public:
    int PanelCount() const override { return 6; }
    void SetPanelText(int panel, std::string_view text) override { texts.emplace_back(std::to_string(panel) + ":" + std::string(text)); }
    void Repaint() override {}
    std::vector<std::string> texts;
};

class VisuHitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetPainting();
        ShowHiddenElements = false;
        set.fill(0);
    }
    void TearDown() override { ShowHiddenElements = false; }
    // Element n of kind with the drawn box P1 P2 (and P3 P4).
    VisuRecordSpan Put(int n, int kind, int x1, int y1, int x2, int y2) {
        TestElement e(kind);
        SetVisuDrawnBox(e.Span(), x1, y1, x2, y2);
        VisuRecordSpan r = VisuRecord(set, static_cast<std::size_t>(n));
        std::copy(e.bytes.begin(), e.bytes.end(), r.begin());
        count = std::max(count, n);
        return r;
    }
    VisuDatensatzSlot set{};
    int count = 0;
};

TEST_F(VisuHitTest, BoxTestGrowsByAThirdAndFindsTheSides) {
    struct Case {
        int x1, y1, x2, y2, mx, my;
        bool hit;
        int handle;
    };
    // 100 x 60 box: s = min(100, 60, 60) = 60, o = 20, v = 40; grown box
    // -20..120 x -20..80, middles xm 50, ym 30.
    const Case cases[] = {
        {0, 0, 100, 60, 50, 30, true, 0},    // the body
        {0, 0, 100, 60, 50, -20, true, 6},   // upper side
        {0, 0, 100, 60, 50, 80, true, 5},    // lower side
        {0, 0, 100, 60, -20, 30, true, 4},   // left side
        {0, 0, 100, 60, 120, 30, true, 3},   // right side
        {0, 0, 100, 60, 121, 30, false, 0},  // beyond the grown box
        {100, 60, 0, 0, 50, -20, true, 6},   // corners in any order
        // 4 x 4 counts as 9 x 9: o = 3, the grown box -3..7.
        {0, 0, 4, 4, -3, -3, true, 6},  // small boxes are all grips
        {0, 0, 4, 4, 7, 7, true, 5},
        {0, 0, 4, 4, -4, 2, false, 0},
        {0, 0, 4, 4, 2, 8, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mx) + "," + std::to_string(c.my));
        TVisuHit h;
        EXPECT_EQ(HitTestVisuBox(c.x1, c.y1, c.x2, c.y2, c.mx, c.my, h), c.hit);
        if (c.hit) EXPECT_EQ(h.handle, c.handle);
    }
    TVisuHit h;
    ASSERT_TRUE(HitTestVisuBox(0, 0, 100, 60, 10, 15, h));
    EXPECT_EQ(h.dx, 30);
    EXPECT_EQ(h.dy, 35);
    EXPECT_EQ(h.handles[0].x, -20);
    EXPECT_EQ(h.handles[1].x, 120);
    EXPECT_EQ(h.handles[2].y, -20);
    EXPECT_EQ(h.handles[3].y, 80);
}

TEST_F(VisuHitTest, LinesGrabTheirEndAndMiddle) {
    Put(1, 13, 0, 0, 100, 0);  // a line of 100 pixels
    const struct {
        int mx, my;
        bool hit;
        int handle;
    } cases[] = {{5, 0, true, 0}, {50, 10, true, 2}, {95, 0, true, 1}, {50, 21, false, 0}, {-25, 0, false, 0}};
    for (const auto& c : cases) {
        TVisuHit h;
        EXPECT_EQ(HitTestVisuObject(count, 0, 1, c.mx, c.my, set, h), c.hit) << c.mx << "," << c.my;
        if (c.hit) {
            EXPECT_EQ(h.handle, c.handle) << c.mx;
            EXPECT_EQ(h.element, 1);
        }
    }
}

TEST_F(VisuHitTest, RepeatedClicksCycleThroughAStack) {
    for (int n = 1; n <= 3; ++n) Put(n, 11, 10, 10, 50, 50);
    std::vector<int> hits;
    int start = 1;
    for (int k = 0; k < 4; ++k) {
        TVisuHit h;
        ASSERT_TRUE(HitTestVisuObjectsCyclic(count, 0, start, 30, 30, set, h));
        hits.push_back(h.element);
        start = h.element + 1;
    }
    EXPECT_EQ(hits, (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(VisuHitTest, HiddenElementsAndComponentsAreFiltered) {
    VisuRecordSpan hidden = Put(1, 11, 0, 0, 40, 40);
    SetPropValue(hidden, kPropVisible, 0);
    TVisuHit h;
    EXPECT_FALSE(HitTestVisuObject(count, 0, 1, 20, 20, set, h));
    ShowHiddenElements = true;
    EXPECT_TRUE(HitTestVisuObject(count, 0, 1, 20, 20, set, h));
    ShowHiddenElements = false;

    Put(2, 0, 0, 0, 40, 40);  // an object definition
    VisuRecordSpan component = Put(3, 11, 100, 100, 140, 140);
    StoreAt(component.data(), kVisuParentAt, std::int16_t{2});
    EXPECT_FALSE(HitTestVisuObject(count, 0, 3, 120, 120, set, h)) << "a component in the top-level editor";
    EXPECT_TRUE(HitTestVisuObject(count, 2, 3, 120, 120, set, h)) << "a component of the edited definition";
    Put(4, 11, 100, 100, 140, 140);
    EXPECT_FALSE(HitTestVisuObject(count, 2, 4, 120, 120, set, h)) << "only components while a definition is edited";
    EXPECT_FALSE(HitTestVisuObject(count, 0, 0, 120, 120, set, h)) << "element 0";
}

TEST_F(VisuHitTest, CircularKindsAndRings) {
    VisuRecordSpan circle = Put(1, 9, 50, 50, 50, 50);
    SetPropValue(circle, 4, 20);  // 20 % of 100 pixels: radius 10
    TVisuHit h;
    EXPECT_TRUE(HitTestVisuObject(count, 0, 1, 80, 50, set, h));   // 30 = 10 + 20
    EXPECT_FALSE(HitTestVisuObject(count, 0, 1, 81, 50, set, h));
    VisuRecordSpan ring = Put(2, 12, 50, 50, 50, 50);
    SetPropValue(ring, 4, 60);   // inner radius 30
    SetPropValue(ring, 5, 100);  // outer radius 50
    EXPECT_FALSE(HitTestVisuObject(count, 0, 2, 50, 50, set, h)) << "the hole";
    EXPECT_TRUE(HitTestVisuObject(count, 0, 2, 60, 50, set, h));
    EXPECT_EQ(h.dx, 50);
    EXPECT_TRUE(HitTestVisuObject(count, 0, 2, 120, 50, set, h));
    EXPECT_FALSE(HitTestVisuObject(count, 0, 2, 121, 50, set, h));
}

TEST_F(VisuHitTest, RubberBandAndOverlapSelection) {
    // A turned rectangle whose centre lies outside the band and one corner
    // inside.
    VisuRecordSpan turned = Put(1, 11, 100, 100, 160, 160);
    SetVisuDrawnBox2(turned, 40, 130, 220, 130);
    Put(2, 9, 300, 300, 300, 300);
    RecordingBar bar;
    int selected = 0;
    SelectVisuObjectsInRect(kVisuSelected, count, 0, selected, set, TRect{0, 120, 60, 140}, &bar);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(VisuSelection(VisuRecord(set, 1)), kVisuSelected);
    EXPECT_EQ(VisuSelection(VisuRecord(set, 2)), 0);
    ASSERT_FALSE(bar.texts.empty());
    EXPECT_EQ(bar.texts.back(), "3:1" + Cp1252(" Elemente ausgewählt"));
    // Selecting again counts nothing twice; deselecting counts down.
    SelectVisuObjectsInRect(kVisuSelected, count, 0, selected, set, TRect{0, 120, 60, 140}, &bar);
    EXPECT_EQ(selected, 1);
    SelectVisuObjectsInRect(0, count, 0, selected, set, TRect{0, 0, 400, 400}, &bar);
    EXPECT_EQ(selected, 0);

    Put(3, 11, 150, 150, 200, 200);  // overlaps element 1
    SelectVisuObjectsOverlapping(1, kVisuSelected, selected, set, count, &bar);
    int first = 0, n = 0;
    CountSelectedVisuObjects(count, set, first, n);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(selected, 2);
}

TEST_F(VisuHitTest, DragOfARunningElementAndTheZeroSize) {
    TestElement e(6);
    SetVisuDrawnBox(e.Span(), 0, 0, 50, 100);  // P1 top left, P2 bottom right
    e.Set(4, 50).Set(5, 100).Set(9, 10).Set(10, 20).Set(6, 1).Set(7, 2);
    Extended dx = 0, dy = 0;
    ASSERT_TRUE(HitTestVisuDrag(25, 40, e.CSpan(), dx, dy));
    EXPECT_NEAR(dx, 25.0 * 10 / 50, 1e-9);   // 25 pixels = 25 %, times 10 / 50
    EXPECT_NEAR(dy, 60.0 * 20 / 100, 1e-9);  // 60 pixels up from the lower edge
    AddVisuDragToEntries(e.Span(), dx, dy);
    EXPECT_NEAR(e.Get(6), 6, 1e-6);
    EXPECT_NEAR(e.Get(7), 14, 1e-6);
    EXPECT_FALSE(HitTestVisuDrag(51, 40, e.CSpan(), dx, dy));
    // No width or no height: no drag, and no division by zero.
    e.Set(4, 0);
    EXPECT_FALSE(HitTestVisuDrag(25, 40, e.CSpan(), dx, dy));
    e.Set(4, 50).Set(5, 0);
    EXPECT_FALSE(HitTestVisuDrag(25, 40, e.CSpan(), dx, dy));
}

}  // namespace
}  // namespace valdoran
