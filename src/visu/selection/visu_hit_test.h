#pragma once
// Which element lies under the mouse in a visualisation, which of its
// handles was grabbed, and the selections by click, rectangle and
// overlap. Everything works in screen pixels on the boxes the painters
// stored while drawing (P1, P2 in the last entry, P3, P4 in the one
// before), with a tolerance of 20 pixels.
//
// Handle codes: 0 the body (move), 1 the end of a line, 2 the middle of a
// line, 3 the right side, 4 the left side, 5 the lower side, 6 the upper
// side. Entry 12 (counted from 1) holds the selection: 2 selected, 0 not.

#include <array>
#include <cstdint>

#include "foundation/drawing/geometry.h"
#include "foundation/messages/ui_hooks.h"
#include "project/visu/visu_record.h"

namespace valdoran {

inline constexpr int kVisuHitTolerance = 20;
inline constexpr int kVisuSelected = 2;

// The editor shows hidden elements, and lets them be hit.
extern bool ShowHiddenElements;

struct TVisuHit {
    int element = 0;  // 0: nothing hit
    int handle = 0;
    int dx = 0;       // the mouse from the grown box's top-left corner
    int dy = 0;
    std::array<TPoint, 4> handles{};  // left, right, top, bottom middles
};

// The box test on two corners: false outside the box grown by a third of
// its smaller side (at most 20); the handle by the grown box's sides.
bool HitTestVisuBox(int x1, int y1, int x2, int y2, int mx, int my, TVisuHit& hit);

// Element n: filtered by the parent (an edited definition, 0 none) and the
// visibility, then tested by its kind.
bool HitTestVisuObject(int count, int parent, int n, int mx, int my, VisuDatensatzSlot& set, TVisuHit& hit);
// From element `start` on, every element once (wrapping after the last):
// the first hit; `start` the element after the last hit cycles a stack.
bool HitTestVisuObjectsCyclic(int count, int parent, int start, int mx, int my, VisuDatensatzSlot& set,
                              TVisuHit& hit);
// The first element of the kind that is hit, in record order.
bool HitTestVisuObjectsOfKind(int count, int parent, int kind, int mx, int my, VisuDatensatzSlot& set,
                              TVisuHit& hit);
// One of the element's test points in the rectangle (corners in any order).
bool IsVisuObjectInRect(int count, int parent, int n, const TRect& rect, const VisuDatensatzSlot& set);
// Entry 12 of every accepted element in the rectangle becomes the value
// where it differs; the count rises for 2 and falls otherwise. The status
// bar (when given) shows the count and " Elemente ausgewählt" in panel 3.
void SelectVisuObjectsInRect(int value, int count, int parent, int& selected, VisuDatensatzSlot& set,
                             const TRect& rect, IStatusBar* bar);
// The element and every element whose box overlaps its box.
void SelectVisuObjectsOverlapping(int n, int value, int& selected, VisuDatensatzSlot& set, int count,
                                  IStatusBar* bar);
// Elements whose entry 12 is at least 2: their number and the first.
void CountSelectedVisuObjects(int count, const VisuDatensatzSlot& set, int& first, int& selected);
// The selection value of an element.
int VisuSelection(ConstVisuRecordSpan element);
void SetVisuSelection(VisuRecordSpan element, int value);

// A running visualisation: the mouse in the box P1 P2 (inclusive); dx from
// the left edge and dy up from the lower edge in percent, scaled by the
// pivot over the size (entries 10 / 5 and 11 / 6). An element without
// width or height gives no drag.
bool HitTestVisuDrag(int mx, int my, ConstVisuRecordSpan element, Extended& dx, Extended& dy);
// dx to the direction (entry 7), dy to the value (entry 8).
void AddVisuDragToEntries(VisuRecordSpan element, Extended dx, Extended dy);

// The status text of a selection count.
std::string VisuSelectionText(int selected);

}  // namespace valdoran
