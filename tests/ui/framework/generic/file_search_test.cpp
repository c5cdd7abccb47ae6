// The file search over a real temporary tree: what it finds and how it
// lists it, the question every 5000 files, the dialog's buttons and the
// directory choice in front of it.
#include "ui/framework/generic/file_search_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"
#include "platform/file_dialogs.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_test_fixture.h"
#include "ui/framework/support/scripted_file_dialogs.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;
using testing_support::CurrentDirScope;
using testing_support::DialogTest;
using testing_support::TDialogDriver;
using testing_support::TempFolder;

// Searches a real temporary tree, with the dialogs driven by queued scripts. Tests that need the
// file dialog install it themselves, so the fixture has to take it out again.
class FileSearchTest : public DialogTest {
  protected:
    void TearDown() override {
        // An installed ScriptedFileDialogs is a local of the test body and is already destroyed
        // here, so the pointer to it must be dropped before anything else asks for a file dialog.
        InstallFileDialogs(nullptr);
        DialogTest::TearDown();
    }
    std::string Start() const { return WindowsPathOf(dir.path()); }
    // The entries of a result without their date.
    static std::vector<std::string> Names(const TFileSearchResult& r) {
        std::vector<std::string> out;
        // Cuts at the first " (", where the date begins. For a file directly in the start
        // directory the relative path is empty, so "start.pro in  (" leaves "start.pro in " with
        // its one blank.
        for (const TFoundFile& f : r.files) out.push_back(f.entry.substr(0, f.entry.find(" (")));
        return out;
    }
    TempFolder dir;
};

// Everything before the dot is dropped, such as the "*" of "*.PRO". Text without a dot is used
// whole.
TEST_F(FileSearchTest, SuffixesAreUpperCaseAndStartAtTheirDot) {
    const struct {
        const char* given;
        const char* used;
    } cases[] = {{"*.PRO", ".PRO"}, {".prj", ".PRJ"}, {"*.bmp", ".BMP"}, {"WAV", "WAV"}};
    for (const auto& c : cases) EXPECT_EQ(SearchSuffix(c.given), c.used) << c.given;
}

TEST_F(FileSearchTest, FindsTheSuffixInAnyCaseBelowThePlainDirectories) {
    dir.Write("start.pro");
    dir.Write("ANLAGE.PRO");
    dir.Write("notiz.txt");
    dir.Write("teil/unten.Pro");
    dir.Write("teil/tiefer/ganz.pro");
    dir.Write(".versteckt/geheim.pro");
    dir.Write("schreibschutz/fest.pro");
    // Without write permission the directory is skipped with its contents, so fest.pro must not
    // appear in the result. The permission is given back right after the search, as the temporary
    // folder could not be emptied otherwise.
    fs::permissions(dir / "schreibschutz", fs::perms::owner_write, fs::perm_options::remove);
    const TFileSearchResult r = SearchFiles(nullptr, Start(), "*.PRO", false);
    fs::permissions(dir / "schreibschutz", fs::perms::owner_write, fs::perm_options::add);
    // The order follows the file names and not the paths: ganz.pro from teil/tiefer comes before
    // start.pro from the start directory.
    EXPECT_EQ(Names(r), (std::vector<std::string>{"ANLAGE.PRO in ", "ganz.pro in teil/tiefer/",
                                                  "start.pro in ", "unten.Pro in teil/"}));
    EXPECT_EQ(r.found, 4);
    // The start directory itself is counted, together with teil and teil/tiefer. The 7 checked
    // entries are three files and the two skipped directories at the top, plus unten.Pro and
    // ganz.pro.
    EXPECT_EQ(r.directories, 3);
    // Hidden and read-only directories count as entries, not as directories.
    EXPECT_EQ(r.checked, 7);
    EXPECT_EQ(r.files[2].relativePath, "start.pro");
    EXPECT_EQ(FoundFilePath(Start(), r.files[1].relativePath),
              Start() + "\\teil\\tiefer\\ganz.pro");
    // The entry ends with the file's date and time in parentheses.
    const std::string& e = r.files[0].entry;
    EXPECT_EQ(e.back(), ')');
    EXPECT_NE(e.find(" in  ("), std::string::npos) << e;
}

TEST_F(FileSearchTest, ASymbolicLinkLoopEndsAndEachDirectoryIsSearchedOnce) {
    dir.Write("a/eins.prj");
    dir.Write("a/b/zwei.prj");
    // zurueck leads back to a and would never end if links were followed blindly; seitwaerts is a
    // second way to a/b. The 3 directories are the start, a and a/b, each counted once.
    fs::create_directory_symlink(dir / "a", dir / "a/b/zurueck");
    fs::create_directory_symlink(dir / "a/b", dir / "seitwaerts");
    const TFileSearchResult r = SearchFiles(nullptr, Start(), ".prj", false);
    EXPECT_EQ(r.found, 2);
    EXPECT_EQ(r.directories, 3);
}

TEST_F(FileSearchTest, AskedEvery5000FilesWithTheCountsAndNoStopsKeepingWhatWasFound) {
    // Adding 100000 gives the numbers equal length, so sorting by name is also sorting by number.
    // Every thousandth file is a .prj, which puts 5 among the first 5000 and 10 among the first
    // 10000.
    for (int i = 0; i < 12000; ++i) {
        std::ofstream(dir / ("f" + std::to_string(100000 + i) + (i % 1000 == 0 ? ".prj" : ".dat")));
    }
    // Two answers are enough: with 12000 files the question comes at 5000 and 10000, and the next
    // would come at 15000.
    HeadlessBoxes().answers = {true, true};
    const TFileSearchResult all = SearchFiles(nullptr, Start(), ".PRJ", false);
    EXPECT_EQ(all.checked, 12000);
    std::vector<std::string> questions;
    for (const TShownBox& b : HeadlessBoxes().shown) questions.push_back(b.text);
    // The literal is split after \xfc because the following "f" would otherwise be read as another
    // hex digit.
    EXPECT_EQ(questions,
              (std::vector<std::string>{
                  "5000 Dateien gepr\xfc" "ft, 5 Dateien gefunden. Suche fortsetzen?",
                  "10000 Dateien gepr\xfc" "ft, 10 Dateien gefunden. Suche fortsetzen?"}));

    HeadlessBoxes().Clear();
    HeadlessBoxes().answers = {false};
    const TFileSearchResult stopped = SearchFiles(nullptr, Start(), ".PRJ", false);
    EXPECT_EQ(HeadlessBoxes().shown.size(), 1u);
    EXPECT_EQ(stopped.found, 5);
    EXPECT_EQ(stopped.checked, 5000);
}

TEST_F(FileSearchTest, TheDialogListsSavesAndReturnsTheChosenFile) {
    dir.Write("oben.prj");
    dir.Write("sub/unten.prj");
    const TempFolder work;
    // The list is saved as FILES.TXT in the working folder, so that is moved to a folder of its
    // own and the file does not land in the searched tree. here is declared after work and
    // therefore ends before the folder is removed.
    const CurrentDirScope here(work.path());
    std::string chosen = "bisher";
    std::vector<std::string> listed;
    dialogs.Then([&](TDialogDriver& d) {
        auto* list = qobject_cast<QComboBox*>(d.Control(300));
        // A failing ASSERT leaves only this lambda and not the test, so the checks after the
        // dialog still run.
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i) listed.push_back(FromQString(list->itemText(i)));
        EXPECT_EQ(d.Text(200), "Projekte in " + Start());
        d.Press(302);  // "Speichern"
        // Selections count from 0, so this picks unten.prj, the second entry.
        d.Select(300, 1);
        d.Press(kIdOk);
    });
    ASSERT_TRUE(RunFileSearchDlg(nullptr, nullptr, false, "Suche", "Projekte", Start(), ".prj", chosen));
    EXPECT_EQ(chosen, Start() + "\\sub\\unten.prj");
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].substr(0, 13), "oben.prj in  ");
    EXPECT_EQ(listed[1].substr(0, 17), "unten.prj in sub/");
    // Read as binary so that the "\r\n" at the end of the lines reaches the comparison unchanged.
    std::ifstream in(work / "FILES.TXT", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              listed[0] + "\r\n" + listed[1] + "\r\n");
    const auto infos = InfoTexts();
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0], "Liste wurde gespeichert!!");
    EXPECT_EQ(infos[1], "sub\\unten.prj");  // the path before the start is put in front
}

TEST_F(FileSearchTest, AnEmptyListSavesAnEmptyFileAndOkWithoutSelectionKeepsTheDialogOpen) {
    const TempFolder work;
    const CurrentDirScope here(work.path());
    std::string chosen = "bisher";
    int okResult = -1;
    dialogs.Then([&](TDialogDriver& d) {
        d.Press(302);
        // Press returns 0 when the dialog stays open. The start value of -1 tells that apart from
        // a script that never ran.
        okResult = d.Press(kIdOk);
    });
    EXPECT_FALSE(RunFileSearchDlg(nullptr, nullptr, false, "Suche", "Texte", Start(), ".txt", chosen));
    EXPECT_EQ(okResult, 0);
    EXPECT_EQ(chosen, "bisher");
    EXPECT_TRUE(fs::exists(work / "FILES.TXT"));
    EXPECT_EQ(fs::file_size(work / "FILES.TXT"), 0u);
}

TEST_F(FileSearchTest, InfoShowsASmallBitmapEnlargedAndHandsOtherFilesToTheCallback) {
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(Qt::red);
    ASSERT_TRUE(small.save(QString::fromStdString(dir / "klein.bmp"), "BMP"));
    std::string chosen;
    int zoom = 0;
    QSize previewSize;
    dialogs.Then([&](TDialogDriver& d) {
        d.Press(301);
        // The cast holds because RunFileSearchDlg is the call that opens the dialog this script
        // drives.
        auto& search = static_cast<Tfilesuchdlg&>(d.dialog);
        zoom = search.zoom;
        if (search.Preview()) previewSize = search.Preview()->size();
    });
    RunFileSearchDlg(nullptr, nullptr, false, "Bild", "Bitmap", Start(), ".BMP", chosen);
    EXPECT_EQ(zoom, 3);
    // The bitmap enlarged three times measures 120 x 90; the preview adds 20 to the width and 40
    // to the height around it.
    EXPECT_EQ(previewSize, QSize(140, 130));

    dir.Write("anlage.prj");
    std::vector<std::string> asked;
    // No entry is selected first: the only file found is already the current one when the dialog
    // opens.
    dialogs.Then([&](TDialogDriver& d) { d.Press(301); });
    RunFileSearchDlg(nullptr, [&](int, int, const std::string& p) { asked.push_back(p); }, false,
                     "Projekte", "Projekt", Start(), ".PRJ", chosen);
    EXPECT_EQ(asked, (std::vector<std::string>{Start() + "\\anlage.prj"}));
}

TEST_F(FileSearchTest, AskProjectFileAsksTheStartDirectoryFirstAndCancelChangesNothing) {
    // The file dialog stands for the choice of the start directory. With no answer queued it is
    // cancelled, and the search dialog does not open.
    testing_support::ScriptedFileDialogs files;
    InstallFileDialogs(&files);
    dir.Write("p/eins.prj");
    std::string chosen = "bisher";
    // Cancel of the directory choice.
    EXPECT_FALSE(AskProjectFile(nullptr, nullptr, false, "Projekte", "Projekt", Start(), ".prj", chosen));
    EXPECT_EQ(chosen, "bisher");
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].caption, "Start-Verzeichnis w\xc3\xa4hlen  !!Beliebige Datei ausw\xc3\xa4hlen!!");

    // Cancel of the search dialog.
    files.answers = {dir / "p/eins.prj"};
    dialogs.ThenPress(kIdCancel);
    EXPECT_FALSE(AskProjectFile(nullptr, nullptr, false, "Projekte", "Projekt", Start(), ".prj", chosen));
    EXPECT_EQ(chosen, "bisher");

    // A file that went away between the search and OK.
    files.answers = {dir / "p/eins.prj"};
    dialogs.Then([&](TDialogDriver& d) {
        // The script runs after the search has filled the list, so the entry is still there to be
        // confirmed although its file is gone. AskProjectFile checks again after OK, reports the
        // path and leaves chosen as it was.
        fs::remove(dir / "p/eins.prj");
        d.Press(kIdOk);
    });
    EXPECT_FALSE(AskProjectFile(nullptr, nullptr, false, "Projekte", "Projekt", Start(), ".prj", chosen));
    EXPECT_EQ(chosen, "bisher");
    EXPECT_EQ(LastInfo(), (dir / "p/eins.prj") + ":Datei nicht gefunden!!!");

    dir.Write("p/zwei.prj");
    files.answers = {dir / "p/zwei.prj"};
    dialogs.ThenPress(kIdOk);
    EXPECT_TRUE(AskProjectFile(nullptr, nullptr, false, "Projekte", "Projekt", Start(), ".prj", chosen));
    EXPECT_EQ(chosen, Start() + "\\p\\zwei.prj");
}

}  // namespace
}  // namespace valdoran
