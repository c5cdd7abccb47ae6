#pragma once
// The flow-chart view (view type 4) of a window: laid out and drawn from
// the window's first row. A requested layout (the main window's layout
// flag) also gives the window its vertical line range, 0..the rows of the
// flow chart, and moves it to the requested row.

#include "foundation/drawing/canvas.h"

namespace valdoran {

class ProjectModel;
class TACW;

// Lays out the current process and draws it from firstRow. With a layout
// requested: the vertical line range 0..row count, the requested row
// applied when it lies in that range (the chart drawn from it), the
// request cleared. A step to scroll to (set by the expand commands) puts
// its row minus 2 at the top.
void DrawFlowChartView(TACW& window, ICanvas& canvas, ProjectModel& m, int firstRow,
                       int requestedRow);

// Asks for a new layout before the window's next paint, at the row it
// shows now (a changed flow chart keeps its place).
void RequestFlowLayout(TACW& window);

// Counts and clears the step marks of the current process (the bytes that
// expand a step in the flow chart) and requests a new layout; count gets
// the number of steps that were marked.
void ClearAblaufplanMarks(ProjectModel& m, int& count);

}  // namespace valdoran
