// Whole-file row operations: copying a range, appending in time order
// with its messages, the times of rows, the value ranges, and the header
// details of the diagnostic switch.
#include <gtest/gtest.h>

#include "foundation/text/cp1252.h"
#include "foundation/time/date_text.h"
#include "foundation/messages/messages.h"
#include "measure/files/measurement_file_ranges.h"
#include "measure/support/limited_disk.h"
#include "measure/support/measurement_file_fixture.h"

namespace valdoran {
namespace {

using testing_support::Rows;

// Checks operations over whole files: copying rows, appending one file to another, looking up
// times and finding value ranges. Messages go to a headless box service that records the shown
// texts and takes prepared answers, so a test can script a yes or no and then compare the
// dialogue. That record and the diagnostic switch are shared by the whole process, hence the
// clearing before and after a test.
class MessdateiRangesTest : public testing_support::MessdateiFixture {
  protected:
    void SetUp() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
    }
    void TearDown() override {
        HeadlessBoxes().Clear();
        // Left on, the switch would make header reads in later tests show boxes they do not
        // expect.
        MessdateiDiagnose = false;
    }
    static std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const TShownBox& b : HeadlessBoxes().shown) texts.push_back(b.text);
        return texts;
    }
    // The column is an index into the header's names and counts from 0, whereas cell 0 of a row is
    // the time. A failing ASSERT here leaves just this helper; the calling test goes on.
    void Rename(const std::string& name, int column, const std::string& text) {
        TMessdateiHeaderRec h{};
        std::int32_t rows = 0;
        ASSERT_TRUE(ReadMessdateiHeader(name, h, rows));
        h.namen[column] = text;
        ASSERT_TRUE(WriteMessdateiHeader(name, h));
    }
};

TEST_F(MessdateiRangesTest, ARangeOfRowsIsCopiedIntoANewFile) {
    const std::string source = MakeFile("a.sdt", 1, {{1, 10}, {2, 20}, {3, 30}, {4, 40}});
    Rename(source, 0, "Wert");
    // Both bounds count from 0 and are included: 1 to 2 takes the second and third row.
    ASSERT_TRUE(CopyMessdateiRange(1, 2, source, Name("b.sdt")));
    EXPECT_EQ(ReadRows(Name("b.sdt"), 1), (Rows{{2, 20}, {3, 30}}));
    TMessdateiHeaderRec h{};
    std::int32_t rows = 0, open = 0;
    ASSERT_TRUE(ReadMessdateiHeader(Name("b.sdt"), h, rows));
    EXPECT_EQ(h.namen[0].str(), "Wert");
    ASSERT_TRUE(GetMessdateiInfo(Name("b.sdt"), rows, open));
    EXPECT_EQ(open, 2);
}

// A copy that fails leaves an existing target byte for byte as it was.
TEST_F(MessdateiRangesTest, AFailedCopyKeepsTheExistingTarget) {
    const std::string source = MakeFile("quelle.sdt", 1, {{1, 10}, {2, 20}, {3, 30}, {4, 40}});
    const std::string target = MakeFile("ziel.sdt", 2, {{7, 1, 2}, {8, 3, 4}});
    const std::string before = Bytes("ziel.sdt");
    struct TCase {
        const char* what;
        // The header takes 1134 bytes and a row of time and one value 2 · 6 = 12. Four rows need
        // 1182 bytes, so the copy runs out of room after the first.
        std::int64_t room;  // free bytes on the drive
        bool failSize;
    } cases[] = {
        {"the drive holds the header and one row only", 1134 + 12, false},
        {"the source's size cannot be read", 1 << 20, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The limited disk lives for one pass of the loop, so it is gone before the final copy,
        // which has to succeed.
        testing_support::LimitedDisk disk(c.room);
        disk.failSize = c.failSize;
        EXPECT_FALSE(CopyMessdateiRange(0, 3, source, target));
        EXPECT_EQ(Bytes("ziel.sdt"), before);
    }
    // With room the copy replaces it.
    ASSERT_TRUE(CopyMessdateiRange(0, 3, source, target));
    // The old target had two value columns. Reading it with one shows that the header was replaced
    // along with the rows.
    EXPECT_EQ(ReadRows(target, 1), (Rows{{1, 10}, {2, 20}, {3, 30}, {4, 40}}));
}

TEST_F(MessdateiRangesTest, AppendingKeepsTheTimeOrderAndSaysWhatItDid) {
    // Columns, names and times must fit before the user is asked; a mismatch yields a single
    // message and no rows. The source has to start strictly later than the target ends: 21 after
    // 20 is offered, 20 after 20 is refused. The appended count is also 0 when the user declines.
    struct Case {
        const char* what;
        Rows source;
        int sourceColumns;
        const char* sourceName;
        bool answer;
        std::int32_t appended;
        std::vector<std::string> shown;
    } cases[] = {
        {"in order",
         {{21, 3}, {30, 4}},
         1,
         "W",
         true,
         2,
         {"letzter:" + LinZeitToStr(20) + " erster:" + LinZeitToStr(21) + Cp1252(" Ausführen?"),
          Cp1252("2 Datensätze angehängt.")}},
        {"declined",
         {{21, 3}},
         1,
         "W",
         false,
         0,
         {"letzter:" + LinZeitToStr(20) + " erster:" + LinZeitToStr(21) + Cp1252(" Ausführen?"),
          Cp1252("Keine Datensätze angehängt!")}},
        {"same time",
         {{20, 3}},
         1,
         "W",
         true,
         0,
         {"Chronologie falsch: letzter:" + LinZeitToStr(20) + " erster:" + LinZeitToStr(20)}},
        {"other columns", {{21, 3, 3}}, 2, "W", true, 0, {"Unterschiedliche Funktionszahl"}},
        {"other names", {{21, 3}}, 1, "V", true, 0, {"Unterschiedliche Funktionsnamen"}},
    };
    for (const Case& c : cases) {
        // Boxes of the previous case would otherwise be counted in this one, as the texts are
        // compared as a complete list in order.
        HeadlessBoxes().Clear();
        const std::string target = MakeFile("t.sdt", 1, {{10, 1}, {20, 2}});
        Rename(target, 0, "W");
        const std::string source = MakeFile("s.sdt", c.sourceColumns, c.source);
        Rename(source, 0, c.sourceName);
        HeadlessBoxes().answers = {c.answer};
        EXPECT_EQ(AppendMessdatei(target, source), c.appended) << c.what;
        EXPECT_EQ(ReadRows(target, 1).size(), 2u + c.appended) << c.what;
        EXPECT_EQ(Shown(), c.shown) << c.what;
    }
}

TEST_F(MessdateiRangesTest, TimesOfRowsAndTheRangeOfEveryColumn) {
    // The times are out of order on purpose, so that the largest, 30.4 in row 1, differs from the
    // last, 20 in row 2.
    const std::string name = MakeFile("z.sdt", 2, {{10, 1, -5}, {30.4L, 7, 2}, {20, -3, 9}});
    TMessdateiFile f;
    std::int32_t count = 0;
    ASSERT_TRUE(OpenMessdatei(name, 2, f, count));
    EXPECT_EQ(GetMessdateiZeit(f, 2, 0), 10);
    // An index outside 0 to 2, below or above, gives the time of the last row.
    EXPECT_EQ(GetMessdateiZeit(f, 2, -1), 20);
    EXPECT_EQ(GetMessdateiZeit(f, 2, 7), 20);
    EXPECT_EQ(GetMessdateiMaxZeit(f, 2, count), 30);
    std::int32_t index = 0, time = 0;
    // The search returns the first row later than 15, which is row 1 with its time as a whole
    // number. For 40 there is none: the index becomes -1 and the time is that of the last row.
    FindMessdateiZeit(f, 2, 15, index, time, count);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(time, 30);
    FindMessdateiZeit(f, 2, 40, index, time, count);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(time, 20);
    f.Close();

    std::vector<Extended> lo, hi;
    int n = 0;
    ASSERT_TRUE(GetMessdateiMinMax(name, lo, hi, n));
    // The count covers the value columns only, while both vectors have one more entry, the times
    // at index 0.
    EXPECT_EQ(n, 2);
    EXPECT_EQ(lo, (std::vector<Extended>{10, -3, -5}));
    // 30.4 has no exact binary form, so the expected value takes the same path through the cell
    // format before the exact comparison. The fraction is kept here, unlike in the time lookups
    // above.
    EXPECT_EQ(hi, (std::vector<Extended>{TReal6::From(30.4L).ToExtended(), 7, 9}));

    const std::string empty = MakeFile("e.sdt", 1, {});
    ASSERT_TRUE(OpenMessdatei(empty, 1, f, count));
    // An empty file has no last row to fall back on, so the result is -1.
    EXPECT_EQ(GetMessdateiZeit(f, 1, 0), -1);
    f.Close();
}

TEST_F(MessdateiRangesTest, TheDiagnosticSwitchShowsTheHeaderOnEveryRead) {
    const std::string name = MakeFile("d.sdt", 2, {{1, 2, 3}});
    TMessdateiHeaderRec h{};
    std::int32_t rows = 0;
    ASSERT_TRUE(ReadMessdateiHeader(name, h, rows));
    // The same read with the switch off must stay silent, so the single box below comes from the
    // second read.
    EXPECT_TRUE(Shown().empty());
    MessdateiDiagnose = true;
    ASSERT_TRUE(ReadMessdateiHeader(name, h, rows));
    // The file size is the header plus one row of a time and two values: 1134 + 3 · 6 = 1152.
    EXPECT_EQ(
        Shown(),
        (std::vector<std::string>{"Funktionen:2 Wertzahl:0 Abstand:    0.00 Zeitart:0 StartZeit:" +
                                  LinZeitToStr(0) + " WZ:     0 Headersize:  1134 Filesize:1152"}));
}

}  // namespace
}  // namespace valdoran
