#pragma once
// The standard layouts of the element list windows: the variable window
// shows view 13 with menu 175, the IO variable window view 14 with menu
// 171, each with its list of the element lists; while one is shown, a
// refresh tick every second refills a list whose elements changed and
// otherwise brings its value cells up to date, so the values move while a
// project runs.

namespace valdoran {

class TACW;
class ValdoranProgram;

inline constexpr int kListRefreshInterval = 1000;

// Gives the element window of the child its standard layout and list (once)
// and shows it; false for a child without a list window here.
bool ShowElementListWindow(ValdoranProgram& program, TACW& window);
// The system elements window (195): its list made and filled with the
// group filter of the display settings, row 1 selected, the window shown;
// false for another child.
bool ShowSystemElementList(ValdoranProgram& program, TACW& window);
// ShowSystemElementList for the system elements window, ShowElementListWindow
// for the others: what showing an element window runs.
bool ShowElementWindow(ValdoranProgram& program, TACW& window);
// The same without showing the window.
bool PrepareElementListWindow(ValdoranProgram& program, TACW& window);
// The text-variable window's list view freed and built anew (view 15) with
// program font 3 and the actions of the element lists.
void BuildTextVarListView(ValdoranProgram& program, TACW& window);
// As a run starts the element windows are hidden, all but the variable
// and IO variable windows the user has open: their values follow the run.
void HideElementWindowsForRun();
// One refresh tick (the timer's work): the value cells of the lists
// without a request, then the requested lists.
void RefreshListWindows(ValdoranProgram& program);
// Every open standard list whose rebuild is requested is refilled once and
// its request cleared (a request of 2 rebuilds the window's menu first);
// the number of lists refilled.
int RefreshStandardLists(ValdoranProgram& program);
// Forgets the list windows and stops the tick (program end, tests).
void CloseListWindows();

}  // namespace valdoran
