#pragma once
// The heap information view: the heap in use at the end of the start and
// what the program has taken since.

#include <cstdint>

#include "foundation/drawing/canvas.h"

namespace valdoran {

// Bytes of the heap in use now.
std::int64_t HeapInUse();
// The heap in use noted at the end of the start (bytes).
extern std::int64_t StartHeapUse;
void NoteStartHeapUse();

// Row 2 " Basisheap:" with the start's heap in kB (6 digits) and " kB",
// row 3 " Zusatzheap:", row 4 "Aktuell:" with the heap taken since in kB;
// rows of rowHeight pixels counted from 1, from the left edge.
void DrawHeapInfo(ICanvas& canvas, int rowHeight, std::int64_t currentUse);

}  // namespace valdoran
