// The search list of the registry search in the program that main()
// starts: records of 81 bytes in "regsuchpar.txt", entries added through
// the view's new command (a string that exists in another case is not
// added again), the parameter block of at most 40 entries, and the search
// writing the values that hold a search string into the text-line table.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/files/path_map.h"
#include "project/link/text_line_table.h"
#include "services/settings/settings_store.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/search_list_commands.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

// Exercises the search list at two levels: the record functions called directly, then the main
// window's commands with scripted dialog answers. An entry is a search string and an optional
// alias, split at a tab. Entries go from the list file into the parameter block, and the scan
// writes its hits under their alias. List file, parameter block and text-line table are shared
// state, so the order of steps within a test matters.
class SearchListTest : public testing_support::ConnectedProgramTest {
  protected:
    // The tests compare absolute line counts, so the shared table has to be empty before each one.
    void SetUp() override {
        ConnectedProgramTest::SetUp();
        TextLineTable().Clear();
    }
    TACW& Main() { return *WindowTable[0]; }
    // The text is captured by copy because the script runs later, when a command opens its dialog.
    void Answer(testing_support::TScriptedDialogs& d, const std::string& text) {
        d.Then([text](TDialogDriver& driver) {
            driver.SetText(300, text);
            driver.Press(kIdOk);
        });
    }
};

TEST_F(SearchListTest, RecordsAreReadSplitAndFoundInAnyCase) {
    // The non-empty start value proves that the read clears the string when there is no file.
    std::string entry = "x";
    ReadSearchEntry(0, entry);
    EXPECT_EQ(entry, "") << "no file: empty";
    ASSERT_TRUE(AppendSearchEntry("Drucker\tPrinter"));
    ASSERT_TRUE(AppendSearchEntry("Modem"));
    EXPECT_EQ(std::filesystem::file_size(MapPath(SearchListFile())), 2u * 81u);
    ReadSearchEntry(5, entry);
    EXPECT_EQ(entry, "Modem") << "beyond the end: the last record";
    std::string s, alias;
    SplitSearchEntry(entry, s, alias);
    EXPECT_EQ(s, "Modem");
    EXPECT_EQ(alias, "");
    ReadSearchEntry(0, entry);
    SplitSearchEntry(entry, s, alias);
    EXPECT_EQ(s, "Drucker");
    EXPECT_EQ(alias, "Printer");
    EXPECT_TRUE(SearchStringExists("DRUCKER"));
    // Only the part before the tab is compared; "Printer" is merely the alias of "Drucker".
    EXPECT_FALSE(SearchStringExists("Printer"));
    EXPECT_FALSE(WriteSearchEntry(2, "neu")) << "beyond the file: nothing";
    EXPECT_TRUE(WriteSearchEntry(1, "Modem\tAT"));
    ReadSearchEntry(1, entry);
    EXPECT_EQ(entry, "Modem\tAT");
}

TEST_F(SearchListTest, TheParameterBlockTakesFortyEntries) {
    for (int k = 0; k < 41; ++k) ASSERT_TRUE(AppendSearchEntry("S" + std::to_string(k) + "\tA"));
    ClearSearchParameters();
    for (int line = 1; line <= 41; ++line) AddSearchParameter(line);
    EXPECT_EQ(RegSearchParams().count, 40);
    EXPECT_EQ(RegSearchParams().strings[39], "S39");
    EXPECT_EQ(RegSearchParams().aliases[0], "A");
    ClearSearchParameters();
    AddSearchParameter(42);
    EXPECT_EQ(RegSearchParams().count, 0) << "no such entry";
}

TEST_F(SearchListTest, TheViewShowsAndAddsEntries) {
    ExecMainWindowCommand(Main(), 802);
    EXPECT_EQ(Main().viewType, kViewSearchList);
    EXPECT_EQ(TextLineTable().Count(), 0);
    testing_support::TScriptedDialogs dialogs;
    // The command asks twice, first for the string, then for the alias, so answers are queued in
    // that order beforehand.
    Answer(dialogs, "Valdoran");
    Answer(dialogs, "Programm");
    ExecMainWindowCommand(Main(), 111);
    ASSERT_EQ(TextLineTable().Count(), 1);
    EXPECT_EQ(TextLineTable().Line(1), "Valdoran\tProgramm");
    Answer(dialogs, "VALDORAN");
    Answer(dialogs, "");
    ExecMainWindowCommand(Main(), 111);
    EXPECT_EQ(TextLineTable().Count(), 1) << "exists in another case";
    // Command 112 changes the entry on the current line.
    Main().currentLine = 1;
    Answer(dialogs, "Sprache");
    Answer(dialogs, "Lang");
    ExecMainWindowCommand(Main(), 112);
    EXPECT_EQ(TextLineTable().Line(1), "Sprache\tLang");
    // Loads the edited entry into the parameter block; the ScanRegistry call below names neither
    // "Sprache" nor "Lang".
    ExecMainWindowCommand(Main(), 805);
    ASSERT_EQ(RegSearchParams().count, 1);
    EXPECT_EQ(RegSearchParams().strings[0], "Sprache");

    // The search: the value holding "Sprache" becomes a line under its alias.
    TSettingsStore store(dir / "scan.store");
    // "Programmsprache" holds "sprache" in lower case and inside a word, yet matches; "Fenster"
    // does not, hence one match.
    store.SetValue("HKEY_CURRENT_USER\\Software\\Valdoran", "Programmsprache", {true, 1, {}});
    store.SetValue("HKEY_CURRENT_USER\\Software\\Valdoran", "Fenster", {true, 3, {}});
    // The table still holds the search list, and the scan writes its result lines there too.
    TextLineTable().Clear();
    const TRegScanResult r = ScanRegistry(0, "", {}, store);
    EXPECT_EQ(r.matches, 1);
    bool found = false;
    for (int n = 1; n <= TextLineTable().Count(); ++n)
        found |= TextLineTable().Line(n).rfind("Lang: HKEY_CURRENT_USER\\Software\\Valdoran ", 0) == 0 &&
                 TextLineTable().Line(n).find("Programmsprache") != std::string::npos;
    EXPECT_TRUE(found);
    EXPECT_EQ(TextLineTable().Line(TextLineTable().Count()).rfind("Suche beendet", 0), 0u);

    // The yes must be waiting before command 806 asks whether to delete the list file.
    HeadlessBoxes().answers = {true};
    ExecMainWindowCommand(Main(), 806);
    EXPECT_FALSE(std::filesystem::exists(MapPath(SearchListFile())));
}

}  // namespace
}  // namespace valdoran
