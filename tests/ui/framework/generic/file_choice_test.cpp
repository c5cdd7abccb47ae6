/*
 * Exercises the choice of a file name: how a suffix list becomes a dialog filter, which names are
 * accepted, completed or refused, and what the caller's variable holds afterwards. A test queues
 * answers in files.answers, calls one of the Ask functions and then reads files.asked for the
 * requests the dialog received, in order. A refused name uses up its answer and opens the dialog
 * again; with the queue empty, the dialog counts as cancelled. Answers are paths of this machine
 * while results come back in Windows form, so expected names go through WindowsPathOf.
 */
#include "ui/framework/generic/file_choice.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>

#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"
#include "foundation/text/cp1252.h"
#include "platform/file_dialogs.h"
#include "platform/window.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_test_fixture.h"
#include "ui/framework/support/scripted_file_dialogs.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TempFolder;

using testing_support::InstalledFileDialogs;

// Combines a real temporary folder with scripted dialogs: whether a file exists is decided on the
// disk, what the user picks is decided by the queue.
class FileChoice : public DialogTest {
  protected:
    std::string In(const std::string& name) const { return dir.path() + "/" + name; }
    TempFolder dir;
    InstalledFileDialogs files;
};

// The blank after the semicolon is dropped and the suffixes become upper case. DialogFilter
// repeats the patterns in lower case, so names of either spelling match where the file system
// tells case apart.
TEST_F(FileChoice, SuffixListsBecomeUpperCaseEntriesAndTheFilter) {
    const TSuffixFilter f = ParseSuffixList("Bitmap", ".bmp; .dbm");
    EXPECT_EQ(f.entries, (std::vector<std::string>{"*.BMP", "*.DBM"}));
    EXPECT_EQ(f.text, "Bitmap(*.BMP,*.DBM)|*.BMP;*.DBM");
    EXPECT_EQ(f.DialogFilter(), "Bitmap(*.BMP,*.DBM) (*.BMP *.DBM *.bmp *.dbm)");
    EXPECT_TRUE(ParseSuffixList("Alle", "*.*").AcceptsAll());
}

TEST_F(FileChoice, ASingleSuffixIsGivenToANameWithoutOne) {
    // The open dialog returns only a file that exists, so the completed name, "notizen" plus
    // ".TXT", has to be on the disk before the call.
    std::ofstream(In("notizen.TXT")) << "x";
    std::string name;
    files.answers = {In("notizen")};
    EXPECT_TRUE(AskOpenFileName(nullptr, "Text", "Datei", ".TXT", name));
    EXPECT_EQ(name, WindowsPathOf(In("notizen")) + ".TXT");
    EXPECT_EQ(files.asked[0].filter, "Text(*.TXT) (*.TXT *.txt)");
}

TEST_F(FileChoice, AFileOfAnotherSuffixIsRefusedAndTheDialogOpensAgain) {
    std::string name = WindowsPathOf(In("alt.txt"));
    std::ofstream(In("tabelle.csv")) << "x";
    // The first answer fails on its suffix and the second matches the second entry of the list, so
    // one call uses up both answers and leaves two requests in files.asked.
    files.answers = {In("brief.doc"), In("tabelle.csv")};
    EXPECT_TRUE(AskOpenFileName(nullptr, "Daten", "Datei", ".TXT;.CSV", name));
    EXPECT_EQ(name, WindowsPathOf(In("tabelle.csv")));
    ASSERT_EQ(files.asked.size(), 2u);
    EXPECT_EQ(files.asked[1].startName, In("brief.doc"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "*.DOC");
    EXPECT_EQ(dialogs.shown[0].text, "\"" + In("brief.doc") +
                                         "\":Es sind nur Dateien mit den Suffixen *.TXT,*.CSV "
                                         "w\xE4hlbar");
}

TEST_F(FileChoice, CancelLeavesTheNameAndTheWorkingFolderAsTheyWere) {
    const auto folder = std::filesystem::current_path();
    std::string name = "C:\\ALT.PRJ";
    // Nothing is queued, so this dialog is cancelled at its first request.
    EXPECT_FALSE(AskSaveFileName(nullptr, "Projekt", "Speichern", ".PRJ", name));
    EXPECT_EQ(name, "C:\\ALT.PRJ");
    EXPECT_EQ(std::filesystem::current_path(), folder);
    EXPECT_FALSE(files.asked[0].open);

    std::ofstream(In("falsch.dat")) << "x";
    files.answers = {In("falsch.dat")};  // then cancelled
    // falsch.dat exists and has the right suffix, yet only the name RICHTIG.DAT is accepted. The
    // refusal opens the dialog again, and the empty queue then cancels it, which leaves name
    // alone.
    EXPECT_FALSE(AskFileNameFixed(nullptr, "Treiber", "Datei", "RICHTIG.DAT", ".DAT", name));
    EXPECT_EQ(name, "C:\\ALT.PRJ");
    ASSERT_FALSE(HeadlessBoxes().shown.empty());
    EXPECT_EQ(
        HeadlessBoxes().shown.back().text,
        "Dateiname unzulässig:"_cp + In("falsch.dat") + " richtig:RICHTIG.DAT");
}

TEST_F(FileChoice, AnOpenDialogWhoseFileMustExistNeverReturnsAMissingFile) {
    std::ofstream(In("da.txt")) << "x";
    // Row one refuses fehlt.txt and takes da.txt from the second request; row two has no second
    // answer, so the refusal ends in a cancel and the old name stays. The last row shows that a
    // missing file is returned when mustExist is off.
    const struct {
        bool mustExist;
        std::vector<std::optional<std::string>> answers;  // then cancelled
        bool ok;
        std::string chosen;  // "" keeps the old name
        int refusals;
    } cases[] = {
        {true, {In("fehlt.txt"), In("da.txt")}, true, "da.txt", 1},
        {true, {In("fehlt.txt")}, false, "", 1},
        {true, {In("da.txt")}, true, "da.txt", 0},
        {false, {In("fehlt.txt")}, true, "fehlt.txt", 0},
    };
    for (const auto& c : cases) {
        // Boxes and requests pile up over the rows, so both are emptied here; otherwise asked[0]
        // and the number of refusals would belong to an earlier row.
        HeadlessBoxes().Clear();
        files.asked.clear();
        files.answers.assign(c.answers.begin(), c.answers.end());
        std::string name = "C:\\ALT.TXT";
        // The last three arguments are open, must exist and create prompt, in that order.
        EXPECT_EQ(AskFileName(nullptr, "Text", "Laden", ".TXT", name, true, c.mustExist, false),
                  c.ok);
        EXPECT_EQ(name, c.chosen.empty() ? "C:\\ALT.TXT" : WindowsPathOf(In(c.chosen)));
        ASSERT_FALSE(files.asked.empty());
        EXPECT_EQ(files.asked[0].mustExist, c.mustExist);
        const auto refusals = BoxTexts("Laden");
        ASSERT_EQ(int(refusals.size()), c.refusals);
        if (c.refusals > 0) {
            EXPECT_EQ(refusals[0], "\"" + In("fehlt.txt") + "\":Datei nicht gefunden");
            ASSERT_EQ(files.asked.size(), 2u);  // the dialog opened again on the refused name
            EXPECT_EQ(files.asked[1].startName, In("fehlt.txt"));
        }
    }
}

TEST_F(FileChoice, TheDialogGetsItsOptionsFromTheFlags) {
    // The platform's dialog asks before a new file with the create prompt
    // (its own test drives that); here: who asks for which.
    const struct {
        const char* what;
        bool (*ask)(TWindowRef, std::string_view, std::string_view, std::string_view,
                    std::string&);
        bool open, mustExist, createPrompt, overwritePrompt;
    } cases[] = {
        {"open", AskOpenFileName, true, true, false, false},
        {"save", AskSaveFileName, false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        files.asked.clear();
        files.answers = {In("neu.prj")};
        std::string name;
        c.ask(nullptr, "Projekt", "Datei", ".PRJ", name);
        // neu.prj is never created. The open dialog therefore refuses it and asks a second time,
        // which is cancelled, while the save dialog accepts it at the first request.
        ASSERT_EQ(files.asked.size(), c.mustExist ? 2u : 1u);
        EXPECT_EQ(files.asked[0].open, c.open);
        EXPECT_EQ(files.asked[0].mustExist, c.mustExist);
        EXPECT_EQ(files.asked[0].createPrompt, c.createPrompt);
        EXPECT_EQ(files.asked[0].overwritePrompt, c.overwritePrompt);
    }
    files.asked.clear();
    files.answers = {In("neu.prj")};
    std::string name;
    // An open dialog with the create prompt and without mustExist returns the name of a file that
    // does not exist yet.
    EXPECT_TRUE(AskFileName(nullptr, "Projekt", "Datei", ".PRJ", name, true, false, true));
    EXPECT_TRUE(files.asked[0].createPrompt);
    EXPECT_EQ(name, WindowsPathOf(In("neu.prj")));
}

TEST_F(FileChoice, BitmapsAndFormsChooseThroughTheOpenDialog) {
    std::ofstream(In("bild.bmp")) << "x";
    TWindow form;
    std::string name;
    files.answers = {In("bild.bmp")};
    // The second argument selects the way of asking: 1 opens the file dialog, 0 the text dialog,
    // and 3 asks nothing and returns false.
    EXPECT_TRUE(AskBitmapFileName(form.Ref(), 1, "Hintergrund", name));
    EXPECT_EQ(name, WindowsPathOf(In("bild.bmp")));
    EXPECT_EQ(files.asked.back().filter, "Bitmap(*.BMP,*.DBM) (*.BMP *.DBM *.bmp *.dbm)");
    EXPECT_EQ(files.asked.back().caption, "Hintergrund");
    EXPECT_TRUE(files.asked.back().mustExist);

    files.answers = {In("bild.bmp")};
    name.clear();
    EXPECT_TRUE(AskOpenFileNameForm(form, "Bild", "Laden", ".BMP", name));
    EXPECT_EQ(name, WindowsPathOf(In("bild.bmp")));
    // kopie.bmp is not on the disk; saving does not require it.
    files.answers = {In("kopie.bmp")};
    EXPECT_TRUE(AskSaveFileNameForm(form, "Bild", "Sichern", ".BMP", name));
    EXPECT_EQ(name, WindowsPathOf(In("kopie.bmp")));

    // Typed in: the text dialog with the prompt "Bitmap".
    std::string prompt;
    // The script is queued before the call and runs once the text dialog is open, so prompt is
    // filled only after AskBitmapFileName returns.
    dialogs.Then([&prompt](testing_support::TDialogDriver& d) {
        prompt = d.Text(200);
        d.SetText(300, "C:\\BILDER\\A.BMP");
        d.Press(kIdOk);
    });
    EXPECT_TRUE(AskBitmapFileName(nullptr, 0, "Bild", name));
    EXPECT_EQ(prompt, "Bitmap");
    EXPECT_EQ(name, "C:\\BILDER\\A.BMP");
    // The field shows this machine's path and takes one.
    std::string shown;
    dialogs.Then([&shown, this](testing_support::TDialogDriver& d) {
        shown = d.Text(300);
        d.SetText(300, In("bild.bmp"));
        d.Press(kIdOk);
    });
    // name still holds C:\BILDER\A.BMP from the previous call. The field shows it without the
    // drive and with "/", and the path entered there is turned back into Windows form.
    EXPECT_TRUE(AskBitmapFileName(nullptr, 0, "Bild", name));
    EXPECT_EQ(shown, "/BILDER/A.BMP");
    EXPECT_EQ(name, WindowsPathOf(In("bild.bmp")));
    const auto before = files.asked.size();
    // The number of requests is compared before and after, since a false result alone could also
    // come from a cancelled dialog.
    EXPECT_FALSE(AskBitmapFileName(nullptr, 3, "Bild", name));
    EXPECT_EQ(files.asked.size(), before);
}

}  // namespace
}  // namespace valdoran
