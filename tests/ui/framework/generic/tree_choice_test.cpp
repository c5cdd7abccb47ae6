/*
 * Runs the modal tree choice on a small tree with one group and two elements. The fixture queues a
 * script that acts while the dialog is open, and its fill callback builds the nodes and keeps
 * pointers to them. The scripts select nodes and press buttons through these pointers, which are
 * meant for use only while the dialog is open. The tests then compare the answer and the delivered
 * number.
 */
#include "ui/framework/generic/tree_choice.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "foundation/text/cp1252.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

// A group node (data 0) with the elements 5 and 7 under it.
class TreeChoice : public DialogTest {
  protected:
    bool Ask(std::int32_t& result, const std::function<void(TDialogDriver&)>& script,
             TTreeChoiceAccept accept = {}) {
        // The script is captured by copy, since it runs later, from within AskTreeChoice.
        dialogs.Then([this, script](TDialogDriver& d) {
            driver = &d;
            script(d);
        });
        return AskTreeChoice(
            nullptr, "Element wählen"_cp, "Übernehmen"_cp, "Zurück"_cp, 40, 12, result,
            [this](tvxtreeview& t, std::int32_t& current) {
                tree = &t;
                group = AddTreeChild(&t, nullptr, "Gruppe", 0);
                AddTreeChild(&t, group, "Fünf"_cp, 5);
                AddTreeChild(&t, group, "Sieben", 7);
                // current starts as the caller's result, so a result of 5 has its node selected
                // before the script begins.
                SelectTreeNodeByData(&t, current, true);
            },
            accept);
    }
    int PressOk() { return driver->Press(kIdOk); }

    tvxtreeview* tree = nullptr;
    TTreeControl::Node group = nullptr;
    TDialogDriver* driver = nullptr;
};

TEST_F(TreeChoice, OkTakesTheChosenNodesDataAndTheCurrentOneIsPreselected) {
    std::int32_t result = 5;
    int okAt = 0, treeBottom = 0;
    std::string okCaption;
    const bool ok = Ask(result, [&](TDialogDriver& d) {
        EXPECT_EQ(tree->control.Data(tree->control.Selected()), 5u);  // the fill selected it
        okCaption = d.Text(kIdOk);
        okAt = d.Control(kIdOk)->y();
        treeBottom = tree->control.Widget()->geometry().bottom();
        SelectTreeNodeByData(tree, 7, false);
        PressOk();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(result, 7);
    EXPECT_EQ(okCaption, "Übernehmen"_cp);
    EXPECT_LT(treeBottom, okAt);  // the tree above the buttons
}

TEST_F(TreeChoice, ANodeWithoutDataOrNoSelectionKeepsTheDialogOpenSilently) {
    std::int32_t result = 0;
    std::vector<int> results;
    const bool ok = Ask(result, [&](TDialogDriver&) {
        results.push_back(PressOk());  // nothing selected
        tree->control.Select(group);
        results.push_back(PressOk());  // the group: data 0
    });
    // The script ends with the dialog still open, and the call then reports false as for a cancel.
    EXPECT_FALSE(ok);
    EXPECT_EQ(results, (std::vector<int>{0, 0}));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
}

TEST_F(TreeChoice, TheAcceptCallbackDecidesWhatIsDelivered) {
    std::int32_t result = 0;
    // Nothing is selected here, yet OK succeeds: with an accept callback the number it sets
    // decides, not the selected node.
    const bool ok = Ask(
        result, [&](TDialogDriver&) { PressOk(); },
        [](tvxtreeview&, std::int32_t& data) { data = 42; });
    EXPECT_TRUE(ok);
    EXPECT_EQ(result, 42);
    // Cancel keeps the variable.
    EXPECT_FALSE(Ask(result, [&](TDialogDriver& d) { d.Press(kIdCancel); }));
    // The 42 is left over from the first call; the cancelled one did not touch it.
    EXPECT_EQ(result, 42);
}

}  // namespace
}  // namespace valdoran
