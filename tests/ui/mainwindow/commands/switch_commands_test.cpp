// The small commands the dispatchers carry out themselves, each chosen as
// a menu option sends it in the program that main() starts: the switches
// they set for the parts that read them, and the values they take over.
#include <gtest/gtest.h>

#include <utility>

#include "comm/protocol/line_protocol.h"
#include "engine/support/statement_test_support.h"
#include "foundation/text/cp1252.h"
#include "lists/windows/element_list_kinds.h"
#include "project/names/sorted_indexes.h"
#include "project/program/program_state.h"
#include "project/records/record_helpers.h"
#include "ui/mainwindow/commands/switch_commands.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/command_state.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

// Sends command numbers to the dispatchers and checks the state they leave: switches, list order,
// the camera hook, the chosen IO card and a project setting. The switches are globals that outlive
// a single test, so the fixture resets them after the base class has set up and again before it
// tears down. Where a refill of a list matters, its listChanged entry is zeroed before the
// command, so that a later value shows what the command did.
class SwitchCommandsTest : public testing_support::ConnectedProgramTest {
  protected:
    void SetUp() override {
        ConnectedProgramTest::SetUp();
        Clear();
    }
    void TearDown() override {
        Clear();
        ConnectedProgramTest::TearDown();
    }
    // Everything rests at false or 0 except StatementListSorted: the sort test counts on starting
    // with the order by name.
    static void Clear() {
        ActionAbortRequested = AutoDefinitionBox = SaveComLogSwitch = false;
        LineAbortRequest() = false;  // 713 asks the line's exchange to stop as well
        ReplayDirection = 0;
        StatementListSorted = true;
    }
    TACW& Child() { return *WindowTable[cwAnweisungen]; }
};

TEST_F(SwitchCommandsTest, TheSwitchCommandsSetWhatTheirPartsRead) {
    ExecChildWindowCommand(Child(), 713);
    EXPECT_TRUE(ActionAbortRequested);
    ExecChildWindowCommand(Child(), 928);
    // The second send tells a set from a toggle, which would end at false here, as 874 does below.
    ExecChildWindowCommand(Child(), 928);
    EXPECT_TRUE(SaveComLogSwitch) << "set, not toggled";
    ExecMainWindowCommand(*MainWindow(), 812);
    EXPECT_EQ(ReplayDirection, -1);
    ExecMainWindowCommand(*MainWindow(), 811);
    EXPECT_EQ(ReplayDirection, 1);
    ExecChildWindowCommand(Child(), 874);
    EXPECT_TRUE(AutoDefinitionBox);
    ExecChildWindowCommand(Child(), 874);
    EXPECT_FALSE(AutoDefinitionBox);
    EXPECT_TRUE(HeadlessBoxes().shown.empty()) << LastBox();
}

TEST_F(SwitchCommandsTest, TheSortOrderSwitchesTheStatementListBetweenNameAndNumber) {
    ProjectModel& m = core->Model();
    testing_support::AddVariable(m, "x");
    // The names run against the numbers, 1 "zuletzt" and 2 "anfang", so the two orders differ at
    // both positions.
    m.anweisungen->items[testing_support::AddStatement(m, "x = 1;")].name = "zuletzt";
    m.anweisungen->items[testing_support::AddStatement(m, "x = 2;")].name = "anfang";
    SortAnweisungIndex(m);
    // Fetched once and kept across both switches: order() follows the sort switch at the time of
    // the call.
    const TElementListKind kind = StatementListKind(m);
    EXPECT_EQ(kind.order(1), 2) << "by name first";
    m.listChanged[lkAnweisungen] = 0;
    ExecChildWindowCommand(Child(), 734);
    EXPECT_FALSE(StatementListSorted);
    EXPECT_EQ(kind.order(1), 1);
    EXPECT_EQ(kind.order(2), 2);
    EXPECT_EQ(kind.order(3), 0);
    EXPECT_NE(m.listChanged[lkAnweisungen], 0) << "the list is refilled";
    ExecChildWindowCommand(Child(), 734);
    EXPECT_EQ(kind.order(1), 2);
}

TEST_F(SwitchCommandsTest, ThePendingCameraSettingIsTakenOverOnlyWhenThereIsOne) {
    int asked = 0;
    bool pending = false;
    // Hands out a pending setting once: exchange returns the old value and leaves false behind.
    DispatchHooks().takePendingCamera = [&] {
        ++asked;
        return std::exchange(pending, false);
    };
    ExecChildWindowCommand(Child(), 506);
    pending = true;
    ExecChildWindowCommand(Child(), 506);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(pending);
    // The lambda refers to locals of this test, so it must leave the global hooks before they go
    // out of scope.
    DispatchHooks().takePendingCamera = nullptr;
    ExecChildWindowCommand(Child(), 506);  // no 3D view: nothing pending, nothing said
    EXPECT_TRUE(HeadlessBoxes().shown.empty()) << LastBox();
}

TEST_F(SwitchCommandsTest, ACardOfTheIOCardMenuBecomesTheChosenCard) {
    ProjectModel& m = core->Model();
    TIOKarteRec card{};
    card.kartenname = "Relais";
    card.portAdresse = 0x300;
    m.ioKarten.Append(card);
    m.ioKarten.Append(card);
    TACW& w = *WindowTable[cwIOVariable];
    // An outdated suffix, to show that the command replaces it with the card's title.
    w.SetCaption("IO-Variable_alt");
    SelectedIOKarte = 0;
    m.listChanged[lkIOVariablen] = 0;
    ExecChildWindowCommand(w, 672);
    EXPECT_EQ(SelectedIOKarte, 2);
    EXPECT_EQ(w.Caption(), "IO-Variable" + GetIOKarteTitle(m, 2));
    EXPECT_NE(m.listChanged[lkIOVariablen], 0);
    m.listChanged[lkIOVariablen] = 0;
    ExecChildWindowCommand(w, 672);  // already chosen: nothing
    EXPECT_EQ(m.listChanged[lkIOVariablen], 0);
    // Clear() does not cover this selection, so the test resets it itself.
    SelectedIOKarte = 0;
}

TEST_F(SwitchCommandsTest, TheSlaveDataPathGoesIntoTheProjectSettings) {
    ProjectModel& m = core->Model();
    testing_support::TScriptedDialogs dialogs;
    // Cancel comes first, while the path is still empty and the change flag false; after an OK the
    // flag could no longer show that cancelling leaves it alone.
    dialogs.ThenPress(kIdCancel);
    ExecMainWindowCommand(*MainWindow(), 920);
    EXPECT_EQ(m.param.slaveProjektPfad.str(), "");
    EXPECT_FALSE(m.projektParamChanged);
    dialogs.Then([](testing_support::TDialogDriver& d) {
        d.SetText(300, "C:\\slave\\anlage");
        d.Press(kIdOk);
    });
    ExecMainWindowCommand(*MainWindow(), 920);
    // An ASSERT, because shown[1] is read next and exists only if both dialogs were recorded.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].caption, "Slave-Datenpfad");
    EXPECT_EQ(m.param.slaveProjektPfad.str(), "C:\\slave\\anlage");
    EXPECT_TRUE(m.projektParamChanged);
}

}  // namespace
}  // namespace valdoran
