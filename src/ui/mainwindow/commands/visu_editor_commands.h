#pragma once
// Editing in a drawn visualisation (views 32 and 530): the click that
// selects an element (cycling through a stack), grabs a grip (258 "move
// by grip") and drags it, collects the corners of a selection polygon or
// arms a group move; the group commands (555..559, 521, 548, 571..580,
// 852, 887) and the alignments on the window's data set.

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

// The click of the editor; true when it was handled.
bool VisuEditorClick(ValdoranProgram& program, TACW& window, int x, int y);
// The element under the click from the one after the current on; in
// click-selection mode its selection toggles.
void SelectVisuObjectAt(ValdoranProgram& program, TACW& window, int x, int y);
// Handle mode ends: handle 10, edit state 0.
void EndVisuHandleMode(ValdoranProgram& program, TACW& window);
// The drag of the current element's grip starts: the element is copied
// into record 0 as the work copy, edit state 2.
void StartVisuHandleDrag(ValdoranProgram& program, TACW& window, int handle);
// The pointer moved over the current element of the editor: while the
// grips are armed and the left button is up, the handle within 10 pixels
// sets the cursor; while a grip is dragged with the left button down, the
// element follows the pointer and the window is repainted when it moved.
void EditorObjectMouseMove(ValdoranProgram& program, TACW& window, int x, int y, bool leftButton);
// A running program asked for a mouse position: it gets this one.
void RecordRunClick(int x, int y);
// The text line under y, 0 without a line height.
int TextLineAtY(const TACW& window, int y);
// The button up of a running visualisation over a picked element: the drag
// is added to its direction and value and written to their variables.
bool DropDraggedElement(ValdoranProgram& program, int group, int n, int x, int y, double startA, double startB);

void RegisterVisuEditorCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
