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

// The current process's flow chart on the printer the print dialog
// chooses, as many steps to a page as fit.
void PrintFlowChart(ValdoranProgram& program, TACW& window);

// After a change of the current process's flow: the process is flagged
// changed, the flow-related usage counts are refreshed, the window repainted.
void FlowChanged(ValdoranProgram& program, TACW& window);

}  // namespace valdoran
