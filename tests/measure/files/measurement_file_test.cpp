// Measurement files: the header's layout byte by byte, the row count from
// the file size, the writer's modes and what a full disk or a failed size
// read leaves in the file.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "measure/files/measurement_file.h"
#include "measure/support/limited_disk.h"
#include "measure/support/measurement_file_fixture.h"

namespace valdoran {
namespace {

using testing_support::LimitedDisk;
using testing_support::Row;
using testing_support::Rows;

class MessdateiTest : public testing_support::MessdateiFixture {};

// Copies with memcpy because fields sit at odd offsets such as 51 or 1081, where a cast pointer
// would be misaligned. The bytes are taken in the host's order and no bound is checked, so offset
// + sizeof(T) must lie within the string.
template <class T>
T At(const std::string& bytes, std::size_t offset) {
    T v{};
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

// Array fields are filled at an index above 0 where possible, so that the offsets checked below
// also prove the element size: quellen[1] lies 6 bytes after 57, einheiten[2] lies 2 · 11 bytes
// after 597, and formate[3] lies 3 bytes after 1053.
TEST_F(MessdateiTest, ANewFileIsTheHeaderAtItsOffsetsFollowedByZerosTo1134Bytes) {
    TMessdateiHeaderRec h{};
    h.spaltenzahl = 3;
    h.projektName = "Anlage";
    h.projektVersion = 0x0102;
    h.quellen[1] = {1, 7, 4};
    h.namen[0] = "Druck";
    h.einheiten[2] = "bar";
    h.bemerkung = "Test";
    h.formate[0] = 0x11;
    h.formate[3] = 0x82;
    h.intervall = TReal6::From(250);
    h.zeitart = kZeitRelativ;
    h.startZeit = 0x01020304;
    h.sichtbar[8] = 1;
    ASSERT_TRUE(CreateMessdatei(Name("a.sdt"), h));

    const std::string b = Bytes("a.sdt");
    ASSERT_EQ(b.size(), 1134u);
    EXPECT_EQ(b.substr(0, 5), std::string(5, '\0'));
    // The unary plus promotes the byte to int, so that a failure prints a number and not a
    // character.
    EXPECT_EQ(+At<std::uint8_t>(b, 5), 3);
    EXPECT_EQ(At<std::int32_t>(b, 6), 0);
    // Strings are stored as a length byte followed by the characters. The literal is split after
    // \x06 because a hex escape takes in every hex digit that follows, and the A of "Anlage" is
    // one.
    EXPECT_EQ(b.substr(10, 7), std::string("\x06"
                                           "Anlage"));
    EXPECT_EQ(At<std::uint16_t>(b, 51), 0x0102);
    EXPECT_EQ(At<std::uint16_t>(b, 57 + 6), 1);
    EXPECT_EQ(At<std::uint16_t>(b, 57 + 8), 7);
    EXPECT_EQ(At<std::uint16_t>(b, 57 + 10), 4);
    EXPECT_EQ(b.substr(177, 6), std::string("\x05"
                                            "Druck"));
    EXPECT_EQ(b.substr(597 + 22, 4), std::string("\x03"
                                                 "bar"));
    EXPECT_EQ(b.substr(817, 5), std::string("\x04"
                                            "Test"));
    EXPECT_EQ(+At<std::uint8_t>(b, 1053), 0x11);
    EXPECT_EQ(+At<std::uint8_t>(b, 1056), 0x82);
    EXPECT_EQ(At<TReal6>(b, 1074).ToExtended(), 250);
    EXPECT_EQ(+At<std::uint8_t>(b, 1080), 1);
    EXPECT_EQ(At<std::int32_t>(b, 1081), 0x01020304);
    EXPECT_EQ(+At<std::uint8_t>(b, 1093), 1);
    // The header proper ends at 1094, and the 40 zero bytes from there fill the area up to 1134,
    // where the rows begin.
    EXPECT_EQ(b.substr(1094), std::string(40, '\0'));

    TMessdateiHeaderRec back{};
    // Starts at -1 so that the 0 expected below must come from the call.
    std::int32_t rows = -1;
    ASSERT_TRUE(ReadMessdateiHeader(Name("a.sdt"), back, rows));
    EXPECT_EQ(rows, 0);
    // Compares raw memory, including the unused tail of each short string, which is why both
    // records start zero-initialised.
    EXPECT_EQ(std::memcmp(&back, &h, sizeof h), 0);
}

// n = 2: a row is 18 bytes after the 1134 header bytes; a file shorter than
// the header area counts (cells − 189) div 3, truncated toward zero.
TEST_F(MessdateiTest, TheRowCountFollowsFromTheSizeAndAPartialRowDoesNotCount) {
    // A cell has 6 bytes, so the header area is 189 cells and a row of n = 2 has three. 1094 bytes
    // give 182 whole cells, and (182 − 189) / 3 = −7 / 3 truncates to −2. 1133 bytes give 188
    // cells, and −1 / 3 truncates to 0. 1151 bytes are one short of the first full row, so they
    // still count 0.
    struct Case {
        std::size_t bytes;
        bool header;  // ReadMessdateiHeader accepts it
        bool area;    // ReadMessdateiHeaderArea accepts it
        std::int32_t rows;
    } cases[] = {
        {1093, false, false, 0},
        {1094, true, false, -2},
        {1133, true, false, 0},
        {1134, true, true, 0},
        {1151, true, true, 0},
        {1152, true, true, 1},
        {1134 + 18 * 5 + 17, true, true, 5},
    };
    for (const Case& c : cases) {
        std::string bytes(c.bytes, '\0');
        // Byte 5 is the column count, the one header field these otherwise zero files need.
        bytes[5] = 2;
        dir.Write("f.sdt", bytes);
        TMessdateiHeaderRec h{};
        std::int32_t rows = 99;
        EXPECT_EQ(ReadMessdateiHeader(Name("f.sdt"), h, rows), c.header) << c.bytes;
        // A refused file must also overwrite the 99, with 0, so a caller never keeps an old count.
        EXPECT_EQ(rows, c.header ? c.rows : 0) << c.bytes;
        std::array<std::uint8_t, kMessdateiHeaderAreaBytes> area{};
        EXPECT_EQ(ReadMessdateiHeaderArea(Name("f.sdt"), area, rows), c.area) << c.bytes;
        if (c.area) {
            EXPECT_EQ(rows, c.rows) << c.bytes;
        }
    }
}

// The area reader compares wertzahl with the rows really in the file: with two rows, 7 gives 7 and
// 1 gives 2. The KWT mark in the first bytes is what sets this file apart from the plain ones
// above, whose count comes from the size alone.
TEST_F(MessdateiTest, AProfileHeaderAreaReportsTheLargerOfItsValueCountAndItsRows) {
    const std::string name = MakeFile("p.sdt", 1, {{0, 1}, {1, 2}});
    TMessdateiHeaderRec h{};
    std::int32_t rows = 0;
    ASSERT_TRUE(ReadMessdateiHeader(name, h, rows));
    std::memcpy(h.magic, "KWT", 3);
    for (std::int32_t wertzahl : {7, 1}) {
        h.wertzahl = wertzahl;
        ASSERT_TRUE(WriteMessdateiHeader(name, h));
        std::array<std::uint8_t, kMessdateiHeaderAreaBytes> area{};
        ASSERT_TRUE(ReadMessdateiHeaderArea(name, area, rows));
        EXPECT_EQ(rows, std::max(wertzahl, 2));
    }
    EXPECT_EQ(ReadRows(name, 1).size(), 2u);  // the header write keeps the rows
}

// Index -1 appends, -2 replaces the last row, and 0 or more names a row, counted from 0. An index
// past the end, such as 5 in a file of one row, appends and leaves no gap. With relMs set, an
// append replaces the row's own time by count · relMs, so the sixth row gets 5 · 1000 = 5000 and
// not 9.
TEST_F(MessdateiTest, TheWriterAppendsOverwritesTheLastOrAnyRowAndAppendsBeyondTheCount) {
    struct Case {
        const char* what;
        Rows start;
        std::int32_t index;
        std::uint16_t relMs;
        Rows after;
    } cases[] = {
        {"append", {{1, 10}, {2, 20}}, -1, 0, {{1, 10}, {2, 20}, {9, 90}}},
        {"last", {{1, 10}, {2, 20}}, -2, 0, {{1, 10}, {9, 90}}},
        {"last of none appends", {}, -2, 0, {{9, 90}}},
        {"in range", {{1, 10}, {2, 20}}, 0, 0, {{9, 90}, {2, 20}}},
        {"beyond", {{1, 10}}, 5, 0, {{1, 10}, {9, 90}}},
        {"relative time",
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}},
         -1,
         1000,
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5000, 90}}},
        {"relative time only when appending", {{1, 10}, {2, 20}}, -2, 1000, {{1, 10}, {9, 90}}},
    };
    for (const Case& c : cases) {
        const std::string name = MakeFile("w.sdt", 1, c.start);
        TMessdateiFile f;
        std::int32_t count = 0;
        ASSERT_TRUE(OpenMessdatei(name, 1, f, count));
        TMessdateiDatensatzRec row = Row({9, 90});
        // Any value but 0 will do here: a successful write has to reset the state itself.
        std::uint8_t state = 7;
        EXPECT_TRUE(WriteMessdateiDatensatzChecked(c.relMs, 1, c.index, state, f, row, count))
            << c.what;
        EXPECT_EQ(+state, 0) << c.what;
        // The count is passed in and out, so it must match the file after an append and stay
        // unchanged after an overwrite.
        EXPECT_EQ(count, static_cast<std::int32_t>(c.after.size())) << c.what;
        f.Close();
        EXPECT_EQ(ReadRows(name, 1), c.after) << c.what;
        // One column plus the time makes two cells, 12 bytes a row. The size shows that an
        // overwrite left nothing extra behind the rows.
        EXPECT_EQ(Bytes("w.sdt").size(), 1134u + 12u * c.after.size()) << c.what;
    }
}

TEST_F(MessdateiTest, TheSizeInCellsLeavesTheFileOpen) {
    const std::string name = MakeFile("s.sdt", 1, {{1, 10}, {2, 20}});
    // The temporary stream closes at the end of this statement, so the three bytes are in the file
    // before its size is asked for.
    std::ofstream(dir / "s.sdt", std::ios::app | std::ios::binary) << "xyz";  // half a cell
    TMessdateiFile f;
    std::int64_t size = -1;
    ASSERT_TRUE(GetMessdateiSize(name, f, size));
    // 1134 + 24 + 3 = 1161 bytes are 193 whole cells; the half cell is dropped.
    EXPECT_EQ(size, 189 + 2 * 2);  // the header area and two rows of two cells
    EXPECT_TRUE(f.IsOpen());
    f.Close();
    size = -1;
    EXPECT_FALSE(GetMessdateiSize(Name("fehlt.sdt"), f, size));
    EXPECT_EQ(size, 0);
    EXPECT_FALSE(f.IsOpen());
}

// The append position comes from the row count and not from the end of the file. Writing behind
// the three stray bytes would shift every cell of the new row and give 1161 bytes instead of 1158.
TEST_F(MessdateiTest, AnAppendOverwritesATrailingPartialRow) {
    const std::string name = MakeFile("p.sdt", 1, {{1, 10}});
    std::ofstream(dir / "p.sdt", std::ios::app | std::ios::binary) << "xyz";
    EXPECT_EQ(ReadRows(name, 1), (Rows{{1, 10}}));
    TMessdateiFile f;
    std::int32_t count = 0;
    ASSERT_TRUE(OpenMessdatei(name, 1, f, count));
    TMessdateiDatensatzRec row = Row({2, 20});
    std::uint8_t state = 0;
    ASSERT_TRUE(AppendMessdateiDatensatz(1, count, row, state, f));
    f.Close();
    EXPECT_EQ(ReadRows(name, 1), (Rows{{1, 10}, {2, 20}}));
    EXPECT_EQ(Bytes("p.sdt").size(), 1134u + 24u);
}

TEST_F(MessdateiTest, ASizeThatCannotBeReadClosesTheStateWithoutWriting) {
    const std::string name = MakeFile("s.sdt", 1, {{1, 10}});
    LimitedDisk disk(1 << 20);
    TMessdateiFile f;
    std::int32_t count = 0;
    ASSERT_TRUE(OpenMessdatei(name, 1, f, count));
    // Set only after the open has succeeded, so that the failure hits the size query of the write.
    // The disk has room for 1 MiB, so space cannot be the cause.
    disk.failSize = true;
    TMessdateiDatensatzRec row = Row({2, 20});
    std::uint8_t state = 0;
    EXPECT_FALSE(WriteMessdateiDatensatzChecked(0, 1, -1, state, f, row, count));
    EXPECT_EQ(+state, 2);
    f.Close();
    // Size queries must work again before the file is read back.
    disk.failSize = false;
    EXPECT_EQ(ReadRows(name, 1), (Rows{{1, 10}}));
}

TEST_F(MessdateiTest, AFullDiskKeepsEveryWholeRowWrittenBeforeIt) {
    const std::string name = MakeFile("d.sdt", 2, {});
    // Made after the file, so the header does not use up the limit. The 46 bytes take rows 0 and 1
    // with 36, and the 10 left are too few for a third row of 18.
    LimitedDisk disk(18 * 2 + 10);  // two rows and part of a third
    TMessdateiFile f;
    std::int32_t count = 0;
    ASSERT_TRUE(OpenMessdatei(name, 2, f, count));
    std::uint8_t state = 0;
    std::vector<bool> written;
    for (int r = 0; r < 4; ++r) {
        TMessdateiDatensatzRec row = Row({Extended(r), 1, 2});
        written.push_back(AppendMessdateiDatensatz(2, count, row, state, f));
    }
    f.Close();
    EXPECT_EQ(written, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(count, 2);
    // The part of the third row that still fitted is gone again: the file ends exactly after row
    // 1, in step with the count.
    EXPECT_EQ(Bytes("d.sdt").size(), 1134u + 36u);
    EXPECT_EQ(ReadRows(name, 2), (Rows{{0, 1, 2}, {1, 1, 2}}));
}

// The first rows / 2 rows go, rounded down, so an odd count keeps the larger half: of 7 rows, 0 to
// 2 are dropped and four stay. A single row survives, and an empty file is a success too.
TEST_F(MessdateiTest, DroppingTheFirstHalfKeepsTheNewerRows) {
    struct Case {
        int rows;
        int firstKept;
    } cases[] = {{7, 3}, {1, 0}, {2, 1}, {0, 0}};
    for (const Case& c : cases) {
        Rows rows, kept;
        for (int r = 0; r < c.rows; ++r) rows.push_back({Extended(r), Extended(10 * r)});
        for (int r = c.firstKept; r < c.rows; ++r) kept.push_back({Extended(r), Extended(10 * r)});
        const std::string name = MakeFile("h.sdt", 1, rows);
        TMessdateiFile f;
        std::int32_t count = 0;
        ASSERT_TRUE(OpenMessdatei(name, 1, f, count));
        EXPECT_TRUE(DropFirstHalf(f, 1));
        f.Close();
        EXPECT_EQ(ReadRows(name, 1), kept) << c.rows;
    }
}

TEST_F(MessdateiTest, ColumnsAndCellsAreReadAndWrittenRowByRow) {
    const std::string name = MakeFile("c.sdt", 2, {{0, 1, 2}, {1, 3, 4}, {2, 5, 6}});
    TMessdateiFile f;
    std::int32_t count = 0;
    ASSERT_TRUE(OpenMessdatei(name, 2, f, count));
    std::vector<TReal6> column;
    ASSERT_TRUE(ReadMessdateiSpalte(2, 2, column, count, f));
    ASSERT_EQ(column.size(), 3u);
    EXPECT_EQ(column[2].ToExtended(), 6);
    // Two values for three rows: the write stops with the vector, and the third row keeps its 5 in
    // column 1.
    const std::vector<TReal6> doubled = {TReal6::From(10), TReal6::From(30)};
    ASSERT_TRUE(WriteMessdateiSpalte(2, 1, doubled, count, f));
    TReal6 v;
    // Column 0 is the time and n = 2, so column 3 does not exist. Both calls refuse it, since its
    // cell would be the time of the next row.
    EXPECT_FALSE(ReadMessdateiWert(2, 3, count, f, v, 0));
    EXPECT_FALSE(WriteMessdateiWert(2, 3, 0, f, v));
    f.Close();
    EXPECT_EQ(ReadRows(name, 2), (Rows{{0, 10, 2}, {1, 30, 4}, {2, 5, 6}}));
    ASSERT_TRUE(CutMessdatei(name, 2, 1));
    // One row is left by now, and a cut to two is refused because cutting never lengthens a file.
    EXPECT_FALSE(CutMessdatei(name, 2, 2));
    EXPECT_EQ(ReadRows(name, 2), (Rows{{0, 10, 2}}));
}

}  // namespace
}  // namespace valdoran
