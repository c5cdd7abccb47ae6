// Features that have their handlers are reached by their menu options in
// the program as main() starts it: the option is where the user looks for
// it, and choosing it does the feature's work.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "comm/mail/mail.h"
#include "dialogs/link/link_dialogs.h"
#include "engine/support/counting_project.h"
#include "foundation/files/path_map.h"
#include "foundation/messages/messages.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/run/manual_run.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/views/view_stack.h"
#include "project/model/change_flags.h"
#include "project/visu/visu_datasets.h"

namespace valdoran {
namespace {

constexpr std::uint16_t kReachRunMenu = 137;     // "Ausführen": the run parameters
constexpr std::uint16_t kReachTestMenu = 123;    // the test view's menu
constexpr std::uint16_t kReachVisuDisplayMenu = 124;

class MenuReachTest : public testing_support::CoreWindowProgramTest {
  protected:
    TAW& StartReachProgram() {
        TAW& main = StartProgram(true);
        testing_support::MakeCountingProject(core->Model(), 10);
        return main;
    }
    static std::string ReachFileText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

// "Ausführen" > "Test.." checks the project and shows the test view, whose
// options start the single-step, single-cycle and debug runs.
TEST_F(MenuReachTest, TheRunMenuLeadsToTheTestViewAndItsManualRuns) {
    const struct {
        int code;
        TViewKind view;
    } cases[] = {
        {452, kViewSingleStep},
        {453, kViewSingleCycle},
        {869, kViewDebug},
    };
    for (const auto& c : cases) {
        TAW& main = StartReachProgram();
        Choose(main, 210);  // "Ausführen"
        ASSERT_EQ(main.menuNumber, kReachRunMenu);
        Choose(main, 455);  // "&Test.."
        ASSERT_EQ(main.viewType, kViewTest) << LastBox();
        ASSERT_EQ(main.menuNumber, kReachTestMenu);
        Choose(main, c.code);
        EXPECT_EQ(main.viewType, c.view) << c.code << " " << LastBox();
        EXPECT_NE(ManualRun().kind, kManualRunNone) << c.code;
        Choose(main, 451);  // "&Nächster Schritt" / "&Nächste Takte"
        EXPECT_EQ(ManualRun().stepCounter, 1) << c.code;
        LeaveView(main);
        TearDown();
        SetUp();
    }
}

// "Projekt" > "Rückgängig (Sicherung laden)" restores the save before the
// last one.
TEST_F(MenuReachTest, TheProjectMenuUndoesToTheBackupBeforeTheLastSave) {
    TAW& main = StartProgram(true);
    dialogs.answers = {dir / "projekte/REACH.PRJ"};
    Choose(main, 130);  // "&Neu.."
    for (const char* title : {"Stand 1", "Stand 2", "Stand 3"}) {
        core->Model().param.projektname = title;
        core->Model().changeFlags[cfProjekt] = kChangedByEditor;
        Choose(main, 132);  // "Speichern"
    }
    core->Model().param.projektname = "ungespeichert";
    Choose(main, 525);
    EXPECT_EQ(core->Model().param.projektname.str(), "Stand 2");
}

// "Systemdaten" > "E-Mail-Einstellungen.." edits the mail settings and
// writes SMTP.dat; a cancelled dialog writes nothing.
TEST_F(MenuReachTest, TheSystemMenuEditsTheMailSettingsIntoTheirFile) {
    TAW& main = StartProgram(true);
    MailTransport().secretFile =
        (std::filesystem::temp_directory_path() / ("reach_secret_" + std::to_string(getpid()))).string();
    const std::filesystem::path file = std::filesystem::path(core->Session().programFolder) / kMailParamFile;
    std::filesystem::remove(file);
    testing_support::TScriptedDialogs scripts;
    scripts.Then([](testing_support::TDialogDriver& d) {
        d.SetText(ldMailSmtp, "127.0.0.1:8025");
        d.SetText(ldMailPop3, "127.0.0.1:8110");
        d.Press(kIdCancel);
    });
    Choose(main, 690);
    EXPECT_FALSE(std::filesystem::exists(file));
    scripts.Then([](testing_support::TDialogDriver& d) {
        d.SetText(ldMailSmtp, "127.0.0.1:8025");
        d.SetText(ldMailPop3, "127.0.0.1:8110");
        d.SetText(ldMailAgent, "valdoran.test");
        d.Press(kIdOk);
    });
    Choose(main, 690);
    TMailParamRec back;
    LoadMailParams(file.string(), back);
    EXPECT_EQ(MailText(back.smtpHost), "127.0.0.1:8025");
    EXPECT_EQ(MailText(back.pop3Host), "127.0.0.1:8110");
    EXPECT_EQ(MailText(back.MailAgent), "valdoran.test");
    std::remove(MailTransport().secretFile.c_str());
    MailTransport() = TMailTransport{};
}

// The visualisation display's "Zusätze" > "HTML-Datei erzeugen.." writes
// the page and its picture.
TEST_F(MenuReachTest, TheVisualisationMenuExportsTheHtmlPage) {
    ResetPathMapping();  // the test folder as it is, whatever drive roots were set before
    TAW& main = StartProgram(true);
    bool ok = false;
    core->VisuSets().AddDatensatz(1, ok);
    ASSERT_TRUE(ok);
    core->VisuSets().SelectDatensatz(1, 1);
    SetWindowMenu(main, kReachVisuDisplayMenu);
    const std::filesystem::path page = dir / "reach.htm";
    dialogs.answers = {page};
    HeadlessBoxes().answers = {true};
    Choose(main, 890);
    ASSERT_TRUE(std::filesystem::exists(page)) << LastBox();
    EXPECT_NE(ReachFileText(page).find("reach-Dateien/visu.png"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "reach-Dateien/visu.png"));
}

// "Ausführen" > "Zusätze" > "Play-Menu" shows the play list with its menu.
TEST_F(MenuReachTest, TheRunMenuShowsThePlayList) {
    TAW& main = StartReachProgram();
    Choose(main, 210);
    Choose(main, 960);
    EXPECT_EQ(main.viewType, 110);
    EXPECT_EQ(main.menuNumber, 226);
    EXPECT_NE(FindMenuItemByCode(main.Menu(), 966), nullptr);  // "Load.."
    Choose(main, 100);  // "Zurück"
    EXPECT_EQ(main.menuNumber, kReachRunMenu);
}

}  // namespace
}  // namespace valdoran
