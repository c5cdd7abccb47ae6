/*
 * Turns a grip and a displacement in percent into new values for an element's entries 2 to 5:
 * position and size, or the two ends of a line. DragVisuObjectHandle converts the mouse position
 * to a displacement, MoveVisuObjectByPercent looks up the start and the changed record, and
 * MoveVisuObjectHandle computes from the first and writes to the second. Values are snapped to the
 * grid, then compared in their stored 6-byte form, so a change is reported only when the record
 * really differs.
 */
#include "visu/editing/move_resize.h"

#include <cmath>

#include "foundation/text/cp1252.h"
#include "foundation/text/short_string.h"
#include "visu/camera/kamera_access.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/marks/visu_kind_sets.h"

namespace valdoran {

namespace {

constexpr std::size_t kQuestionCap = 80;

// With grid 0.5, 1.25 is 2.5 steps and goes to 1.0, while 1.75 is 3.5 steps and goes to 2.0. The
// first test also prevents a division by zero.
Extended Snap(Extended v, Extended grid) {
    if (grid <= 0) return v;
    // The default rounding mode takes halves to the even neighbour.
    return std::nearbyint(v / grid) * grid;
}

// Stored as the record stores it, so that comparisons see what is kept.
Extended Stored(Extended v) {
    // A value that TryFrom cannot convert becomes a default TReal6 instead of an error.
    return TReal6::TryFrom(v).value_or(TReal6{}).ToExtended();
}

// Rounds first and compares then; an unrounded 0.1 would differ from its stored form and count as
// a change on every call. If either value differs, both are written.
bool SetPair(VisuRecordSpan e, int ea, int eb, Extended a, Extended b) {
    a = Stored(a);
    b = Stored(b);
    if (a == Prop(e, ea) && b == Prop(e, eb)) return false;
    SetPropValue(e, ea, a);
    SetPropValue(e, eb, b);
    return true;
}

// Throws when the group has no current data set, so callers need one before a drag.
VisuRecordSpan CurrentRecord(VisuDatasets& sets, int group, int number) {
    VisuDatensatzSlot* set = sets.Current(group);
    if (!set) throw std::out_of_range("no current data set");
    return VisuRecord(*set, std::size_t(number));
}

}  // namespace

Extended VisuEditorGrid() {
    // Without program settings the step is 0, which Snap takes as no grid.
    return VisuProgramParam ? VisuProgramParam->visuGridStep.ToExtended() : 0;
}

void SnapToVisuGrid(Extended& outA, Extended& outB, Extended a, Extended b, Extended grid) {
    outA = Snap(a, grid);
    outB = Snap(b, grid);
}

bool IsVisuObjectOffGrid(ConstVisuRecordSpan e, Extended grid) {
    // The snapped value is rounded like the record before comparing, or an element already on the
    // grid could look off it.
    for (int entry : {2, 3, 4, 5})
        if (Stored(Snap(Prop(e, entry), grid)) != Prop(e, entry)) return true;
    return false;
}

bool SnapVisuObjectToGrid(VisuRecordSpan e, Extended grid) {
    Extended x, y, w, h;
    SnapToVisuGrid(x, y, Prop(e, 2), Prop(e, 3), grid);
    SnapToVisuGrid(w, h, Prop(e, 4), Prop(e, 5), grid);
    bool changed = false;
    for (auto [entry, v] : {std::pair{2, x}, {3, y}, {4, w}, {5, h}}) {
        // Each entry is tested by itself, so one that is already on the grid is not written again.
        if (Stored(v) == Prop(e, entry)) continue;
        SetPropValue(e, entry, v);
        changed = true;
    }
    return changed;
}

void SetVisuObjectPoint1(VisuRecordSpan e, Extended x, Extended y, bool& changed) {
    // The old position must be read before SetPair overwrites it. The pivot then moves by the
    // stored difference: x from 10 to 12 takes a pivot at 11 to 13.
    const Extended oldX = Prop(e, 2), oldY = Prop(e, 3);
    if (!SetPair(e, 2, 3, x, y)) return;
    changed = true;
    if (VisuKind(e) == 24) {
        // The pivot (entries 9, 10) moves with the reference.
        SetPropValue(e, 9, Prop(e, 9) + Prop(e, 2) - oldX);
        SetPropValue(e, 10, Prop(e, 10) + Prop(e, 3) - oldY);
    }
}

void SetVisuObjectPoint2(VisuRecordSpan e, Extended x, Extended y, bool& changed) {
    if (SetPair(e, 4, 5, x, y)) changed = true;
}

void MoveVisuObjectHandle(ConstVisuRecordSpan s, VisuRecordSpan e, int grip, bool& changed,
                          Extended dx, Extended dy, Extended grid) {
    Extended a, b, c, d;
    switch (grip) {
        case kHandleMove:
            // The grid applies to the resulting position, not to the displacement, so an element
            // that was off the grid lands on it. Reading from s keeps repeated moves of one drag
            // from adding up.
            SnapToVisuGrid(a, b, Prop(s, 2) + dx, Prop(s, 3) + dy, grid);
            SetVisuObjectPoint1(e, a, b, changed);
            return;
        case kHandleLineEnd:
            SnapToVisuGrid(a, b, Prop(s, 4) + dx, Prop(s, 5) + dy, grid);
            SetVisuObjectPoint2(e, a, b, changed);
            return;
        case kHandleMoveLine: {
            // Each end is snapped by itself, so the length can change: ends at 1.2 and 3.4 moved
            // by 0.4 on grid 1 become 2 and 4.
            SnapToVisuGrid(a, b, Prop(s, 2) + dx, Prop(s, 3) + dy, grid);
            SnapToVisuGrid(c, d, Prop(s, 4) + dx, Prop(s, 5) + dy, grid);
            const bool same = Stored(a) == Prop(e, 2) && Stored(b) == Prop(e, 3) &&
                              Stored(c) == Prop(e, 4) && Stored(d) == Prop(e, 5);
            if (same) return;
            SetPair(e, 2, 3, a, b);
            SetPair(e, 4, 5, c, d);
            changed = true;
            return;
        }
        case kHandleRight:
        case kHandleLeft:
        case kHandleBottom:
        case kHandleTop: {
            const bool horizontal = grip == kHandleRight || grip == kHandleLeft;
            const int posEntry = horizontal ? 2 : 3, sizeEntry = horizontal ? 4 : 5;
            const Extended delta = horizontal ? dx : dy;
            const bool far = grip == kHandleRight || grip == kHandleBottom;
            const Extended pos0 = Prop(s, posEntry), size0 = Prop(s, sizeEntry);
            Extended pos, size;
            if (IsVisuCentredKind(VisuKind(e))) {
                // The position is the centre here, so it moves by half to hold the opposite edge
                // still. Centre 50, size 20 and the right edge moved by 4 give centre 52, size 24,
                // with the left edge still at 40.
                pos = pos0 + delta / 2;
                size = far ? size0 + delta : size0 - delta;
            } else {
                // Here the position is the near edge. Position 10, size 20 and the left edge moved
                // by 4 give 14 and 16, so the far edge stays at 30.
                pos = far ? pos0 : pos0 + delta;
                size = far ? size0 + delta : size0 - delta;
            }
            SnapToVisuGrid(a, b, pos, size, grid);
            if (SetPair(e, posEntry, sizeEntry, a, b)) changed = true;
            // This also catches an edge dragged past the opposite one: size 20 with the right edge
            // moved by -25 gives -5, which becomes the minimum. It runs after snapping, which can
            // round a small size to 0.
            if (Prop(e, sizeEntry) < kVisuMinimumSize) SetPropValue(e, sizeEntry, kVisuMinimumSize);
            return;
        }
        default:
            return;
    }
}

void ShiftVisuObject(VisuRecordSpan e, Extended dx, Extended dy) {
    // The handle code reads the start state while it writes the element, so it needs a separate
    // copy. The grid of 0 makes the shift exact.
    VisibobjektBytes start{};
    std::copy(e.begin(), e.end(), start.begin());
    bool changed = false;
    const int grip = IsVisuLineKind(VisuKind(e)) ? kHandleMoveLine : kHandleMove;
    MoveVisuObjectHandle(ConstVisuRecordSpan(start), e, grip, changed, dx, dy, 0);
}

void MoveVisuObjectByPercent(VisuDatasets& sets, int group, int startNumber, int number,
                             Extended dx, Extended dy, Extended grid, int grip, bool& changed) {
    // Both numbers index the same current data set. They must name different records during a
    // drag, because the displacement is the total since its start and would otherwise be added
    // again with each move.
    const VisuRecordSpan start = CurrentRecord(sets, group, startNumber);
    MoveVisuObjectHandle(start, CurrentRecord(sets, group, number), grip, changed, dx, dy, grid);
}

void DragVisuObjectHandle(VisuDatasets& sets, int group, int startNumber, int number,
                          bool& changed, int mouseX, int mouseY, Extended startX,
                          Extended startY, int grip) {
    // The mouse position becomes percent before the subtraction, since the start point is in
    // percent; x and y use different conversions.
    const Extended dx = PixelToPercent(mouseX).ToExtended() - startX;
    const Extended dy = PixelToPercentPos(mouseY).ToExtended() - startY;
    MoveVisuObjectByPercent(sets, group, startNumber, number, dx, dy, VisuEditorGrid(), grip,
                            changed);
}

std::string GetVisuHandleName(int grip) {
    switch (grip) {
        case 0:
        case 1:
        case 2: return "mitte";
        case 3: return "rechts";
        case 4: return "links";
        case 5: return "unten";
        case 6: return "oben";
        default: return {};
    }
}

std::string MakeVisuDragQuestion(ConstVisuRecordSpan e, int grip) {
    std::string text = GetVisuTranslatedName(e);
    // For a line, every grip except kHandleMoveLine counts as moving an end. For other elements
    // grip 0 is a move and any higher grip a change of size.
    if (IsVisuLineKind(VisuKind(e)))
        text += grip == kHandleMoveLine ? " verschieben" : " ende verschieben";
    else
        text += grip > 0 ? Cp1252(" Größe ändern") : std::string(" verschieben");
    text += "?";
    return ClipText(text, kQuestionCap);
}

}  // namespace valdoran
