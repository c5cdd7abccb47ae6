/*
 * Checks how numbers, reals and length-prefixed texts are written to and read from a byte file,
 * and how a file is summed. Most tests put exact bytes into a temporary file, read them in order
 * and compare the targets. Reads report a short file through the global ByteFileEof, not through a
 * result, so the flag is looked at after the reads. Targets are preset to odd values to show
 * whether a failed read touched them.
 */
#include "foundation/files/byte_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/text/cp1252.h"
#include "foundation/support/file_test_support.h"

namespace valdoran {
namespace {

using testing_support::ReadAll;
using testing_support::TempFolder;
using testing_support::Win;

class ByteStream : public ::testing::Test {
  protected:
    // The flag is global, so every test starts it from a known value.
    void SetUp() override { ByteFileEof = false; }
    // Opens a stream on a file holding these bytes.
    TFile Reader(const std::string& bytes) {
        TFile f;
        // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value.
        // Each call writes the same in.bin anew.
        EXPECT_TRUE(OpenByteFile(f, Win(dir_.Write("in.bin", bytes))));
        return f;
    }
    TempFolder dir_;
};

TEST_F(ByteStream, ValuesAreWrittenLeastSignificantByteFirst) {
    const std::string path = dir_ / "out.bin";
    TFile f;
    ASSERT_TRUE(CreateByteFile(f, Win(path)));
    WriteFileWord(f, std::uint16_t{0x1234});
    WriteFileWord(f, std::int16_t{-2});
    WriteFileLong(f, std::uint32_t{0x89ABCDEF});
    // -1000 is FFFFFC18 in two's complement, so the file gets 18 FC FF FF.
    WriteFileLong(f, std::int32_t{-1000});
    const TReal6 real = TReal6::From(1.5L);
    WriteFileReal(f, real);
    // A length byte goes first. In Windows-1252 the umlaut is one byte, so the length is 4.
    WriteFileStr(f, "Übel"_cp);
    WriteFileStr(f, std::string(300, 'x'));  // cut to 255
    const unsigned char raw[3] = {1, 2, 3};
    WriteFileBytes(f, raw, 3);
    f.Close();

    const std::string bytes = ReadAll(path);
    std::string expected = std::string("\x34\x12\xFE\xFF\xEF\xCD\xAB\x89", 8) +
                           std::string("\x18\xFC\xFF\xFF", 4) +
                           std::string(reinterpret_cast<const char*>(real.bytes), 6) + "\x04" +
                           "Übel"_cp + "\xFF" + std::string(255, 'x') + "\x01\x02\x03";
    EXPECT_EQ(bytes, expected);

    // The three raw bytes at the end carry no length and stay unread, so the flag must still be
    // false after the last text.
    TFile r = Reader(bytes);
    std::uint16_t w = 0;
    std::int16_t sw = 0;
    std::uint32_t l = 0;
    std::int32_t sl = 0;
    TReal6 x;
    std::string s1, s2;
    ReadFileWord(r, w);
    ReadFileWord(r, sw);
    ReadFileLong(r, l);
    ReadFileLong(r, sl);
    ReadFileReal(r, x);
    ReadFileStr(r, s1);
    ReadFileStr(r, s2);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(sw, -2);
    EXPECT_EQ(l, 0x89ABCDEFu);
    EXPECT_EQ(sl, -1000);
    EXPECT_EQ(x.ToExtended(), 1.5L);
    EXPECT_EQ(s1, "Übel"_cp);
    EXPECT_EQ(s2, std::string(255, 'x'));
    EXPECT_FALSE(ByteFileEof);
}

TEST_F(ByteStream, ReadsPastTheEndSetTheFlag) {
    TFile r = Reader("\x07\x01");
    std::uint8_t b = 0x55;
    ReadFileByte(r, b);
    EXPECT_EQ(b, 7);
    // All bits set, so that bytes left alone would show: the result must be 1, not FFFFFF01.
    std::uint32_t l = 0xFFFFFFFF;
    ReadFileLong(r, l);  // one byte left: the others read as 0
    EXPECT_EQ(l, 1u);
    EXPECT_TRUE(ByteFileEof);
    ByteFileEof = false;
    b = 0x55;
    ReadFileByte(r, b);  // at the end the target stays
    EXPECT_EQ(b, 0x55);
    EXPECT_TRUE(ByteFileEof);
}

TEST_F(ByteStream, TextsThatEndEarlyKeepTheirOldCharacters) {
    // The length byte sets the new length, and characters the file lacks keep their old value:
    // length 5 with only ab turns VWXYZ into abXYZ. The literals are split after the length
    // because a hex escape would swallow a following a, b or c as digits.
    const struct {
        std::string bytes;
        std::string before;
        std::string after;
        bool eof;
    } cases[] = {
        {"\x03"
         "abc",
         "zz", "abc", false},
        {"\x05"
         "ab",
         "VWXYZ", "abXYZ", true},    // three characters missing
        {"", "keep", "keep", true},  // no length byte: all stays
        {std::string(1, '\0'), "keep", "", false},
    };
    for (const auto& c : cases) {
        ByteFileEof = false;
        TFile r = Reader(c.bytes);
        std::string s = c.before;
        ReadFileStr(r, s);
        EXPECT_EQ(s, c.after) << c.after;
        EXPECT_EQ(ByteFileEof, c.eof) << c.after;
    }
}

TEST_F(ByteStream, ATextLongerThanItsCapacityKeepsTheStreamInStep) {
    // The text has 8 characters and the target holds 5. The other three must still be consumed, or
    // the next read would give f instead of 2A.
    TFile r = Reader(
        "\x08"
        "abcdefgh"
        "\x2A");
    TShortStr<5> s;
    ReadFileStr(r, s);
    EXPECT_EQ(s.view(), "abcde");
    EXPECT_EQ(s.len, 5);
    std::uint8_t next = 0;
    ReadFileByte(r, next);
    EXPECT_EQ(next, 0x2A);
    EXPECT_FALSE(ByteFileEof);
}

TEST_F(ByteStream, OpeningAMissingFileFails) {
    TFile f;
    EXPECT_FALSE(OpenByteFile(f, Win(dir_ / "none.bin")));
}

TEST(FileByteSums, SumsPairsOfBytesAndBringsThemBack) {
    TempFolder dir;
    const struct {
        std::string bytes;
        std::int32_t even, odd;
    } cases[] = {
        {"", 0, 0},
        {"\x01", 0, 0},          // a lone byte is no pair
        {"\x01\x02\x03", 1, 2},  // the odd last byte is not added
        {"\x01\x02\x03\x04", 4, 6},
        {"\xFF\xFE", 255, 254},
    };
    // First bytes of the pairs add up in even, second bytes in odd: 1 + 3 = 4 and 2 + 4 = 6. The
    // size counts a lone last byte too, and an empty file is still ok, unlike a missing one.
    for (const auto& c : cases) {
        const TFileByteSums s = FileByteSums(Win(dir.Write("f.bin", c.bytes)));
        EXPECT_TRUE(s.ok);
        EXPECT_EQ(s.size, static_cast<std::int64_t>(c.bytes.size()));
        EXPECT_EQ(s.even, c.even);
        EXPECT_EQ(s.odd, c.odd);
    }
    // 400000 pairs of 0xFF: 102000000 is brought back below the limit.
    const TFileByteSums big = FileByteSums(Win(dir.Write("big.bin", std::string(800000, '\xFF'))));
    EXPECT_EQ(big.even, 2000000);
    EXPECT_EQ(big.odd, 2000000);
    EXPECT_FALSE(FileByteSums(Win(dir / "none.bin")).ok);
}

}  // namespace
}  // namespace valdoran
