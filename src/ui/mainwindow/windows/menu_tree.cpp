/*
 * Reads a menu definition into nested nodes, shows them in one shared tree window and sends the
 * code of a double-clicked node to the window the tree was filled for. All functions work on a
 * single static record of form, tree, target window and the view last filled. FillMenuTree creates
 * whatever is missing of form, tree and timer before it fills. The timer then compares the
 * recorded view with the window's present one and fills again when they differ.
 */
#include "ui/mainwindow/windows/menu_tree.h"

#include <QBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

#include "foundation/text/short_string.h"
#include "platform/qt_convert.h"
#include "ui/framework/controls/list_views.h"
#include "ui/framework/dialogs/dialog_settings.h"
#include "ui/framework/menu_defs.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/menus/menu_catalogue.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/extra_windows.h"

#include <QMenuBar>

namespace valdoran {

namespace {

constexpr TCommandCode kCmdMenuebaum = 757;
constexpr int kMenuTreeTag = 515;
// Depths 0 to 8 are built, so a chain of submenus that leads back to itself still ends.
constexpr int kMaxMenuDepth = 8;
// Submenu nodes carry code 0 and so fall below this limit too.
constexpr int kFirstRunnableCode = 120;
constexpr int kCodeBack = 100;
constexpr int kCodeLeftOut = 87;
constexpr int kFollowInterval = 300;  // ms

// Form and timer are held as QPointers, which turn null when Qt deletes the objects; FillMenuTree
// relies on that to see what it must create again.
struct TMenuTreeWindow {
    QPointer<tzusatzform> form;
    TTreeViewPtr tree;
    TWindowPtr<TACW> window;
    // What the tree was filled for: a view the window enters or leaves
    // changes them, and the tree follows while it is shown.
    int menuNumber = -1;
    std::string caption;
    QPointer<QTimer> follow;
};

TMenuTreeWindow& MenuTree() {
    static TMenuTreeWindow tree;
    return tree;
}

std::string WithoutAmpersands(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

// A node must exist before its children, since the node just made is the parent of the next level;
// a null parent stands for the top level.
void AddNodes(tvxtreeview* tree, TTreeControl::Node parent, const std::vector<TMenuTreeNode>& nodes) {
    for (const TMenuTreeNode& node : nodes) {
        TTreeControl::Node made = AddTreeChild(tree, parent, node.text, MenuTreeNodeData(node));
        AddNodes(tree, made, node.children);
    }
}

QWidget* OwnerOf(TACW& window) {
    QWidget* client = window.ClientWidget();
    return client ? client->window() : nullptr;
}

}  // namespace

// Calls itself for each submenu with mode 1 and the next depth. A menu number out of range or a
// depth above the limit gives an empty list, so such a submenu's node simply has no children.
std::vector<TMenuTreeNode> BuildMenuTree(int menuNumber, int mode, int depth) {
    std::vector<TMenuTreeNode> nodes;
    if (menuNumber < 0 || menuNumber > kLastMenuNumber || depth > kMaxMenuDepth) return nodes;
    TPulldownDefRec def;
    TMenuIconArray icons{};
    FillMenuDefinition(menuNumber, def, icons);
    // Options count from 1, and the count is capped at kMaxMenuOptions.
    for (int i = 1; i <= std::min<int>(def.count, kMaxMenuOptions); ++i) {
        const auto at = std::size_t(i);
        if (def.flags[at] == kMenuOptSeparator) continue;
        const int code = def.codes[at];
        if (mode != 0 && (code == kCodeBack || code == kCodeLeftOut)) continue;
        const std::string caption = def.captions[at].str();
        const std::string hint = def.hints[at].str();
        TMenuTreeNode node;
        node.text = caption;
        // A hint equal to the caption is not repeated: "&Neu" with the hint "Datei" becomes "Neu :
        // Datei", with the hint "&Neu" just "Neu".
        if (!hint.empty() && hint != caption) node.text += " : " + hint;
        node.text = WithoutAmpersands(node.text);
        node.depth = depth;
        // A submenu's option holds the submenu's number, which is no
        // command: its node runs nothing.
        if ((def.flags[at] & kMenuOptSubmenu) != 0) {
            node.children = BuildMenuTree(code, 1, depth + 1);
        } else {
            node.code = code;
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// Depth 1 and code 757 give 757 * 65536 + 1 = 49610753. Both parts are cut to 16 bits, and
// RunMenuTreeCommand takes the code out again with a shift by 16.
std::uint32_t MenuTreeNodeData(const TMenuTreeNode& node) {
    return (std::uint32_t(node.depth) & 0xFFFF) | (std::uint32_t(std::uint16_t(node.code)) << 16);
}

void FillMenuTree(int menuNumber, const std::string& caption, TACW& window) {
    TMenuTreeWindow& t = MenuTree();
    // Without a form the old tree object is dropped first, so that the check below attaches a new
    // one to the new form.
    if (!t.form) {
        t.tree.reset();
        CreateZusatzform(OwnerOf(window), zkTree, "", t.form, kMenuTreeTag, 340, 480, 40, 40);
    }
    tzusatzform* f = t.form;
    f->setWindowTitle(ToQString("Menü: "_cp + caption));
    if (!t.tree) {
        tvxtreeview* raw = &AttachZusatzTree(*f, t.tree);  // below menu 96
        raw->control.onDoubleClick = [raw] { RunMenuTreeCommand(raw->control.Data(raw->control.Selected())); };
    }
    // The form is the timer's parent: the timer is deleted with it, and the next form gets its
    // own.
    if (!t.follow) {
        t.follow = new QTimer(f);
        QObject::connect(t.follow, &QTimer::timeout, [] { FollowMenuTreeWindow(); });
        t.follow->start(kFollowInterval);
    }
    t.window = &window;
    t.menuNumber = menuNumber;
    t.caption = caption;
    ClearTreeView(t.tree.get());
    AddNodes(t.tree.get(), nullptr, BuildMenuTree(menuNumber));
}

void FollowMenuTreeWindow() {
    TMenuTreeWindow& t = MenuTree();
    // The timer keeps running while the window is hidden, but nothing is refilled until it is
    // visible again.
    if (t.window == nullptr || !MenuTreeVisible()) return;
    TACW& w = *t.window;
    if (w.menuNumber != t.menuNumber || w.captionPath.str() != t.caption)
        FillMenuTree(w.menuNumber, w.captionPath.str(), w);
}

void ShowMenuTree(TACW& window) {
    FillMenuTree(window.menuNumber, "", window);
    // FillMenuTree has stored the empty caption; left so, the next tick would see a difference
    // from any caption path that is not empty and refill at once.
    MenuTree().caption = window.captionPath.str();  // the next change of view refills
    if (tzusatzform* f = MenuTree().form) {
        f->showNormal();
        f->raise();
    }
}

bool MenuTreeVisible() {
    const TMenuTreeWindow& t = MenuTree();
    return t.form && t.form->isVisible();
}

tvxtreeview* MenuTreeView() {
    return MenuTree().tree.get();
}

void RunMenuTreeCommand(std::uint32_t data) {
    const int code = int(data >> 16);
    TACW* window = MenuTree().window;
    // Nodes without a runnable code and clicks during an active dialog are ignored.
    if (window == nullptr || code < kFirstRunnableCode || DialogState.dialogActive) return;
    window->ExecMenuCommand(code);
}

void FreeMenuTree() {
    TMenuTreeWindow& t = MenuTree();
    t.tree.reset();
    // Deleting the form also ends the follow timer, its child; a null form is harmless here.
    delete t.form.data();
    t.window = nullptr;
}

void RegisterMenuTreeCommands(TCommandRegistry& registry) {
    registry.Register(TDispatcher::Child, kCmdMenuebaum, [](TACW& w, TCommandCode) { ShowMenuTree(w); });
}

}  // namespace valdoran
