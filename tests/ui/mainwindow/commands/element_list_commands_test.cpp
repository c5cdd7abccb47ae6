// "Neu", "NeuKopie", "Ändern.." and "Löschen" in a list window of the
// program that main() starts: the element kind follows the window's view,
// the element its current line.
#include <gtest/gtest.h>

#include <stdexcept>

#include "editing/elements/element_commands.h"
#include "engine/program/program_startup.h"
#include "project/code/routine_records.h"
#include "foundation/text/cp1252.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/program/program_connection.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

class ElementListCommandsTest : public testing_support::ConnectedProgramTest {
  protected:
    TACW& ListWindow(std::uint16_t view) { return ConnectedProgramTest::ListWindow(cwVariable, view); }
};

TEST_F(ElementListCommandsTest, NewCopyAndDeleteInTheVariableList) {
    TACW& w = ListWindow(13);
    ExecChildWindowCommand(w, 111);
    ASSERT_EQ(core->Model().variablen.Count(), 1u);
    EXPECT_EQ(w.currentLine, 1);
    EXPECT_TRUE(BoxShown(
        "Der  Variablendialog  ist noch nicht verfügbar: das Element behält seine Vorgaben"_cp))
        << LastBox();
    ExecChildWindowCommand(w, 117);
    ASSERT_EQ(core->Model().variablen.Count(), 2u);
    EXPECT_EQ(w.currentLine, 2);
    ExecChildWindowCommand(w, 112);
    EXPECT_EQ(LastBox(), "Der  Variablendialog  ist noch nicht verfügbar"_cp);
    HeadlessBoxes().answers = {true};
    ExecChildWindowCommand(w, 113);
    EXPECT_EQ(core->Model().variablen.Count(), 1u);
}

TEST_F(ElementListCommandsTest, TheStatementWindowOpenedFromTheMenuMakesStatements) {
    ExecMainWindowCommand(*MainWindow(), 64);  // "Anweisungen"
    TACW& w = *WindowTable[cwAnweisungen];
    ASSERT_EQ(w.viewType, 5);
    ExecChildWindowCommand(w, 111);
    EXPECT_EQ(core->Model().anweisungen->count, 1);
    EXPECT_EQ(core->Model().textvars.Count(), 0u);
}

TEST_F(ElementListCommandsTest, AFullStatementTableRefusesTheNextStatement) {
    core->Model().anweisungen->count = 200;
    TACW& w = ListWindow(5);
    ExecChildWindowCommand(w, 111);
    EXPECT_EQ(core->Model().anweisungen->count, 200);
    EXPECT_TRUE(BoxShown("Keine weitere Anweisung möglich"_cp)) << LastBox();
}

TEST_F(ElementListCommandsTest, UnusedElementsGoAfterTheTwoQuestions) {
    TACW& w = ListWindow(13);
    ExecChildWindowCommand(w, 111);
    ExecChildWindowCommand(w, 111);
    HeadlessBoxes().answers = {true, false};  // delete unused ones, all of them
    ExecChildWindowCommand(w, 415);
    EXPECT_EQ(core->Model().variablen.Count(), 0u);
    EXPECT_TRUE(BoxShown("2 Variable gelöscht"_cp)) << LastBox();
}

TEST_F(ElementListCommandsTest, AnErrorListEntryIsRepairedThroughItsDialog) {
    core->Model().anweisungen->count = 1;
    InitAnweisungRec(core->Model().anweisungen->items[1]);
    TACW& w = ListWindow(5);
    ExecChildWindowCommand(w, 197);  // the statement without text is faulty
    ASSERT_EQ(w.viewType, 45);
    ASSERT_EQ(core->Model().checkResults.Count(), 1);
    w.currentLine = 1;
    ExecChildWindowCommand(w, 112);  // "&Beheben" without the statement dialog
    EXPECT_EQ(LastBox(), "Fehler nicht beseitigt");
    EXPECT_EQ(core->Model().checkResults.Count(), 1);
    ElementDialogs().anweisung = [](anweisung& a) {
        SetRoutineText(a.text, "1;");
        return true;
    };
    ExecChildWindowCommand(w, 112);
    ResetElementDialogs();
    EXPECT_EQ(core->Model().checkResults.Count(), 0);
    EXPECT_EQ(RoutineText(core->Model().anweisungen->items[1].text), "1;");
}

TEST_F(ElementListCommandsTest, AFailureInsideACommandIsShown) {
    ElementDialogs().variable = [](AVAR&) -> bool { throw std::runtime_error("Dialog kaputt"); };
    TACW& w = ListWindow(13);
    ExecChildWindowCommand(w, 111);
    ResetElementDialogs();
    EXPECT_TRUE(BoxShown("Neu-Exception: Dialog kaputt")) << LastBox();
    EXPECT_EQ(core->Model().variablen.Count(), 0u);
}

}  // namespace
}  // namespace valdoran
