#pragma once
// The Qt shapes of our cursor indices (cursors.h).

#include <Qt>

#include "foundation/drawing/cursors.h"

namespace valdoran {

Qt::CursorShape CursorShapeOf(TCursor cursor);

}  // namespace valdoran
