#pragma once
// The menu tree ("Menü: " + the caption path): the menu of a window's
// current view as a tree, every submenu expanded below its option; a
// double click on an option runs its command in that window. While shown it
// follows the views that window enters and leaves (checked every 300 ms).

#include <cstdint>
#include <string>
#include <vector>

namespace valdoran {

class TACW;
class tvxtreeview;

struct TMenuTreeNode {
    std::string text;  // caption (" : " + hint), without "&"
    int depth = 0;
    int code = 0;
    std::vector<TMenuTreeNode> children;
};

// The options of menu number at the depth; mode 0 takes every option,
// deeper levels (mode 1) leave out "Zurück" (100) and 87.
std::vector<TMenuTreeNode> BuildMenuTree(int menuNumber, int mode = 0, int depth = 0);
// Node data: the depth in the low and the command code in the high word.
std::uint32_t MenuTreeNodeData(const TMenuTreeNode& node);

// The tree window filled for the menu of the window.
void FillMenuTree(int menuNumber, const std::string& caption, TACW& window);
// Command 757: the tree window shown for the window's menu.
void ShowMenuTree(TACW& window);
bool MenuTreeVisible();
tvxtreeview* MenuTreeView();
// The double click on a node: its command in the tree's window when the
// code is at least 120 and menu commands may run.
void RunMenuTreeCommand(std::uint32_t data);
void FreeMenuTree();
// Refills the shown tree when its window's view has changed since.
void FollowMenuTreeWindow();

// Registers 757.
class TCommandRegistry;
void RegisterMenuTreeCommands(TCommandRegistry& registry);

}  // namespace valdoran
