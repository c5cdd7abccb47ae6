#pragma once
// The element lists in the program: the painters of the list views they
// draw (registered with the view painters), the display colours from the
// program settings, and the list windows the main window shows.

#include <memory>

#include "lists/windows/variable_window.h"

namespace valdoran {

class ValdoranProgram;
class TWindow;

// Registers the painters of views 13 (the variable values in user mode) and
// 33 (the calibration data of the window's current IO variable) and takes
// the list colours of the program settings.
void InstallElementLists(ValdoranProgram& program);

// The list windows, one each, made by the main window's standard layouts.
struct TElementListWindows {
    std::unique_ptr<TVariableListWindow> variables;
};
TElementListWindows& ElementListWindows();
void ClearElementListWindows();

// The variable list in the window, filled from the program's model.
TVariableListWindow& CreateVariableListWindow(ValdoranProgram& program, TWindow& window);
// The value cells of every list window from the current values (on each
// refresh tick while a project runs).
void RefreshElementListValues();

}  // namespace valdoran
