// "Neu", "NeuKopie", "Ändern.." and "Löschen" in a list window of the
// program that main() starts: the element kind follows the window's view,
// the element its current line.
#include <gtest/gtest.h>

#include <stdexcept>

#include "editing/elements/element_commands.h"
#include "dialogs/code/statement_dialog.h"
#include "engine/program/program_startup.h"
#include "engine/support/statement_test_support.h"
#include "project/code/routine_records.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/framework/support/scripted_file_dialogs.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/variable_list_commands.h"
#include "project/records/record_defaults.h"
#include "foundation/drawing/text_screen.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/program/program_connection.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

// Runs element commands on a list window and checks the outcome in the project model behind core,
// in the window's current line and in the message boxes. Dialogs are replaced in two ways:
// scripted reactions, queued before the command because the dialog runs inside it, or functions
// put into ElementDialogs(). Those functions are global and are taken out again with
// ResetElementDialogs. In the error list the same edit command repairs the faulty element instead.
class ElementListCommandsTest : public testing_support::ConnectedProgramTest {
  protected:
    // Hides the base function of the same name and puts each view into the cwVariable window; the
    // qualified call is needed to reach the base version.
    TACW& ListWindow(std::uint16_t view) { return ConnectedProgramTest::ListWindow(cwVariable, view); }
};

TEST_F(ElementListCommandsTest, NewCopyAndDeleteInTheVariableList) {
    testing_support::TScriptedDialogs dialogs;
    TACW& w = ListWindow(13);
    dialogs.ThenPress(kIdOk);
    ExecChildWindowCommand(w, 111);
    ASSERT_EQ(core->Model().variablen.Count(), 1u);
    // The new element becomes the current line, which is what the copy command below starts from.
    EXPECT_EQ(w.currentLine, 1);
    dialogs.ThenPress(kIdOk);
    ExecChildWindowCommand(w, 117);
    ASSERT_EQ(core->Model().variablen.Count(), 2u);
    EXPECT_EQ(w.currentLine, 2);
    dialogs.Then([](testing_support::TDialogDriver& d) {
        d.SetText(300, "Gezaehlt");
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(w, 112);
    EXPECT_EQ(core->Model().variablen[2].name.str(), "Gezaehlt");
    // One dialog each for new, copy and edit; none of them was skipped.
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].caption, "Daten der Variable eingeben");
    EXPECT_FALSE(BoxShown("Der  Variablendialog  ist noch nicht verfügbar"_cp)) << LastBox();
    // Deleting asks first, and the element goes only because the answer is yes.
    HeadlessBoxes().answers = {true};
    ExecChildWindowCommand(w, 113);
    EXPECT_EQ(core->Model().variablen.Count(), 1u);
}

TEST_F(ElementListCommandsTest, TheStatementWindowOpenedFromTheMenuMakesStatements) {
    ExecMainWindowCommand(*MainWindow(), 64);  // "Anweisungen"
    // Looked up after the menu command, which is what opens the statement window.
    TACW& w = *WindowTable[cwAnweisungen];
    ASSERT_EQ(w.viewType, 5);
    // The statement entered below assigns to this variable, so it is put into the model first.
    testing_support::AddVariable(core->Model(), "wert");
    testing_support::TScriptedDialogs dialogs;
    dialogs.Then([](testing_support::TDialogDriver& d) {
        d.SetText(sdCode, "wert = 1;");
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(w, 111);
    EXPECT_EQ(core->Model().anweisungen->count, 1);
    // The new element went into the statements and not into a list of another kind.
    EXPECT_EQ(core->Model().textvars.Count(), 0u);
}

TEST_F(ElementListCommandsTest, AFullStatementTableRefusesTheNextStatement) {
    // Only the count is set, which is enough to reach the limit: at 200 the next statement is
    // refused and the count stays.
    core->Model().anweisungen->count = 200;
    TACW& w = ListWindow(5);
    ExecChildWindowCommand(w, 111);
    EXPECT_EQ(core->Model().anweisungen->count, 200);
    EXPECT_TRUE(BoxShown("Keine weitere Anweisung möglich"_cp)) << LastBox();
}

TEST_F(ElementListCommandsTest, UnusedElementsGoAfterTheTwoQuestions) {
    TACW& w = ListWindow(13);
    testing_support::TScriptedDialogs dialogs;
    // Each new variable opens a dialog of its own, so each command gets its own queued OK.
    dialogs.ThenPress(kIdOk);
    ExecChildWindowCommand(w, 111);
    dialogs.ThenPress(kIdOk);
    ExecChildWindowCommand(w, 111);
    ASSERT_EQ(core->Model().variablen.Count(), 2u);
    // Answers are used up in the order of the questions. Nothing in the model refers to the two
    // variables, so both count as unused.
    HeadlessBoxes().answers = {true, false};  // delete unused ones, all of them
    ExecChildWindowCommand(w, 415);
    EXPECT_EQ(core->Model().variablen.Count(), 0u);
    EXPECT_TRUE(BoxShown("2 Variable gelöscht"_cp)) << LastBox();
}

TEST_F(ElementListCommandsTest, AnErrorListEntryIsRepairedThroughItsDialog) {
    core->Model().anweisungen->count = 1;
    InitAnweisungRec(core->Model().anweisungen->items[1]);
    TACW& w = ListWindow(5);
    // The check shows its findings in the same window, so w stays valid and only its view changes
    // to 45.
    ExecChildWindowCommand(w, 197);  // the statement without text is faulty
    ASSERT_EQ(w.viewType, 45);
    ASSERT_EQ(core->Model().checkResults.Count(), 1);
    w.currentLine = 1;
    // No dialog function is installed yet, so the repair cannot change the statement and the
    // finding must stay in the list.
    ExecChildWindowCommand(w, 112);  // "&Beheben" without the statement dialog
    EXPECT_EQ(LastBox(), "Fehler nicht beseitigt");
    EXPECT_EQ(core->Model().checkResults.Count(), 1);
    // Takes the place of the statement dialog: it changes the record in place, and true reports
    // that the entry was accepted.
    ElementDialogs().anweisung = [](anweisung& a) {
        SetRoutineText(a.text, "1;");
        return true;
    };
    ExecChildWindowCommand(w, 112);
    // Keeps the replacement from answering in later tests.
    ResetElementDialogs();
    EXPECT_EQ(core->Model().checkResults.Count(), 0);
    // The repair reached the statement itself and did not merely drop the finding.
    EXPECT_EQ(RoutineText(core->Model().anweisungen->items[1].text), "1;");
}

// A double click on a finding of the error list mends it as "&Beheben"
// does; a row without a finding is the wrong row.
TEST_F(ElementListCommandsTest, ADoubleClickOnAFindingMendsIt) {
    core->Model().anweisungen->count = 1;
    InitAnweisungRec(core->Model().anweisungen->items[1]);
    TACW& w = ListWindow(5);
    ExecChildWindowCommand(w, 197);
    ASSERT_EQ(w.viewType, 45);
    ASSERT_EQ(core->Model().checkResults.Count(), 1);
    const auto& doubleClick = MainWindowHooks().doubleClick;
    ASSERT_TRUE(doubleClick);
    // Converts a row counted from 1 into a y inside it: row 3 starts two line heights below the
    // text origin, and the extra 1 moves off the border between rows.
    const auto rowY = [](int row) {
        return (row - 1) * TextScreen.LineHeight + TextScreen.TextOriginY + 1;
    };
    // The single finding stands in row 2, so row 3 is the first one without a finding.
    doubleClick(w, 5, rowY(3), 1);  // below the only finding
    EXPECT_EQ(LastBox(), "falsche Zeile");
    EXPECT_EQ(core->Model().checkResults.Count(), 1);

    // Tells whether the double click really went through the dialog function.
    bool opened = false;
    ElementDialogs().anweisung = [&opened](anweisung& a) {
        opened = true;
        SetRoutineText(a.text, "1;");
        return true;
    };
    doubleClick(w, 5, rowY(2), 1);
    ResetElementDialogs();
    EXPECT_TRUE(opened);
    EXPECT_EQ(core->Model().checkResults.Count(), 0);
}

TEST_F(ElementListCommandsTest, AFailureInsideACommandIsShown) {
    // The return type is spelled out because a lambda that only throws would be deduced as void.
    ElementDialogs().variable = [](AVAR&) -> bool { throw std::runtime_error("Dialog kaputt"); };
    TACW& w = ListWindow(13);
    ExecChildWindowCommand(w, 111);
    ResetElementDialogs();
    EXPECT_TRUE(BoxShown("Neu-Exception: Dialog kaputt")) << LastBox();
    // The failure came before the element was stored, so no half-made variable is left.
    EXPECT_EQ(core->Model().variablen.Count(), 0u);
}

// Every view type of the list commands either opens its dialog or says
// which one is missing: "Neu" and "Ändern.." never succeed silently.
TEST_F(ElementListCommandsTest, EveryListOpensItsDialogOrNamesTheMissingOne) {
    // Fills the model so that each view below has an element at its first line; without one, a
    // command could stop before reaching its dialog.
    ProjectModel& m = core->Model();
    testing_support::AddVariable(m, "wert");
    m.anweisungen->count = 1;
    InitAnweisungRec(m.anweisungen->items[1]);
    m.bedingungen->count = 2;
    InitBedingungRec(m.bedingungen->items[2]);
    IOVAR io;
    InitIOVariableRec(io);
    io.name = "ventil";
    m.iovars.Append(io);
    TTextVarRec text;
    text.name = "meldung";
    m.textvars.Append(text);
    m.uprocs->count = m.ufuncs->count = 1;
    m.speicherprozesse.SetCount(1);
    m.treiber.SetCount(1);
    m.ioKarten.SetCount(1);
    m.param.grafikVars[0] = m.param.monitorVars[0] = TOperandRef{1, 1, 0};
    m.param.grafikVarZahl = 1;
    m.param.monitorVarZahl = 1;
    m.speicherprozesse[1].spalten[0] = TOperandRef{1, 1, 0};
    m.speicherprozesse[1].spaltenzahl = 1;
    // Points to the one record set up above, whose single column is filled as well.
    ChosenSpeicherprozess() = 1;
    struct Case {
        std::uint16_t view;
        // Lists do not all start at 1: view 8 begins at 0 and view 6 at 2.
        int first;  // the first element of the list
    } cases[] = {{5, 1},  {6, 2},  {8, 0},  {9, 1},  {13, 1}, {14, 1}, {15, 1},
                 {16, 1}, {17, 1}, {18, 1}, {20, 1}, {21, 1}, {34, 1}};
    for (const Case& c : cases) {
        for (TCommandCode code : {TCommandCode(111), TCommandCode(112)}) {
            // Created anew for each command, so dialogs.shown and files.asked hold only what this
            // one opened.
            testing_support::TScriptedDialogs dialogs;
            dialogs.ThenPress(kIdCancel);
            testing_support::InstalledFileDialogs files;  // a file choice is cancelled
            HeadlessBoxes().Clear();
            TACW& w = ListWindow(c.view);
            w.currentLine = std::uint16_t(c.first);
            ExecChildWindowCommand(w, code);
            bool missingNamed = false;
            // All boxes are searched, since the one naming the missing dialog need not be the
            // last.
            for (const TShownBox& box : HeadlessBoxes().shown)
                missingNamed |= box.text.find("noch nicht verfügbar"_cp) != std::string::npos;
            // Any one reaction is enough: a dialog, a file choice or a box naming what is missing.
            EXPECT_TRUE(!dialogs.shown.empty() || !files.asked.empty() || missingNamed)
                << "view " << c.view << " command " << code << ": " << LastBox();
        }
    }
}

}  // namespace
}  // namespace valdoran
