#pragma once
// The element list of a visualisation (217) or control panel (290) in a
// window (view 31, menu 125), its element commands (new 219, change 218,
// copy 222, delete 298, to the front 151, to the back 152, position 369,
// properties 236, copy into the buffer 534, remember 320) and the
// floating "Elementbaum" (523) that shows the current data set as a tree.

#include <vector>

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;
class tvxlistview;
class tvxtreeview;

inline constexpr int kViewVisuElementList = 31;
inline constexpr int kMenuVisuElementList = 125;

// Shows the elements of the group's current data set (the first set is
// made current when none is) in list mode 0.
void ShowVisuObjectList(ValdoranProgram& program, TACW& window, int group);
// Rebuilds the window's object list and refills its list view.
void FillVisuElementList(ValdoranProgram& program, TACW& window);
// The window's list and the element numbers it shows; nullptr without one.
tvxlistview* VisuElementListOf(const TACW& window);
const std::vector<int>* VisuObjectListOf(const TACW& window);
int& VisuCurrentElement(const TACW& window);

// The floating element tree of the current data set of the window's group.
void ShowElementbaum(ValdoranProgram& program, TACW& window);
void HideElementbaum();
tvxtreeview* ElementbaumTree();
void SelectVisuTreeElement(int n);

void RegisterVisuElementCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
