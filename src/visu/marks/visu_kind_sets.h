#pragma once
// The sets of element kinds that decide how an element is placed, edited,
// marked, exported and animated. Kinds above the listed ranges are never
// members.

#include "project/visu/visu_record.h"

namespace valdoran {

bool IsVisuFlowKind(int kind);       // 14, 26
bool IsVisuTextKind(int kind);       // 1..5, 7, 8, 17, 18, 21, 23, 41, 42, 43
// A text kind whose name does not start with "_".
bool HasVisuCaption(ConstVisuRecordSpan element);
bool IsVisuBoxKind(int kind);        // 6, 15..18, 20, 21, 22, 29, 44
bool IsVisuTextEntryKind(int kind);  // 1, 23, 41
bool IsVisuOutputKind(int kind);     // 7, 8, 42, 43
bool IsVisuCentredKind(int kind);    // 6, 15..18, 21, 29: X, Y the centre
bool IsVisuCornerKind(int kind);     // every other kind: X, Y the top-left corner
bool IsVisuRoundKind(int kind);      // 9, 10, 12, 19, 25, 26, 28, 30
bool IsVisuShapeKind(int kind);      // 9..14, 19, 20, 30
bool ShowsVisuEntries11And12(int kind);
bool IsVisuRotatedCopyKind(int kind);
bool IsVisuLineKind(int kind);       // 13, 14, 27

}  // namespace valdoran
