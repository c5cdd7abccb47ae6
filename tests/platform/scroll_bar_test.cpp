/*
 * Exercises the scroll bars of a window: where they sit after a resize, and how range, position
 * and the scroll callback act together. The tests attach bars to a TWindow, pump the message loop
 * after changing its bounds and compare the bars with the client area. Scrolling by the user is
 * imitated through the Qt widget under the bar.
 */
#include "platform/scroll_bar.h"

#include <gtest/gtest.h>

#include "platform/qt_test_support.h"
#include "platform/window.h"

namespace valdoran {
namespace {

using testing_support::Pump;

TEST(ScrollBarTest, BarsAreMadeHiddenAndKeepToTheirEdge) {
    TWindow window;
    window.SetBounds(10, 10, 400, 300);
    window.Show();
    tvxscrollbar vertical(&window, &window, false);
    tvxscrollbar horizontal(&window, &window, true);
    EXPECT_FALSE(vertical.Visible());
    EXPECT_FALSE(horizontal.Visible());
    EXPECT_EQ(vertical.Owner(), &window);
    Pump();

    TPoint client = window.ClientSize();
    // The bar is a strip 15 pixels wide on the right edge, over the full client height.
    EXPECT_EQ(vertical.Bounds(), (TRect{client.x - 15, 0, client.x, client.y}));
    EXPECT_EQ(horizontal.Bounds(), (TRect{0, client.y - 15, client.x, client.y}));

    window.SetBounds(10, 10, 500, 260);
    Pump();
    client = window.ClientSize();
    EXPECT_EQ(vertical.Bounds().left, client.x - 15);
    EXPECT_EQ(horizontal.Bounds().top, client.y - 15);
    EXPECT_EQ(horizontal.Bounds().right, client.x);
}

TEST(ScrollBarTest, TheRangeAndThePositionReachTheBarAndScrollsReport) {
    TWindow window;
    window.Show();
    tvxscrollbar bar(&window, &window, false);
    int reported = -1;
    bar.onScroll = [&reported](int position) { reported = position; };
    bar.SetRange(1, 40);
    bar.SetLargeChange(10);
    bar.SetPosition(12);
    bar.Show();
    EXPECT_TRUE(bar.Visible());
    EXPECT_EQ(bar.Position(), 12);
    // A position set by the program is reported like one set by the user.
    EXPECT_EQ(reported, 12);
    bar.SetPosition(99);  // kept inside the range
    EXPECT_EQ(bar.Position(), 40);
    bar.Widget()->triggerAction(QAbstractSlider::SliderPageStepSub);
    // One page back from 40 with a large change of 10 gives 30.
    EXPECT_EQ(reported, 30);
    bar.Hide();
    EXPECT_FALSE(bar.Visible());
}

}  // namespace
}  // namespace valdoran
