/*
 * Writes the limits and page sizes of a window's scroll ranges and puts windows into a standard
 * state. The window-level helpers fill the range, mark its bar as shown and then call
 * ShowScrollBars. The flow-chart set-up takes its limits and origin from the layout in
 * FlowChartWindowState, so that layout has to be in place before the call.
 */
#include "ui/mainwindow/views/scroll_ranges.h"

#include <QWidget>
#include <algorithm>

#include "editing/flow/flow_drawing.h"
#include "foundation/drawing/text_screen.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/input/flow_chart_input.h"
#include "ui/mainwindow/run/run_display.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/scroll_positions.h"

namespace valdoran {
namespace {

constexpr std::int16_t kStandardHelpId = 30;
constexpr std::uint16_t kFlowChartHelpView = 51;
constexpr TMenuNumber kFlowChartMenu = 120;

}  // namespace

// Position and requested keep their values; the numbers are narrowed to 16 bits.
void SetScrollRange(TLineRange& r, int minimum, int maximum, int page) {
    r.minimum = static_cast<std::int16_t>(minimum);
    r.maximum = static_cast<std::int16_t>(maximum);
    r.pageSize = static_cast<std::int16_t>(page);
}

void SetScrollRangeReset(TLineRange& r, int minimum, int maximum, int page) {
    SetScrollRange(r, minimum, maximum, page);
    r.position = r.requested = static_cast<std::int16_t>(minimum);
}

void SetHScrollRange(TACW& w, int minimum, int maximum, int page) {
    SetScrollRange(w.horizontalRange, minimum, maximum, page);
    w.horizontalBarShown = 1;
    ShowScrollBars(w);
}

void SetVScrollRange(TACW& w, int minimum, int maximum) {
    SetScrollRange(w.verticalRange, minimum, maximum, w.linesPerPage);
    w.verticalBarShown = 1;
    ShowScrollBars(w);
}

void ResetWindowView(TACW& w) {
    w.viewType = kViewNone;
    w.helpId = kStandardHelpId;
}

void InitFlowChartWindow(TACW& w) {
    TFlowChartWindowState& s = FlowChartWindowState();
    w.helpId = GetViewHelpId(kFlowChartHelpView);
    w.viewType = kViewNone;
    changemenu(w, kFlowChartMenu);
    s.cellWidth = std::max<int>(1, TextScreen.CharWidth);
    s.textHeight = std::max<int>(1, TextScreen.LineHeight);
    s.rowHeight = FlowChartBoxHeight(s.textHeight);
    const int height = w.ClientWidget() ? w.ClientWidget()->height() : 0;
    // The larger distance from column 0 makes the range symmetric: start -3 and end 5 give -5..5.
    const int columns = std::max<int>(std::abs(s.layout.endColumn), std::abs(s.layout.startColumn));
    // A height of 600 with rows of 50 gives the page 600 / 50 - 4 = 8. Without a client widget the
    // sum is -4, raised to 1, so SetLineRange does not fall back to linesPerPage.
    SetLineRange(w, 0, s.layout.endRow, std::max(1, height / std::max(1, s.rowHeight) - 4));
    SetColumnRange(w, -columns, columns, s.cellWidth);
    w.verticalRange.requested = s.layout.startRow;
    w.horizontalRange.requested = s.layout.startColumn;
    ApplyVScrollPosition(w);
    ApplyHScrollPosition(w);
}

}  // namespace valdoran
