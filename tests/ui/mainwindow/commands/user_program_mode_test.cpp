// The user-program mode in the program that main() starts: "Anwender-
// programm simulieren" presents the project as its user sees it (menu 150,
// children 1..9 hidden, the project's user-mode switches in force, the
// settings marked for saving), "Anwendermodus beenden" returns to the full
// program with the settings as their file holds them.
#include <gtest/gtest.h>

#include "engine/program/program_startup.h"
#include "project/program/program_data_files.h"
#include "project/program/program_param.h"
#include "project/settings/user_mode_flags.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/help_commands.h"
#include "ui/mainwindow/commands/user_program_mode.h"
#include "ui/mainwindow/menus/menu_catalogue.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/support/window_program_fixture.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {
namespace {

class UserProgramModeTest : public testing_support::ConnectedProgramTest {
  protected:
    void TearDown() override {
        EndAnwendprogramm();
        AnwendermodusFlags() = TAnwendermodusFlags{};
        ConnectedProgramTest::TearDown();
    }
};

TEST_F(UserProgramModeTest, SimulatingTheUserProgramAndEndingItSwitchThePrograms) {
    TProgramData& d = core->Data();
    TAW& main = *MainWindow();
    core->Model().param.anwenderRechte.verbindungsMenue = 1;
    core->Model().param.anwenderRechte.profilMenue = 0;
    d.param.confirmChanges = 1;
    ASSERT_TRUE(WriteProgramParam(d.files.Name(pdParam), d.param));
    d.files.MarkChanged(pdParam, false);
    ASSERT_FALSE(UserProgramMode());

    ExecMainWindowCommand(main, 751);
    EXPECT_TRUE(UserProgramMode());
    EXPECT_EQ(d.param.anwendermodus, 1);
    EXPECT_TRUE(d.ParamChanged());
    EXPECT_TRUE(HelpState().userProgramMode);
    EXPECT_EQ(main.viewType, 1);
    EXPECT_EQ(main.menuNumber, kMenuMainUserProgram);
    EXPECT_TRUE(AnwendermodusFlags().verbindungsMenue);
    EXPECT_FALSE(AnwendermodusFlags().profilMenue);
    for (int n = 1; n <= 9; ++n)
        EXPECT_FALSE(WindowTable[std::size_t(n)]->Visible()) << n;

    d.param.confirmChanges = 0;  // a setting the user program changed
    ExecMainWindowCommand(main, 401);
    EXPECT_FALSE(UserProgramMode());
    EXPECT_EQ(d.param.anwendermodus, 0);
    EXPECT_EQ(d.param.confirmChanges, 1);  // as the file holds it
    EXPECT_FALSE(HelpState().userProgramMode);
    EXPECT_EQ(main.menuNumber, kMenuMain);
    EXPECT_TRUE(d.ParamChanged());
}

}  // namespace
}  // namespace valdoran
