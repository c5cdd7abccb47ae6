#pragma once
// The marks the editor draws over a selected element, chosen by its kind
// from the geometry its painter recorded in the drawn-box stores: frames
// with side handles, circles, the band of a line with its end handles.
// Frames and circles are black; handles solid black squares.

#include "foundation/drawing/geometry.h"
#include "project/visu/visu_record.h"

namespace valdoran {

// mark 0: thin frames (pen 1), else thick (pen 3); handles: the side
// handles of frames. rect receives the area the marks cover; it is left
// as it was for kinds without marks.
void DrawVisuSelectionMarks(int mark, bool handles, TRect& rect, ConstVisuRecordSpan element);

void DrawBoxSelection(int mark, bool handles, int k, int left, int top, int right, int bottom,
                      TRect& rect);
// The stored box widened by 2 pixels on every side.
void DrawInputSelection(int mark, bool handles, ConstVisuRecordSpan element, TRect& rect);
void DrawRectangleSelection(int mark, bool handles, ConstVisuRecordSpan element, TRect& rect);
void DrawLineSelection(ConstVisuRecordSpan element, TRect& rect);
void DrawRoundSelection(int mark, ConstVisuRecordSpan element, TRect& rect);
void DrawSelectionFrame(int left, int top, int right, int bottom, int penWidth);
// Four handles of half size k beside the middles of the sides.
void DrawSideHandles(int k, int left, int top, int right, int bottom);
void DrawHandleRect(int cx, int cy, int a, int b);
void DrawLineHandles(TPoint p1, TPoint p2, TPoint a);

// The end points a line element's painter recorded: DrawnBox2 for a
// straight band (its DrawnBox holds the band's bounds), else DrawnBox.
void GetVisuLineEnds(ConstVisuRecordSpan element, TPoint& p1, TPoint& p2);

}  // namespace valdoran
