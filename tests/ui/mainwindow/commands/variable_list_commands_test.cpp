// The graphic, monitor and storage-process variable lists in the program
// that main() starts: the view entered by its menu command, then "Neu",
// "Neu vor", "Ändern.." and "Löschen" through the variable choice.
#include <gtest/gtest.h>

#include <vector>

#include "editing/elements/element_commands.h"
#include "engine/program/program_startup.h"
#include "engine/support/statement_test_support.h"
#include "foundation/text/cp1252.h"
#include "project/records/record_defaults.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/support/window_program_fixture.h"
#include "ui/mainwindow/windows/child_kinds.h"

namespace valdoran {
namespace {

// Edits three variable lists of a project through menu commands and checks the records they leave
// behind. A test enters the view, queues an answer with ThenChoose, sends the edit command and
// reads the stored counts and entries. The answer has to be queued before the command that opens
// the dialog, and an edit that refers to a row takes it from currentLine. The constant is the
// control id of the list inside the variable choice.
constexpr int kChoiceList = 300;

class VariableListCommandsTest : public testing_support::ConnectedProgramTest {
  protected:
    void SetUp() override {
        ConnectedProgramTest::SetUp();
        for (const char* name : {"druck", "temp"}) testing_support::AddVariable(core->Model(), name);
    }
    // The next choice picks entry k (variables first, from 0).
    void ThenChoose(int k) {
        // The script runs later, when a command opens the dialog, so k is captured by value.
        // Captions are collected in the order in which the choices open.
        dialogs.Then([this, k](testing_support::TDialogDriver& d) {
            captions.push_back(d.Caption());
            d.Select(kChoiceList, k);
            d.Press(kIdOk);
        });
    }
    // Folds class and number into one figure per entry: the second variable (class 1, number 2)
    // gives 102, the first IO variable (class 2, number 1) gives 201.
    std::vector<int> Monitor() const {
        const TProjektParamRec& param = core->Model().param;
        std::vector<int> out;
        for (int i = 0; i < param.monitorVarZahl; ++i)
            out.push_back(param.monitorVars[i].operandClass * 100 + param.monitorVars[i].number);
        return out;
    }

    testing_support::TScriptedDialogs dialogs;
    std::vector<std::string> captions;
};

TEST_F(VariableListCommandsTest, MonitorVariablesAreChosenInsertedChangedAndDeleted) {
    IOVAR io;
    InitIOVariableRec(io);
    io.name = "ventil";
    core->Model().iovars.Append(io);
    TAW& main = *MainWindow();
    ExecMainWindowCommand(main, 196);  // "&Monitor"
    ASSERT_EQ(main.viewType, 9);
    EXPECT_EQ(main.menuNumber, 198);
    ThenChoose(1);
    ExecChildWindowCommand(main, 111);
    ThenChoose(2);  // the IO variable after the two variables
    main.currentLine = 1;
    ExecChildWindowCommand(main, 106);  // before the first
    EXPECT_EQ(Monitor(), (std::vector<int>{201, 102}));
    EXPECT_EQ(main.currentLine, 1);
    ThenChoose(0);
    main.currentLine = 2;
    ExecChildWindowCommand(main, 112);
    EXPECT_EQ(Monitor(), (std::vector<int>{201, 101}));
    ASSERT_EQ(captions.size(), 3u);
    EXPECT_EQ(captions[0], "Monitorvariable auswählen"_cp);
    HeadlessBoxes().answers = {true};
    main.currentLine = 1;
    ExecChildWindowCommand(main, 113);
    EXPECT_EQ(Monitor(), (std::vector<int>{101}));
    EXPECT_EQ(core->Model().changeFlags[cfProjekt], kChangedByEditor);
}

TEST_F(VariableListCommandsTest, GraphicVariablesCountFromNothingAndStopAtNine) {
    TAW& main = *MainWindow();
    ExecMainWindowCommand(main, 209);  // "&Grafik"
    ASSERT_EQ(main.viewType, 8);
    EXPECT_EQ(main.menuNumber, 165);
    for (int i = 0; i < 10; ++i) {
        // Entries alternate between numbers 1 and 2, so the ninth (i = 8) is number 1. The tenth
        // script stays queued because the full list opens no choice.
        ThenChoose(i % 2);
        ExecChildWindowCommand(main, 111);
    }
    EXPECT_EQ(core->Model().param.grafikVarZahl, 9);
    EXPECT_EQ(dialogs.shown.size(), 9u) << "a full list asks nothing";
    EXPECT_EQ(core->Model().param.grafikVars[8].number, 1);
    EXPECT_EQ(captions[0], "Grafikvariable auswählen"_cp);
}

TEST_F(VariableListCommandsTest, TheVariablesOfTheChosenStorageProcess) {
    TAW& main = *MainWindow();
    ExecMainWindowCommand(main, 189);  // no storage process yet
    EXPECT_EQ(LastBox(), "Nicht möglich"_cp);
    ProjectModel& m = core->Model();
    m.speicherprozesse.SetCount(2);
    HeadlessBoxes().Clear();
    // The number dialog is scripted directly and not through ThenChoose, so captions[0] below is
    // still the first variable choice.
    dialogs.Then([](testing_support::TDialogDriver& d) {  // "Speicherprozess" 1..2
        d.SetText(300, "2");
        d.Press(kIdOk);
    });
    ExecMainWindowCommand(main, 189);
    TACW& list = *WindowTable[cwExtraList];
    ASSERT_EQ(list.viewType, 34);
    EXPECT_EQ(LastViewCaption, "Variable des Speicherprozesses 2");
    ThenChoose(1);
    ExecChildWindowCommand(list, 111);
    ThenChoose(0);
    list.currentLine = 1;
    ExecChildWindowCommand(list, 107);  // behind the first
    // Storage processes count from 1 but their columns from 0. Entry 1 went in first and entry 0
    // behind it, which gives the numbers 2, 1.
    const TSpeicherprozRec& rec = m.speicherprozesse[2];
    ASSERT_EQ(rec.spaltenzahl, 2);
    EXPECT_EQ(rec.spalten[0].number, 2);
    EXPECT_EQ(rec.spalten[1].number, 1);
    EXPECT_EQ(m.speicherprozesse[1].spaltenzahl, 0) << "only the chosen storage process";
    EXPECT_EQ(captions[0], "Speicherprozessvariable eingeben");
}

}  // namespace
}  // namespace valdoran
