/*
 * Checks the helpers that place windows: one sets bounds when they differ and returns whether it
 * did, the other centres a window in a parent or, without one, on the screen size held in
 * Environment.
 */
#include "platform/window_placement.h"

#include <gtest/gtest.h>

#include "foundation/drawing/environment.h"
#include "platform/qt_test_support.h"

namespace valdoran {
namespace {

using testing_support::Pump;

TEST(WindowPlacementTest, UnchangedBoundsAreNotSetAgain) {
    TWindow window;
    window.Show();
    window.SetBounds(10, 20, 200, 150);
    Pump();
    int resizes = 0;
    // Attached after the first Pump(), so the resize from the setup is not counted.
    window.onResize = [&] { ++resizes; };
    const TRect r = window.Bounds();
    EXPECT_FALSE(SetBoundsIfChanged(r.left, r.top, r.right - r.left, r.bottom - r.top, window));
    Pump();
    EXPECT_EQ(resizes, 0);
    EXPECT_TRUE(SetBoundsIfChanged(r.left, r.top, 220, 150, window));
    Pump();
    EXPECT_EQ(window.Width(), 220);
    EXPECT_GT(resizes, 0);
}

TEST(WindowPlacementTest, CentringInTheParentOrOnTheScreen) {
    TWindow parent;
    parent.SetBounds(0, 0, 300, 200);
    TWindow child(&parent);
    const TPoint client = parent.ClientSize();
    CentreWindow(&parent, child, 100, 50);
    EXPECT_EQ(child.Bounds().left, (client.x - 100) / 2);
    EXPECT_EQ(child.Bounds().top, (client.y - 50) / 2);
    CentreWindow(&parent, child, client.x + 50, 50);  // wider than the parent
    // Centring would give (client.x - (client.x + 50)) / 2 = -25; the position is held at 0.
    EXPECT_EQ(child.Bounds().left, 0);
    Environment.ScreenWidth = 1000;
    Environment.ScreenHeight = 800;
    CentreWindow(nullptr, child, 200, 100);
    // (1000 - 200) / 2 = 400, and below (800 - 100) / 2 = 350.
    EXPECT_EQ(child.Bounds().left, 400);
    EXPECT_EQ(child.Bounds().top, 350);
}

}  // namespace
}  // namespace valdoran
