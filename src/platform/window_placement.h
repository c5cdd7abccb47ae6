#pragma once
// Placing windows: all four bounds at once, only when they change (so an
// unchanged window gets no resize), and centred in the parent's client
// area or on the screen.

#include "platform/window.h"

namespace valdoran {

void SetControlBounds(int left, int top, int width, int height, TWindow& window);
// True when the bounds differed and were set.
bool SetBoundsIfChanged(int left, int top, int width, int height, TWindow& window);
// Centred in the parent's client area (the screen without a parent); never
// left of or above its top left corner.
void CentreWindow(const TWindow* parent, TWindow& window, int width, int height);

}  // namespace valdoran
