#pragma once
// The scroll-range helpers of a window and the standard states of the
// windows that the standard layouts use.

#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

// Minimum, maximum and page size of a range; the window shows its bar
// (the range is enabled). The reset form also puts the position at the
// minimum.
void SetScrollRange(TLineRange& range, int minimum, int maximum, int page);
void SetScrollRangeReset(TLineRange& range, int minimum, int maximum, int page);
// The window's horizontal range with the page; its vertical range with the
// window's lines per page. Both bars are shown.
void SetHScrollRange(TACW& window, int minimum, int maximum, int page);
void SetVScrollRange(TACW& window, int minimum, int maximum);

// View type 0, help id 30.
void ResetWindowView(TACW& window);
// The flow-chart window's standard state: the flow-chart help id, view type
// 0, main menu 120, the cell size from the character cell, the vertical
// range over the chart's rows (page: client height / row height - 4), the
// horizontal range -c..c over its columns with the column step, both bars
// at the layout's origin.
void InitFlowChartWindow(TACW& window);

}  // namespace valdoran
