// The program as main() starts it gives the dialogs its text window, the
// range display of the integer dialogs and the hint line of the active dialog.
#include <gtest/gtest.h>

#include <QLabel>

#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_memo.h"
#include "ui/framework/menu_builder.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/support/window_program_fixture.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {
namespace {

using testing_support::TScriptedDialogs;

class ProgramDialogHooks : public testing_support::WindowProgramTest {
  protected:
    TScriptedDialogs dialogs;
};

// An edit with a hint and the standard buttons.
class OneHintDialog : public Tvxdialog {
  public:
    OneHintDialog() {
        TDlgItemArray& p = *par;
        AddDlgEdit(2, 1, 0, 20, "", p[1]);
        p[1].hint = "Einen Namen eingeben.";
        int count = 2;
        AddDlgStdButtons(30, 4, 2, count, p);
        inputcount = 1;
        itemcount = std::uint16_t(count + 1);
        SetDlgHeader(30, 8, "Name", p[0]);
        SetupWindow();
    }
};

TEST_F(ProgramDialogHooks, TheIntegerDialogShowsItsRangeOnceTheMainWindowIsSetUp) {
    std::int32_t value = 5;
    dialogs.ThenPress(kIdCancel);
    AskLongint(nullptr, "Anzahl", "Anzahl", 1, 20, value);
    EXPECT_EQ(dialogs.shown.back().caption, "Anzahl");  // before the start: off

    keepApplicationBoxes = true;
    Start();
    dialogs.ThenPress(kIdCancel);
    AskLongint(nullptr, "Anzahl", "Anzahl", 1, 20, value);
    EXPECT_EQ(dialogs.shown.back().caption, "Anzahl (1 - 20)");
    EXPECT_EQ(value, 5);
}

TEST_F(ProgramDialogHooks, DialogHelpAppearsInTheProgramsTextWindow) {
    keepApplicationBoxes = true;
    Start();
    const auto& window = DialogHooks().textWindow;
    ASSERT_TRUE(window);
    window(80, "OK: den Dialog beenden", "Dialoghilfe");
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().caption, "Dialoghilfe");
    EXPECT_EQ(dialogs.shown.back().text, "OK: den Dialog beenden");
}

TEST_F(ProgramDialogHooks, TheApplicationsHintReachesTheHintLineOfTheActiveDialog) {
    Start();
    DialogSettings.hintLine = true;
    OneHintDialog d;
    ASSERT_NE(d.HintLine(), nullptr);
    app->SetHint("Den Dialog beenden");  // the mouse over the OK button
    EXPECT_EQ(d.HintLineText(), "Den Dialog beenden");
}

// A memo item and the standard buttons.
class MemoDialog : public Tvxdialog {
  public:
    MemoDialog() {
        TDlgItemArray& p = *par;
        AddDlgMemo(2, 1, 0, 30, 4, "Erste Zeile", p[1]);
        int count = 2;
        AddDlgStdButtons(36, 8, 2, count, p);
        inputcount = 1;
        itemcount = std::uint16_t(count + 1);
        SetDlgHeader(36, 12, "Notiz", p[0]);
        SetupWindow();
    }
};

TEST_F(ProgramDialogHooks, AMemoOfADialogActsOnTheProgramsMemoPopup) {
    Start();
    MemoDialog d;
    auto* memo = dynamic_cast<tdlgmemo*>(d.FindControl(300));
    ASSERT_NE(memo, nullptr);
    ASSERT_TRUE(MemoPopupHook);
    auto popup = MemoPopupHook(*memo);
    ASSERT_EQ(popup->Items().Count(), 6);
    popup->Items().Item(2).Click();  // "Alles markieren"
    EXPECT_EQ(memo->textCursor().selectedText().toStdString(), "Erste Zeile");
}

class ConnectedDialogHelp : public testing_support::CoreWindowProgramTest {};

TEST_F(ConnectedDialogHelp, TheProgramSettingsDialogHelpPutsItemHintsIntoTheHintLine) {
    StartProgram();
    // Settings of a first start: dialog help on, in the field at the foot.
    ASSERT_TRUE(core->Data().options.dialogHelp);
    ASSERT_FALSE(core->Data().options.helpAtField);
    OneHintDialog d;
    ASSERT_NE(d.HintLine(), nullptr);
    EXPECT_TRUE(d.FindControl(300)->toolTip().isEmpty());  // not at the field
}

}  // namespace
}  // namespace valdoran
