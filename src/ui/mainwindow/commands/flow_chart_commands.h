#pragma once
// The commands of the flow-chart window: insert, delete, change, toggle,
// mark, copy, move and merge the current object of the window, and the
// view commands of its menus. Each acts on the window's current object
// (and for copy and move on its marked object), flags the process changed
// after a change, refreshes the usage counts and repaints.

namespace valdoran {

class TCommandRegistry;
class TACW;
class ValdoranProgram;

void RegisterFlowChartCommands(TCommandRegistry& registry, ValdoranProgram& program);
// The view commands: normal view, overview, zoom, expanded steps, printout.
void RegisterFlowChartViewCommands(TCommandRegistry& registry, ValdoranProgram& program);

class ProjectModel;

// Display mode normal; the user's zoom applied once after the flow chart
// was opened; the rows and columns the normal view was left at come back.
void ShowNormalFlowChart(ProjectModel& m, TACW& window);
// Display mode overview (not without conditions and statements).
void ShowFlowChartOverview(ProjectModel& m, TACW& window);
// The zoom of the boxes: the user's factor (kept with the project
// settings, at least 1.0) times or divided by 1.1, the user's factor
// itself, or the preset width 1.0.
void ZoomFlowChartIn(ProjectModel& m, TACW& window);
void ZoomFlowChartOut(ProjectModel& m, TACW& window);
void ApplyFlowChartZoom(ProjectModel& m, TACW& window);
void ResetFlowChartZoom(TACW& window);
// Every step of the current process expanded, or none; the step at the top
// of the window stays there.
void ExpandAllSteps(ProjectModel& m, TACW& window);
void CollapseAllSteps(ProjectModel& m, TACW& window);

// The current process's flow chart on the printer the print dialog
// chooses, as many steps to a page as fit.
void PrintFlowChart(ValdoranProgram& program, TACW& window);

// After a change of the current process's flow: the process is flagged
// changed, the flow-related usage counts are refreshed, the window repainted.
void FlowChanged(ValdoranProgram& program, TACW& window);

}  // namespace valdoran
