#pragma once
// The flow animation of pipes and pumps on the timer, and the small
// element conversions the hit test, the control placement and the project
// loader share.

#include "foundation/numbers/real6.h"
#include "project/model/model.h"
#include "project/visu/visu_record.h"

namespace valdoran {

// One step for every pipe and pump among elements 1..count at the clock's
// time in tenths of a second; n their number. No clock is read without one.
void AnimateVisuFlow(int count, int& n, VisuDatensatzSlot& set);
bool HasVisuFlowObject(int count, const VisuDatensatzSlot& set);
void CountVisuFlowObjects(int count, int& n, const VisuDatensatzSlot& set);
// Kinds 14 and 26 only.
void StepVisuFlowElement(VisuRecordSpan element, Extended phase);

// Position (entries 2, 3 plus the offsets) by OffsetPointToPixel, size by
// GetVisuSizePixel.
void GetVisuElementPixelRect(ConstVisuRecordSpan element, int& left, int& top, int& width,
                             int& height, Extended offsetX, Extended offsetY);
// The centred box at the reference width s.
void GetVisuCentredBox(int s, ConstVisuRecordSpan element, int& left, int& right, int& top,
                       int& bottom);
// Entries 4 and 5 from pixels of the full-screen width into percent.
void VisuSizePixelsToPercent(VisuRecordSpan element);
// Selection fields (kind 41) among 1..count: the list refill request.
void MarkVisuSelectionListsChanged(std::int16_t value, int count, VisuDatensatzSlot& set);

}  // namespace valdoran
