// The menu tree and the system element tree in the program that main()
// starts: a menu's options with their submenus, a double click that runs a
// command, the tree following the views; the scene groups of the system
// elements with their used marks and the show-all switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/program/program_startup.h"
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

}  // namespace
}  // namespace valdoran
