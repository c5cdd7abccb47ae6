#pragma once
// The rebuild of the element lists on idle. Commands, imports and the usage
// analysis only request a rebuild (the model's list flags); the idle pass
// serves each request once, however often it was set, and clears it. A
// request set while a pass runs is served by the next pass.
//
// Text views (the lists the painter writes line by line) are rebuilt by a
// repaint of the window that shows them.

namespace valdoran {

class ValdoranProgram;

// The number of lists the idle passes rebuilt so far.
int& ServedListCount();

// The standard element lists, then the main window's and then the extra
// window's lists; once per idle pass.
void RefreshFlaggedLists(ValdoranProgram& program);
// The main window's list by its view type (monitored variables, storage
// processes, IO cards, fonts, add-ins, pool routines) and, outside user
// mode, the visualisation element list it shows.
void RefreshVisuAndMainLists(ValdoranProgram& program);
// The monitor, driver and profile lists of the other windows.
void RefreshExtraWindowLists(ValdoranProgram& program);

// Repaints the two run-display windows (the values and the graph) while
// they are visible and not minimised; runViewOnly (the run cycle's
// variant) only while each shows the run view.
void RepaintRunDisplays(bool runViewOnly = false);

}  // namespace valdoran
