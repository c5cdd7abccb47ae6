#pragma once
// The editor's drags of an element: a grip of the element (its middle, one
// end of a line, one edge of its box) moved by a displacement in percent,
// snapped to the editor grid, with a minimum size; the grips' names, the
// question that confirms a finished drag, and snapping an element to the
// grid on request.
//
// The start state is a copy of the element taken when the drag began;
// every move starts from it, so the displacement is the total since then.

#include <string>

#include "foundation/numbers/real6.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_record.h"

namespace valdoran {

// The grip being dragged.
enum VisuHandleCode : int {
    kHandleMove = 0,       // the element, or the first end of a line
    kHandleLineEnd = 1,    // the second end of a line
    kHandleMoveLine = 2,   // a whole line
    kHandleRight = 3,
    kHandleLeft = 4,
    kHandleBottom = 5,
    kHandleTop = 6,
};

// Sizes are never dragged below this (percent).
inline constexpr Extended kVisuMinimumSize = 0.1L;

// The editor grid step (percent) of the program settings; 0: no grid.
Extended VisuEditorGrid();

// Each value to the nearest multiple of the grid, halves to the even one;
// unchanged for a grid of 0 or less.
void SnapToVisuGrid(Extended& outA, Extended& outB, Extended a, Extended b, Extended grid);
bool IsVisuObjectOffGrid(ConstVisuRecordSpan element, Extended grid);
// X, Y and width, height snapped as pairs; only differing values stored.
bool SnapVisuObjectToGrid(VisuRecordSpan element, Extended grid);

// The position (X, Y) and the second point (width, height) when they
// differ; changed is set then. A 2D object reference keeps its pivot's
// offset from its position.
void SetVisuObjectPoint1(VisuRecordSpan element, Extended x, Extended y, bool& changed);
void SetVisuObjectPoint2(VisuRecordSpan element, Extended x, Extended y, bool& changed);

void MoveVisuObjectHandle(ConstVisuRecordSpan start, VisuRecordSpan element, int grip,
                          bool& changed, Extended dx, Extended dy, Extended grid);
// The whole element moved by (dx, dy) percent, as dragging it by its middle
// moves it: a line with both of its ends.
void ShiftVisuObject(VisuRecordSpan element, Extended dx, Extended dy);
// Mouse position in pixels against the start point in percent, on the
// group's current data set, with the editor grid.
void DragVisuObjectHandle(VisuDatasets& sets, int group, int startNumber, int number,
                          bool& changed, int mouseX, int mouseY, Extended startX,
                          Extended startY, int grip);
void MoveVisuObjectByPercent(VisuDatasets& sets, int group, int startNumber, int number,
                             Extended dx, Extended dy, Extended grid, int grip, bool& changed);

// "mitte", "rechts", "links", "unten", "oben"; empty for other codes.
std::string GetVisuHandleName(int grip);
// The translated name and what the drag did, then "?"; at most 80.
std::string MakeVisuDragQuestion(ConstVisuRecordSpan element, int grip);

}  // namespace valdoran
