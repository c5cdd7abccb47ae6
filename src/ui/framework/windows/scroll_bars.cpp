/*
 * Forces scroll values into a consistent range, both in the caller's variables and in a bar
 * reached through IScrollBar, and moves a bar within the limits it already has.
 */
#include "ui/framework/windows/scroll_bars.h"

#include <algorithm>

namespace valdoran {

void ClampScrollRange(IScrollBar* bar, std::int32_t& minimum, std::int32_t& maximum,
                      std::int32_t& smallChange, std::int32_t& largeChange,
                      std::int32_t& position) {
    if (minimum >= maximum) maximum = minimum + 2;
    largeChange = std::clamp(largeChange, 1, kMaxScrollChange);
    // Compared after the clamp above: a large change of 0 becomes 1, and a small change of 5 then
    // follows it down to 1.
    if (smallChange > largeChange) smallChange = largeChange;
    position = std::clamp(position, minimum, maximum);
    if (!bar) return;
    bar->SetMinimum(minimum);
    bar->SetMaximum(maximum);
    bar->SetLargeChange(largeChange);
    bar->SetSmallChange(smallChange);
    bar->SetPosition(position);
}

void SetScrollBarRange(std::int32_t minimum, std::int32_t maximum, std::int32_t largeChange,
                       std::int32_t smallChange, std::int32_t position, IScrollBar* bar) {
    ClampScrollRange(bar, minimum, maximum, smallChange, largeChange, position);
}

void SetScrollBarPos(IScrollBar* bar, std::int32_t& position) {
    if (!bar) return;
    // std::clamp needs a lower limit not above the upper one, so a maximum below the minimum
    // counts as the minimum.
    position = std::clamp(position, bar->Minimum(), std::max(bar->Minimum(), bar->Maximum()));
    if (bar->Position() != position) bar->SetPosition(position);
}

std::int32_t SizedLargeChange(std::int32_t minimum, std::int32_t maximum) {
    // 1..100 gives 99 / 40 = 2, while 1..30 gives 0 and so 1.
    const std::int32_t large = (maximum - minimum) / 40;
    return large == 0 ? 1 : large;
}

}  // namespace valdoran
