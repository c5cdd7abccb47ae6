// Help by help id in the program that main() starts: "Kontexthilfe F1" in
// the main window and a list window, and a dialog's id, open their pages; a
// missing page says so; a user program's help goes .HLP, .RTF, .TXT.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/drawing/environment.h"
#include "foundation/system/program_launch.h"

#include <unistd.h>
#include "foundation/text/cp1252.h"
#include "platform/application.h"
#include "ui/framework/dialogs/base_dialog.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_settings.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/help_commands.h"
#include "ui/framework/support/help_id_dialog.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

// The help commands are run with HelpSystemHook replaced by a recorder, so a page that would open
// leaves its file name in shown. Command 92 takes the help id from the window it is sent to, while
// ShowHelpId gets the id directly. The pages are small files written below the current folder, and
// the tests compare the recorded names with them. The last test leaves the fixture aside and
// starts a real script as the document launcher to see which arguments arrive.
class HelpCommandsTest : public testing_support::ConnectedProgramTest {
  protected:
    void SetUp() override {
        ConnectedProgramTest::SetUp();
        HelpSystemHook = [this](std::uintptr_t, const std::string& file, std::uint32_t, const std::string&) {
            shown.push_back(file);
        };
    }
    void TearDown() override {
        // The user-program mode is global and one test switches it on. Ending it here keeps the
        // following tests on the normal help pages.
        EndAnwendprogramm();
        ConnectedProgramTest::TearDown();
    }
    static void Write(const std::string& name, const std::string& text = "Seite") {
        // A plain name such as "anw5.TXT" has an empty parent path, which cannot be created as a
        // directory, so "." stands in for it.
        std::filesystem::create_directories(std::filesystem::path(name).parent_path().empty()
                                                ? std::filesystem::path(".")
                                                : std::filesystem::path(name).parent_path());
        std::ofstream(name) << text;
    }
    std::vector<std::string> shown;
};

TEST_F(HelpCommandsTest, TheMainMenuAListViewAndADialogOpenTheirPages) {
    TACW& main = *WindowTable[0];
    TACW& list = *WindowTable[1];
    main.helpId = 12;
    list.helpId = 305;
    // The three pages cover different names: id 12 finds an .htm page, 305 a .txt page, and 210 a
    // page with the dlg prefix.
    Write("help/12.htm", "<h1>Hauptmenue</h1>");
    Write("help/305.txt", "Liste");
    Write("help/dlg210.txt", "Dialog");
    ExecChildWindowCommand(main, 92);
    ExecChildWindowCommand(list, 92);
    EXPECT_TRUE(ShowHelpId(210));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "help/12.htm");
    EXPECT_EQ(shown[1], "help/305.txt");
    EXPECT_EQ(shown[2], "help/dlg210.txt");
    EXPECT_EQ(HelpState().currentId, 210);
}

// The help button of a dialog in the program opens the dialog's page, and
// "Kontexthilfe F1" in the text-variable list view the page of that view.
TEST_F(HelpCommandsTest, ADialogsHelpButtonAndAListViewOpenTheirPages) {
    Write("help/dlg211.txt", "Dialog");
    // The setting is shared by all dialogs, so its old value is put back after the inner block has
    // destroyed the dialog. It must be on before the dialog is built for the help button to be
    // there.
    const bool buttons = DialogSettings.helpButtons;
    DialogSettings.helpButtons = true;
    {
        testing_support::THelpIdDialog d(211);
        ASSERT_NE(d.FindControl(kIdHelp), nullptr);
        testing_support::TDialogDriver(d).Press(kIdHelp);
    }
    DialogSettings.helpButtons = buttons;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "help/dlg211.txt");

    TACW& texts = *WindowTable[18];
    ExecChildWindowCommand(texts, 182);
    ASSERT_EQ(texts.viewType, 15);
    // The page name is built only after command 182 has switched the view, because it must match
    // the help id the window has then.
    Write("help/" + std::to_string(texts.helpId) + ".txt", "Textvariable");
    ExecChildWindowCommand(texts, 92);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "help/" + std::to_string(texts.helpId) + ".txt");
}

TEST_F(HelpCommandsTest, AMissingPageSaysSo) {
    TACW& list = *WindowTable[1];
    list.helpId = 444;
    ExecChildWindowCommand(list, 92);
    EXPECT_TRUE(shown.empty());
    EXPECT_NE(LastBox().find("444"), std::string::npos) << LastBox();
    // A missing page is also reported to the caller as false, through ShowHelpIdIf as well as
    // ShowHelpId, and id 0 has no page either.
    EXPECT_FALSE(ShowHelpIdIf(true, 1000));
    EXPECT_FALSE(ShowHelpIdIf(false, 444));
    EXPECT_FALSE(ShowHelpId(0));
}

TEST_F(HelpCommandsTest, AUserProgramsHelpGoesHlpRtfTxt) {
    initanwendprogramm("anw");
    EXPECT_FALSE(ShowHelpId(605));
    // The files are added from the last choice to the first and none is removed, so each call must
    // prefer the newest one over those already there. Id 605 leads to "anw5" for .TXT and .RTF,
    // but the .HLP file carries no number.
    Write("anw5.TXT");
    EXPECT_TRUE(ShowHelpId(605));
    Write("anw5.RTF");
    EXPECT_TRUE(ShowHelpId(605));
    Write("anw.HLP");
    EXPECT_TRUE(ShowHelpId(605));
    EXPECT_FALSE(ShowHelpId(12));  // other ids show nothing in user-program mode
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "anw5.TXT");
    EXPECT_EQ(shown[1], "anw5.RTF");
    EXPECT_EQ(shown[2], "anw.HLP");
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// The launcher gets the address as one argument: shell signs stay text.
TEST(HelpLaunchTest, WebPagesAndFoldersGoToTheLauncherAsOneArgument) {
    // The process id in the folder name keeps test runs at the same time apart.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("help_launch_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string script = (dir / "launcher.sh").string(), out = (dir / "args.txt").string();
    // printf repeats its format for each argument, so one argument gives "a|" and two would give
    // "a|b|". The text goes to a .tmp file that is renamed when complete, so the waiting loop
    // cannot read a half-written result.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$@\" > " << out << ".tmp && mv " << out << ".tmp " << out << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const std::string saved = DocumentLauncher();
    SetDocumentLauncher(script);
    // If a shell read this address, the semicolon would end the command and touch would create the
    // file "bad", which is looked for below.
    const std::string address = "http://127.0.0.1/a;touch " + (dir / "bad").string() + "&x=$(id)";
    EXPECT_TRUE(OpenWebPage(address));
    // The launcher runs as a process of its own, so the result is awaited for up to 200 times 10
    // ms, about two seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i) ::usleep(10000);
    std::string args;
    std::getline(std::ifstream(out), args);
    EXPECT_EQ(args, address + "|");
    EXPECT_FALSE(std::filesystem::exists(dir / "bad"));
    // A launcher that does not exist must be reported as false. OpenExplorer uses the same
    // launcher setting as OpenWebPage.
    SetDocumentLauncher(dir.string() + "/missing-launcher");
    EXPECT_FALSE(OpenExplorer(dir.string()));
    SetDocumentLauncher(saved);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace valdoran
