/*
 * Finds which drawn element of a record set lies under the mouse or inside a rectangle, and keeps
 * the selection marks stored in the records. A point test passes the filter for parent and
 * visibility first, then a test chosen by the element's kind, which fills in the handle and
 * offsets of the hit. The cyclic and by-kind searches repeat that single test over the elements
 * 1..count. The selection functions change marks through one helper that also adjusts the caller's
 * running count, so that count has to match the marks beforehand; a full recount can rebuild it.
 * Drag handling is separate and turns a mouse position into amounts for two property entries.
 */
#include "visu/selection/visu_hit_test.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "foundation/drawing/polygons.h"
#include "foundation/text/cp1252.h"
#include "project/names/element_kinds.h"
#include "project/visu/visu_props.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/marks/visu_kind_sets.h"

namespace valdoran {

// When true, elements whose visible property is 0 or less can be hit and selected by rectangle
// too. The parent filter still applies.
bool ShowHiddenElements = false;

namespace {

// The mark lives in the record itself, in an entry that has no row in the property grid. These
// indexes count from 0.
constexpr int kEntrySelection = 11;  // entry 12
constexpr int kEntryWidth = 4;       // entry 5
constexpr int kEntryHeight = 5;      // entry 6
constexpr int kEntryDirection = 6;   // entry 7
constexpr int kEntryValue = 7;       // entry 8
constexpr int kEntryPivotX = 9;      // entry 10
constexpr int kEntryPivotY = 10;     // entry 11
constexpr int kKindRectangle = 11;
constexpr int kKindBitmap = 22;
constexpr int kStatusPanel = 3;
// Bounds the walk up the parent chain, so parents that refer to each other in a circle cannot loop
// forever.
constexpr int kMaxParentSteps = 10;

bool IsCircular(int kind) { return IsVisuRoundKind(kind); }
bool IsRing(int kind) { return kind == 12 || kind == 30; }
// Kinds tested by their plain drawn box. Kind 22 has its own branch in the point test, but the
// rectangle test names it nowhere else.
bool IsOtherBoxKind(int kind) { return kind == 6 || (kind >= 15 && kind <= 18) || (kind >= 20 && kind <= 22) || kind == 29 || kind == 44; }

// Inside an object definition: the parent chain ends at one, or the
// element is one.
bool InsideDefinition(int count, int n, const VisuDatensatzSlot& set) {
    ConstVisuRecordSpan e = VisuRecord(set, static_cast<std::size_t>(n));
    if (IsVisuObjektDef(e[0])) return true;
    int current = n;
    for (int step = 0; step < kMaxParentSteps; ++step) {
        ConstVisuRecordSpan c = VisuRecord(set, static_cast<std::size_t>(current));
        if (IsVisuObjektDef(c[0])) return true;
        const int parent = GetVisuParent(c);
        // A parent of 0 or outside 1..count ends the chain: no definition was found above the
        // element.
        if (parent <= 0 || parent > count) return false;
        current = parent;
    }
    return IsVisuObjektDef(VisuRecord(set, static_cast<std::size_t>(current))[0]);
}

// With a parent given, only its direct children pass, plus the parent itself in a rectangle test.
// With parent 0, elements at any depth pass as long as no object definition is among their
// ancestors. The range check comes first because the record is read right after it.
bool Accepted(int count, int parent, int n, const VisuDatensatzSlot& set, bool rectTest) {
    if (n < 1 || n > count || n > static_cast<int>(kMaxVisuElemente)) return false;
    ConstVisuRecordSpan e = VisuRecord(set, static_cast<std::size_t>(n));
    if (parent != 0) {
        if (GetVisuParent(e) != parent && !(rectTest && n == parent)) return false;
    } else if (InsideDefinition(count, n, set)) {
        return false;
    }
    return ShowHiddenElements || GetPropValue(e, kPropVisible) > 0;
}

// The two points come in no guaranteed order, so callers that need a left or top edge take the
// minimum themselves. For round and ring kinds the first point serves as the centre.
void P1P2(ConstVisuRecordSpan e, int& x1, int& y1, int& x2, int& y2) {
    const TVisuDrawnBox b = GetVisuDrawnBox(e);
    x1 = b.x1, y1 = b.y1, x2 = b.x2, y2 = b.y2;
}

Extended Distance(int ax, int ay, int bx, int by) {
    return std::hypot(static_cast<Extended>(ax - bx), static_cast<Extended>(ay - by));
}

// Distance of M to the segment and the foot point's place t on it.
Extended SegmentDistance(int x1, int y1, int x2, int y2, int mx, int my, Extended& t) {
    const Extended dx = x2 - x1, dy = y2 - y1;
    const Extended len2 = dx * dx + dy * dy;
    // A segment of length 0 would divide by zero; with t = 0 the distance is measured to its
    // single point.
    t = len2 == 0 ? 0 : ((mx - x1) * dx + (my - y1) * dy) / len2;
    // Limiting t to 0..1 makes a mouse position beyond an end measure to that end point, not to
    // the endless line.
    t = std::clamp<Extended>(t, 0, 1);
    return std::hypot(x1 + t * dx - mx, y1 + t * dy - my);
}

bool TestByKind(int parent, int n, int mx, int my, VisuRecordSpan e, TVisuHit& hit) {
    const int kind = e[0];
    int x1, y1, x2, y2;
    P1P2(e, x1, y1, x2, y2);
    if (kind == kKindRectangle) {
        // This kind has a second drawn box; the hit area is the smallest box around both.
        const TVisuDrawnBox b2 = GetVisuDrawnBox2(e);
        const int xl = std::min({x1, x2, b2.x1, b2.x2}), xh = std::max({x1, x2, b2.x1, b2.x2});
        const int yl = std::min({y1, y2, b2.y1, b2.y2}), yh = std::max({y1, y2, b2.y1, b2.y2});
        return HitTestVisuBox(xl, yl, xh, yh, mx, my, hit);
    }
    if (IsRing(kind)) {
        // For rings the width entry is the inner diameter and the height entry the outer one. With
        // 40 and 60 pixels, distances from 20 to 30 hit, widened by the tolerance on both sides.
        // The hole in the middle does not hit.
        const Extended inner = PercentToPixel(GetPropValue(e, kEntryWidth)) / 2.0;
        const Extended outer = PercentToPixel(GetPropValue(e, kEntryHeight)) / 2.0;
        const Extended d = Distance(x1, y1, mx, my);
        if (d < inner - kVisuHitTolerance || d > outer + kVisuHitTolerance) return false;
        hit.dx = x1;
        hit.dy = y1;
        return true;
    }
    if (IsVisuLineKind(kind)) {
        Extended t = 0;
        if (SegmentDistance(x1, y1, x2, y2, mx, my, t) > kVisuHitTolerance) return false;
        // Handle 1 is the end point, 2 the middle part, 0 the start. On a line from (0,0) to
        // (100,0), a mouse at x = 95 gives t = 0.95 and handle 1, and x = 50 gives handle 2.
        hit.handle = t > 0.9 ? 1 : (t > 0.1 && t < 0.9 ? 2 : 0);
        return true;
    }
    if (kind == kKindBitmap) return HitTestVisuBox(x1, y1, x2, y2, mx, my, hit);
    if (IsCircular(kind))
        return Distance(x1, y1, mx, my) <= PercentToPixel(GetPropValue(e, kEntryWidth)) / 2.0 + kVisuHitTolerance;
    if (IsVisuInputKind(kind) || IsVisuOutputKind(kind)) return HitTestVisuBox(x1, y1, x2, y2, mx, my, hit);
    if (IsVisuObjektDef(kind)) return n == parent && HitTestVisuBox(x1, y1, x2, y2, mx, my, hit);
    if (IsVisuObjektRef(kind) || IsVisu3DKindOrDef(kind)) return HitTestVisuBox(x1, y1, x2, y2, mx, my, hit);
    if (IsOtherBoxKind(kind)) return HitTestVisuBox(x1, y1, x2, y2, mx, my, hit);
    return false;
}

// Coordinates are narrowed to 16 bits, so they have to lie within -32768..32767 to keep their
// value.
bool InRect(const TRect& r, int x, int y) {
    return PointInRectInt(static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(r.top),
                          static_cast<std::int16_t>(r.right), static_cast<std::int16_t>(r.bottom),
                          static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

void Show(IStatusBar* bar, int selected) {
    if (bar) bar->SetPanelText(kStatusPanel, VisuSelectionText(selected));
}

void Mark(VisuRecordSpan e, int value, int& selected) {
    // An element that already has the value is skipped; otherwise marking it twice would count it
    // twice. The count is right only while marks switch between kVisuSelected and one other value.
    if (VisuSelection(e) == value) return;
    SetVisuSelection(e, value);
    selected += value == kVisuSelected ? 1 : -1;
}

}  // namespace

std::string VisuSelectionText(int selected) { return std::to_string(selected) + Cp1252(" Elemente ausgewählt"); }

// Entries hold real numbers, so the mark is rounded to the nearest whole number before it is
// compared.
int VisuSelection(ConstVisuRecordSpan e) { return static_cast<int>(std::lround(GetPropValue(e, kEntrySelection))); }
void SetVisuSelection(VisuRecordSpan e, int value) { SetPropValue(e, kEntrySelection, value); }

bool HitTestVisuBox(int x1, int y1, int x2, int y2, int mx, int my, TVisuHit& hit) {
    const int xl = std::min(x1, x2), xh = std::max(x1, x2);
    const int yl = std::min(y1, y2), yh = std::max(y1, y2);
    // Very small boxes are treated as at least 9 pixels wide and high when the margin is worked
    // out, so even a box of size 0 gets a margin and can be hit.
    const int w = std::max(xh - xl, 9), h = std::max(yh - yl, 9);
    const int s = std::min({w, h, 3 * kVisuHitTolerance});
    // The margin is a third of the shorter side, but at most the tolerance. A box 12 pixels wide
    // and 30 high gets 4 if the tolerance is 4 or more.
    const int o = s / 3;
    const int left = xl - o, right = xh + o, top = yl - o, bottom = yh + o;
    if (mx < left || mx > right || my < top || my > bottom) return false;
    // The offsets count from the corner of the enlarged box, not of the drawn one.
    hit.dx = mx - left;
    hit.dy = my - top;
    const int xm = (left + right) / 2, ym = (top + bottom) / 2;
    hit.handles = {TPoint{left, ym}, TPoint{right, ym}, TPoint{xm, top}, TPoint{xm, bottom}};
    const int v = 2 * o;
    hit.handle = 0;
    // Handles are 3 right, 4 left, 5 bottom, 6 top and 0 for none. The middle column is decided
    // first and never yields a side handle. With box (100,50)-(200,80) and margin 5, the enlarged
    // box is (95,45)-(205,85) and v is 10; a mouse at (98,60) is 52 from the middle column, 5 from
    // the middle row and 3 from the left edge, so it gives handle 4.
    if (std::abs(mx - xm) < v) {
        if (std::abs(my - top) <= v) hit.handle = 6;
        else if (std::abs(my - bottom) <= v) hit.handle = 5;
    } else if (std::abs(my - ym) <= v) {
        if (std::abs(mx - left) <= v) hit.handle = 4;
        else if (std::abs(mx - right) <= v) hit.handle = 3;
    }
    return true;
}

bool HitTestVisuObject(int count, int parent, int n, int mx, int my, VisuDatensatzSlot& set, TVisuHit& hit) {
    // Cleared first, so after a miss the caller never sees values of an earlier hit.
    hit = TVisuHit{};
    if (n == 0 || !Accepted(count, parent, n, set, false)) return false;
    TVisuHit h;
    if (!TestByKind(parent, n, mx, my, VisuRecord(set, static_cast<std::size_t>(n)), h)) return false;
    hit = h;
    hit.element = n;
    return true;
}

// Tests each element at most once, beginning with start itself. With count 5 and start 4 the order
// is 4, 5, 1, 2, 3. Passing the number after the last hit steps through elements that lie on top
// of each other.
bool HitTestVisuObjectsCyclic(int count, int parent, int start, int mx, int my, VisuDatensatzSlot& set,
                              TVisuHit& hit) {
    hit = TVisuHit{};
    if (count <= 0) return false;
    // The element after the last one is the first again.
    int n = start < 1 || start > count ? 1 : start;
    for (int k = 0; k < count; ++k) {
        if (HitTestVisuObject(count, parent, n, mx, my, set, hit)) return true;
        n = n >= count ? 1 : n + 1;
    }
    return false;
}

// The lowest element number that hits wins.
bool HitTestVisuObjectsOfKind(int count, int parent, int kind, int mx, int my, VisuDatensatzSlot& set,
                              TVisuHit& hit) {
    hit = TVisuHit{};
    for (int n = 1; n <= count; ++n)
        if (VisuRecord(set, static_cast<std::size_t>(n))[0] == kind &&
            HitTestVisuObject(count, parent, n, mx, my, set, hit))
            return true;
    return false;
}

// Tests single points, not overlap: an element whose area crosses the rectangle is not found if
// its tested points lie outside. Most kinds use only their first point; kind 11 adds three more
// corners and lines add their end point.
bool IsVisuObjectInRect(int count, int parent, int n, const TRect& rect, const VisuDatensatzSlot& set) {
    if (n == 0 || !Accepted(count, parent, n, set, true)) return false;
    ConstVisuRecordSpan e = VisuRecord(set, static_cast<std::size_t>(n));
    const int kind = e[0];
    const bool accepted = IsCircular(kind) || IsVisuTextEntryKind(kind) || IsVisuInputKind(kind) ||
                          IsVisuOutputKind(kind) || (IsVisuObjektDef(kind) && n == parent) ||
                          IsVisuObjektRef(kind) || IsVisu3DKindOrDef(kind) || IsOtherBoxKind(kind) ||
                          kind == kKindRectangle || IsVisuLineKind(kind);
    if (!accepted) return false;
    int x1, y1, x2, y2;
    P1P2(e, x1, y1, x2, y2);
    if (InRect(rect, x1, y1)) return true;
    if (kind == kKindRectangle) {
        const TVisuDrawnBox b2 = GetVisuDrawnBox2(e);
        return InRect(rect, x2, y2) || InRect(rect, b2.x1, b2.y1) || InRect(rect, b2.x2, b2.y2);
    }
    return IsVisuLineKind(kind) && InRect(rect, x2, y2);
}

void SelectVisuObjectsInRect(int value, int count, int parent, int& selected, VisuDatensatzSlot& set,
                             const TRect& rect, IStatusBar* bar) {
    for (int n = 1; n <= count; ++n)
        if (IsVisuObjectInRect(count, parent, n, rect, set))
            Mark(VisuRecord(set, static_cast<std::size_t>(n)), value, selected);
    Show(bar, selected);
}

// Marks element n and every element whose drawn box overlaps its box. Parent and visibility are
// not considered here, unlike in the rectangle selection. An n outside 1..count changes nothing,
// not even the status text.
void SelectVisuObjectsOverlapping(int n, int value, int& selected, VisuDatensatzSlot& set, int count,
                                  IStatusBar* bar) {
    if (n < 1 || n > count) return;
    int ax1, ay1, ax2, ay2;
    P1P2(VisuRecord(set, static_cast<std::size_t>(n)), ax1, ay1, ax2, ay2);
    Mark(VisuRecord(set, static_cast<std::size_t>(n)), value, selected);
    for (int k = 1; k <= count; ++k) {
        if (k == n) continue;
        VisuRecordSpan e = VisuRecord(set, static_cast<std::size_t>(k));
        int x1, y1, x2, y2;
        P1P2(e, x1, y1, x2, y2);
        if (RectsOverlapReal(std::min(ax1, ax2), std::min(ay1, ay2), std::max(ax1, ax2), std::max(ay1, ay2),
                             std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)))
            Mark(e, value, selected);
    }
    Show(bar, selected);
}

// Rebuilds the count from the marks alone, hidden elements included. first stays 0 when nothing is
// selected.
void CountSelectedVisuObjects(int count, const VisuDatensatzSlot& set, int& first, int& selected) {
    first = 0;
    selected = 0;
    for (int n = 1; n <= count; ++n) {
        if (VisuSelection(VisuRecord(set, static_cast<std::size_t>(n))) < kVisuSelected) continue;
        if (first == 0) first = n;
        ++selected;
    }
}

// Scales the mouse position within the box to the ranges held in entries 10 and 11. If the mouse
// is 5 percent units from x1, the width is 20 and entry 10 holds 100, dx is 5 * 100 / 20 = 25.
// There is no tolerance around the box.
bool HitTestVisuDrag(int mx, int my, ConstVisuRecordSpan e, Extended& dx, Extended& dy) {
    dx = dy = 0;
    int x1, y1, x2, y2;
    P1P2(e, x1, y1, x2, y2);
    if (mx < std::min(x1, x2) || mx > std::max(x1, x2) || my < std::min(y1, y2) || my > std::max(y1, y2))
        return false;
    const Extended width = GetPropValue(e, kEntryWidth), height = GetPropValue(e, kEntryHeight);
    // Both sizes are divisors below; with either at 0 the result is a miss and dx and dy stay 0.
    if (width == 0 || height == 0) return false;
    dx = PixelToPercent(mx - x1).ToExtended() * GetPropValue(e, kEntryPivotX) / width;
    // Measured from y2 towards smaller y, so dy grows as the mouse moves up the screen.
    dy = PixelToPercent(y2 - my).ToExtended() * GetPropValue(e, kEntryPivotY) / height;
    return true;
}

// Adds to the present values, so repeated calls accumulate; dx and dy have to be changes, not new
// totals.
void AddVisuDragToEntries(VisuRecordSpan e, Extended dx, Extended dy) {
    SetPropValue(e, kEntryDirection, GetPropValue(e, kEntryDirection) + dx);
    SetPropValue(e, kEntryValue, GetPropValue(e, kEntryValue) + dy);
}

}  // namespace valdoran
