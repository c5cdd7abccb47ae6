// The extra-window and small commands in the program main() starts: the
// user access of a system variable, the light-source panel, the screenplay
// windows, code information, the run started at once and the texts of the
// system-element trees.

#include <QLineEdit>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/support/statement_test_support.h"
#include "foundation/files/path_map.h"
#include "foundation/text/cp1252.h"
#include "project/link/text_line_table.h"
#include "project/model/change_flags.h"
#include "project/names/element_names.h"
#include "project/visu/kamera_param.h"
#include "ui/framework/dialogs/dialog_memo.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/extra_window_commands.h"
#include "ui/mainwindow/commands/text_file_edit_commands.h"
#include "ui/mainwindow/run/master_slave_status.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/framework/support/scripted_file_dialogs.h"
#include "ui/mainwindow/support/window_program_fixture.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "ui/mainwindow/windows/extra_windows.h"

namespace valdoran {
namespace {

// Runs numbered commands through the child and main window dispatchers of a connected program,
// then reads the outcome from the model, the extra windows and the recorded message boxes. Dialog
// answers are queued before a command runs, because the dialog is answered while the command is
// still executing. Some tests first zero a change flag or clear the boxes, so that what they find
// afterwards stems from the command just run. The screenplay path and the log's line table outlive
// a test, so the teardown empties both before the base fixture shuts down.
class ExtraWindowCommandsTest : public testing_support::ConnectedProgramTest {
  protected:
    void TearDown() override {
        ScreenplayFile().clear();
        TextLineTable().Clear();
        ConnectedProgramTest::TearDown();
    }
};

TEST_F(ExtraWindowCommandsTest, UserAccessTogglesOnlyForASystemVariable) {
    ProjectModel& m = core->Model();
    ASSERT_GE(m.sysvars.Count(), 3u);
    TACW& w = ListWindow(cwSystemelemente, kViewSysVars);
    SYSVAR& v = m.sysvars[3];
    const std::uint8_t before = v.anwenderzugaenglich;
    m.changeFlags[cfSysVars] = 0;

    // The thousands of the current line name the list and the rest the entry, so 3003 is entry 3
    // of list 3 and 1003 further down is entry 3 of list 1.
    w.currentLine = 3003;  // the system variables' list, entry 3
    ExecChildWindowCommand(w, 549);
    EXPECT_EQ(v.anwenderzugaenglich, before == 0 ? 1 : 0);
    EXPECT_EQ(m.changeFlags[cfSysVars], kChangedByEditor);
    EXPECT_EQ(m.listChanged[lkSysVariablen], 1);
    ExecChildWindowCommand(w, 549);
    // The flag is switched between 0 and 1 and not restored: a start value of 5 would go to 0 and
    // then to 1.
    EXPECT_EQ(v.anwenderzugaenglich, before == 0 ? 0 : 1);

    HeadlessBoxes().Clear();
    w.currentLine = 1003;  // a system procedure
    ExecChildWindowCommand(w, 549);
    EXPECT_TRUE(BoxShown("Keine Variable"));
    EXPECT_EQ(v.anwenderzugaenglich, before == 0 ? 0 : 1);

    // In any other view the command changes nothing.
    TACW& other = ListWindow(cwSystemelemente, kViewProzesse);
    // The same line toggled the flag in the other view, so here the view alone makes the
    // difference.
    other.currentLine = 3003;
    ExecChildWindowCommand(other, 549);
    EXPECT_EQ(v.anwenderzugaenglich, before == 0 ? 0 : 1);
}

TEST_F(ExtraWindowCommandsTest, ValueInputWritesTheRememberedVariable) {
    testing_support::TScriptedDialogs windows;
    ProjectModel& m = core->Model();
    const int n = testing_support::AddVariable(m, "tempo", 5);
    ValueInputOperand() = TOperandRef{72, std::uint16_t(n), 0};
    std::string caption;
    // Queues one answer for the next dialog. The text and button are captured by value because the
    // answer runs after this call has returned; the caption is captured by reference so the test
    // can read it afterwards.
    const auto type = [&](const char* text, int button) {
        windows.Then([&caption, text, button](testing_support::TDialogDriver& d) {
            caption = d.Caption();
            auto* edit = d.dialog.Form()->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            edit->setText(QString::fromLatin1(text));
            d.Press(button);
        });
    };
    TACW& w = *WindowTable[1];
    // Starts from a line other than 0, so that the reset to 0 checked below is visible.
    w.currentLine = 4;
    type("42", 1);
    ExecChildWindowCommand(w, 729);
    EXPECT_EQ(caption, "Wert");
    EXPECT_EQ(m.variablen[std::size_t(n)].wert.ToExtended(), 42);
    EXPECT_EQ(w.currentLine, 0);
    type("7", 2);  // cancelled: the value stays
    ExecChildWindowCommand(w, 729);
    EXPECT_EQ(m.variablen[std::size_t(n)].wert.ToExtended(), 42);
}

TEST_F(ExtraWindowCommandsTest, LightCommandShowsThePanelWithTheCurrentValues) {
    tzusatzform* panel = ExtraWindows().licht;
    ASSERT_NE(panel, nullptr);  // made at set-up, hidden
    EXPECT_FALSE(panel->isVisible());
    ASSERT_NE(ExtraWindows().kamera, nullptr);
    ASSERT_NE(ExtraWindows().position, nullptr);
    TSceneSettings& s = CurrentScene();
    // The scene is changed while the panel is hidden, so the bars can show 120 and 30 only if the
    // command loads the current values into them.
    SetKameraValue(s.kamera, kKamLichtY, 120);
    s.reflektionProzent = 30;
    ExecChildWindowCommand(*WindowTable[1], 902);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->bars[2]->value(), 120);
    EXPECT_EQ(panel->bars[5]->value(), 30);
    panel->hide();
}

// A camera or light bar moved by the user marks the visualisation changed
// and keeps an undo state of its current data set in the program's store.
TEST_F(ExtraWindowCommandsTest, APanelsBarStoresAnUndoStateOfTheVisualisation) {
    tzusatzform* kamera = ExtraWindows().kamera;
    tzusatzform* licht = ExtraWindows().licht;
    ASSERT_NE(kamera, nullptr);
    ASSERT_NE(licht, nullptr);
    ProjectModel& m = core->Model();
    // A current data set is needed first, since it is what the undo state is taken from.
    core->VisuSets().SelectDatensatz(1, 1);  // the visualisation's first set
    ASSERT_NE(core->VisuSets().Current(1), nullptr);
    m.changeFlags[VisuGroupPart(1)] = 0;
    const int before = core->Undo().Count();
    ASSERT_TRUE(kamera->Scrolled(900, 10));
    EXPECT_TRUE(core->VisuSets().IsVisuGroupModified(1));
    EXPECT_EQ(core->Undo().Count(), before + 1);
    EXPECT_EQ(core->Undo().OwnerGroup(), 1);
    ASSERT_TRUE(licht->Scrolled(903, 50));
    // The light bar adds a state of its own instead of joining the camera's: a store with 0 states
    // holds 1 after the first bar and 2 after the second.
    EXPECT_EQ(core->Undo().Count(), before + 2);
}

TEST_F(ExtraWindowCommandsTest, ScreenplayWindowsNeedTheFile) {
    TACW& w = *WindowTable[1];
    // The command is given the path in Windows form, while its message shows the path of the host.
    ScreenplayFile() = WindowsPathOf(dir / "fehlt.txt");
    ExecChildWindowCommand(w, 987);
    EXPECT_EQ(LastBox(), "Datei nicht vorhanden:" + (dir / "fehlt.txt"));
    EXPECT_FALSE(ExtraWindows().textEdit);

    ScreenplayFile() = WindowsPathOf(dir.Write("szene.txt", "Auftritt\r\n"));
    ExecChildWindowCommand(w, 987);
    tzusatzform* edit = ExtraWindows().textEdit;
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->kind, zkTextEdit);
    EXPECT_EQ(edit->windowTitle().toStdString(), "Drehbuch:szene.txt");
    ExecChildWindowCommand(w, 988);
    tzusatzform* view = ExtraWindows().textViewer;
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->memo->isReadOnly());
    // The line break at the end of the file does not show up as text: "Auftritt\r\n" is read back
    // as "Auftritt".
    EXPECT_EQ(view->memo->toPlainText().toStdString(), "Auftritt");
    delete edit;
    delete view;
}

// 212 makes this program the master; a project that runs without a slave
// then runs standalone.
TEST_F(ExtraWindowCommandsTest, MasterRunOfAProjectWithoutSlaveRunsStandalone) {
    TACW& main = *WindowTable[0];
    ExecMainWindowCommand(main, 212);
    // The sub mode stays 1 although the program kind falls back to standalone, so both have to be
    // checked.
    EXPECT_EQ(MasterSubMode, 1);
    EXPECT_EQ(ProgramKindByte(), kProgramStandalone);
    EXPECT_EQ(main.viewType, kViewRun);
    EXPECT_TRUE(ProjectRun()->Running());
    ExecMainWindowCommand(main, 241);
    // The sub mode is global and the fixture's teardown here does not reset it, so a later test
    // would start with 1.
    MasterSubMode = 0;
}

TEST_F(ExtraWindowCommandsTest, ComLogShownSavedAndCleared) {
    TACW& main = *WindowTable[0];
    // Kept for two checks: a refused log leaves the view alone, and clearing the log returns to
    // it.
    const std::uint16_t view = main.viewType;
    ExecMainWindowCommand(main, 277);  // an empty log cannot be shown
    EXPECT_EQ(LastBox(), Cp1252("Com-Protokoll Nicht möglich"));
    EXPECT_EQ(main.viewType, view);

    TextLineTable().Add("TX 01 02");
    TextLineTable().Add("RX 03");
    ExecMainWindowCommand(main, 277);
    EXPECT_EQ(main.viewType, 39);
    EXPECT_EQ(main.menuNumber, 202);

    testing_support::InstalledFileDialogs files;
    const std::string target = dir / "log.txt";
    // One answer serves one save; the second save finds none left and counts as cancelled.
    files.answers = {target};
    ExecMainWindowCommand(main, 929);
    ASSERT_EQ(files.asked.size(), 1u);
    // Binary mode keeps the line ends as they are in the file, so the check sees the carriage
    // return after each entry.
    std::ifstream in(target, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(text, "TX 01 02\r\nRX 03\r\n");
    ExecMainWindowCommand(main, 929);  // cancelled: the file stays
    EXPECT_EQ(files.asked.size(), 2u);

    ExecMainWindowCommand(main, 289);
    EXPECT_EQ(TextLineTable().Count(), 0);
    EXPECT_EQ(main.viewType, view);
}

TEST_F(ExtraWindowCommandsTest, SystemElementTexts) {
    ProjectModel& m = core->Model();
    ASSERT_GE(m.sysvars.Count(), 1u);
    m.sysvars[1].label = "Langer Name";
    EXPECT_EQ(GetSysElementText(m, 2, 1), "Langer Name");
    EXPECT_EQ(GetSysElementText(m, 2, 0), "?");
    EXPECT_EQ(GetSysElementText(m, 0, 0), "?");
    EXPECT_EQ(GetSysElementText(m, 1, 100000), "?");
    EXPECT_EQ(GetSysElementText(m, 0, 1), MakeSysProcedureHeader(1, true));
    EXPECT_EQ(GetSysElementText(m, 7, 1), "??");
    // Object number 0 means nothing was chosen; the check then shows the message itself, so a
    // caller has just to stop.
    EXPECT_FALSE(CheckObjectChosen(0));
    EXPECT_EQ(LastBox(), Cp1252("Kein geeignetes Objekt gewählt!"));
    EXPECT_TRUE(CheckObjectChosen(4));
}

}  // namespace
}  // namespace valdoran
