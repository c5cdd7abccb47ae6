#pragma once
// The standard layouts of the element list windows: the variable window
// shows view 13 with menu 175 and the list of the element lists; while it
// is shown, a refresh tick every second refills the list when the
// variables changed and otherwise brings the value cells up to date, so the
// values move while a project runs.

namespace valdoran {

class TACW;
class ValdoranProgram;

inline constexpr int kListRefreshInterval = 1000;

// Gives the variable window its standard layout and list (once) and shows
// it; the refresh tick runs from then on.
void ShowVariableWindow(ValdoranProgram& program, TACW& window);
// One refresh tick (the timer's work).
void RefreshListWindows(ValdoranProgram& program);
// Forgets the list windows and stops the tick (program end, tests).
void CloseListWindows();

}  // namespace valdoran
