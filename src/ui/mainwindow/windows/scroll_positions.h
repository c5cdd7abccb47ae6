#pragma once
// The scroll bars of a window follow its line ranges: a bar moves to its
// range's requested position, which becomes the range's position; a
// requested position outside minimum..maximum leaves bar and range as they
// are.

namespace valdoran {

class TACW;

void ApplyVScrollPosition(TACW& window);
void ApplyHScrollPosition(TACW& window);
void ApplyScrollPositions(TACW& window);

}  // namespace valdoran
