// The help menus' commands in the program that main() starts: the project's
// help (169), the help of a card's driver (101) in the three views that
// know a card, the manual window (743) with its tree of help pages, and the
// sound recorder (947) started on the recording with it as one argument.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "foundation/drawing/environment.h"
#include "foundation/text/cp1252.h"
#include "lists/io/io_card_views.h"
#include "project/session/project_io.h"
#include "services/speech/ulvar_resources.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/help_menu_commands.h"
#include "ui/mainwindow/menus/menu_state.h"
#include "ui/mainwindow/menus/program_menu_state.h"
#include "ui/mainwindow/support/window_program_fixture.h"
#include "ui/mainwindow/windows/extra_windows.h"
#include "ui/mainwindow/windows/manual_window.h"
#include "ui/mainwindow/windows/main_window.h"
#include "foundation/system/program_launch.h"
#include "platform/list_controls.h"

#include <sys/stat.h>

namespace valdoran {
namespace {

// Commands of the help menus are sent to the program's windows, and their effect is caught at the
// point where something outside would open. Help files end up in helpShown through the replaced
// HelpSystemHook, while the sound recorder and the web launcher are small shell scripts that write
// down the argument they got. The tests wait for those files because the scripts run in their own
// processes. Where nothing can be opened, the last message box is checked instead.
class HelpMenuCommandsTest : public testing_support::ConnectedProgramTest {
  protected:
    void SetUp() override {
        ConnectedProgramTest::SetUp();
        HelpSystemHook = [this](std::uintptr_t, const std::string& file, std::uint32_t, const std::string&) {
            helpShown.push_back(file);
        };
    }
    void TearDown() override {
        // The manual window is reached through a global function and would outlive the test that
        // opened it, so it is freed while the program is still standing.
        FreeManualWindow();
        ResetMenuState();
        ConnectedProgramTest::TearDown();
    }
    std::vector<std::string> helpShown;
};

TEST_F(HelpMenuCommandsTest, TheProjectHelpOpensTheProjectsHelpFileAndItsOptionFollowsTheFile) {
    TProjektSession& s = core->Session();
    TACW& main = *WindowTable[0];
    InstallProgramMenuState(*core);  // as the program main() starts has it
    s.model.param.hilfedateiVorhanden = 0;
    EXPECT_FALSE(MenuSwitchOn(msProjectHelp));
    ExecChildWindowCommand(main, 169);
    EXPECT_TRUE(helpShown.empty());
    EXPECT_NE(LastBox().find("ist nicht vorhanden"), std::string::npos) << LastBox();

    // Only this flag differs from the first half, and the test writes no help file. The menu
    // option and the command therefore both change with the flag.
    s.model.param.hilfedateiVorhanden = 1;
    EXPECT_TRUE(MenuSwitchOn(msProjectHelp));
    ExecChildWindowCommand(main, 169);
    ASSERT_EQ(helpShown.size(), 1u);
    EXPECT_EQ(helpShown[0], GetProjektHelpFileName(s, s.base));
}

TEST_F(HelpMenuCommandsTest, TheDriverHelpFileDropsTheExtensionAndTheVariantLetter) {
    // The extension goes first, then one trailing variant letter in either case: SIMCARDD gives
    // SIMCARD and relaisw gives relais. The O of PIO is no such letter and stays. In the last case
    // the dot belongs to the folder "Treiber.d" and must not be taken for the start of an
    // extension.
    const struct {
        const char* driver;
        const char* help;
    } cases[] = {
        {"C:\\Treiber\\SIMCARDD.DLL", "C:\\Treiber\\SIMCARD.HLP"},
        {"C:\\Treiber\\relaisw.dll", "C:\\Treiber\\relais.HLP"},
        {"C:\\Treiber\\PIO.DLL", "C:\\Treiber\\PIO.HLP"},
        {"C:\\Treiber\\AD.DLL", "C:\\Treiber\\AD.HLP"},  // two letters: kept
        {"C:\\Treiber.d\\KARTEP", "C:\\Treiber.d\\KARTE.HLP"},
    };
    for (const auto& c : cases) EXPECT_EQ(DriverHelpFileName(c.driver), c.help) << c.driver;
}

TEST_F(HelpMenuCommandsTest, TheDriverHelpOfTheCardTheViewShows) {
    ProjectModel& m = core->Model();
    TIOKarteRec card{};
    // The first card's driver RELAISD has its help file RELAIS.HLP, written below, while the
    // second card's driver has none. The variable points to the first card by its number, counted
    // from 1.
    card.kartenname = "Relais";
    card.treiber = std::string_view(dir / "drv/RELAISD.so");
    m.ioKarten.Append(card);
    card.treiber = std::string_view(dir / "drv/OHNEHILFE.so");
    m.ioKarten.Append(card);
    IOVAR var{};
    var.name = "Ventil";
    var.karte = 1;
    m.iovars.Append(var);
    const std::string help = dir.Write("drv/RELAIS.HLP", "Hilfe");

    TACW& w = *WindowTable[1];
    const struct {
        std::uint16_t view;
        int line;
        int channelCard;
        bool shown;
        const char* box;
    } cases[] = {
        {kViewIOKarten, 1, 0, true, ""},
        {kViewIOKarteDaten, 0, 1, true, ""},
        {kViewIOVariablen, 1, 0, true, ""},
        {kViewIOKarten, 2, 0, false, "Die Treiberhilfedatei "},
        {kViewIOKarten, 3, 0, false, "Kein Treiber!"},
        {kViewIOVariablen, 2, 0, false, "Kein Treiber!"},
    };
    for (const auto& c : cases) {
        // All cases share one program, so the records of the case before must go first; otherwise
        // an old page or message could satisfy the checks.
        helpShown.clear();
        HeadlessBoxes().Clear();
        SetView(w, c.view, 130);
        w.currentLine = std::uint16_t(c.line);
        CardChannelTable().card = c.channelCard;
        ExecChildWindowCommand(w, 101);
        if (c.shown) {
            ASSERT_EQ(helpShown.size(), 1u) << c.view << " " << LastBox();
            EXPECT_EQ(helpShown[0], help);
        } else {
            EXPECT_TRUE(helpShown.empty()) << c.view;
            EXPECT_EQ(LastBox().rfind(c.box, 0), 0u) << c.view << " " << LastBox();
        }
    }
}

TEST_F(HelpMenuCommandsTest, TheManualWindowListsTheHelpPagesAndOpensTheOneClicked) {
    TACW& main = *WindowTable[0];
    // This runs before any page exists: the command must then give a message and create no window.
    ExecChildWindowCommand(main, 743);
    EXPECT_EQ(ManualWindow(), nullptr);
    EXPECT_NE(LastBox().find("keine Handbuchseiten"), std::string::npos) << LastBox();

    // The pages of the program's help folder, below the current folder.
    const auto page = [](const std::string& name, const std::string& text) {
        std::filesystem::create_directories("help");
        std::ofstream(name, std::ios::binary) << text;
    };
    // The title is preferred to the heading, so "X" must not appear in the tree. The next page has
    // no title and is listed by its h1.
    page("help/12.htm", "<html><head><title>Das Hauptmenü</title></head><body><h1>X</h1></body></html>");
    page("help/210.html", "<body><h1>Prozessdaten</h1></body>");
    // A text page is listed by its first line that is not blank, with runs of spaces reduced to
    // one. The byte FC alone is not valid UTF-8 and must come through as Windows-1252.
    page("help/dlg305.txt", "\n\n  Die Liste   der Textvariablen f\xFCr Texte\nmehr");  // Windows-1252
    page("help/notes.txt", "keine Seite");
    ExecChildWindowCommand(main, 743);
    tzusatzform* f = ManualWindow();
    ASSERT_NE(f, nullptr) << LastBox();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->kind, zkHandbuch);
    EXPECT_EQ(f->tag(), 504);
    ASSERT_NE(f->tree, nullptr);
    const auto nodes = f->tree->AllNodes();
    // Four files were written but three are listed, since "notes.txt" carries no id. The nodes are
    // in the order of their ids, and the dlg prefix does not show.
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(f->tree->Text(nodes[0]), "12  Das Hauptmenü"_cp);
    EXPECT_EQ(f->tree->Text(nodes[1]), "210  Prozessdaten");
    EXPECT_EQ(f->tree->Text(nodes[2]), "305  Die Liste der Textvariablen f\xFCr Texte");

    f->tree->Select(nodes[1]);
    // The handler is called directly and opens the selected node, so the selection has to come
    // first.
    f->tree->onDoubleClick();
    ASSERT_EQ(helpShown.size(), 1u);
    EXPECT_EQ(helpShown[0], "help/210.html");
}

TEST_F(HelpMenuCommandsTest, TheRecorderGetsTheRecordingAsItsOneArgument) {
    const std::string folder = core->Session().programFolder;
    const std::string record = dir / "got.txt";
    // The script writes the number of arguments and then the first one, so a path split at its
    // spaces would show a count above 1.
    const std::string script = dir.Write("rec.sh", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + record + "'\n");
    chmod(script.c_str(), 0755);
    // Spaces, a semicolon, a command substitution and quotes are all in the file name. It arrives
    // unchanged only if no shell interprets it on the way.
    const std::string wave = dir.Write("Aufnahme; $(rm -rf x) \"1\".WAV", "RIFF");
    UlvarState().finalPath = wave;

    TACW& w = *WindowTable[1];
    ASSERT_TRUE(SetSoundRecorderProgram(folder, script));
    EXPECT_EQ(SoundRecorderProgram(folder), script);
    ExecChildWindowCommand(w, 947);
    EXPECT_TRUE(HeadlessBoxes().shown.empty()) << LastBox();
    std::string got;
    // Each round opens the file anew, because it may not exist yet when the loop starts. The wait
    // ends with the first text read or after about two seconds.
    for (int i = 0; i < 200 && got.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::getline(in, got);
    }
    EXPECT_EQ(got, "1|" + wave);

    // A recording that is not there is reported in a message box.
    UlvarState().finalPath = dir / "fehlt.WAV";
    ExecChildWindowCommand(w, 947);
    EXPECT_EQ(LastBox().rfind("Wav-File does not exist:", 0), 0u) << LastBox();
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// A web link of the help menu asks first; "Ja" opens the address with the
// desktop's launcher, "Nein" opens nothing.
TEST_F(HelpMenuCommandsTest, AWebLinkAsksAndOpensTheAddress) {
    const std::string record = dir / "link.txt";
    const std::string script = dir.Write("open.sh", "#!/bin/sh\nprintf '%s' \"$1\" > '" + record + "'\n");
    chmod(script.c_str(), 0755);
    const std::string launcher = DocumentLauncher();
    SetDocumentLauncher(script);
    TAW& main = *MainWindow();
    // Entry 1 holds the address and the name shown in the question, and command 1041 is the one
    // that uses it.
    main.externalSoftware[1] = {"https://example.org/valdoran", "Hersteller"};
    // "Nein" must come first: the record file does not exist yet, so any text in it would prove a
    // wrong launch. After "Ja" the file stays filled.
    for (const bool answer : {false, true}) {
        HeadlessBoxes().Clear();
        HeadlessBoxes().answers.push_back(answer);
        ExecMainWindowCommand(main, 1041);
        ASSERT_FALSE(HeadlessBoxes().shown.empty());
        EXPECT_EQ(HeadlessBoxes().shown.front().text,
                  "Hersteller Verbindung zur Web-Seite https://example.org/valdoran herstellen?");
        std::string got;
        // With "Ja" the loop waits up to two seconds for the script. With "Nein" it still waits
        // 0.2 seconds, so that a launch made by mistake has time to show.
        for (int i = 0; i < (answer ? 200 : 20) && got.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::ifstream in(record);
            std::getline(in, got);
        }
        EXPECT_EQ(got, answer ? "https://example.org/valdoran" : "");
    }
    SetDocumentLauncher(launcher);
}

}  // namespace
}  // namespace valdoran
