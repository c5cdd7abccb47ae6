#pragma once
// Mouse and keys of every window (the main window and its children): what a
// button does by whether a project runs, by the window's view type and by
// the editing state. A click on a text row makes the element of that row
// the window's current element; a right click shows where the element is
// used (or its definition); a double click changes it; Del deletes it. The
// flow chart's own handling is flow_chart_input.h, its drag
// flow_chart_drag.h.
//
// The pointer state is one for the program: the statement language's mouse
// routines ("Mouseup", "AMouseupPos", "AMouseRclickPos", "MousePos") read
// its run part while a project runs.
//
// Buttons of the handlers: 1 left, 2 right, 4 middle (held buttons of a
// move: the same bits).

#include <array>
#include <cstdint>

#include "engine/routines/target_services.h"
#include "foundation/drawing/geometry.h"
#include "platform/keys.h"

namespace valdoran {

class TACW;
class ValdoranProgram;

struct TPointerState {
    TPoint leftDown{};   // where the left button went down (editor moves start here)
    TPoint leftUp{};
    TPoint rightDown{};
    TPoint rightUp{};
    // Read by the statement language: the left button released in the main
    // window (taken by "Mouseup"), the release and right-click positions,
    // the pointer with its two buttons while a project runs.
    TVisuMouseState run;
    TPoint cameraReference{};  // the camera's reference point
    // The visualisation editor's handle mode (0 none, 3..6 the resize
    // handles, 10 after a move) and the selected object's four handles.
    int handleMode = 0;
    std::array<TPoint, 4> handles{};
    bool cameraActive = false;
    // The last position the move filter counted.
    TPoint lastCounted{-1000, -1000};
};
TPointerState& PointerState();
void ResetPointerState();

// A move counts when |dx| + |dy| to the last counted position is 2 or more;
// the counted position then follows.
bool PassesMoveFilter(int x, int y);

// The text row under pixel y of the window, 1 for the first row, with the
// line height the window was last painted with.
int TextRowAt(const TACW& window, int y);

// Row r of the window's view (first visible line f for scrolled lists) as
// its element: a valid one becomes the window's current element (in view 1
// the current process) and the click counts as handled.
bool SelectClickedRow(ValdoranProgram& program, TACW& window, int x, int y, int row);

// The help id of a flow-chart object kind.
int GetFlowKindHelpId(int kind);

// Where element of the view type is used. False when the view type has no
// where-used kind; true for those that have one, also when the number is
// out of range and nothing is shown. Sorted: the list of command 417.
bool ShowElementUsageByView(ValdoranProgram& program, TACW& window, int element, int viewType,
                            bool sorted = false);
// Command 417: the current element's uses as the sorted list.
void ShowCurrentElementUsage(ValdoranProgram& program, TACW& window);
// The element trees' list kinds 0, 1, 2 (system procedures, functions,
// variables).
void ShowUsageByListKind(ValdoranProgram& program, TACW& window, int listKind, int element);

// Command 113 and the Del key: the window's current element deleted (view
// 62: the process variable's default name back), the window repainted.
void DeleteCurrentElement(ValdoranProgram& program, TACW& window);

// While a project runs: the pointer and its buttons for the statement
// language, and the manual camera.
void RunMouseMove(TACW& window, int x, int y, int buttons);
// In a visualisation display: a move that passes the move filter shows the
// pointer in status panel 2 ("x=  12.5% y=  40.0%") in the units of the
// elements' X and Y, percent of the drawn picture's width, the point an
// editor click there takes. Moving and resizing objects belongs to the
// visualisation editor.
void VisuDisplayMouseMove(TACW& window, int x, int y);
// The handle of the selected visualisation object under the pointer: handle
// k (1..4) within the tolerance in x and in y gives mode 2 + k, the last hit
// winning; none gives 0. A mode other than the pointer state's goes to
// SetEditCursor. The mode.
int UpdateHandleCursor(int x, int y, int tolerance, const std::array<TPoint, 4>& handles);

// The keys of every window: Del (refused while a project runs or a dialog
// is open), F1, F2, F3, F5, F6, F7. True: consumed.
bool HandleShortCut(ValdoranProgram& program, TACW& window, const TKeyEvent& key);

// The window the keys go to: the window last activated while it is shown,
// else the main window.
TACW* KeyboardWindow();

// The handlers of the windows' mouse messages.
void WindowLeftButtonDown(ValdoranProgram& program, TACW& window, int x, int y);
void WindowLeftButtonUp(ValdoranProgram& program, TACW& window, int x, int y);
void WindowMouseMove(ValdoranProgram& program, TACW& window, int x, int y, int buttons);
void WindowRightButtonDown(ValdoranProgram& program, TACW& window, int x, int y);
void WindowRightButtonUp(TACW& window, int x, int y);
void WindowMiddleButtonDown(TACW& window, int x, int y);
void WindowDoubleClick(ValdoranProgram& program, TACW& window, int x, int y);

// Installs the handlers as the main window's mouse and key hooks, command
// 113 and 417, the right click of the element lists, and the pointer state
// for the statement language. Called before the views that chain their own
// double click and keys in front of these.
void InstallWindowInput(ValdoranProgram& program);

}  // namespace valdoran
