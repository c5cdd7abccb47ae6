// The generic window's scroll states and sub-view stack, kept apart from
// the widget: ranges, positions and the stack against a bar that records
// what it is given.
#include "ui/framework/windows/window_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window.h"
#include "ui/framework/windows/platform_scroll_bar.h"
#include "ui/framework/windows/scroll_bars.h"

namespace valdoran {
namespace {

// Stores what it is given without correcting it, so a value in bounds must have been corrected by
// the code under test. The setters for range, steps and position also note their names, which
// makes their order checkable; SetVisible leaves no note.
class FakeBar : public IScrollBar {
  public:
    void SetMinimum(std::int32_t v) override { minimum = v, calls.push_back("min"); }
    void SetMaximum(std::int32_t v) override { maximum = v, calls.push_back("max"); }
    void SetLargeChange(std::int32_t v) override { large = v, calls.push_back("large"); }
    void SetSmallChange(std::int32_t v) override { small = v, calls.push_back("small"); }
    void SetPosition(std::int32_t v) override { position = v, calls.push_back("pos"); }
    std::int32_t Minimum() const override { return minimum; }
    std::int32_t Maximum() const override { return maximum; }
    std::int32_t Position() const override { return position; }
    void SetVisible(bool v) override { visible = v; }
    bool Visible() const override { return visible; }

    std::int32_t minimum = 0, maximum = 100, large = 1, small = 1, position = 0;
    bool visible = false;
    std::vector<std::string> calls;
};

TEST(ScrollBarsTest, ClampScrollRangeAdjustsTheValuesAndGivesThemToTheBarInOrder) {
    struct Case {
        std::int32_t min, max, small, large, pos;
        std::int32_t wantMax, wantSmall, wantLarge, wantPos;
    };
    // The large change is settled before the small one. In the second row 0 becomes 1, and the
    // small change of 5 is then cut to that 1; in the other order it would have been compared with
    // 0.
    const Case cases[] = {
        {10, 10, 1, 5, 10, 12, 1, 5, 10},  // empty range: minimum + 2
        {1, 100, 5, 0, 1, 100, 1, 1, 1},   // large 0 -> 1, small above it -> 1
        {1, 100000, 1, 40000, 1, 100000, 1, 32767, 1},
        {1, 100, 0, 10, 200, 100, 0, 10, 100},  // a small change below 1 stays
    };
    for (const Case& c : cases) {
        FakeBar bar;
        std::int32_t min = c.min, max = c.max, small = c.small, large = c.large, pos = c.pos;
        ClampScrollRange(&bar, min, max, small, large, pos);
        EXPECT_EQ(max, c.wantMax);
        EXPECT_EQ(small, c.wantSmall);
        EXPECT_EQ(large, c.wantLarge);
        EXPECT_EQ(pos, c.wantPos);
        // The range has to come before the position, because a real bar holds a new position
        // within the range it has at that moment.
        EXPECT_EQ(bar.calls, (std::vector<std::string>{"min", "max", "large", "small", "pos"}));
        EXPECT_EQ(bar.maximum, c.wantMax);
    }
    // Without a bar the caller's values are adjusted all the same.
    std::int32_t min = 3, max = 3, small = 9, large = 4, pos = 0;
    // Maximum 3 becomes 5, the small change of 9 is cut to the large change of 4, and position 0
    // is raised to the minimum of 3.
    ClampScrollRange(nullptr, min, max, small, large, pos);
    EXPECT_EQ(max, 5);
    EXPECT_EQ(small, 4);
    EXPECT_EQ(pos, 3);
}

// The division rounds down, 180 / 40 = 4, and a result of 0, as for 30 / 40, is raised to 1.
TEST(ScrollBarsTest, SizedBarsGetAFortiethOfTheRangeAsLargeChange) {
    EXPECT_EQ(SizedLargeChange(0, 180), 4);
    EXPECT_EQ(SizedLargeChange(0, 30), 1);
}

TEST(WindowStateTest, SetVScrollStateClampsAndShowsTheBarFromMaximum21) {
    TVxWindowState w;
    // No bar is attached yet, and the state must still be corrected. An empty range is widened by
    // 1 here, to 5..6, where ClampScrollRange widens it by 2. Position 9 becomes 6, and the large
    // change of 20 shrinks to 1.
    w.SetVScrollState(5, 5, 20, 1, 9);
    EXPECT_EQ(w.vertical.minimum, 5);
    EXPECT_EQ(w.vertical.maximum, 6);
    EXPECT_EQ(w.vertical.position, 6);
    EXPECT_EQ(w.vertical.largeChange, 1);
    EXPECT_EQ(w.vertical.smallChange, 1);

    FakeBar bar;
    w.verticalBar = &bar;
    // The two calls differ in the maximum alone, 20 and then 21, which pins down the point at
    // which the bar appears.
    w.SetVScrollState(1, 20, 5, 1, 1);
    EXPECT_FALSE(bar.visible);
    w.SetVScrollState(1, 21, 5, 1, 1);
    EXPECT_TRUE(bar.visible);
    EXPECT_EQ(bar.maximum, 21);
}

TEST(WindowStateTest, ScrollEventsChangeTheShownPositionOnlyWhenItMoves) {
    TVxWindowState w;
    int repaints = 0;
    // The repaint callback stands in for the widget. Events that are ignored or do not move the
    // position must leave the count at 0, and the move to 7 must raise it to exactly 1.
    w.invalidate = [&] { ++repaints; };
    w.VScroll(kScrollThumbTrack, 40);  // tracking off: ignored
    EXPECT_EQ(w.vertical.position, 1);
    EXPECT_FALSE(w.verticalChanged);
    w.VScroll(8, 1);  // the end of scrolling at the same position
    EXPECT_EQ(repaints, 0);
    w.VScroll(1, 7);
    EXPECT_TRUE(w.verticalChanged);
    EXPECT_EQ(w.vertical.shown, 7);
    EXPECT_EQ(repaints, 1);
    w.horizontalTracking = true;
    w.HScroll(kScrollThumbTrack, 3);
    EXPECT_TRUE(w.horizontalChanged);
    EXPECT_EQ(w.horizontal.shown, 3);
}

TEST(WindowStateTest, SyncVScrollPosMovesTheBarToTheNearestEnd) {
    TVxWindowState w;
    FakeBar bar;
    // The range of 1 to 50 is set on the bar, and position 80 in the state lies beyond it. Syncing
    // has to correct the bar, the position and the shown value together, or the three would
    // disagree.
    bar.minimum = 1;
    bar.maximum = 50;
    w.verticalBar = &bar;
    w.vertical.position = 80;
    w.SyncVScrollPos();
    EXPECT_EQ(bar.position, 50);
    EXPECT_EQ(w.vertical.position, 50);
    EXPECT_EQ(w.vertical.shown, 50);
}

TEST(WindowStateTest, ASubViewComesBackWithTitleRangesAndBars) {
    TVxWindowState w;
    std::string caption;
    w.setCaption = [&](std::string_view c) { caption = c; };
    FakeBar vbar, hbar;
    w.verticalBar = &vbar;
    w.horizontalBar = &hbar;
    w.title = "Grafik";
    w.viewKind = 3;
    w.menuNumber = 40;
    // A maximum of 40000 does not fit a signed 16-bit value, so a stack that saved ranges in that
    // size would bring back a different number.
    w.SetVScrollState(1, 40000, 100, 1, 12);  // beyond 16 bits
    vbar.visible = true;

    // Entering saves kind, menu number, title, ranges and bar visibility, then installs those of
    // the sub-view. The second entry stacks on top of the first, so two leaves are needed to reach
    // the original view.
    ASSERT_TRUE(w.submenurange(7, 41, "Zoom", 1, 30, 5, 1, 1));
    EXPECT_EQ(caption, "Grafik/Zoom");
    EXPECT_EQ(w.viewKind, 7);
    EXPECT_EQ(w.vertical.maximum, 30);
    EXPECT_TRUE(w.submenu(8, 42, ""));
    EXPECT_EQ(caption, "Grafik/Zoom");  // an empty sub-title keeps the title
    EXPECT_FALSE(vbar.visible);

    ASSERT_TRUE(w.submenuende());
    ASSERT_TRUE(w.submenuende());
    EXPECT_EQ(caption, "Grafik");
    EXPECT_EQ(w.viewKind, 3);
    EXPECT_EQ(w.menuNumber, 40);
    // The 32-bit maximum comes back whole, and so does the visible bar.
    EXPECT_EQ(w.vertical.maximum, 40000);
    EXPECT_EQ(w.vertical.position, 12);
    EXPECT_EQ(vbar.maximum, 40000);
    EXPECT_TRUE(vbar.visible);
    // Leaving brings back the visibility each bar had before: the vertical one reappears, and the
    // horizontal one stays hidden because it was hidden on entry.
    EXPECT_FALSE(hbar.visible);
}

TEST(WindowStateTest, TheStackRefusesATenthSubViewAndALeaveWithoutOne) {
    TVxWindowState w;
    w.title = "W";
    // At depth 1 there is nothing to go back to, so leaving fails and must not change the depth or
    // the title.
    EXPECT_FALSE(w.LeaveSubView());
    EXPECT_EQ(w.depth, 1);
    EXPECT_EQ(w.title, "W");
    // Depth starts at 1 and grows by one per sub-view, so nine of them reach the limit of 10.
    for (int n = 1; n <= 9; ++n) ASSERT_TRUE(w.EnterSubView(std::int16_t(n), 0, "s", true)) << n;
    EXPECT_EQ(w.depth, 10);
    const std::string ninth = w.title;
    // The refused entry must leave the state as it was: title and kind are still those of the
    // ninth view, and the stack can still be unwound.
    EXPECT_FALSE(w.EnterSubView(99, 99, "x", true));
    EXPECT_EQ(w.title, ninth);
    EXPECT_EQ(w.viewKind, 9);
    for (int n = 9; n >= 1; --n) {
        ASSERT_TRUE(w.LeaveSubView());
        // The kinds were numbered by entry, so leaving view n must show n - 1, down to the initial
        // kind 0.
        EXPECT_EQ(w.viewKind, n - 1);
    }
    EXPECT_EQ(w.title, "W");
    EXPECT_FALSE(w.LeaveSubView());
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

TEST(WindowStateTest, TheStateRangesAndShowsARealScrollBar) {
    TWindow window;
    // A Qt widget counts as visible only while its parents are shown, so the window is shown
    // before the bar's visibility is checked.
    window.Show();
    tvxscrollbar bar(&window, &window, false);
    // The adapter lets the state drive a platform bar through the same interface as the recording
    // bar. The state holds a plain pointer to it, so the adapter has to live as long as the state
    // uses it.
    TPlatformScrollBar view(bar);
    TVxWindowState w;
    w.verticalBar = &view;
    w.SetVScrollState(1, 40000, 100, 1, 12);
    EXPECT_EQ(bar.Minimum(), 1);
    EXPECT_EQ(bar.Maximum(), 40000);
    EXPECT_EQ(bar.Position(), 12);
    EXPECT_TRUE(bar.Visible());
    ASSERT_TRUE(w.submenu(2, 3, "Zoom"));
    EXPECT_FALSE(bar.Visible());
    ASSERT_TRUE(w.submenuende());
    EXPECT_TRUE(bar.Visible());
    EXPECT_EQ(bar.Maximum(), 40000);
}

}  // namespace
}  // namespace valdoran
