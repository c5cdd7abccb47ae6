/*
 * Checks the line in a dialog that shows the hint of the focused item, and which dialog holds that
 * line while several exist. The line is made during a dialog's set-up, so DialogSettings must be
 * right before the dialog is constructed. HintLineDialog() is state shared by the dialogs: a new
 * one takes it over, and destroying the holder passes it to one that is still alive.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "ui/framework/dialogs/base_dialog.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

// Two edits with hints and one without, and the standard buttons.
class HintedDialog : public Tvxdialog {
  public:
    HintedDialog() {
        TDlgItemArray& p = *par;
        AddDlgEdit(2, 1, 0, 20, "", p[1]);
        p[1].hint = "Den Namen eingeben.";
        AddDlgEdit(2, 3, 1, 20, "", p[2]);
        p[2].hint = "Die Anzahl eingeben.";
        AddDlgEdit(2, 5, 2, 20, "", p[3]);
        int count = 6;
        AddDlgStdButtons(30, 8, 4, count, p);
        inputcount = 3;
        // Taken after AddDlgStdButtons, which hands its count back by reference: with a help
        // button it is one higher than without.
        itemcount = std::uint16_t(count + 3);
        SetDlgHeader(30, 12, "Hinweise", p[0]);
        SetupWindow();
    }
};

class HintLine : public DialogTest {
  protected:
    // The base set-up goes first so that it cannot undo the flag; tests that need the line absent
    // switch it off again before they build a dialog.
    void SetUp() override {
        DialogTest::SetUp();
        DialogSettings.hintLine = true;
    }
    // Qt gives keyboard focus only to a widget in the active window, so the form is shown and
    // activated first. The event loop then runs once so that pending focus events are handled
    // before the caller reads the hint text.
    static void Focus(TDialogDriver& drive, int id) {
        drive.dialog.Form()->show();
        drive.dialog.Form()->activateWindow();
        QApplication::setActiveWindow(drive.dialog.Form());
        drive.Control(id)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
};

TEST_F(HintLine, TheFocusedItemShowsItsHintAndAnItemWithoutOneLeavesTheLast) {
    HintedDialog d;
    TDialogDriver drive(d);
    ASSERT_NE(d.HintLine(), nullptr);
    EXPECT_EQ(HintLineDialog(), &d);
    // Below the items: the header grew by the line and its margins.
    EXPECT_GE(d.HintLine()->y(), drive.Control(302)->y() + drive.Control(302)->height());
    // The order 301, 300, 302 shows that the text left standing is that of the item focused just
    // before, not the first one shown.
    Focus(drive, 301);
    EXPECT_EQ(d.HintLineText(), "Die Anzahl eingeben.");
    Focus(drive, 300);
    EXPECT_EQ(d.HintLineText(), "Den Namen eingeben.");
    Focus(drive, 302);
    EXPECT_EQ(d.HintLineText(), "Den Namen eingeben.");
    d.Form()->hide();
}

TEST_F(HintLine, NoLineWithoutTheSettingOrWithoutAnyHint) {
    DialogSettings.hintLine = false;
    {
        // The block destroys this dialog before the setting changes for the next one.
        HintedDialog d;
        EXPECT_EQ(d.HintLine(), nullptr);
    }
    DialogSettings.hintLine = true;
    // The line is enabled again here and the records still carry hint texts; the level 0 alone
    // keeps the line away.
    DialogSettings.itemHintLevel = 0;
    HintedDialog d;
    EXPECT_EQ(d.HintLine(), nullptr);
}

TEST_F(HintLine, ANestedDialogTakesTheLineAndGivesItBack) {
    auto outer = std::make_unique<HintedDialog>();
    {
        HintedDialog inner;
        EXPECT_EQ(HintLineDialog(), &inner);
    }
    EXPECT_EQ(HintLineDialog(), outer.get());
}

// The pages of a notebook go before the notebook, in any order: whichever
// dialog goes, the line never stays with one that is gone.
TEST_F(HintLine, ADialogThatGoesOutOfTurnLeavesTheLineToTheOthers) {
    auto first = std::make_unique<HintedDialog>();
    auto second = std::make_unique<HintedDialog>();
    auto third = std::make_unique<HintedDialog>();
    // The oldest goes first and the third keeps the line. When the third goes, the line passes to
    // the second, the only one left, and after that to none.
    first.reset();
    EXPECT_EQ(HintLineDialog(), third.get());
    third.reset();
    EXPECT_EQ(HintLineDialog(), second.get());
    second.reset();
    EXPECT_EQ(HintLineDialog(), nullptr);
}

}  // namespace
}  // namespace valdoran
