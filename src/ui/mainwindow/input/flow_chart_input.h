#pragma once
// The flow-chart window ("Ablaufplan"): its painter for the flow-chart view,
// the layout laid out again before each paint, and the click that makes the
// element under the mouse the current object.

#include <string>

#include "editing/flow/flow_objects.h"
#include "foundation/drawing/canvas.h"

namespace valdoran {

class ProjectModel;
class ValdoranProgram;

struct TFlowChartWindowState {
    TFlowChartMetrics metrics;
    TAblaufLayoutRec layout;
    TFlowHit current;  // the current object
    TAblaufObjektRef marked;  // the source of copy and move ("Markieren")
    // The marked step's records as they were when it was marked.
    TSchrittRec markedStep{};
    TLogikblockRec markedBlock{};
    int cellWidth = 8;
    int rowHeight = 20;
    int firstColumn = 0;
    int firstRow = 0;
};

TFlowChartWindowState& FlowChartWindowState();

// Lays out the current process for the canvas (cell sizes from its font,
// the step line in the middle of its width) and draws it.
void PaintFlowChart(ICanvas& canvas, ProjectModel& m);

// A click at pixel (x, y) with the buttons (1 left, 2 right): the element
// under it becomes the current object. Gives the status text, e.g.
// "Schritt 2" or "Aktion 1, Schritt 2"; "Kein Objekt" on empty space.
std::string FlowChartMouseDown(ProjectModel& m, int x, int y, int buttons);

// The painter of the flow-chart view and the command that opens it.
void InstallFlowChart(ValdoranProgram& program);

}  // namespace valdoran
