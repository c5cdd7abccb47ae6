/*
 * Checks reading and writing of files made of fixed-size records, including files whose length is
 * no multiple of the record size. The table and single-record readers return a success flag, a
 * count of whole records and a message about what was left out, and the tests hold these against
 * the bytes that arrived in memory. Buffers carry a marker beforehand, so a copy that goes too far
 * shows. Writing is checked through the file's exact bytes and the folder listing after a failed
 * attempt. TRecordFile is tested separately: it stays open and reaches single records by number.
 */
#include "foundation/files/record_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "foundation/text/cp1252.h"
#include "foundation/support/file_test_support.h"
#include "foundation/files/records.h"

namespace valdoran {
namespace {

using testing_support::FolderEntries;
using testing_support::ReadAll;
using testing_support::TempFolder;
using testing_support::Win;

// Packing keeps padding out, so the struct in memory has the layout of the file: 2 bytes for the
// number, 1 for the flag, 1 length byte and 4 characters make 8.
VALDORAN_PACKED_BEGIN
struct VALDORAN_PACKED TSampleRec {
    std::int16_t number;
    std::uint8_t flag;
    TShortStr<4> name;
};
VALDORAN_PACKED_END
static_assert(sizeof(TSampleRec) == 8);

// Builds n records of 8 bytes, for example "rrrrrrr0rrrrrrr1" for n = 2. The last character is the
// record's index, which tells a wrong start position from a right one; it stays a digit up to n =
// 10.
std::string Records(int n, char fill = 'r') {
    std::string s;
    for (int i = 0; i < n; ++i) s += std::string(7, fill) + static_cast<char>('0' + i);
    return s;
}

TEST(RecordTableRead, TakesWholeRecordsThatFitAndSaysWhatWasCut) {
    TempFolder dir;
    const struct {
        std::string content;
        std::size_t capacity, first;
        std::size_t records;
        bool message;
    } cases[] = {
        {"", 4, 0, 0, false},
        {Records(3), 4, 0, 3, false},
        {Records(4), 4, 0, 4, false},
        {Records(6), 4, 0, 4, true},          // more than the table holds
        {Records(2) + "abc", 4, 0, 2, true},  // a partial record at the end
        {Records(5), 4, 1, 4, false},         // records 1.. into the table
        {Records(1), 4, 2, 0, false},
        {"abc", 4, 0, 0, true},
    };
    for (const auto& c : cases) {
        // Guard records on both sides of the table catch any copy past it.
        std::array<TSampleRec, 6> all{};
        std::memset(static_cast<void*>(all.data()), 0x5A, sizeof all);
        // With capacity 4 the table covers slots 1 to 4 of 6, leaving slots 0 and 5 as guards.
        const std::span<TSampleRec> table(all.data() + 1, c.capacity);
        const TRecordTableRead r =
            ReadRecordTable(Win(dir.Write("t.dat", c.content)), table, c.first);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.records, c.records) << c.content;
        EXPECT_EQ(!r.message.empty(), c.message) << r.message;
        const auto* bytes = reinterpret_cast<const unsigned char*>(all.data());
        // Table slot 0 must hold file record c.first: with first = 1 and five records, the 32
        // bytes from file offset 8 are expected.
        EXPECT_EQ(std::memcmp(bytes + 8, c.content.data() + 8 * c.first, 8 * r.records), 0);
        // This range starts behind the last reported record, so the "abc" of a partial record must
        // not appear in the table either.
        for (std::size_t i = 8 * (1 + r.records); i < sizeof all; ++i) {
            ASSERT_EQ(bytes[i], 0x5A) << "byte " << i << " of " << c.content;
        }
        for (std::size_t i = 0; i < 8; ++i) ASSERT_EQ(bytes[i], 0x5A);
    }
}

TEST(RecordTableRead, AMissingFileLeavesTheTable) {
    TempFolder dir;
    std::array<TSampleRec, 2> table{};
    table[0].number = 7;
    const TRecordTableRead r = ReadRecordTable(Win(dir / "none.dat"), std::span(table));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(table[0].number, 7);
}

TEST(RecordTableWrite, WritesExactlyTheRecordsOrKeepsTheOldFile) {
    TempFolder dir;
    std::array<TSampleRec, 2> table{};
    table[0] = {0x0102, 1, "ab"};
    table[1] = {-1, 0, "wxyz"};
    const std::string path = dir / "t.dat";
    ASSERT_TRUE(WriteRecordTable(Win(path), std::span<const TSampleRec>(table)));
    // Numbers are stored low byte first, so 0x0102 becomes 02 01 and -1 becomes FF FF. The name is
    // its length byte and four characters, with zeros behind "ab". The explicit length 16 is
    // needed because the literal contains zero bytes.
    EXPECT_EQ(ReadAll(path), std::string("\x02\x01\x01\x02"
                                         "ab\0\0"
                                         "\xFF\xFF\x00\x04"
                                         "wxyz",
                                         16));
    std::array<TSampleRec, 2> back{};
    EXPECT_EQ(ReadRecordTable(Win(path), std::span(back)).records, 2u);
    EXPECT_EQ(back[1].name.view(), "wxyz");
    EXPECT_FALSE(WriteRecordTable(Win(dir / "nofolder/t.dat"), std::span<const TSampleRec>(table)));
    // The failed write must not leave a file of its own behind, under whatever name.
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"t.dat"});
}

TEST(SingleRecordRead, OnlyAWholeRecordUnlessShorterVersionsAreAdmitted) {
    struct Case {
        const char* file;
        std::size_t minSize;
        const char* record;  // after the read; it was "......"
        std::size_t records;
        const char* message;  // behind the file's name; empty: none
    };
    // A file shorter than the record is refused unless it reaches minSize. When "abcd" passes with
    // a minimum of 4, its bytes are taken but records stays 0, since that counts whole records.
    // Excess bytes are ignored with a message, and the record still counts.
    const Case cases[] = {
        {"abc", kWholeRecord, "......", 0,
         ": unvollständiger Datensatz (3 von 6 Bytes) nicht übernommen"},
        {"", kWholeRecord, "......", 0,
         ": unvollständiger Datensatz (0 von 6 Bytes) nicht übernommen"},
        {"abc", 4, "......", 0, ": unvollständiger Datensatz (3 von 6 Bytes) nicht übernommen"},
        {"abcd", 4, "abcd..", 0, ""},
        {"abc", kAnyPrefix, "abc...", 0, ""},
        {"012345", kWholeRecord, "012345", 1, ""},
        {"0123456789", kWholeRecord, "012345", 1, ": 10 Bytes, nur 6 übernommen"},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " / " + std::to_string(c.minSize));
        std::string rec(6, '.');
        const std::string name = Win(dir.Write("p.dat", c.file));
        const TRecordTableRead r = ReadSingleRecordBytes(name, rec.data(), 6, c.minSize);
        EXPECT_TRUE(r.ok);
        // The dots left over show that a short file overwrites just its own length and that a
        // refused one changes nothing.
        EXPECT_EQ(rec, c.record);
        EXPECT_EQ(r.records, c.records);
        // The message starts with the file name as it was passed in. The expected text goes
        // through Cp1252 because the umlauts have to match in that encoding.
        EXPECT_EQ(r.message, *c.message ? name + Cp1252(c.message) : std::string());
    }
    std::string rec(6, '.');
    EXPECT_FALSE(ReadSingleRecordBytes(Win(dir / "none"), rec.data(), 6).ok);
}

TEST(RecordFileByNumber, ReadsAndWritesSingleRecordsInPlace) {
    TempFolder dir;
    const std::string path = dir.Write("t.dat", Records(2) + "xy");
    TRecordFile f;
    ASSERT_TRUE(f.Open(Win(path), 8));
    // 18 bytes are two whole records and a rest of two bytes, which does not count.
    EXPECT_EQ(f.RecordCount(), 2u);
    std::string rec(8, '\0');
    EXPECT_TRUE(f.ReadRecord(1, rec.data()));
    EXPECT_EQ(rec, "rrrrrrr1");
    EXPECT_FALSE(f.ReadRecord(2, rec.data()));
    EXPECT_TRUE(f.WriteRecord(0, "AAAAAAAA"));
    // Record 3 would begin at byte 24 of an 18-byte file and leave a gap. Record 2 is the highest
    // that can be written: its number equals the count, and it begins at byte 16, where the
    // partial record lies.
    EXPECT_FALSE(f.WriteRecord(3, "BBBBBBBB"));  // beyond the end
    EXPECT_TRUE(f.WriteRecord(2, "CCCCCCCC"));   // over the partial record
    f.Close();
    EXPECT_EQ(ReadAll(path), "AAAAAAAArrrrrrr1CCCCCCCC");

    // Open does not create a missing file unless the third argument asks for it. The same object
    // can be opened again after Close and after a failed attempt.
    EXPECT_FALSE(f.Open(Win(dir / "new.dat"), 8));
    ASSERT_TRUE(f.Open(Win(dir / "new.dat"), 8, true));
    EXPECT_EQ(f.RecordCount(), 0u);
    f.Close();
}

}  // namespace
}  // namespace valdoran
