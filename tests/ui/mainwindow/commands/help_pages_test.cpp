// The program's help pages: every help id its windows and dialogs use has
// its page, built into the program and in the help folder beside the program
// the build makes; F1 in the main window, a child window and a dialog opens
// the page of its id.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <QStringDecoder>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <unistd.h>

#include "dialogs/export/export_dialog.h"
#include "dialogs/process/process_settings_dialog.h"
#include "dialogs/settings/project_settings_pages.h"
#include "dialogs/visu/copy_dialogs.h"
#include "foundation/drawing/environment.h"
#include "platform/keys.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/help_commands.h"
#include "ui/mainwindow/input/window_mouse.h"
#include "ui/mainwindow/run/run_display.h"
#include "ui/framework/support/help_id_dialog.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

// A hand-kept list pairs help ids with the places that use them, and the tests check it against
// the pages the program can find. One test looks the ids up from a folder without help files,
// which must lead to the built-in pages. Another compares those pages with the files the build
// puts beside the program. The F1 tests then follow the key from a window or dialog to the page
// name handed to HelpSystemHook. The place text serves only to make a failure readable.
struct THelpPlace {
    int id;
    const char* place;
};

// The help ids the program's windows and dialogs show, by where.
std::vector<THelpPlace> HelpIdsInUse() {
    // Plain numbers and dialog constants are help ids already, while windows are listed by view
    // type and go through GetViewHelpId. Nothing gathers these entries by itself, so a new window
    // or dialog is checked only once it is added here. An id that occurs twice is merely looked up
    // twice.
    std::vector<THelpPlace> ids = {
        {1, "Hauptfenster"},
        {3, "Hauptfenster beim Start"},
        {GetViewHelpId(4), "Ablaufplan"},
        {51, "Ablaufplanfenster"},
        {GetViewHelpId(kViewVariablen), "Variablenfenster"},
        {GetViewHelpId(kViewIOVariablen), "IO-Variablenfenster"},
        {GetViewHelpId(kViewProzessVariablen), "Prozessvariablenfenster"},
        {GetViewHelpId(kViewAnweisungen), "Anweisungsfenster"},
        {GetViewHelpId(kViewBedingungen), "Bedingungsfenster"},
        {GetViewHelpId(kViewTextVariablen), "Textvariablenfenster"},
        {GetViewHelpId(kViewProzeduren), "Prozedur- und Funktionsfenster"},
        {GetViewHelpId(kViewSysVars), "Systemelementfenster"},
        {GetViewHelpId(kViewIOKarten), "IO-Karten"},
        {GetViewHelpId(18), "Speicherprozesse"},
        {GetViewHelpId(kViewRun), "Ausführen, Monitor, Tabelle, Grafik"},
        {GetViewHelpId(31), "Visualisierung: Elementliste"},
        {GetViewHelpId(kViewVisuDisplay), "Visualisierung"},
        {GetViewHelpId(83), "Bedienfeld"},
        {GetViewHelpId(38), "Profile"},
        {GetViewHelpId(37), "Profildaten und Profilgrafik"},
        {GetViewHelpId(67), "Grafik"},
        {GetViewHelpId(43), "Verbindung"},
        {130, "Dialog Variable"},
        {307, "Dialog Prozessvariable"},
        {311, "Dialog Anweisung"},
        {407, "Dialog Bedingung"},
        {116, "Dialog IO-Variable"},
        {kProzessdatenDialogId, "Dialog Prozessdaten"},
        {121, "Dialog Schrittbedingung"},
        {122, "Dialog Auswertungsart"},
        {408, "Dialog Speicherprozess"},
        {310, "Dialog Textvariable"},
        {127, "Dialog Prozedur/Funktion"},
        {129, "Dialog Prozedur/Funktion (Kopf)"},
        {360, "Dialog Visualisierungselement"},
        {382, "Dialog Art des Visualisierungselements"},
        {kDlgVisuBackground, "Dialog Visualisierungshintergrund; Programmeinstellungen"},
        {111, "Dialog Kamera"},
        {114, "Dialog Profil"},
        {36, "Dialog Profildaten"},
        {148, "Dialog Grafikmonitor-Parameter"},
        {kProjektdatenDialogId, "Projekteinstellungen: Projektdaten"},
        {kProjektAusfuehrDialogId, "Projekteinstellungen: Ausführen"},
        {kProjektTaktDialogId, "Projekteinstellungen: Takt"},
        {kProjekt3DDialogId, "Projekteinstellungen: 3D"},
        {332, "Programmeinstellungen: Zeit und Datum"},
        {333, "Programmeinstellungen: Editor"},
        {102, "Programmeinstellungen: Sprachausgabe"},
        {528, "Programmeinstellungen: OpenGL"},
        {387, "Dialog Einstellungen"},
        {391, "Dialog Startprofile"},
        {209, "Dialog Verbindung; Tabellenzeile ändern"},
        {kExportDialogId, "Dialog Export"},
        {33, "Dialog Kalibrierung"},
        {132, "Dialog Umbenennen"},
        {210, "Dialog Drucker; Suchparameter"},
        {211, "Dialog Datenaktualisierung"},
        {212, "Dialog Stimme"},
        {301, "Dialog Visualisierungsobjekt"},
        {323, "Dialog Profilzeile"},
        {207, "Dialog Profilwerte"},
    };
    // The other views of the windows.
    const THelpPlace views[] = {
        {8, "Grafikmonitor"}, {10, "Systemprozeduren"}, {11, "Systemfunktionen"},
        {34, "Speichervariablen"}, {39, "Com-Protokoll"}, {44, "Schriftparameter"},
        {47, "Messdatei bearbeiten"}, {48, "Objektdefinitionen"}, {49, "Komponenten"},
        {54, "Textausgabe"}, {56, "Messdateien"}, {59, "Addins"}, {77, "Serielle Schnittstellen"},
        {79, "Wortwörterbuch"}, {80, "Satzwörterbuch"}, {87, "Zustandssimulation"},
        {88, "Slave-Dateien"}, {92, "Systemwörterbuch"}, {95, "Pixelschrift"}, {96, "DOS-Schrift"},
        {99, "Slave auslesen"}, {100, "Slave hochladen"}, {105, "Definitionsfenster"},
        {109, "Suchliste"}, {110, "Play-Menü"}, {113, "Kameraparameter"},
        {133, "Grafik-Druckbereich"}, {325, "Grafiktabelle"}, {501, "WAV-Dateien"},
        {502, "Übersetzungseditor"}, {516, "Ressourcen"}, {517, "Einzelschritt"},
        {518, "Einzelzyklus"}, {519, "Debug"}, {522, "Zustandsbrowser"}, {532, "DOS-Bitmap"},
        {533, "Sprachausgabe-Info"}, {535, "Pixelschrift-Text"},
    };
    // In this table the id field holds a view type and not yet a help id; it is converted here
    // before it joins the list.
    for (const THelpPlace& v : views) ids.push_back({GetViewHelpId(std::uint16_t(v.id)), v.place});
    // The kinds 0 to 10 share one place text, so only the id in a failure message tells them
    // apart.
    for (int kind = 0; kind <= 10; ++kind) ids.push_back({GetFlowKindHelpId(kind), "Ablaufplan: gewähltes Element"});
    return ids;
}

// Pages not written yet: each still to write, by id and place. A page that
// exists must leave this list.
const std::set<int> kPagesStillToWrite = {};

std::string BuiltInPage(int id) {
    // The page is read through QFile, which also opens paths of Qt's resource system that a
    // standard stream cannot. A page that cannot be opened gives an empty string.
    QFile file(QString::fromStdString(kBuiltInHelpFolder + std::to_string(id) + ".htm"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

class HelpPagesTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps the folders of test runs at the same time apart.
        folder = std::filesystem::temp_directory_path() /
                 ("valdoran-help-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // With an error code remove_all does not throw when the folder cannot be removed, so
        // cleaning up cannot fail the test.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;  // a program folder without a help folder
};

TEST_F(HelpPagesTest, EveryHelpIdInUseHasItsPageBuiltIntoTheProgram) {
    std::ostringstream missing;
    std::ostringstream stillToWrite;
    for (const THelpPlace& p : HelpIdsInUse()) {
        // An empty result means that no page was found for the id.
        const std::string page = HelpPageFile(p.id, folder.string());
        if (kPagesStillToWrite.count(p.id) != 0) {
            EXPECT_TRUE(page.empty()) << p.id << " (" << p.place << ") has its page: take it off the list";
            stillToWrite << "\n  " << p.id << " " << p.place;
            continue;
        }
        // Missing pages are collected and reported together after the loop, so one run names every
        // gap instead of stopping at the first.
        if (page.empty()) {
            missing << "\n  " << p.id << " " << p.place;
            continue;
        }
        EXPECT_EQ(page, kBuiltInHelpFolder + std::to_string(p.id) + ".htm");
        const std::string text = BuiltInPage(p.id);
        // The decoder keeps its error state and unfinished characters between calls, so each page
        // gets a new one; otherwise one bad page would mark those after it too.
        QStringDecoder utf8(QStringDecoder::Utf8);
        // The call on the decoder only prepares the conversion, and storing the result in a
        // QString carries it out. The variable is not read again, but without it hasError would
        // have nothing to report.
        const QString decoded = utf8(QByteArray::fromStdString(text));
        EXPECT_FALSE(utf8.hasError()) << p.id << " is not UTF-8";
        EXPECT_NE(text.find("<title>"), std::string::npos) << p.id;
        EXPECT_NE(text.find("<h1>"), std::string::npos) << p.id;
    }
    EXPECT_TRUE(missing.str().empty()) << "help ids in use without a page:" << missing.str();
    if (!stillToWrite.str().empty()) std::cout << "help pages still to write:" << stillToWrite.str() << "\n";
}

// The build puts the same pages into the help folder beside the program
// that scripts/run starts; a page of that folder comes before the built-in one.
TEST_F(HelpPagesTest, TheProgramFolderOfTheBuildHoldsThePagesAndTheyComeFirst) {
    // The folder is a macro that the build has to define; without it the test does not compile.
    const std::string programFolder = VALDORAN_PROGRAM_FOLDER;
    for (const THelpPlace& p : HelpIdsInUse()) {
        if (kPagesStillToWrite.count(p.id) != 0) continue;
        const std::string name = programFolder + "/help/" + std::to_string(p.id) + ".htm";
        std::ifstream in(name, std::ios::binary);
        ASSERT_TRUE(in) << name;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The file and the built-in page must agree byte for byte, which is why the file is read
        // in binary mode. An older copy left in the program folder fails here.
        EXPECT_EQ(text, BuiltInPage(p.id)) << name;
        // Both pages exist for the id at this point, so getting the file name back proves that the
        // folder has precedence.
        EXPECT_EQ(HelpPageFile(p.id, programFolder), name);
    }
}

// Records the pages that F1 opens in a running program. The earlier hook is saved after the base
// SetUp, so it is the one in force once the program is connected, and it is put back before the
// program is taken down.
class HelpF1Test : public testing_support::ConnectedProgramTest {
  protected:
    void SetUp() override {
        ConnectedProgramTest::SetUp();
        before = HelpSystemHook;
        HelpSystemHook = [this](std::uintptr_t, const std::string& file, std::uint32_t, const std::string&) {
            shown.push_back(file);
        };
    }
    void TearDown() override {
        HelpSystemHook = before;  // no hook into a finished test
        ConnectedProgramTest::TearDown();
    }
    // The key goes straight to the shortcut handler, with no Qt event involved. A result of true
    // means that the handler used the key.
    void PressF1(TACW& window) {
        TKeyEvent key;
        key.key = VK_F1;
        EXPECT_TRUE(HandleShortCut(*core, window, key));
    }
    std::vector<std::string> shown;
    // The type is taken from the hook itself, so the saved copy still fits if the hook's signature
    // changes.
    decltype(HelpSystemHook) before;
};

TEST_F(HelpF1Test, F1InTheMainWindowAChildWindowAndADialogOpensThePageOfItsId) {
    TACW& main = *WindowTable[0];
    PressF1(main);
    ASSERT_EQ(shown.size(), 1u);
    // The expected name lies in the built-in folder, since this test writes no help pages of its
    // own.
    EXPECT_EQ(shown[0], kBuiltInHelpFolder + std::to_string(main.helpId) + ".htm");

    TACW& variables = *WindowTable[1];
    // The command goes to the main window, but the list opens in window 1. The check of the view
    // type makes sure that F1 is pressed in the variable list, whose page is 13.
    ExecChildWindowCommand(main, 60);  // "Variable"
    ASSERT_EQ(variables.viewType, kViewVariablen);
    PressF1(variables);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], std::string(kBuiltInHelpFolder) + "13.htm");

    // F1 on the focused edit of a shown dialog: the key passes the
    // program's own keys first, as every key does.
    testing_support::THelpIdDialog dialog(130);
    dialog.Form()->setWindowModality(Qt::ApplicationModal);  // as it runs
    dialog.Form()->show();
    QWidget* edit = dialog.FindControl(testing_support::kHelpIdDialogEdit);
    ASSERT_NE(edit, nullptr);
    // The edit gets the focus before the key is sent to it, as it would have while a user types in
    // the dialog.
    edit->setFocus();
    // Unlike PressF1, this sends a real key event through the Qt application, so filters installed
    // there see it before the edit does.
    QTest::keyClick(edit, Qt::Key_F1);
    // Exactly one more page may appear. If both the program's key handling and the dialog answered
    // the same key, the count would be 4.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2], std::string(kBuiltInHelpFolder) + "130.htm");
    // The dialog is application modal, so it is hidden before the test ends and stops blocking the
    // other windows.
    dialog.Form()->hide();
}

}  // namespace
}  // namespace valdoran
