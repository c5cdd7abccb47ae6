// "Neu", "NeuKopie", "Ändern.." and "Löschen" in a list window of the
// program that main() starts: the element kind follows the window's view,
// the element its current line.
#include <gtest/gtest.h>

#include "engine/program/program_startup.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/program/program_connection.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

class ElementListCommandsTest : public testing_support::WindowProgramTest {
  protected:
    void SetUp() override {
        WindowProgramTest::SetUp();
        core = std::make_unique<ValdoranProgram>();
        StartWith([this](TProgram&) { ConnectProgramObject(*core, exe, ""); });
        HeadlessBoxes().Clear();
    }
    void TearDown() override {
        WindowProgramTest::TearDown();
        core.reset();
    }
    TACW& ListWindow(std::uint16_t view) {
        TACW& w = *WindowTable[cwVariable];
        SetView(w, view, 130);
        return w;
    }

    std::unique_ptr<ValdoranProgram> core;
};

TEST_F(ElementListCommandsTest, NewCopyAndDeleteInTheVariableList) {
    testing_support::TScriptedDialogs dialogs;
    TACW& w = ListWindow(13);
    dialogs.ThenPress(kIdOk);
    ExecChildWindowCommand(w, 111);
    ASSERT_EQ(core->Model().variablen.Count(), 1u);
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
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].caption, "Daten der Variable eingeben");
    EXPECT_FALSE(BoxShown("Der  Variablendialog  ist noch nicht verfügbar"_cp)) << LastBox();
    HeadlessBoxes().answers = {true};
    ExecChildWindowCommand(w, 113);
    EXPECT_EQ(core->Model().variablen.Count(), 1u);
}

TEST_F(ElementListCommandsTest, AFullStatementTableRefusesTheNextStatement) {
    core->Model().anweisungen->count = 200;
    TACW& w = ListWindow(5);
    ExecChildWindowCommand(w, 111);
    EXPECT_EQ(core->Model().anweisungen->count, 200);
    EXPECT_TRUE(BoxShown("Keine weitere Anweisung möglich"_cp)) << LastBox();
}

}  // namespace
}  // namespace valdoran
