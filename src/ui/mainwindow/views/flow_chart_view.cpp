/*
 * Paints the flow chart and settles which row stands at the top. The first paint also yields the
 * layout figures, from which a requested layout takes the scroll range and an expanded step its
 * row; if the top row changes, the chart is painted again.
 */
#include "ui/mainwindow/views/flow_chart_view.h"

#include "ui/mainwindow/windows/scroll_positions.h"

#include <algorithm>

#include "editing/flow/flow_layout.h"
#include "project/model/model.h"
#include "ui/mainwindow/input/flow_chart_input.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

namespace {

// Moves the window's vertical range to the row when the range holds it;
// the bar follows.
bool MoveToRow(TACW& window, int row) {
    TLineRange& r = window.verticalRange;
    r.requested = std::int16_t(row);
    if (row < r.minimum || row > r.maximum) return false;
    ApplyVScrollPosition(window);
    ShowScrollBars(window);
    return true;
}

}  // namespace

void DrawFlowChartView(TACW& window, ICanvas& canvas, ProjectModel& m, int firstRow,
                       int requestedRow) {
    TFlowChartWindowState& s = FlowChartWindowState();
    s.firstRow = firstRow;
    // Has to come first, because the row count and the step rows used below result from it.
    PaintFlowChart(canvas, m);
    TAW* main = MainWindow();
    int row = s.firstRow;
    // Without a main window there is no flag to read, so each paint sets the range anew.
    if (main == nullptr || main->flowLayoutRequested) {
        TLineRange& r = window.verticalRange;
        r.minimum = 0;
        r.maximum = std::int16_t(std::max<int>(0, s.metrics.rowCount));
        window.verticalBarShown = 1;
        if (MoveToRow(window, requestedRow)) row = requestedRow;
        if (main != nullptr) main->flowLayoutRequested = false;
    }
    if (s.metrics.scrollToStep != 0) {
        const int step = s.metrics.scrollToStep;
        // Cleared before the step is checked, so an invalid step is not tried again at each paint.
        s.metrics.scrollToStep = 0;
        if (step >= 1 && step <= m.prozesse.Current().UsedSteps()) {
            // For a step near the top the row can be negative; -1, for example, becomes 0.
            const int top = std::max(0, GetStepScrollRow(s.layout, step));
            if (MoveToRow(window, top)) row = top;
        }
    }
    if (row != s.firstRow) {
        s.firstRow = row;
        PaintFlowChart(canvas, m);
    }
}

void RequestFlowLayout(TACW& window) {
    if (TAW* main = MainWindow()) main->flowLayoutRequested = true;
    window.verticalRange.requested = window.verticalRange.position;
}

void ClearAblaufplanMarks(ProjectModel& m, int& count) {
    count = 0;
    Prozess& p = m.prozesse.Current();
    // Runs over all possible steps, not just the used ones, so no mark remains behind the end.
    for (int s = 1; s <= kMaxSchritte; ++s) {
        if (p.StepMark(s) != 0) ++count;
        p.StepMark(s) = 0;
    }
    if (TAW* main = MainWindow()) RequestFlowLayout(*main);
}

}  // namespace valdoran
