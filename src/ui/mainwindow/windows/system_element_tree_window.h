#pragma once
// The floating "Systemelementbaum": the system element tree (see
// lists/usage/system_element_tree.h) in an extra window with its menu
// (display, choice, where-used, definition). A click stores the node's
// element, a double click shows its uses, a right click opens it.

#include <cstdint>

namespace valdoran {

class TACW;
class ValdoranProgram;
class tvxtreeview;

// Made on first use (kind 1 at 5, 5; kind 2 with the given bounds), filled
// with show all on, collapsed and shown.
void ShowSystemElementTree(ValdoranProgram& program, TACW& window, int kind, int left = 5,
                           int top = 5, int width = 320, int height = 480);
// The tree filled again with the show-all flag.
void FillSystemElementTree(ValdoranProgram& program, bool showAll);
void FreeSystemElementTree();
tvxtreeview* SystemElementTreeView();

// The element a node stands for (kind 0 procedure, 1 function, 2 system
// variable, 9 statement-language element), opened or searched.
void OpenSystemTreeElement(ValdoranProgram& program, TACW& window, int kind, int number);
void ShowSystemTreeElementUsage(ValdoranProgram& program, TACW& window, int kind, int number);
// A command of the window's menu (70, 71, 236, 417, 584, 1010, 1020).
void SystemTreeMenuCommand(ValdoranProgram& program, int code);

// A row of the system elements list (kind x 1000 + number, 9000 + token):
// its class (74, 75, 71 or 9) and number become the current system element
// and its uses show in the window's tree panel.
void SelectSystemElement(ValdoranProgram& program, TACW& window, int data);
int& CurrentSysElementClass();
int& CurrentSysElementNumber();
// Class 9 -> view 9, 71 -> 12, 74 -> 10, 75 -> 11, shown in the window.
void ShowSystemElementDefinition(ValdoranProgram& program, TACW& window, int cls, int number);

// "Elementbaum zeigen" (523) in the system elements window shows the tree;
// other views keep the handler registered before. "Definition" (367) shows
// the current system element's definition.
class TCommandRegistry;
void RegisterSystemElementTreeCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
