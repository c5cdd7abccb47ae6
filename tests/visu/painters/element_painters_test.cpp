// The painters by kind: switches, circles, the pointer instrument, and that
// painting leaves the record as it was apart from its drawn boxes.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "visu/marks/selection_marks.h"
#include "visu/painters/band_painters.h"
#include "visu/painters/element_painters.h"
#include "visu/support/visu_fixture.h"

namespace valdoran {
namespace {

TestElement Switch(Extended state) {
    TestElement e(16);
    e.Box(50, 50, 40, 20).Set(8, 14).Set(12, 0).Set(7, state);
    return e;
}

TEST_F(ImageTest, SwitchShowsOnlyTheLowByteOfItsState) {
    TestElement on = Switch(1);
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, on.Span());
    EXPECT_EQ(At(40, 50), Index(0));   // horizontal bar
    EXPECT_EQ(At(50, 45), Index(14));
    image = TBitmap(200, 200);
    SetOutputTarget(image.Canvas());
    TestElement high = Switch(256);
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, high.Span());
    EXPECT_EQ(At(50, 45), Index(0));   // vertical bar
    EXPECT_EQ(At(40, 50), Index(14));
}

TEST_F(RecordingTest, CirclePenWidthGrowsWhenSelected) {
    TestElement e(9);
    e.Box(50, 50, 20, 20).Set(12, 0);
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    e.Set(11, 2);
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    const auto pens = canvas.CallsOf("SetPen");
    ASSERT_GE(pens.size(), 2u);
    EXPECT_NE(pens.front().find(" 1 "), std::string::npos);
    EXPECT_NE(pens.back().find(" 4 "), std::string::npos);
}

TEST_F(RecordingTest, CallerColoursHaveNoEffect) {
    TestElement e(9);
    e.Box(50, 50, 20, 20).Set(8, 3).Set(12, 0);
    PaintVisuElement2D(1, 0, 1, 1, 2, 0, 0, 0, e.Span());
    RecordingCanvas other(200, 200);
    SetOutputTarget(&other);
    PaintVisuElement2D(1, 0, 1, 9, 11, 0, 0, 0, e.Span());
    EXPECT_EQ(other.calls, canvas.calls);
}

TEST_F(RecordingTest, IsoValveTooSmallDrawsNothing) {
    TestElement e(28);
    e.Box(50, 50, 6, 6).Set(12, 0);
    PaintVisuElement2D(2, 0, 1, 0, 0, 0, 0, 0, e.Span());
    EXPECT_TRUE(canvas.CallsOf("Ellipse").empty());
    e.Set(4, 10);  // r = 5: the circle only
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    EXPECT_EQ(canvas.CallsOf("Ellipse").size(), 1u);
    EXPECT_TRUE(canvas.CallsOf("Polyline").empty());
}

TEST(ScaleDivisionsTest, CountsAndSteps) {
    struct Case {
        Extended low, high, wantHigh;
        int count;
        Extended step;
    } cases[] = {{0, 100, 100, 8, 12.5}, {0, 50, 50, 20, 2.5}, {0, 37, 40, 16, 2.5},
                 {0, 200, 200, 16, 12.5}};
    for (const Case& c : cases) {
        const TScaleDivisions s = ComputeScaleDivisions(c.low, c.high, 4);
        EXPECT_EQ(s.high, c.wantHigh) << double(c.high);
        EXPECT_EQ(s.count, c.count) << double(c.high);
        EXPECT_NEAR(double(s.step), double(c.step), 1e-9) << double(c.high);
    }
    // Leading digits that fall (50 to 100) still give a small positive count.
    const TScaleDivisions odd = ComputeScaleDivisions(50, 100, 4);
    EXPECT_GT(odd.count, 0);
    EXPECT_LE(odd.count, 40);
    EXPECT_GT(odd.step, 0);
}

// The ticks of the dial, taken from the recording and looked for on the
// rendered image: one per division plus one, every fourth labelled.
class PointerTest : public ImageTest {
  protected:
    TestElement Pointer(Extended high, Extended value) {
        TestElement e(21);
        e.Box(100, 100, 160, 120).Set(8, 15).Set(6, high).Set(7, value).Name("P");
        return e;
    }
};

TEST_F(PointerTest, DivisionsFor100_50And37) {
    struct Case {
        Extended high;
        int divisions;
        std::set<std::string> labels;
    } cases[] = {{100, 8, {"0", "50", "100"}},
                 {50, 20, {"0", "10", "20", "30", "40", "50"}},
                 {37, 16, {"0", "10", "20", "30", "40"}}};
    for (const Case& c : cases) {
        TestElement e = Pointer(c.high, c.high / 2);
        RecordingCanvas rec(200, 200);
        SetOutputTarget(&rec);
        PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
        std::set<std::string> labels;
        for (const std::string& t : rec.CallsOf("TextOut")) {
            std::istringstream in(t);
            std::string word, at, text;
            in >> word >> at >> text;
            if (!text.empty() && text.find(':') == std::string::npos) labels.insert(text);
        }
        for (const std::string& want : c.labels) EXPECT_TRUE(labels.count(want)) << want;
        // Ticks: MoveTo then LineTo of the pen width 1, before the needle.
        std::vector<std::pair<TPoint, TPoint>> ticks;
        TPoint from{};
        for (const std::string& call : rec.calls) {
            int x = 0, y = 0;
            if (std::sscanf(call.c_str(), "MoveTo %d,%d", &x, &y) == 2) from = {x, y};
            if (std::sscanf(call.c_str(), "LineTo %d,%d", &x, &y) == 2) ticks.push_back({from, {x, y}});
        }
        // The separating line, the ticks, the needle.
        ASSERT_EQ(int(ticks.size()), c.divisions + 1 + 2) << double(c.high);
        image = TBitmap(200, 200);
        SetOutputTarget(image.Canvas());
        PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
        for (std::size_t i = 1; i + 1 < ticks.size(); ++i) {
            const TPoint a = ticks[i].first;
            EXPECT_EQ(At(a.x, a.y), Index(0)) << double(c.high) << " tick " << i;
        }
    }
}

TEST_F(RecordingTest, PointerAboveTheScaleShowsAtTheRightEnd) {
    TestElement e(21);
    e.Box(100, 100, 160, 120).Set(6, 100).Set(7, 500);
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, e.Span());
    // The needle is the last line: from the centre toward 18 degrees.
    const auto lines = canvas.CallsOf("LineTo");
    ASSERT_FALSE(lines.empty());
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(lines.back().c_str(), "LineTo %d,%d", &x, &y), 2);
    const int cx = 100, cy = 160 - 10;
    EXPECT_GT(x, cx);
    EXPECT_LT(y, cy);
    EXPECT_NEAR(std::atan2(double(cy - y), double(x - cx)) * 180 / M_PI, 18.0, 1.5);
}

// Painting changes nothing in the record but its drawn-box stores.
TEST_F(RecordingTest, PaintingLeavesTheRecordAsItWas) {
    for (int kind = 0; kind <= 60; ++kind) {
        for (int mode : {0, 1, 2, 3}) {
            TestElement e(kind);
            e.Box(30, 30, 20, 12).Set(1, 2).Set(6, 40).Set(7, 3).Set(8, 4).Set(9, 5).Set(10, 9);
            e.Set(11, 2).Set(12, 0).Set(13, 1).Name("Element");
            const auto before = e.bytes;
            PaintVisuElement2D(mode, 0, 1, 0, 0, 0.3L, 2, 3, e.Span());
            if (kind == 4) PaintHorSliderPanel(mode, 2, 3, e.Span());
            if (kind == 5) PaintVertSliderPanel(mode, 2, 3, e.Span());
            EXPECT_TRUE(std::equal(before.begin(), before.begin() + 724, e.bytes.begin()))
                << "kind " << kind << " mode " << mode;
        }
    }
}

TEST_F(ImageTest, DrawnBoxesAreReadBackByTheSelectionMarks) {
    TestElement circle(9);
    circle.Box(50, 50, 40, 40).Set(8, 10).Set(12, 16);
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, circle.Span());
    EXPECT_EQ(GetVisuDrawnBox(circle.CSpan()), (TVisuDrawnBox{50, 50, 20, 20}));
    TRect rect{};
    DrawVisuSelectionMarks(0, true, rect, circle.CSpan());
    EXPECT_EQ(rect, (TRect{50 - 20 - 9, 50 - 20 - 9, 50 + 20 + 9, 50 + 20 + 9}));
    EXPECT_EQ(At(50, 31), Index(0));  // the mark's circle, 3 pixels wide, on the rim
    EXPECT_EQ(At(50, 50), Index(10));
    // Marked by the frame cycle (2): side handles, no circle.
    image = TBitmap(200, 200);
    SetOutputTarget(image.Canvas());
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, circle.Span());
    DrawVisuSelectionMarks(2, false, rect, circle.CSpan());
    EXPECT_EQ(At(27, 47), Index(0));
    EXPECT_NE(At(50, 31), Index(0));

    // A box kind: a thick frame on the box its painter drew, with handles.
    image = TBitmap(200, 200);
    SetOutputTarget(image.Canvas());
    TestElement sw = Switch(1);
    sw.Set(2, 120);
    PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, sw.Span());
    DrawVisuSelectionMarks(1, true, rect, sw.CSpan());
    EXPECT_EQ(At(100, 45), Index(0));  // frame on the left edge
    EXPECT_EQ(At(101, 45), Index(0));  // 3 pixels wide
    EXPECT_EQ(At(117, 37), Index(0));  // top handle beside the middle
    EXPECT_EQ(rect, (TRect{100 - 16, 40 - 16, 140 + 16, 60 + 16}));
}

}  // namespace
}  // namespace valdoran
