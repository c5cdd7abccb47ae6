#pragma once
// Dragging an action, a gate input or a step of the flow chart with the left
// button onto another element of its kind. The drop asks whether to move or
// copy the dragged element before, behind or in place of the target, and
// then runs the flow-editing copy.
//
// State: idle, armed (the button moved with an element chosen) and dragging
// (the pointer entered another cell). The last handled cell stays from one
// drag to the next.

#include <string>

#include "editing/flow/flow_objects.h"
#include "foundation/drawing/canvas.h"

namespace valdoran {

class TACW;
class ValdoranProgram;

enum class TFlowDragState : std::uint8_t { Idle = 0, Armed = 1, Dragging = 2 };

struct TFlowDrag {
    TFlowDragState state = TFlowDragState::Idle;
    int column = 0, row = 0;                // the cell under the pointer
    int x = 0, y = 0;                       // the pointer, where the dragged element is drawn
    int lastColumn = -1000, lastRow = -1000;  // the last cell handled
};

TFlowDrag& FlowDrag();

// The placement a drop at the fraction of a row inside the target gives:
// before (below -0.28), replace (-0.28..0.28) or behind.
int FlowDropPlacement(double fraction);

// Kind, position and text of an element for the drop question.
std::string DescribeFlowElement(ValdoranProgram& program, const TAblaufObjektRef& r);

// Called for a move that passes the move filter while an element is chosen.
void DragFlowElement(ValdoranProgram& program, TACW& window, TAblaufObjektKind kind, int x, int y,
                     bool leftButton);
void CancelFlowDrag(TACW& window);
// While dragging: the dragged element once more at the pointer (a step, an
// action or a gate input as a box with its text).
void DrawDraggedFlowElement(ICanvas& canvas, ValdoranProgram& program);
void DropFlowElement(ValdoranProgram& program, TACW& window, int x, int y);

// The question on the drop: go on (false: nothing is done) and move (false:
// copy).
bool AskFlowDropAction(ValdoranProgram& program, TACW& window, bool moveAllowed, int placement,
                       const TAblaufObjektRef& dragged, const TAblaufObjektRef& target, bool& move);

}  // namespace valdoran
