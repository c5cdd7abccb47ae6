#include "dialogs/variables/variable_tree.h"

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <memory>

#include "dialogs/variables/variable_dialog.h"
#include "foundation/numbers/bits.h"
#include "platform/qt_convert.h"
#include "project/names/element_names.h"
#include "project/names/sorted_indexes.h"
#include "project/run/system_variables.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

class VariableTree : public DialogTest {
  protected:
    VariableTree() {
        InitSysVarTable(model->sysvars);
        for (const char* name : {"Zaehlwert", "Anzahl"}) {
            AVAR v{};
            v.name = name;
            model->variablen.Append(v);
        }
        SortVariableIndex(*model);
    }
    std::vector<std::string> Groups(QTreeWidget& tree) const {
        std::vector<std::string> out;
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            out.push_back(FromQString(tree.topLevelItem(i)->text(0)));
        return out;
    }
    // The next tree dialog: the node of the value, then OK.
    void Choose(std::int32_t value) {
        dialogs.Then([value](TDialogDriver& d) {
            auto& tree = dynamic_cast<TVariableTreeDlg&>(d.dialog);
            ASSERT_TRUE(tree.SelectValue(value));
            d.Press(kIdOk);
        });
    }
    std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
};

TEST_F(VariableTree, TheGroupsFollowTheOptionsAndTheNamesOfTheProcessVariables) {
    QTreeWidget tree;
    FillVariableTree(*model, &tree, {}, 0, 0);
    EXPECT_EQ(Groups(tree),
              (std::vector<std::string>{"System-Variable", "unbenannte Prozess-Variable", "Variable"}));
    ASSERT_EQ(tree.topLevelItem(2)->childCount(), 2);
    // In the order of the sorted index.
    EXPECT_EQ(FromQString(tree.topLevelItem(2)->child(0)->text(0)).rfind("Anzahl", 0), 0u);

    model->sysvars[kFirstPVarSysVar + 2].name = "Druck";
    QTreeWidgetItem* selected =
        FillVariableTree(*model, &tree, {true, true, true}, 0, kFirstPVarSysVar + 2);
    EXPECT_EQ(Groups(tree),
              (std::vector<std::string>{"--", "Neue Variable", "System-Variable", "Farbkonstanten",
                                        "benannte Prozess-Variable",
                                        "unbenannte Prozess-Variable", "Variable"}));
    EXPECT_EQ(tree.topLevelItem(4)->childCount(), 1);
    EXPECT_EQ(tree.topLevelItem(5)->childCount(), 149);
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->data(0, Qt::UserRole).toInt(), TreeNodeValue(0, kFirstPVarSysVar + 2));
}

TEST_F(VariableTree, TheChoiceGivesClassAndNumberAndNoneGivesZero) {
    int cls = 1;
    int number = 2;
    Choose(TreeNodeValue(1, 1));
    ASSERT_TRUE(AskVariableForCode(nullptr, *model, cls, number));
    EXPECT_EQ(cls, 1);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(dialogs.shown.back().caption, "Variable in Code einfügen"_cp);

    Choose(TreeNodeValue(kTreeNoneClass, 0));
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
    Choose(TreeNodeValue(kTreeNewClass, 0));
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(vdName, "Neuwert");
        d.Press(kIdOk);
    });
    ASSERT_TRUE(AskVariableForCode(nullptr, *model, cls, number));
    EXPECT_EQ(cls, 1);
    EXPECT_EQ(number, 3);
    EXPECT_EQ(model->variablen[3].name.str(), "Neuwert");

    while (!model->variablen.Full()) {
        AVAR v{};
        v.name = "V" + std::to_string(model->variablen.Count() + 1);
        model->variablen.Append(v);
    }
    Choose(TreeNodeValue(kTreeNewClass, 0));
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
    Choose(TreeNodeValue(0, kFirstPVarSysVar));
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(300, "7");
        d.Press(kIdOk);
    });
    ASSERT_TRUE(AskProcessNumber(nullptr, *model, "Variable", cls, number, process));
    EXPECT_EQ(number, kFirstPVarSysVar);
    EXPECT_EQ(process, 7);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].caption.rfind("Prozessnr. w", 0), 0u) << dialogs.shown[1].caption;
}

}  // namespace
}  // namespace valdoran
