// The menu tree and the system element tree in the program that main()
// starts: a menu's options with their submenus, a double click that runs a
// command, the tree following the views; the scene groups of the system
// elements with their used marks and the show-all switch.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/program/program_startup.h"
#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"
#include "ui/framework/dialogs/dialog_memo.h"
#include "ui/mainwindow/windows/extra_windows.h"
#include "lists/usage/system_element_tree.h"
#include "project/code/sys_routine_view.h"
#include "ui/framework/controls/list_views.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/support/window_program_fixture.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/menu_tree.h"
#include "ui/mainwindow/windows/system_element_tree_window.h"

namespace valdoran {
namespace {

class ElementTreesTest : public testing_support::ConnectedProgramTest {
  protected:
    void TearDown() override {
        FreeMenuTree();
        FreeSystemElementTree();
        ConnectedProgramTest::TearDown();
    }
};

const TMenuTreeNode* FindCode(const std::vector<TMenuTreeNode>& nodes, int code) {
    for (const TMenuTreeNode& n : nodes) {
        if (n.code == code) return &n;
        if (const TMenuTreeNode* inner = FindCode(n.children, code)) return inner;
    }
    return nullptr;
}

TEST_F(ElementTreesTest, AMenuTreeHoldsTheOptionsAndTheirSubmenus) {
    // Menu 97: "Darstellung" (menu 96), "Auswahl" (menu 35), "Benutzung",
    // "Definition".
    const std::vector<TMenuTreeNode> tree = BuildMenuTree(97);
    ASSERT_EQ(tree.size(), 4u);
    EXPECT_EQ(tree[0].text.rfind("Darstellung", 0), 0u) << tree[0].text;
    ASSERT_EQ(tree[0].children.size(), 2u);
    EXPECT_EQ(tree[0].children[0].code, 70);
    EXPECT_EQ(tree[0].children[0].depth, 1);
    EXPECT_EQ(tree[0].code, 0) << "a submenu's node runs no command";
    EXPECT_EQ(tree[2].text, "Benutzung : Benutzung des Elements zeigen");
    EXPECT_EQ(MenuTreeNodeData(tree[2]) >> 16, 417u);
    // An ampersand in a caption is dropped; a submenu leaves "Zurück" out.
    for (const TMenuTreeNode& node : BuildMenuTree(160))
        EXPECT_EQ(node.text.find('&'), std::string::npos) << node.text;
    for (const TMenuTreeNode& node : tree[0].children) EXPECT_NE(node.code, 100);
}

TEST_F(ElementTreesTest, TheMenuTreeRunsCommandsAndFollowsTheViews) {
    TACW& w = ListWindow(cwVariable, 13);
    ExecChildWindowCommand(w, 757);
    ASSERT_TRUE(MenuTreeVisible());
    tvxtreeview* tree = MenuTreeView();
    ASSERT_NE(tree, nullptr);
    const auto texts = [tree] {
        std::vector<std::string> all;
        for (TTreeControl::Node n : tree->control.AllNodes()) all.push_back(tree->control.Text(n));
        return all;
    };
    EXPECT_FALSE(texts().empty());
    const auto titled = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle().startsWith(QString::fromUtf8("Menü: "))) return true;
        return false;
    };
    EXPECT_TRUE(titled());
    // A code below 120 runs nothing.
    RunMenuTreeCommand(100u << 16);
    EXPECT_EQ(w.viewType, 13);
    // Entering another view refills the tree with that view's menu.
    const std::size_t before = texts().size();
    EnterView(w, nullptr, 45, 164, "Fehlerliste");
    FollowMenuTreeWindow();  // what the window's timer does
    EXPECT_NE(texts().size(), before);
}

TEST_F(ElementTreesTest, TheSystemElementTreeShowsTheSceneGroupsAndTheirUse) {
    const std::vector<TSysTreeNode> all = BuildSystemElementTree(core->Model(), true);
    ASSERT_FALSE(all.empty());
    for (const TSysTreeNode& g : all) {
        EXPECT_TRUE(g.number == 22 || g.number == 26 || g.number == 29) << g.number;
        EXPECT_FALSE(g.children.empty()) << g.text;
        EXPECT_FALSE(g.used) << "a new project uses none";
    }
    EXPECT_TRUE(BuildSystemElementTree(core->Model(), false).empty())
        << "used only: groups without used elements are left out";

    // A used procedure of a scene group brings its group back, with only it.
    const TSysRoutineView& view = SysRoutineView();
    int used = 0;
    for (int n = 1; n <= view.Count(TSysRoutineTable::Procedures) && used == 0; ++n)
        if (const TSysRoutineRec* r = view.Routine(TSysRoutineTable::Procedures, n); r && r->category == all[0].number)
            used = n;
    ASSERT_NE(used, 0);
    const_cast<TSysRoutineRec*>(view.Routine(TSysRoutineTable::Procedures, used))->usageCount = 2;
    const std::vector<TSysTreeNode> only = BuildSystemElementTree(core->Model(), false);
    ASSERT_EQ(only.size(), 1u);
    EXPECT_TRUE(only[0].used);
    ASSERT_EQ(only[0].children.size(), 1u);
    EXPECT_EQ(only[0].children[0].number, used);
    EXPECT_EQ(only[0].children[0].kind, 0);
    const_cast<TSysRoutineRec*>(view.Routine(TSysRoutineTable::Procedures, used))->usageCount = 0;

    TACW& w = ListWindow(cwSystemelemente, 12);
    ExecChildWindowCommand(w, 523);
    ASSERT_NE(SystemElementTreeView(), nullptr);
    EXPECT_FALSE(SystemElementTreeView()->control.AllNodes().empty());
    SystemTreeMenuCommand(*core, 1020);
    EXPECT_FALSE(SysTreeShowAll());
    EXPECT_TRUE(SystemElementTreeView()->control.AllNodes().empty());
    SystemTreeMenuCommand(*core, 1010);
    EXPECT_TRUE(SysTreeShowAll());
}

// The window menu's options by caption (without "&"), submenus included.
QAction* FindOption(QWidget* menu, const QString& caption) {
    if (menu == nullptr) return nullptr;
    for (QAction* a : menu->actions()) {
        if (QString(a->text()).remove('&') == caption) return a;
        if (QAction* inner = FindOption(a->menu(), caption)) return inner;
    }
    return nullptr;
}

// The option clicked; the click comes from the message loop.
void Click(QWidget* menu, const QString& caption) {
    QAction* a = FindOption(menu, caption);
    ASSERT_NE(a, nullptr) << caption.toStdString();
    a->trigger();
    QCoreApplication::processEvents();
}

// The captions of the menu bar, without "&" and a submenu's mark.
QStringList TopCaptions(const tzusatzform& form) {
    QStringList out;
    if (form.menuBar)
        for (QAction* a : form.menuBar->actions())
            out << QString(a->text()).remove('&').remove(QChar(0xBB)).trimmed();
    return out;
}

tzusatzform* FormOf(tvxtreeview* tree) {
    return tree ? dynamic_cast<tzusatzform*>(tree->control.Widget()->window()) : nullptr;
}

bool AllExpanded(tvxtreeview* tree, bool expanded) {
    int parents = 0;
    for (TTreeControl::Node n : tree->control.AllNodes()) {
        if (n->childCount() == 0) continue;
        ++parents;
        if (tree->control.Expanded(n) != expanded) return false;
    }
    return parents > 0;
}

// The menus of the extra windows come from the catalogue by the window's
// kind and act on the window: the tree windows' "Expandiert" and "Nicht
// Expandiert" open and close every node, the text viewer's "Drucken"
// repaints it and leaves its text as it is.
TEST_F(ElementTreesTest, TheExtraWindowsMenusActOnTheirWindow) {
    TACW& w = ListWindow(cwVariable, 13);
    ExecChildWindowCommand(w, 757);  // the menu tree: menu 96
    tzusatzform* menuTree = FormOf(MenuTreeView());
    ASSERT_NE(menuTree, nullptr);
    EXPECT_EQ(TopCaptions(*menuTree), (QStringList{"Expandiert", "Nicht Expandiert"}));
    Click(menuTree->menuBar, "Expandiert");
    EXPECT_TRUE(AllExpanded(MenuTreeView(), true));
    Click(menuTree->menuBar, "Nicht Expandiert");
    EXPECT_TRUE(AllExpanded(MenuTreeView(), false));

    TACW& sys = ListWindow(cwSystemelemente, 12);
    ExecChildWindowCommand(sys, 523);  // the system element tree: menu 97
    tzusatzform* sysTree = FormOf(SystemElementTreeView());
    ASSERT_NE(sysTree, nullptr);
    EXPECT_EQ(TopCaptions(*sysTree),
              (QStringList{"Darstellung", "Auswahl", "Benutzung", "Definition"}));
    Click(sysTree->menuBar, "Expandiert");  // in "Darstellung"
    EXPECT_TRUE(AllExpanded(SystemElementTreeView(), true));
    Click(sysTree->menuBar, "Nicht Expandiert");
    EXPECT_TRUE(AllExpanded(SystemElementTreeView(), false));

    testing_support::TempFolder dir;
    const std::string file = dir.Write("code.ex", "Zeile 1\r\nZeile 2\r\n");
    QPointer<tzusatzform> viewer;
    ShowTextViewer(nullptr, "Codeinfo", zkTextViewer, false, viewer, WindowsPathOf(file), false);
    ASSERT_TRUE(viewer);
    ASSERT_FALSE(TopCaptions(*viewer).isEmpty());
    EXPECT_EQ(TopCaptions(*viewer).front(), "Drucken");
    const QString text = viewer->memo->toPlainText();
    Click(viewer->menuBar, "Drucken");
    EXPECT_EQ(viewer->memo->toPlainText(), text);
    EXPECT_GE(viewer->memo->geometry().top(), viewer->menuBar->height())
        << "the text stands below the menu";

    // The other kinds have no menu.
    QPointer<tzusatzform> help;
    CreateZusatzform(nullptr, zkHilfe, "Hilfe", help, kTagHilfe, 440, 400, 50, 200);
    EXPECT_EQ(help->menuBar, nullptr);
    delete help.data();
    delete viewer.data();
}

}  // namespace
}  // namespace valdoran
