/*
 * Places windows by their frame bounds: directly, only when they differ from the present ones, or
 * at the offsets CentreOffsets works out.
 */
#include "platform/window_placement.h"

#include "foundation/drawing/environment.h"

namespace valdoran {

void SetControlBounds(int left, int top, int width, int height, TWindow& window) {
    window.SetBounds(left, top, width, height);
}

bool SetBoundsIfChanged(int left, int top, int width, int height, TWindow& window) {
    const TRect r = window.Bounds();
    // Compared with the present frame geometry, not the last request; right minus left is the
    // width.
    if (r.left == left && r.top == top && r.right - r.left == width && r.bottom - r.top == height)
        return false;
    window.SetBounds(left, top, width, height);
    return true;
}

void CentreWindow(const TWindow* parent, TWindow& window, int width, int height) {
    TRect client;
    if (parent) {
        const TPoint size = parent->ClientSize();
        client = TRect{0, 0, size.x, size.y};
    }
    // Without a parent CentreOffsets gets nullptr, and client is not read.
    const TPoint at = CentreOffsets(parent ? &client : nullptr, width, height);
    window.SetBounds(at.x, at.y, width, height);
}

}  // namespace valdoran
