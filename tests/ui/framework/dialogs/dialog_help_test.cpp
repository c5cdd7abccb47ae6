// F1, the context popup and the help button of a dialog, and how it
// reports its first input error.

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "foundation/drawing/environment.h"
#include "foundation/text/cp1252.h"
#include "platform/bitmap.h"
#include "ui/framework/dialogs/base_dialog.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/support/dialog_test_fixture.h"
#include "ui/framework/support/help_id_dialog.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

constexpr int kEditId = testing_support::kHelpIdDialogEdit;
using EditDialog = testing_support::THelpIdDialog;

struct THelpCall {
    std::string file;
    std::uint32_t command;
    std::string keyword;
};

class DialogHelp : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        HelpSystemHook = [this](std::uintptr_t, const std::string& file, std::uint32_t command,
                                const std::string& keyword) {
            helpCalls.push_back({file, command, keyword});
        };
        HelpContextHook = [this](int context) {
            contexts.push_back(context);
            return true;
        };
        DialogHooks().programHelpFile = [] { return std::string("Kinetra.HLP"); };
    }
    void TearDown() override {
        HelpSystemHook = nullptr;
        HelpContextHook = nullptr;
        DialogTest::TearDown();
    }

    static bool PressF1(Tvxdialog& d) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(d.FindControl(kEditId), &press);
        return press.isAccepted();
    }

    std::vector<THelpCall> helpCalls;
    std::vector<int> contexts;
};

// F1 opens the page of the dialog's id; a dialog without an id, or an id
// without a page, the overview of the program's help file.
TEST_F(DialogHelp, F1OpensThePageOfTheDialogsIdElseTheOverviewAfterTheHelpEvent) {
    struct TCase {
        int id;
        bool pageExists;
        std::vector<int> contexts;
        bool overview;
    };
    const TCase cases[] = {
        {0, true, {}, true},
        {140, true, {140}, false},
        {141, false, {141}, true},
    };
    for (const TCase& c : cases) {
        helpCalls.clear();
        contexts.clear();
        HeadlessBoxes().Clear();
        HelpContextHook = [this, &c](int context) {
            contexts.push_back(context);
            return c.pageExists;
        };
        EditDialog d(c.id);
        EXPECT_TRUE(PressF1(d)) << c.id;
        EXPECT_TRUE(InfoTexts().empty()) << c.id;  // no box before the page
        EXPECT_EQ(contexts, c.contexts) << c.id;
        ASSERT_EQ(helpCalls.size(), c.overview ? 1u : 0u) << c.id;
        if (!c.overview) continue;
        EXPECT_EQ(helpCalls[0].file, "Kinetra.HLP");
        EXPECT_EQ(helpCalls[0].command, HELP_KEY);
        EXPECT_EQ(helpCalls[0].keyword, "Übersicht"_cp);
    }
    HelpContextHook = nullptr;
    EditDialog d(140);
    EXPECT_FALSE(d.shortcut(0x71));  // F2 is not the dialog's
}

TEST_F(DialogHelp, TheContextPopupAndTheHelpButtonShowTheCurrentContextOnlyWithHelp) {
    {
        EditDialog d(0);
        bool handled = false;
        d.contextpopup(handled);
        EXPECT_TRUE(handled);
        d.helpbutton();
        EXPECT_TRUE(contexts.empty());
        EXPECT_TRUE(InfoTexts().empty());
    }
    DialogSettings.helpButtons = true;
    EditDialog d(140);
    ASSERT_NE(d.FindControl(kIdHelp), nullptr);
    QContextMenuEvent popup(QContextMenuEvent::Mouse, QPoint(5, 5));
    QCoreApplication::sendEvent(d.Form(), &popup);
    EXPECT_TRUE(popup.isAccepted());
    TDialogDriver(d).Press(kIdHelp);
    EXPECT_EQ(contexts, (std::vector<int>{140, 140}));
    EXPECT_TRUE(InfoTexts().empty());
    // With the dialog trace on, the help event says so first.
    DialogSettings.traceLevel = 1;
    TDialogDriver(d).Press(kIdHelp);
    DialogSettings.traceLevel = 0;
    EXPECT_EQ(InfoTexts(), std::vector<std::string>{"tvxdialog.onhelp"});
    EXPECT_EQ(contexts, (std::vector<int>{140, 140, 140}));
    EXPECT_EQ(d.ModalResult(), 0);  // help leaves the dialog open
}

// Its help event shows its message in a dialog of its own, as the
// program's boxes are.
class BoxedHelpDialog : public EditDialog {
  public:
    BoxedHelpDialog() : EditDialog(140) {}
    bool onhelp() override {
        EditDialog box(0);  // made and freed: it clears the current help context
        return true;
    }
};

TEST_F(DialogHelp, TheHelpButtonShowsTheContextItHadBeforeTheHelpEventsBox) {
    DialogSettings.helpButtons = true;
    BoxedHelpDialog d;
    TDialogDriver(d).Press(kIdHelp);
    EXPECT_EQ(contexts, std::vector<int>{140});
}

// An input error is signalled once: by the box that says what is wrong (the
// pending text, or the check's own message), with a beep; the bare "Fehler"
// only when nothing else says it.
TEST_F(DialogHelp, AnInputErrorIsSaidOnceByTheTextThatSaysWhatIsWrong) {
    struct TCase {
        bool boxesOff;
        bool pending;      // a pending text ("Realwert ...")
        bool checkSaidIt;  // the dialog's check showed its own error box
        std::vector<std::string> info;
        std::size_t inputErrorBoxes;
    };
    const TCase cases[] = {
        {false, true, false, {}, 1},
        {true, true, false, {"Fehler"}, 0},
        {false, false, true, {}, 0},
        {false, false, false, {"Fehler"}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.boxesOff) + std::to_string(c.pending) +
                     std::to_string(c.checkSaidIt));
        HeadlessBoxes().Clear();
        DialogSettings.inputErrorBoxesOff = c.boxesOff;
        EditDialog d(0);
        ASSERT_TRUE(d.canclose());  // the checks begin
        if (c.checkSaidIt) ShowError(nullptr, "x :Name existiert bereits");
        if (c.pending) DialogState.pendingInputError = "Realwert x mu\xDF >=0 und <=1 sein";
        d.FocusInputError(kEditId, true);
        EXPECT_EQ(InfoTexts(), c.info);
        EXPECT_EQ(BoxTexts("Eingabefehler").size(), c.inputErrorBoxes);
        EXPECT_TRUE(DialogState.pendingInputError.empty());
    }
    DialogSettings.inputErrorBoxesOff = false;
    // Without such an item the dialog-level report names the id.
    HeadlessBoxes().Clear();
    EditDialog d(0);
    FocusDlgItemError(d, 399, true);
    EXPECT_EQ(InfoTexts(), std::vector<std::string>{"Fehler, ERRID:399"});
}

TEST_F(DialogHelp, TheFormIsDlgformItsButtonsDialogButtonsAndItsItemsLiveOnItemwnd) {
    TBitmap picture(16, 12);
    EditDialog d(140, &picture);
    EXPECT_EQ(d.Form()->objectName(), "dlgform");
    EXPECT_NE(dynamic_cast<tdlgbutton*>(d.FindControl(kIdOk)), nullptr);
    EXPECT_EQ(d.itemwnd, d.Host());
    EXPECT_EQ(FindItemWindow(d.itemwnd, kEditId), d.FindControl(kEditId));
    ASSERT_NE(d.headerimage, nullptr);
    EXPECT_EQ(d.headerimage->geometry(), QRect(5, 5, 16, 12));
}

}  // namespace
}  // namespace valdoran
