// "Prozess&daten.." in the program that main() starts, and the step and
// choice dialogs the flow chart's editing operations open.
#include <gtest/gtest.h>

#include "dialogs/choice/action_choice_dialog.h"
#include "dialogs/process/process_notebook.h"
#include "dialogs/process/process_settings_dialog.h"
#include "dialogs/process/step_condition_dialog.h"
#include "editing/flow/flow_dialogs.h"
#include "engine/program/program_startup.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

// Runs the process settings and flow chart dialogs from command to model. A test queues its
// answers with Then before it issues the command, because the script has to be ready when the
// dialog opens. Afterwards it checks the captions recorded in shown, and then the values and
// change flags that OK left in the model.
class ProcessSettingsCommandTest : public testing_support::ConnectedProgramTest {
  protected:
    void TearDown() override {
        ConnectedProgramTest::TearDown();
        // The flow dialogs are reached through a free function, not through the fixture, so they
        // are put back here to keep one test's entries from reaching the next.
        ResetFlowDialogs();
    }
    ProjectModel& M() { return core->Model(); }
};

TEST_F(ProcessSettingsCommandTest, TheProcessMenuOpensTheNotebookOnTheCurrentProcess) {
    M().param.prozessZahl = 2;
    M().prozesse.SelectCurrent(2);
    testing_support::TScriptedDialogs dialogs;
    // Starts at 0, so the expected 2 can only come from the script having run.
    int page = 0;
    dialogs.Then([&](TDialogDriver& d) {
        // A cast to a reference throws if another dialog opened, so the script cannot go on with
        // the wrong one.
        auto& n = dynamic_cast<TProzessNotebookDlg&>(d.dialog);
        page = n.CurrentPage();
        SetDlgItemStr(n.Page(2), pdName, "Reinigung");
        d.Press(kIdOk);
    });
    ExecMainWindowCommand(*MainWindow(), 102);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Prozessdaten");
    EXPECT_EQ(page, 2);
    EXPECT_EQ(M().prozesse[2].name.str(), "Reinigung");
    EXPECT_EQ(M().changeFlags.Prozess(1), kChangedByEditor);
    // Only process 2 is renamed, yet both processes are expected to carry the change flag after
    // OK.
    EXPECT_EQ(M().changeFlags.Prozess(2), kChangedByEditor);
    EXPECT_FALSE(BoxShown(NotAvailableText(102, "")));
}

TEST_F(ProcessSettingsCommandTest, TheFlowChartCommandOpensTheSettingsOfTheOneProcess) {
    M().param.prozessZahl = 1;
    testing_support::TScriptedDialogs dialogs;
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(pdTaktzeit, "250");
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(*WindowTable[cwAblaufplan], 795);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Prozessdaten");
    EXPECT_EQ(double(M().prozesse[1].cycleTime.ToExtended()), 250.0);
    EXPECT_TRUE(M().currentProzessChangePending);
}

TEST_F(ProcessSettingsCommandTest, TheProgramInstallsEveryFlowChartDialog) {
    const TFlowDialogs& f = FlowDialogs();
    EXPECT_TRUE(f.stepCondition && f.evaluationKind && f.actionChoice && f.gateInputChoice &&
                f.statementChoice && f.conditionChoice && f.processSettings);

    Prozess& p = M().prozesse[1];
    // Two steps make step 2 valid and step 3 the first one refused. The gate count of 2 makes the
    // later reset to 0 visible.
    p.stepCount = 2;
    p.Logikblock(2).lastGate = 2;
    testing_support::TScriptedDialogs dialogs;
    dialogs.Then([](TDialogDriver& d) {
        d.SetChecked(scIgnoriert, true);
        d.Press(kIdOk);
    });
    ASSERT_TRUE(f.stepCondition(1, 2));
    EXPECT_EQ(dialogs.shown.back().caption, "Schrittbedingung ändern"_cp);
    EXPECT_EQ(p.Logikblock(2).condKind, kCondIgnored);
    // Choosing "ignored" also drops the gates of the step's condition: lastGate goes from 2 to 0.
    EXPECT_EQ(p.Logikblock(2).lastGate, 0);
    EXPECT_TRUE(M().currentProzessChangePending);
    EXPECT_FALSE(f.stepCondition(1, 3));  // no such step: no dialog
    EXPECT_FALSE(f.stepCondition(16, 1));
    // Still the one dialog from the accepted call, so neither refused call opened another.
    EXPECT_EQ(dialogs.shown.size(), 1u);

    dialogs.Then([](TDialogDriver& d) {
        d.SetChecked(acListe, true);
        d.Press(kIdOk);
    });
    int choice = 0;
    ASSERT_TRUE(f.actionChoice(true, choice));
    EXPECT_EQ(choice, 1);
    EXPECT_EQ(dialogs.shown.back().caption, "Aktionsdaten ändern"_cp);
}

}  // namespace
}  // namespace valdoran
