/*
 * Checks single bits, runs of bits, hex and binary texts, and the joining and splitting of bytes
 * and words. Tables run related functions over the same bit numbers, including numbers outside the
 * value, where reading and writing behave differently. Signed 32-bit values are treated as plain
 * bit patterns throughout, so the cases with bit 31 set guard against sign extension.
 */
#include "foundation/numbers/bits.h"

#include <gtest/gtest.h>

#include <climits>

namespace valdoran {
namespace {

// 0xA5 is 1010 0101, so bits 0, 2 and 7 read as set and bit 1 as clear. From bit 8 on the mask
// falls back to 0x01, so the test reads bit 0, yet setting leaves the byte unchanged.
TEST(ByteBits, MasksTestsAndSetsWithOutOfRangeBitNumbers) {
    const struct {
        int n;
        std::uint8_t mask;
        bool setInA5;      // bit n of 0xA5 as ByteBitSet reads it
        std::uint8_t set;  // 0x00 after SetByteBit(n)
    } cases[] = {
        {0, 0x01, true, 0x01}, {1, 0x02, false, 0x02}, {2, 0x04, true, 0x04},
        {7, 0x80, true, 0x80}, {8, 0x01, true, 0x00},  {200, 0x01, true, 0x00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("bit " + std::to_string(c.n));
        EXPECT_EQ(ByteBitMask(c.n), c.mask);
        EXPECT_EQ(ByteBitSet(0xA5, c.n), c.setInA5);
        std::uint8_t b = 0;
        SetByteBit(b, c.n);
        EXPECT_EQ(b, c.set);
    }
}

// Bit numbers 32 and -1 get the mask of bit 0 when read but change nothing when set or cleared.
// Bit 4 is already set in 0x0F0, so setting it has no effect, while clearing it turns 0x0FF into
// 0x0EF.
TEST(LongBits, MasksTestsSetsAndClears) {
    const struct {
        int n;
        std::uint32_t mask;
        bool setInOdd;                      // bit n of 0x80000001 as LongBitSet reads it
        std::int32_t afterSet, afterClear;  // starting from 0x0F0 / 0x0FF
    } cases[] = {
        {0, 1u, true, 0x0F1, 0x0FE},
        {4, 16u, false, 0x0F0, 0x0EF},
        {31, 0x80000000u, true, static_cast<std::int32_t>(0x800000F0u), 0x0FF},
        {32, 1u, true, 0x0F0, 0x0FF},
        {-1, 1u, true, 0x0F0, 0x0FF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("bit " + std::to_string(c.n));
        EXPECT_EQ(LongBitMask(c.n), c.mask);
        EXPECT_EQ(LongBitSet(static_cast<std::int32_t>(0x80000001u), c.n), c.setInOdd);
        std::int32_t v = 0x0F0;
        SetLongBit(v, c.n);
        EXPECT_EQ(v, c.afterSet);
        v = 0x0FF;
        ClearLongBit(v, c.n);
        EXPECT_EQ(v, c.afterClear);
        v = 0x0F0;
        // SetBitValue must agree with SetLongBit for true and with ClearLongBit for false, so it
        // shares their expected values.
        SetBitValue(v, c.n, true);
        EXPECT_EQ(v, c.afterSet);
        v = 0x0FF;
        SetBitValue(v, c.n, false);
        EXPECT_EQ(v, c.afterClear);
    }
}

TEST(BitFields, ReadAndWriteRunsOfBits) {
    // The arguments are the value, the first bit and the number of bits: 0x3000 shifted down by 12
    // leaves 3.
    EXPECT_EQ(ReadBits(0x3000, 12, 2), 3);
    EXPECT_EQ(ReadBits(static_cast<std::int32_t>(0xF0000000u), 28, 8), 0x0F);  // past bit 31: 0
    EXPECT_EQ(ReadBits(-1, 0, 12), 0xFF);                                      // a byte holds eight
    EXPECT_EQ(ReadBits(0x55, 0, 0), 0);

    std::int32_t v = 0x0000FFFF;
    // Bits of the value beyond the run are ignored, so the 1010 of 0xA5 must not reach bits 8 to
    // 11.
    WriteBits(v, 4, 4, 0xA5);  // the low four bits, 0101
    EXPECT_EQ(v, 0x0000FF5F);
    v = 0;
    // Only the two lowest bits of 0x0F find room, in bits 30 and 31, which gives 0xC0000000.
    WriteBits(v, 30, 4, 0x0F);  // bits 32 and 33 do not exist
    EXPECT_EQ(v, static_cast<std::int32_t>(0xC0000000u));
    v = -1;
    WriteBits(v, 0, 10, 0xFF);  // bits 8 and 9 come from beyond the byte: 0
    EXPECT_EQ(v, static_cast<std::int32_t>(0xFFFFFCFFu));
}

// Fixed forms pad with zeros to the full width; short forms drop leading zeros but keep one digit
// for 0. With true, the binary forms write a blank for each 0 and keep the width, so 0x00010000
// gives 15 blanks, a 1 and 16 blanks. Negative values appear as their bit pattern, without a minus
// sign.
TEST(HexAndBinTexts, WriteFixedAndShortForms) {
    struct Case {
        std::string got, want;
    };
    const Case cases[] = {
        {std::string(1, HexDigitChar(0)), "0"},
        {std::string(1, HexDigitChar(9)), "9"},
        {std::string(1, HexDigitChar(10)), "A"},
        {std::string(1, HexDigitChar(15)), "F"},
        {ByteToHexStr(0x0A), "0A"},
        {WordToHexStr(0xBEEF), "BEEF"},
        {WordToHexStr(0x12), "0012"},
        {LongToHexStr(-1), "FFFFFFFF"},
        {LongToHexStr(0x1234), "00001234"},
        {LongToHexStrShort(0x1234), "1234"},
        {LongToHexStrShort(0), "0"},
        {LongToHexStrShort(INT32_MIN), "80000000"},
        {WordToBinStr(0x8001, false), "1000000000000001"},
        {WordToBinStr(0x8001, true), "1              1"},
        {LongToBinStr(0x00018000, false), "00000000000000011000000000000000"},
        {LongToBinStr(0x00010000, true), "               1                "},
        {LongToBinStrShort(5), "101"},
        {LongToBinStrShort(0), "0"},
        {LongToBinStrShort(-1), std::string(32, '1')},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The rows have no names, so the index identifies a failure.
        EXPECT_EQ(cases[i].got, cases[i].want) << "row " << i;
    }
}

TEST(WordsAndBytes, AssembleLittleEndianAndSplit) {
    EXPECT_EQ(MakeWordFromBytes(0x34, 0x12), 0x1234);
    EXPECT_EQ(MakeLongFromBytes(0x78, 0x56, 0x34, 0x12), 0x12345678);
    EXPECT_EQ(MakeLongFromBytes(0, 0, 0, 0x80), INT32_MIN);
    // MakeLongFromWords takes the low word first and MakeLongHiLo the high word first, so the same
    // result needs the arguments swapped.
    EXPECT_EQ(MakeLongFromWords(0x5678, 0x1234), 0x12345678);
    EXPECT_EQ(MakeLongHiLo(0x1234, 0x5678), 0x12345678);
    EXPECT_EQ(MakeLongHiLo(0xFFFF, 0xFFFF), -1);

    std::uint16_t hi = 0, lo = 0;
    SplitLong(static_cast<std::int32_t>(0xDEADBEEFu), hi, lo);
    EXPECT_EQ(hi, 0xDEAD);
    EXPECT_EQ(lo, 0xBEEF);
    // -2 is 0xFFFFFFFE, so the halves are 0xFFFF and 0xFFFE, both unsigned.
    EXPECT_EQ(HiWordOf(-2), 0xFFFF);
    EXPECT_EQ(LoWordOf(-2), 0xFFFE);
}

}  // namespace
}  // namespace valdoran
