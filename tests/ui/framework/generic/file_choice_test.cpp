#include "ui/framework/generic/file_choice.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>

#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"
#include "foundation/text/cp1252.h"
#include "platform/file_dialogs.h"
#include "ui/framework/support/dialog_test_fixture.h"
#include "ui/framework/support/scripted_file_dialogs.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TempFolder;

using testing_support::InstalledFileDialogs;

class FileChoice : public DialogTest {
  protected:
    std::string In(const std::string& name) const { return dir.path() + "/" + name; }
    TempFolder dir;
    InstalledFileDialogs files;
};

TEST_F(FileChoice, SuffixListsBecomeUpperCaseEntriesAndTheFilter) {
    const TSuffixFilter f = ParseSuffixList("Bitmap", ".bmp; .dbm");
    EXPECT_EQ(f.entries, (std::vector<std::string>{"*.BMP", "*.DBM"}));
    EXPECT_EQ(f.text, "Bitmap(*.BMP,*.DBM)|*.BMP;*.DBM");
    EXPECT_EQ(f.DialogFilter(), "Bitmap(*.BMP,*.DBM) (*.BMP *.DBM *.bmp *.dbm)");
    EXPECT_TRUE(ParseSuffixList("Alle", "*.*").AcceptsAll());
}

TEST_F(FileChoice, ASingleSuffixIsGivenToANameWithoutOne) {
    std::string name;
    files.answers = {In("notizen")};
    EXPECT_TRUE(AskOpenFileName(nullptr, "Text", "Datei", ".TXT", name));
    EXPECT_EQ(name, WindowsPathOf(In("notizen")) + ".TXT");
    EXPECT_EQ(files.asked[0].filter, "Text(*.TXT) (*.TXT *.txt)");
}

TEST_F(FileChoice, AFileOfAnotherSuffixIsRefusedAndTheDialogOpensAgain) {
    std::string name = WindowsPathOf(In("alt.txt"));
    files.answers = {In("brief.doc"), In("tabelle.csv")};
    EXPECT_TRUE(AskOpenFileName(nullptr, "Daten", "Datei", ".TXT;.CSV", name));
    EXPECT_EQ(name, WindowsPathOf(In("tabelle.csv")));
    ASSERT_EQ(files.asked.size(), 2u);
    EXPECT_EQ(files.asked[1].startName, In("brief.doc"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "*.DOC");
    EXPECT_EQ(dialogs.shown[0].text, "\"" + WindowsPathOf(In("brief.doc")) +
                                         "\":Es sind nur Dateien mit den Suffixen *.TXT,*.CSV "
                                         "w\xE4hlbar");
}

TEST_F(FileChoice, CancelLeavesTheNameAndTheWorkingFolderAsTheyWere) {
    const auto folder = std::filesystem::current_path();
    std::string name = "C:\\ALT.PRJ";
    EXPECT_FALSE(AskSaveFileName(nullptr, "Projekt", "Speichern", ".PRJ", name));
    EXPECT_EQ(name, "C:\\ALT.PRJ");
    EXPECT_EQ(std::filesystem::current_path(), folder);
    EXPECT_FALSE(files.asked[0].open);

    files.answers = {In("falsch.dat")};  // then cancelled
    EXPECT_FALSE(AskFileNameFixed(nullptr, "Treiber", "Datei", "RICHTIG.DAT", ".DAT", name));
    EXPECT_EQ(name, "C:\\ALT.PRJ");
    ASSERT_FALSE(HeadlessBoxes().shown.empty());
    EXPECT_EQ(
        HeadlessBoxes().shown.back().text,
        "Dateiname unzulässig:"_cp + WindowsPathOf(In("falsch.dat")) + " richtig:RICHTIG.DAT");
}

}  // namespace
}  // namespace valdoran
