#pragma once
// A new element's defaults and the selection marks of a data set's
// elements (entry 12, the selection mark: 0 not selected, 2 selected).

#include <cstdint>

#include "foundation/numbers/real6.h"
#include "project/visu/visu_record.h"

namespace valdoran {

// All 760 bytes 0 but kind and definition number; visible 1, active 1,
// colour 12.
void ResetVisuObject(VisuRecordSpan element);
// The defaults of a new element whose kind and definition number are set;
// `unit` is the size unit of 3D bodies.
void InitNewVisuObject(VisuRecordSpan element, Extended unit);

// Entry 12 of records 1..count becomes 0 (the head is never touched).
void ClearVisuObjectSelection(int count, VisuDatensatzSlot& set);
// Clears, then selects every plain top-level element among 1..count.
void SelectAllVisuObjects(int count, VisuDatensatzSlot& set, int& selected);

}  // namespace valdoran
