/*
 * The tests run the process notebook, which holds one page for each process of the model, and
 * check which pages reach the model under OK, Apply and Cancel. A script types into pages by
 * number, in front or not, then presses a button of the notebook. Pages and processes count from
 * 1, while the applied array in the result counts from 0. The last test goes through
 * EditProcessSettings, which also marks the changed processes.
 */
#include "dialogs/process/process_notebook.h"

#include <gtest/gtest.h>

#include <QTabWidget>

#include "dialogs/process/process_settings_edit.h"
#include "dialogs/support/process_fixture.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

class ProcessNotebook : public testing_support::ProcessDialogTest {
  protected:
    // Three processes give three pages, enough for one before and one after a failing page.
    ProcessNotebook() { model->param.prozessZahl = 3; }
    // The cast to a reference throws std::bad_cast if the open dialog is not the notebook, so a
    // script meeting the wrong dialog stops here.
    static TProzessNotebookDlg& Notebook(TDialogDriver& d) {
        return dynamic_cast<TProzessNotebookDlg&>(d.dialog);
    }
    static void Type(TProzessNotebookDlg& n, int page, int id, const char* text) {
        SetDlgItemStr(n.Page(page), id, text);
    }
};

TEST_F(ProcessNotebook, OkStopsAtTheFirstFailingPageAndBringsItToTheFront) {
    // Copies taken before the dialog opens, to compare whole processes with afterwards.
    const Prozess second = P(2);
    const Prozess third = P(3);
    int firstOk = -1;
    int pageAfterOk = 0;
    dialogs.Then([&](TDialogDriver& d) {
        TProzessNotebookDlg& n = Notebook(d);
        Type(n, 1, pdName, "Erster");
        Type(n, 2, pdEntzerrung, "41");
        Type(n, 3, pdName, "Dritter");
        // Page 3 is brought to the front so that finding page 2 there after OK can only come from
        // the failing entry.
        n.ActivatePage(3);
        firstOk = d.Press(kIdOk);
        pageAfterOk = n.CurrentPage();
        d.Press(kIdCancel);
    });
    const TProcessNotebookResult r = ShowProcessNotebook(nullptr, *model, 1);
    EXPECT_EQ(firstOk, 0);  // the notebook stays open
    EXPECT_EQ(pageAfterOk, 2);
    EXPECT_FALSE(r.ok);
    // Pages are read in order: the first is already in the model, the second fails, and the third
    // is not reached although its entry is valid. The cancel that follows does not take the first
    // page back.
    EXPECT_EQ(r.applied[0], 1);
    EXPECT_EQ(r.applied[1], 0);
    EXPECT_EQ(r.applied[2], 0);
    EXPECT_EQ(P(1).name.str(), "Erster");  // read before the failing page
    EXPECT_TRUE(SameProcess(P(2), second));
    EXPECT_TRUE(SameProcess(P(3), third));
    const auto boxes = BoxTexts("Eingabefehler");
    // A single message shows that reading stopped at the first failure; it names the rejected
    // value.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("41"), std::string::npos) << boxes[0];
}

TEST_F(ProcessNotebook, ApplyReadsTheCurrentPageAloneAndSaysSo) {
    const Prozess first = P(1);
    dialogs.Then([&](TDialogDriver& d) {
        TProzessNotebookDlg& n = Notebook(d);
        // Both pages hold new text, but only the one in front, page 2, may be taken over.
        Type(n, 1, pdName, "Nicht uebernommen");
        Type(n, 2, pdName, "Uebernommen");
        n.ActivatePage(2);
        EXPECT_EQ(d.Press(kIdExtra), 0);  // stays open
        d.Press(kIdCancel);
    });
    const TProcessNotebookResult r = ShowProcessNotebook(nullptr, *model, 1);
    // Cancel makes the result false, yet what Apply has already written stays in the model.
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(P(2).name.str(), "Uebernommen");
    EXPECT_TRUE(SameProcess(P(1), first));
    EXPECT_EQ(r.applied[0], 0);
    EXPECT_EQ(r.applied[1], 1);
    EXPECT_TRUE(Told("Daten aus Blatt 2 wurden übernommen"_cp));
}

TEST_F(ProcessNotebook, OnePagePerProcessEmbeddedWithoutButtons) {
    // Help buttons are switched on so that their absence from the embedded page means something.
    // The setting is shared and is switched off again once the notebook has closed.
    DialogSettings.helpButtons = true;
    std::vector<std::string> tabs;
    int current = 0;
    bool pageButtons = true;
    std::uint16_t help = 0;
    dialogs.Then([&](TDialogDriver& d) {
        TProzessNotebookDlg& n = Notebook(d);
        auto* tabsWidget = d.dialog.Form()->findChild<QTabWidget*>();
        for (int k = 0; k < tabsWidget->count(); ++k)
            tabs.push_back(tabsWidget->tabText(k).toStdString());
        current = n.CurrentPage();
        help = DialogState.helpContext;
        // Page 1 counts as free of buttons only if it is really hosted and has neither OK nor
        // Help.
        pageButtons = n.Page(1).hosted == 0 || n.Page(1).FindControl(kIdOk) != nullptr ||
                      n.Page(1).FindControl(kIdHelp) != nullptr;
        EXPECT_EQ(d.Caption(), "Prozessdaten");
        EXPECT_TRUE(d.Has(kIdExtra));
        // When OK closes the dialog, the press returns the button's own id instead of 0.
        EXPECT_EQ(d.Press(kIdOk), kIdOk);
    });
    const TProcessNotebookResult r = ShowProcessNotebook(nullptr, *model, 9);  // cut to the last page
    DialogSettings.helpButtons = false;
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(tabs, (std::vector<std::string>{"Prozess 1", "Prozess 2", "Prozess 3"}));
    EXPECT_EQ(current, 3);
    EXPECT_EQ(help, kProzessdatenDialogId);
    EXPECT_FALSE(pageButtons);
    // OK reads every page, including those where nothing was typed.
    EXPECT_EQ(r.applied[0] + r.applied[1] + r.applied[2], 3);
}

TEST_F(ProcessNotebook, EditingMarksTheProcessesTheEntriesReached) {
    // Cancel after "Übernehmen" on page 3: only process 3 is marked; the
    // cycle counts of all processes are computed again.
    model->param.basistaktMs = TReal6::From(10.0L);
    dialogs.Then([&](TDialogDriver& d) {
        TProzessNotebookDlg& n = Notebook(d);
        n.ActivatePage(3);
        // 50 ms at a base cycle of 10 ms make a divider of 5.
        Type(n, 3, pdTaktzeit, "50");
        d.Press(kIdExtra);
        d.Press(kIdCancel);
    });
    // False because of the cancel, although process 3 has changed; its mark must not depend on the
    // return value.
    EXPECT_FALSE(EditProcessSettings(nullptr, *model, 3));
    EXPECT_EQ(model->changeFlags.Prozess(1), 0);
    EXPECT_EQ(model->changeFlags.Prozess(2), 0);
    EXPECT_EQ(model->changeFlags.Prozess(3), kChangedByEditor);
    EXPECT_EQ(P(3).cycleDivider, 5);
    // Process 1 was not edited, but its divider was computed again for the new base cycle as well.
    EXPECT_EQ(P(1).cycleDivider, 10);

    // Nothing is typed this time: OK alone marks all three processes, since it reads all pages.
    dialogs.ThenPress(kIdOk);
    EXPECT_TRUE(EditProcessSettings(nullptr, *model, 1));
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(model->changeFlags.Prozess(k), kChangedByEditor);

    // One process: its own dialog, and the change waits as the current one's.
    model->param.prozessZahl = 1;
    // The run before left this mark set, so it is cleared before the case with a single process.
    model->changeFlags.Prozess(1) = 0;
    dialogs.ThenPress(kIdOk);
    EXPECT_TRUE(EditProcessSettings(nullptr, *model, 1));
    EXPECT_EQ(dialogs.shown.back().caption, "Prozessdaten");
    EXPECT_TRUE(model->currentProzessChangePending);
}

}  // namespace
}  // namespace valdoran
