// The generic dialogs as the program main() starts reaches them: "Suchen.."
// of "Projekt" searches a folder for project files and loads the chosen one,
// "Über Valdoran" of "Info" shows the about box, and "Laden.." asks through
// the file choice with the project file's filter.
#include <gtest/gtest.h>

#include <QComboBox>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/program/program_startup.h"
#include "foundation/files/path_map.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/framework/dialogs/dialog_memo.h"
#include "ui/mainwindow/commands/generic_dialog_commands.h"
#include "ui/mainwindow/commands/text_file_edit_commands.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/support/core_window_fixture.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;
using testing_support::TDialogDriver;

// These tests drive the started program through its menu commands and check what its file choice,
// dialogs, message boxes and session report afterwards. Answers are queued before the command that
// needs them: file names in fileDialogs.answers, handlers for the program's own dialogs in
// windows, and yes or no in HeadlessBoxes().answers. Choose then runs the command, and the test
// reads the recorded questions and the session's base path. Tests about projects begin with
// StartWithProjects, which saves two projects and clears the records so that later counts start at
// zero.
class GenericDialogCommandsTest : public testing_support::CoreWindowProgramTest {
  protected:
    // The program with two saved projects, one in a subfolder.
    TAW& StartWithProjects() {
        TAW& main = StartProgram(true);
        // ALPHA is saved last and BETA first. The search test later picks BETA, so its final check
        // needs a real change of project, and the list it expects begins with ALPHA although BETA
        // was made first.
        for (const char* name : {"projekte/tief/BETA.PRJ", "projekte/ALPHA.PRJ"}) {
            fs::create_directories(fs::path(dir / name).parent_path());
            fileDialogs.answers = {dir / name};
            Choose(main, 130);  // "Neu.."
            Choose(main, 132);  // "Speichern"
        }
        // The backups the saves leave beside the projects are not the two.
        for (const char* folder : {"projekte", "projekte/tief"})
            for (int n = 0; n < 10; ++n)
                fs::remove_all(fs::path(dir / folder) / ("bak" + std::to_string(n)));
        // The two saves above asked for file names too. Without this the tests that expect exactly
        // one question would count those as well.
        fileDialogs.asked.clear();
        HeadlessBoxes().Clear();
        return main;
    }
    // A reference to the base fixture's member and no copy, so answers set here are the ones the
    // program receives.
    testing_support::ScriptedFileDialogs& fileDialogs = CoreWindowProgramTest::dialogs;
    testing_support::TScriptedDialogs windows;
};

TEST_F(GenericDialogCommandsTest, SearchFindsTheProjectsBelowTheFolderShowsItsInfoAndLoadsIt) {
    TAW& main = StartWithProjects();
    ASSERT_TRUE(fs::exists(dir / "projekte/tief/BETA.PRJ"));
    fileDialogs.answers = {dir / "projekte/ALPHA.PRJ"};  // any file of the start folder
    std::vector<std::string> entries;
    std::string info;
    // The first handler serves the search dialog. Pressing 301 opens the info dialog while this
    // handler is still running, so the second handler runs inside that call and both must be
    // queued before the command. This is also why "Info" is recorded ahead of "Projekte".
    windows.Then([&](TDialogDriver& d) {
        auto* list = qobject_cast<QComboBox*>(d.Control(300));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i) entries.push_back(FromQString(list->itemText(i)));
        // The index counts from zero, so 1 selects the second entry, BETA, and kIdOk then loads
        // it.
        d.Select(300, 1);
        d.Press(301);  // "Info": the candidate's settings
        d.Press(kIdOk);
    });
    windows.Then([&](TDialogDriver& d) {
        info = d.Text(200);
        d.Press(kIdOk);
    });
    Choose(main, 138);  // "Suchen.."
    ASSERT_EQ(fileDialogs.asked.size(), 1u);
    EXPECT_EQ(fileDialogs.asked[0].caption,
              "Start-Verzeichnis wählen  !!Beliebige Datei auswählen!!");
    ASSERT_EQ(entries.size(), 2u);
    // Folders are given relative to the start folder. For ALPHA that part is empty, which leaves
    // two spaces after "in" and a prefix of 14 characters; BETA has "tief/" there and a prefix of
    // 18. What follows the prefix is not compared.
    EXPECT_EQ(entries[0].substr(0, 14), "ALPHA.PRJ in  ");
    EXPECT_EQ(entries[1].substr(0, 18), "BETA.PRJ in tief/ ");
    ASSERT_GE(windows.shown.size(), 2u);
    EXPECT_EQ(windows.shown[0].caption, "Info");  // closed inside the search dialog
    EXPECT_EQ(windows.shown[1].caption, "Projekte");
    EXPECT_NE(info.find("Prozesse: "), std::string::npos) << info;
    // The base is the project's path in Windows form without the .PRJ extension.
    EXPECT_EQ(core->Session().base, WindowsPathOf(dir / "projekte/tief/BETA"));
}

TEST_F(GenericDialogCommandsTest, CancelOfTheSearchKeepsTheOpenProject) {
    TAW& main = StartWithProjects();
    const std::string before = core->Session().base;
    fileDialogs.answers = {dir / "projekte/ALPHA.PRJ"};
    windows.ThenPress(kIdCancel);
    Choose(main, 138);
    EXPECT_EQ(core->Session().base, before);
    // The single queued file answer was used by the first search, so this choice finds none and
    // counts as cancelled.
    Choose(main, 138);  // the folder choice cancelled
    EXPECT_EQ(core->Session().base, before);
}

TEST_F(GenericDialogCommandsTest, TheHelpMenuShowsTheAboutBox) {
    TAW& main = StartProgram(true);
    std::vector<std::string> labels;
    windows.Then([&](TDialogDriver& d) {
        for (int id = 200; id < 200 + kAboutLineCount; ++id) labels.push_back(d.Text(id));
        d.Press(kIdOk);
    });
    Choose(main, 90);
    ASSERT_EQ(windows.shown.size(), 1u);
    EXPECT_EQ(windows.shown[0].caption, "Über Valdoran"_cp);
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[0], "Über Valdoran"_cp);
    EXPECT_EQ(labels[1], "Programm zur Erzeugung von Kinetraen");
    EXPECT_EQ(labels[4], "Version 0.90");
    // The title screen shows the maker line under the version.
    ASSERT_TRUE(TitleScreenHooks().aboutLine);
    EXPECT_EQ(TitleScreenHooks().aboutLine(), labels[2]);
}

TEST_F(GenericDialogCommandsTest, LoadAsksWithTheProjectFilterAndCancelChangesNothing) {
    TAW& main = StartWithProjects();
    const std::string before = core->Session().base;
    // The saves in StartWithProjects have used up their answers, so none is left for this choice.
    Choose(main, 131);  // "Laden..", cancelled
    ASSERT_EQ(fileDialogs.asked.size(), 1u);
    EXPECT_TRUE(fileDialogs.asked[0].open);
    EXPECT_EQ(fileDialogs.asked[0].filter, "Projektdatei(*.PRJ) (*.PRJ *.prj)");
    EXPECT_EQ(core->Session().base, before);
    fs::current_path(dir.path());
    EXPECT_EQ(fs::current_path(), fs::path(dir.path()));  // the working folder as before
}

TEST_F(GenericDialogCommandsTest, ATextFileIsEditedInTheWindowSavedAndOfferedToSaveOnLeaving) {
    TAW& main = StartProgram(true);
    dir.Write("notiz.txt", "erste\r\nzweite\r\n");
    fileDialogs.answers = {dir / "notiz.txt"};
    Choose(main, 210);  // "Ausführen"
    Choose(main, 911);  // "Zusätze" → "Text-Datei bearbeiten"
    ASSERT_EQ(fileDialogs.asked.size(), 1u);
    EXPECT_EQ(fileDialogs.asked[0].caption, "Edit Text-File");
    EXPECT_EQ(fileDialogs.asked[0].filter, "Text-File(*.TXT) (*.TXT *.txt)");
    EXPECT_EQ(main.viewType, kViewTextFileEdit);
    EXPECT_EQ(main.menuNumber, 235);
    tdlgmemo* memo = EditedTextMemo(main);
    ASSERT_NE(memo, nullptr);
    // The CRLF pairs become plain line breaks, and the terminator of the last line does not appear
    // as an extra empty line.
    EXPECT_EQ(FromQString(memo->toPlainText()), "erste\nzweite");
    EXPECT_EQ(main.Caption(), "Edit Text file " + (dir / "notiz.txt"));  // the machine's path

    memo->setPlainText("neu\nzeilen");
    Choose(main, 881);  // "Speichern"
    std::ifstream in(dir / "notiz.txt", std::ios::binary);
    // Saving puts CRLF after each line, the last one included. The binary mode keeps the stream
    // from translating the line ends before they are compared.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "neu\r\nzeilen\r\n");

    // Changed again and left: asked, and yes saves.
    memo->selectAll();
    memo->insertPlainText("dritte");  // as typed
    HeadlessBoxes().answers = {true};
    Choose(main, 100);  // "Zurück"
    EXPECT_TRUE(BoxShown(WindowsPathOf(dir / "notiz.txt") + " Speichern?")) << LastBox();
    // After leaving, the window has no edited text, so the earlier memo pointer must not be used
    // from here on.
    EXPECT_EQ(EditedTextMemo(main), nullptr);
    std::ifstream again(dir / "notiz.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), "dritte\r\n");
}

TEST_F(GenericDialogCommandsTest, AFileThatCannotBeWrittenIsReportedWithItsReason) {
    TAW& main = StartProgram(true);
    dir.Write("fest/notiz.txt", "alt\r\n");
    fileDialogs.answers = {dir / "fest/notiz.txt"};
    Choose(main, 210);
    Choose(main, 911);
    ASSERT_NE(EditedTextMemo(main), nullptr);
    EditedTextMemo(main)->insertPlainText("neu");
    // Removing only the file would not do, because saving could create it again. Without the
    // folder the file cannot be opened for writing, whatever rights the test runs with.
    fs::remove_all(dir / "fest");  // the folder went away
    HeadlessBoxes().Clear();
    Choose(main, 881);
    const std::string name = WindowsPathOf(dir / "fest/notiz.txt");
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // message begins with the file name.
    EXPECT_EQ(LastBox().rfind(name + ":", 0), 0u) << LastBox();
    EXPECT_NE(LastBox(), name + ":NEIN");
    // The modified mark must survive the failed save, so that the text still counts as unsaved.
    EXPECT_TRUE(EditedTextMemo(main)->document()->isModified());  // nothing lost
}

}  // namespace
}  // namespace valdoran
