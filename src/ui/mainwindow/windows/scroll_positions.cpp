/*
 * Moves the window's vertical and then its horizontal bar to the position its range requests, each
 * checked on its own, so a refused request on one does not hold back the other.
 */
#include "ui/mainwindow/windows/scroll_positions.h"

#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

void Apply(TLineRange& range, TScrollBarControl* bar) {
    if (range.requested < range.minimum || range.requested > range.maximum) return;
    range.position = range.requested;
    // Without a bar the range's position is still updated.
    if (bar) bar->SetPosition(range.position);
}

}  // namespace

void ApplyVScrollPosition(TACW& window) {
    Apply(window.verticalRange, window.verticalBar.get());
}

void ApplyHScrollPosition(TACW& window) {
    Apply(window.horizontalRange, window.horizontalBar.get());
}

void ApplyScrollPositions(TACW& window) {
    ApplyVScrollPosition(window);
    ApplyHScrollPosition(window);
}

}  // namespace valdoran
