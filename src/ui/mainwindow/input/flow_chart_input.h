#pragma once
// The flow-chart window ("Ablaufplan"): its painter for the flow-chart view,
// the layout laid out again before each paint, and the mouse and key input
// of the window: a click makes the element under the mouse the current
// object, a right click on a step expands it, a double click edits the
// element, the left button drags it (flow_chart_drag.h), Del deletes it.
//
// Mouse handlers take the pointer in client pixels and the buttons (1 left,
// 2 right, 4 middle).

#include <string>

#include "editing/flow/flow_objects.h"
#include "foundation/drawing/canvas.h"

namespace valdoran {

class ProjectModel;
class TACW;
class ValdoranProgram;

// How the flow chart is shown.
enum class TFlowDisplayMode : std::uint8_t { Normal = 0, Overview = 1, ReadOnly = 2 };

struct TFlowChartWindowState {
    TFlowChartMetrics metrics;
    TAblaufLayoutRec layout;
    TFlowHit current;  // the current object
    TAblaufObjektRef marked;  // the source of copy and move ("Markieren")
    // The marked step's records as they were when it was marked.
    TSchrittRec markedStep{};
    TLogikblockRec markedBlock{};
    TFlowDisplayMode mode = TFlowDisplayMode::Normal;
    double zoom = 1.0;  // the zoom in use
    // Set when the flow chart is opened: the normal view then applies the
    // user's zoom once.
    bool zoomPending = false;
    // The rows (vertical) and columns (horizontal) each view was left at.
    struct TScrollPair {
        std::int16_t vertical = 0, horizontal = 0;
    };
    TScrollPair normalScroll, overviewScroll;
    bool ownFont = false;  // the font chosen for the flow chart ("Schriftart..")
    TFont font;
    int cellWidth = 8;
    int rowHeight = 20;   // the box height of the text height
    int textHeight = 12;  // of the chart's font
    int firstColumn = 0;
    int firstRow = 0;
    // The last pointer position the move filter counted.
    int filterX = -1000, filterY = -1000;
};

TFlowChartWindowState& FlowChartWindowState();

// The texts of actions and conditions as the flow chart shows them.
TFlowElementTexts FlowElementTexts(ProjectModel& m);

// Lays out the current process for the canvas (cell sizes from its font,
// the step line in the middle of its width) and draws it.
void PaintFlowChart(ICanvas& canvas, ProjectModel& m);

// The hit test at pixel (x, y): the element under it becomes the current
// object (marked as highlighted). Gives the status text: the kind's name and
// the element's position ("Schritt: Schritt 2 "); "Kein Objekt" on empty
// space.
std::string FlowChartMouseDown(ProjectModel& m, int x, int y, int buttons);

// No object is current any more: the window's menu becomes the one
// without an object.
void ForgetCurrentFlowObject(ProjectModel& m, TACW& window);

// Opens the flow chart of the current process in the window: caption
// "Ablaufplan " + its name, view 4, the menu without object, the objects
// cleared, laid out from row 2, and the normal view with the user's zoom.
void ShowAblaufplan(ValdoranProgram& program, TACW& window);
// The flow chart to look at only: menu 212 and no editing by the mouse.
void ShowAblaufplanReadOnly(ValdoranProgram& program, TACW& window);

// The window's handlers.
void SelectFlowElementAt(ValdoranProgram& program, TACW& window, int x, int y);
void FlowRightClick(ValdoranProgram& program, TACW& window, int x, int y);
void FlowChartMouseMove(ValdoranProgram& program, TACW& window, int x, int y, int buttons);
void FlowChartMouseUp(ValdoranProgram& program, TACW& window, int x, int y, int buttons);
void EditFlowElementAt(ValdoranProgram& program, TACW& window, int x, int y);

// The painter of the flow-chart view, the commands that open it and edit
// it, and the window's mouse and key handlers.
void InstallFlowChart(ValdoranProgram& program);

}  // namespace valdoran
