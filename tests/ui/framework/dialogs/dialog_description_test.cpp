// What a dialog says about itself: the wrapped description from its
// captions and hints, the documentation file documentation mode writes,
// and the counter files of exported pictures.
#include "ui/framework/dialogs/dialog_description.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "foundation/messages/clipboard.h"
#include "foundation/support/temp_folder.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/usage_counters.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::CurrentDirScope;
using testing_support::DialogTest;
using testing_support::TempFolder;

// Splits at CR LF without keeping it. Empty text gives no lines; text whose last line lacks its CR
// LF fails the test and loses that rest.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Each word repeats one letter, running from a to z and round again, so a cut in the wrong place
// shows. Words(20, 9) has 20 x 9 letters + 19 blanks = 199 characters.
std::string Words(int count, int length) {
    std::string t;
    for (int i = 0; i < count; ++i) t += (t.empty() ? "" : " ") + std::string(length, 'a' + i % 26);
    return t;
}

TEST(AppendWrapped, CutsAtTheLastBlankWithinTheWidthAndStopsAtALongWord) {
    struct Case {
        const char* what;
        int indent;
        std::string text;
        std::vector<std::string> lines;
    };
    const std::string w9 = Words(20, 9);  // 199 characters: words of 9 and blanks
    const std::string longWord(90, 'x');
    // Lines hold 80 characters with the indent, so indent 2 leaves 78. In w9 a word starts every
    // 10 characters: seven words end at 69, an eighth would end at 79, so the cut falls at 69 and
    // the next line starts at 70. No blank falls within the first 78 characters of longWord, so
    // everything from there on stays on one line.
    const std::vector<Case> cases = {
        {"short", 1, "Kurz", {" Kurz"}},
        {"exactly the width", 2, std::string(78, 'k'), {"  " + std::string(78, 'k')}},
        {"200 characters, indent 2",
         2,
         w9,
         {"  " + w9.substr(0, 69), "  " + w9.substr(70, 69), "  " + w9.substr(140)}},
        {"a word longer than the width ends the wrapping",
         2,
         "eins zwei " + longWord + " drei vier",
         {"  eins zwei", "  " + longWord + " drei vier"}},
    };
    for (const Case& c : cases) {
        std::string d;
        AppendWrapped(d, c.indent, c.text);
        const auto lines = Lines(d);
        EXPECT_EQ(lines, c.lines) << c.what;
        for (const std::string& l : lines) {
            if (l.find(longWord) == std::string::npos) {
                EXPECT_LE(l.size(), 80u) << c.what;
            }
        }
    }
}

TEST(AppendWrapped, NothingIsAddedOnceTheDescriptionReachedItsLimit) {
    // One character below the limit the whole text is still added, 30 x 9 + 29 = 299 characters,
    // so the limit can be overshot. Once it is passed, the next call adds nothing.
    std::string d(kDescriptionLimit - 1, '.');
    AppendWrapped(d, 1, Words(30, 9));  // decided once, before the call
    EXPECT_GT(d.size(), kDescriptionLimit);
    const std::size_t size = d.size();
    AppendWrapped(d, 1, "mehr");
    EXPECT_EQ(d.size(), size);
}

class DescriptionTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        InitDlgItemTable(items);
        // Record 0 is the dialog itself; the other four cover a caption without a colon, one with
        // it, an edit without a caption and a label without a hint. The tests pass 4, the last
        // record's number.
        items[0].caption = "Kopf";
        items[0].hint = "Der Dialog";
        AddDlgLabel(1, 1, 0, 10, "Name", items[1]);
        items[1].hint = "Der Name des Elements";
        AddDlgLabel(1, 3, 1, 10, "Wert:", items[2]);
        items[2].hint = "Der Anfangswert";
        AddDlgEdit(12, 1, 0, 10, "", items[3]);  // no caption: not described
        items[3].hint = "ohne Beschriftung";
        AddDlgLabel(1, 5, 2, 10, "Ohne Hinweis", items[4]);
    }
    TDlgItemArray items;
};

TEST_F(DescriptionTest, CaptionsGetOneColonAndItemsWithoutHintsAreLeftOut) {
    // Name gains a colon, Wert: keeps its one. The header's hint is indented by 1, the items'
    // hints by 2.
    EXPECT_EQ(DescribeItems(items, 4),
              " Der Dialog\r\nName:\r\n  Der Name des Elements\r\nWert:\r\n  Der Anfangswert\r\n");
    for (int i = 1; i <= 4; ++i) items[std::size_t(i)].hint.clear();
    EXPECT_EQ(DescribeItems(items, 4), " Der Dialog\r\n");
}

TEST_F(DescriptionTest, TwoColumnDialogsDescribeBothRecordsOfEachRow) {
    TDlgItemPairArray pairs;
    InitDlgItemPairs(pairs);
    pairs[0].hint = "Paare";
    PairFirst(pairs, 1).kind = dkLabel;
    PairFirst(pairs, 1).caption = "Links";
    PairFirst(pairs, 1).hint = "linker Hinweis";
    PairSecond(pairs, 1).kind = dkEdit;
    PairSecond(pairs, 1).caption = "Rechts";
    PairSecond(pairs, 1).hint = "rechter Hinweis";
    // One row gives two entries, and the hints are indented by 1 here, not 2.
    EXPECT_EQ(DescribePairs(pairs, 1),
              " Paare\r\nLinks:\r\n linker Hinweis\r\nRechts:\r\n rechter Hinweis\r\n");
}

TEST_F(DescriptionTest, TheDocumentationFileHoldsTheHelpContextCaptionsAndHints) {
    TempFolder dir;
    const CurrentDirScope here(dir.path());
    std::filesystem::create_directories(dir / "help");
    // All captions come first, then the hints; record 3 has no caption and adds neither.
    EXPECT_EQ(DocumentationText(items, 4),
              "Kopf\r\nName\r\nWert:\r\nOhne Hinweis\r\nDer Dialog\r\nDer Name des "
              "Elements\r\nDer Anfangswert\r\n");
    ASSERT_TRUE(WriteDocumentationFile(DescriptionFileName(131), 131, DocumentationText(items, 4)));
    std::ifstream in(dir / "help/dlg131.txt", std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(file,
              "#131\r\nKopf\r\nName\r\nWert:\r\nOhne Hinweis\r\nDer Dialog\r\nDer Name des "
              "Elements\r\nDer Anfangswert\r\n\r\n\r\n");  // the empty hint, the closing line
    EXPECT_EQ(LastInfo(), "help\\dlg131.txt Expodlg ok");

    // A folder that is missing: reported, nothing written.
    EXPECT_FALSE(WriteDocumentationFile("fehlt\\dlg5.txt", 5, DocumentationText(items, 4)));
    EXPECT_EQ(LastInfo(), "fehlt\\dlg5.txt expodlg failed");
}

TEST_F(DescriptionTest, DocumentationModeWritesOrCopiesTheDescriptionOfADialogWithAnId) {
    TempFolder dir;
    const CurrentDirScope here(dir.path());
    std::filesystem::create_directories(dir / "help");
    // The id, records and counts must be in place before SetupWindow, which does the documenting.
    // Labels and inputs add up to the four items, 3 + 1. The text is returned by value, as d ends
    // with the call.
    auto open = [this](int id) {
        Tvxdialog d;
        d.dialogid = std::uint16_t(id);
        *d.par = items;
        d.itemcount = 4;
        d.labelcount = 3;
        d.inputcount = 1;
        d.SetupWindow();
        return d.DescriptionText();
    };
    DialogSettings.documentationMode = 1;
    open(140);
    EXPECT_TRUE(std::filesystem::exists(dir / "help/dlg140.txt"));
    open(0);
    EXPECT_EQ(LastInfo(), "dialogid=0");

    // Mode 2 copies the wrapped description to the clipboard and writes no file.
    DialogSettings.documentationMode = 2;
    const std::string description = open(141);
    EXPECT_FALSE(std::filesystem::exists(dir / "help/dlg141.txt"));
    EXPECT_EQ(HeadlessClipboardInstance().GetText(CF_TEXT), description);
}

class UsageCounterTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        std::filesystem::create_directories(dir / "help");
    }
    std::string Bytes(const std::string& name) const {
        std::ifstream in(dir / ("help/" + name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // dir must stay above here, whose initializer reads its path.
    TempFolder dir;
    CurrentDirScope here{dir.path()};
};

TEST_F(UsageCounterTest, AMissingFileIsMadeWith700CountersAndOnlyTheCountedOneMoves) {
    ASSERT_TRUE(IncrementUsageCounter(kDialogCounterFile, 131));
    ASSERT_TRUE(IncrementUsageCounter(kDialogCounterFile, 131));
    ASSERT_TRUE(IncrementUsageCounter(kMenuCounterFile, 699));
    // 700 counters of two bytes, low byte first: number 131 lies at byte 262 and 699, the last, at
    // 1398.
    std::string expected(1400, '\0');
    expected[262] = 2;
    EXPECT_EQ(Bytes(kDialogCounterFile), expected);
    std::string menus(1400, '\0');
    menus[1398] = 1;
    EXPECT_EQ(Bytes(kMenuCounterFile), menus);
    EXPECT_EQ(ReadUsageCounter(kDialogCounterFile, 131), 2);
}

TEST_F(UsageCounterTest, NumbersOutsideTheFileAndAShortFileAreRefusedWithAMessage) {
    // Valid numbers run from 0 to 699, so 700 is the first one refused; a refused call does not
    // create the file either.
    for (int n : {700, 701, 32000, -1}) {
        EXPECT_FALSE(IncrementUsageCounter(kDialogCounterFile, n)) << n;
        EXPECT_EQ(LastInfo(),
                  "Z\xe4hler " + std::to_string(n) + " liegt au\xdf" "erhalb der Z\xe4hlerdatei dlgexprt.dat");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "help/dlgexprt.dat"));

    // A damaged (short) file is kept as it is.
    std::ofstream(dir / "help/menexprt.dat", std::ios::binary) << std::string(10, '\x01');
    // Ten bytes hold counters 0 to 4. Number 200 would lie at byte 400 and is refused, while 4, at
    // bytes 8 and 9, still counts from 0x0101 to 0x0102, stored as 02 01.
    EXPECT_FALSE(IncrementUsageCounter(kMenuCounterFile, 200));
    EXPECT_EQ(LastInfo(), "Z\xe4hlerdatei menexprt.dat ist zu kurz");
    EXPECT_EQ(Bytes(kMenuCounterFile), std::string(10, '\x01'));
    EXPECT_TRUE(IncrementUsageCounter(kMenuCounterFile, 4));
    EXPECT_EQ(Bytes(kMenuCounterFile).substr(8, 2), std::string("\x02\x01", 2));
}

TEST_F(UsageCounterTest, ACounterAtItsLargestValueStaysThere) {
    std::string full(1400, '\0');
    // Counter 10 lies at bytes 20 and 21 and holds 65535; one more would wrap to 0. The call still
    // returns true.
    full[20] = full[21] = '\xff';
    std::ofstream(dir / "help/dlgexprt.dat", std::ios::binary) << full;
    EXPECT_TRUE(IncrementUsageCounter(kDialogCounterFile, 10));
    EXPECT_EQ(Bytes(kDialogCounterFile), full);
}

}  // namespace
}  // namespace valdoran
