#pragma once
// The panels of the standard list windows: the usage tree at the left of
// a list (the places where the clicked element is used, one node per place)
// and the read-only text memo under the variable list and beside the
// procedure list; the window popup of the list windows; and the standard
// layouts made at start-up.

#include <string>

namespace valdoran {

class TACW;
class ValdoranProgram;
class tvxtreeview;

// The tree panel of the window (made once): a click on a node shows the
// definition of the node's element, a double click opens its change dialog
// and repaints, the right click the popup of menu 99.
tvxtreeview& CreateUsageTreePanel(ValdoranProgram& program, TACW& window);
// The window's tree panel, nullptr when it has none.
tvxtreeview* UsageTreePanel(const TACW& window);
// The tree panel filled with the places of use of element number of the
// operand class: the heading "Verwendung "element":" and one node per place
// with its read and write marks. False when the window has no tree panel.
bool ShowUsageInPanel(ValdoranProgram& program, TACW& window, int operandClass, int number);

// The memo panel of the window (made once): at the bottom, or with atRight
// at the right edge.
void CreateMemoPanel(TACW& window, bool atRight);
bool HasMemoPanel(const TACW& window);
// The text in the window's memo panel (nothing without one).
void ShowInMemoPanel(TACW& window, const std::string& text);
std::string MemoPanelText(const TACW& window);

// The context menu of a list window at (x, y): nothing (but handled) while
// a dialog runs; else the window's popup menu 100 pixels right of the
// click. False when the window has no popup menu.
bool ShowWindowPopup(TACW& window, int x, int y);

// The standard layouts of the list windows at start-up: each window gets
// its view type, menu and list; with panels the tree panels, and the memo
// panels of the variables and procedures windows. The windows stay hidden.
void InitStandardListWindows(ValdoranProgram& program, bool withPanels);
// Forgets the panels (program end, tests).
void ClearListWindowPanels();

}  // namespace valdoran
