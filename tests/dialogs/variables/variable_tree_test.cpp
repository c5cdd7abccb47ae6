/*
 * Runs the variable tree and the choosers built on it against a small project model, with scripted
 * answers in place of a user. One test fills a bare tree control and inspects its nodes; the
 * others queue answers first and then call an asking function, whose dialogs take those answers in
 * order. The result comes back through references: class 1 for a project variable, class 0 with a
 * number for a process variable, and 0 with 0 for none. The answers must be queued before the
 * call, which returns only when its dialogs are closed.
 */
#include "dialogs/variables/variable_tree.h"

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <algorithm>
#include <memory>

#include "dialogs/variables/variable_dialog.h"
#include "foundation/numbers/bits.h"
#include "platform/qt_convert.h"
#include "project/names/element_names.h"
#include "project/names/sorted_indexes.h"
#include "project/run/system_variables.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "dialogs/support/tree_choice_driver.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

class VariableTree : public DialogTest {
  protected:
    VariableTree() {
        InitSysVarTable(model->sysvars);
        // Appended against the alphabet, Zaehlwert as number 1 and Anzahl as number 2, so that
        // index order and storage order give different trees.
        for (const char* name : {"Zaehlwert", "Anzahl"}) {
            AVAR v{};
            v.name = name;
            model->variablen.Append(v);
        }
        // Comes after the appends, since the tree lists the variables through this index.
        SortVariableIndex(*model);
    }
    static std::vector<std::string> Groups(TTreeControl& tree) {
        std::vector<std::string> out;
        for (TTreeControl::Node n : tree.AllNodes())
            if (!n->parent()) out.push_back(tree.Text(n));
        return out;
    }
    // Gives -1 for a missing group, which keeps it apart from a group that is there but empty.
    static int Children(TTreeControl& tree, const std::string& group) {
        for (TTreeControl::Node n : tree.AllNodes())
            if (!n->parent() && tree.Text(n) == group) return n->childCount();
        return -1;
    }
    // The next tree dialog: the node whose text starts so, then OK.
    void Choose(std::string text) {
        // The text is captured by value because the script runs later, when Choose has already
        // returned.
        dialogs.Then([text](TDialogDriver& d) {
            ASSERT_TRUE(testing_support::SelectTreeNode(d, text)) << text;
            d.Press(kIdOk);
        });
    }
    std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
};

TEST_F(VariableTree, TheGroupsFollowTheOptionsAndTheNamesOfTheProcessVariables) {
    QWidget host;
    TTreeControl tree(&host, 0, 0, 300, 300);
    // Without options and without a named process variable, the named group is left out
    // altogether.
    FillVariableTree(*model, tree, {}, 0, 0);
    EXPECT_EQ(Groups(tree),
              (std::vector<std::string>{"System-Variable", "unbenannte Prozess-Variable", "Variable"}));
    ASSERT_EQ(Children(tree, "Variable"), 2);
    // In the order of the sorted index.
    const auto nodes = tree.AllNodes();
    const auto user = std::find_if(nodes.begin(), nodes.end(),
                                   [&](TTreeControl::Node n) { return tree.Text(n) == "Variable"; });
    ASSERT_NE(user, nodes.end());
    EXPECT_EQ(tree.Text((*user)->child(0)).rfind("Anzahl", 0), 0u);

    // One name moves one process variable between the groups: 1 named and 149 unnamed, 150
    // together.
    model->sysvars[kFirstPVarSysVar + 2].name = "Druck";
    TTreeControl::Node selected =
        FillVariableTree(*model, tree, {true, true, true}, 0, kFirstPVarSysVar + 2);
    EXPECT_EQ(Groups(tree),
              (std::vector<std::string>{"--", "Neue Variable", "System-Variable", "Farbkonstanten",
                                        "benannte Prozess-Variable",
                                        "unbenannte Prozess-Variable", "Variable"}));
    EXPECT_EQ(Children(tree, "benannte Prozess-Variable"), 1);
    EXPECT_EQ(Children(tree, "unbenannte Prozess-Variable"), 149);
    ASSERT_NE(selected, nullptr);
    // The node's data packs class and number into one value; process variables count as class 0.
    EXPECT_EQ(tree.Data(selected), std::uint32_t(TreeNodeValue(0, kFirstPVarSysVar + 2)));
    EXPECT_TRUE(tree.Expanded(selected->parent()));
}

TEST_F(VariableTree, TheChoiceGivesClassAndNumberAndNoneGivesZero) {
    int cls = 1;
    // Starts at 2 while the chosen variable is number 1, so a number left unwritten would be
    // noticed.
    int number = 2;
    Choose("Zaehlwert (");
    ASSERT_TRUE(AskVariableForCode(nullptr, *model, cls, number));
    EXPECT_EQ(cls, 1);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(dialogs.shown.back().caption, "Variable in Code einfügen"_cp);

    Choose("--");
    ASSERT_TRUE(AskVariableChoice(nullptr, *model, "Variable", "OK", "Abbruch", cls, number,
                                  {false, false, true}));
    EXPECT_EQ(cls, 0);
    EXPECT_EQ(number, 0);

    dialogs.ThenPress(kIdCancel);
    cls = 1;
    number = 2;
    EXPECT_FALSE(AskVariableForCode(nullptr, *model, cls, number));
    EXPECT_EQ(number, 2);
}

TEST_F(VariableTree, NeueVariableCreatesOneAndAtFourHundredSaysItCannot) {
    int cls = 0;
    int number = 0;
    Choose("Neue Variable");
    // Answers the name dialog that follows the tree.
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(vdName, "Neuwert");
        d.Press(kIdOk);
    });
    ASSERT_TRUE(AskVariableForCode(nullptr, *model, cls, number));
    EXPECT_EQ(cls, 1);
    // The fixture holds numbers 1 and 2, so the new variable gets 3.
    EXPECT_EQ(number, 3);
    EXPECT_EQ(model->variablen[3].name.str(), "Neuwert");

    // Three variables exist by now, so the names run from V4 to V400.
    while (!model->variablen.Full()) {
        AVAR v{};
        v.name = "V" + std::to_string(model->variablen.Count() + 1);
        model->variablen.Append(v);
    }
    // Only the tree is scripted: with a full table no name dialog is expected, just a message.
    Choose("Neue Variable");
    EXPECT_FALSE(AskVariableForCode(nullptr, *model, cls, number));
    EXPECT_EQ(model->variablen.Count(), 400u);
    bool told = false;
    for (const auto& b : HeadlessBoxes().shown)
        if (b.text.find("400 Variablen") != std::string::npos) told = true;
    EXPECT_TRUE(told);
}

TEST_F(VariableTree, AProcessVariableAsksForItsProcess) {
    int cls = 0;
    int number = 0;
    std::uint16_t process = 0;
    // The trailing space matters: nodes are matched by how they start, and PVar1 alone would also
    // fit PVar10.
    Choose("PVar1 ");
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(300, "7");
        d.Press(kIdOk);
    });
    ASSERT_TRUE(AskProcessNumber(nullptr, *model, "Variable", cls, number, process));
    EXPECT_EQ(number, kFirstPVarSysVar);
    EXPECT_EQ(process, 7);
    // The tree and then the process number; the size is asserted first because the next line
    // indexes the second dialog.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].caption.rfind("Prozessnr. w", 0), 0u) << dialogs.shown[1].caption;
}

}  // namespace
}  // namespace valdoran
