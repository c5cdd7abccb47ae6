// The settings commands in the program that main() starts: "Einstellungen.."
// opens the project settings notebook, whose cycle time the next run's
// timer follows; "Systemeinstellungen.." opens the program settings, which
// are then written at the program end; the user-program commands open their
// dialogs on the project's settings.
#include <gtest/gtest.h>

#include <memory>

#include "dialogs/settings/program_notebook.h"
#include "dialogs/settings/project_notebook.h"
#include "dialogs/settings/small_settings_dialogs.h"
#include "engine/program/program_startup.h"
#include "engine/support/counting_project.h"
#include "foundation/text/cp1252.h"
#include "project/model/change_flags.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/support/hand_deadlines.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

class SettingsCommandTest : public testing_support::CoreWindowProgramTest {
  protected:
    TAW& Start() {
        TAW& main = StartProgram();
        auto hand = std::make_unique<testing_support::HandDeadlines>();
        deadlines = hand.get();
        main.timers.Find(kTimerRunCycle)->SetTickSource(std::move(hand));
        testing_support::MakeCountingProject(core->Model(), 10);
        return main;
    }
    TProjektParamRec& P() { return core->Model().param; }
    testing_support::HandDeadlines* deadlines = nullptr;
};

TEST_F(SettingsCommandTest, TheProjectNotebookChangesTheCycleTheNextRunUses) {
    TAW& main = Start();
    testing_support::TScriptedDialogs dialogs;
    dialogs.Then([](TDialogDriver& d) {
        auto& n = dynamic_cast<TProjektNotebookDlg&>(d.dialog);
        SetDlgItemStr(n.Page(3), ptBasistakt, "25");
        SetDlgItemChecked(n.Page(2), paRechenfehler, true);
        d.Press(kIdOk);
    });
    ExecMainWindowCommand(main, 137);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Projektdaten");
    EXPECT_EQ(P().basistaktUs, 25000);
    EXPECT_EQ(P().rechenfehlerIgnorieren, 1);
    EXPECT_EQ(core->Model().changeFlags[cfProjekt], kChangedByEditor);

    Choose(main, 210);  // "Ausführen"
    Choose(main, 240);  // "Starten"
    ASSERT_TRUE(core->Running());
    EXPECT_EQ(deadlines->interval, 25);
    Choose(main, 241);  // "Abbrechen"

    // The notebook opens again on the page it was left on; Cancel keeps all.
    int page = 0;
    dialogs.Then([&](TDialogDriver& d) {
        page = dynamic_cast<TProjektNotebookDlg&>(d.dialog).CurrentPage();
        d.Press(kIdCancel);
    });
    core->Model().changeFlags[cfProjekt] = 0;
    ExecMainWindowCommand(main, 137);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(core->Model().changeFlags[cfProjekt], 0);
}

TEST_F(SettingsCommandTest, TheProgramSettingsAreMarkedForSavingWhenTaken) {
    TAW& main = Start();
    testing_support::TScriptedDialogs dialogs;
    dialogs.Then([](TDialogDriver& d) {
        auto& n = dynamic_cast<TProgramNotebookDlg&>(d.dialog);
        SetDlgItemChecked(n.Page(1), peBaumlisten, true);
        d.Press(kIdOk);
    });
    core->Data().files.MarkChanged(pdParam, false);
    ExecMainWindowCommand(main, 389);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "System-Einstellungen");
    EXPECT_EQ(core->Data().param.listsAsTrees, 1);
    EXPECT_TRUE(core->Data().ParamChanged());

    core->Data().files.MarkChanged(pdParam, false);
    dialogs.Then([](TDialogDriver& d) { d.Press(kIdCancel); });
    ExecMainWindowCommand(main, 389);
    EXPECT_FALSE(core->Data().ParamChanged());
}

TEST_F(SettingsCommandTest, TheUserProgramCommandsOpenTheirDialogs) {
    TAW& main = Start();
    testing_support::TScriptedDialogs dialogs;
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(upProgrammname, "Anlage");
        d.Press(kIdOk);
    });
    ExecMainWindowCommand(main, 908);
    EXPECT_EQ(P().programmname.str(), "Anlage");
    dialogs.Then([](TDialogDriver& d) {
        d.SetChecked(kInputIdBase, true);  // "Das Projekt startet automatisch"
        d.Press(kIdOk);
    });
    ExecMainWindowCommand(main, 748);
    EXPECT_EQ(P().anwenderRechte.autoStart, 1);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].caption, "Benutzerdaten wählen");
    EXPECT_EQ(dialogs.shown[1].caption, "Benutzerparameter wählen");
}

}  // namespace
}  // namespace valdoran
