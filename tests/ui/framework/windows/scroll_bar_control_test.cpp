/*
 * Checks that the range and position helpers, called through the scroll bar interface, correct
 * their values and pass them on to the real widget.
 */
#include "ui/framework/windows/scroll_bar_control.h"

#include <gtest/gtest.h>

#include "platform/window.h"

namespace valdoran {
namespace {

TEST(ScrollBarControlTest, TheScrollHelpersRangeAndShowTheProgramsBar) {
    TWindow window;
    window.Show();
    TScrollBarControl bar(&window, &window, false);
    IScrollBar& seen = bar;
    // The maximum becomes 10 + 2 = 12, and position 50 is then cut to 12.
    SetScrollBarRange(10, 10, 0, 99, 50, &seen);  // an empty range and changes out of bounds
    EXPECT_EQ(seen.Minimum(), 10);
    EXPECT_EQ(seen.Maximum(), 12);
    EXPECT_EQ(seen.Position(), 12);
    EXPECT_EQ(bar.Widget()->pageStep(), 1);
    EXPECT_EQ(bar.Widget()->singleStep(), 1);
    std::int32_t position = 5;
    SetScrollBarPos(&seen, position);
    EXPECT_EQ(position, 10);
    EXPECT_FALSE(seen.Visible());
    seen.SetVisible(true);
    EXPECT_TRUE(bar.Visible());
    seen.SetVisible(false);
    EXPECT_FALSE(bar.Visible());
}

}  // namespace
}  // namespace valdoran
