/*
 * Advances pipes and pumps on the timer and converts element positions and sizes between percent
 * and pixels. AnimateVisuFlow counts the flow elements, reads the clock once and hands the same
 * time to the step functions of the pipe and pump painters, which store the new phase or angle in
 * the record. Nothing is drawn here. The remaining functions work on single records or flag
 * selection fields for a list refill.
 */
#include "visu/marks/flow_animation.h"

#include <algorithm>

#include "foundation/drawing/environment.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/time/ticks.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/marks/visu_kind_sets.h"
#include "visu/painters/band_painters.h"

namespace valdoran {

namespace {
// Keeps loops over 1..count inside the record array; a negative count gives no pass at all.
int Last(int count) {
    return std::clamp(count, 0, int(kMaxVisuElemente));
}
}  // namespace

void CountVisuFlowObjects(int count, int& n, const VisuDatensatzSlot& set) {
    n = 0;
    for (int i = 1; i <= Last(count); ++i)
        if (IsVisuFlowKind(VisuRecord(set, std::size_t(i))[kVisuKindAt])) ++n;
}

bool HasVisuFlowObject(int count, const VisuDatensatzSlot& set) {
    int n = 0;
    CountVisuFlowObjects(count, n, set);
    return n > 0;
}

void StepVisuFlowElement(VisuRecordSpan e, Extended phase) {
    if (VisuKind(e) == 14)
        AnimatePipeStep(e, phase);
    else if (VisuKind(e) == 26)
        AnimatePumpStep(e, phase);
}

void AnimateVisuFlow(int count, int& n, VisuDatensatzSlot& set) {
    CountVisuFlowObjects(count, n, set);
    if (n == 0) return;
    // Ticks in milliseconds become tenths of a second: 12345 gives 123.45. One reading serves all
    // elements, so they advance to the same moment.
    const Extended phase = Extended(GetTicks()) / 100;
    for (int i = 1; i <= Last(count); ++i) StepVisuFlowElement(VisuRecord(set, std::size_t(i)), phase);
}

void GetVisuElementPixelRect(ConstVisuRecordSpan e, int& left, int& top, int& width, int& height,
                             Extended offsetX, Extended offsetY) {
    // The offsets move the position only; the size does not depend on them.
    const TPoint p = OffsetPointToPixel(offsetX, offsetY, Prop(e, 2), Prop(e, 3));
    const TPoint s = GetVisuSizePixel(e);
    left = p.x;
    top = p.y;
    width = s.x;
    height = s.y;
}

void GetVisuCentredBox(int s, ConstVisuRecordSpan e, int& left, int& right, int& top,
                       int& bottom) {
    // X and Y are the centre, and both axes scale with the width s. With s = 1000, x = 50 and w =
    // 20 the box runs from 400 to 600. Only the vertical edges get the drawing origin added.
    const Extended x = Prop(e, 2), y = Prop(e, 3), w = Prop(e, 4), h = Prop(e, 5);
    left = RealToSmallIntCounted((x - w / 2) * s / 100);
    right = RealToSmallIntCounted((x + w / 2) * s / 100);
    top = RealToSmallIntCounted((y - h / 2) * s / 100) + VerticalDrawOrigin;
    bottom = RealToSmallIntCounted((y + h / 2) * s / 100) + VerticalDrawOrigin;
}

void VisuSizePixelsToPercent(VisuRecordSpan e) {
    // Height is divided by the screen width as well, so the proportions stay. On a width of 1920,
    // 192 pixels become 10 percent. A second call would convert the result again.
    const int screen = Environment.ScreenWidth > 0 ? Environment.ScreenWidth : 1;
    SetPropValue(e, 4, Prop(e, 4) * 100 / screen);
    SetPropValue(e, 5, Prop(e, 5) * 100 / screen);
}

void MarkVisuSelectionListsChanged(std::int16_t value, int count, VisuDatensatzSlot& set) {
    for (int i = 1; i <= Last(count); ++i) {
        auto e = VisuRecord(set, std::size_t(i));
        if (VisuKind(e) != 41) continue;
        SetPropChanged(e, 13, value);
        SetVisuChangeWord(e, 2);
    }
}

}  // namespace valdoran
