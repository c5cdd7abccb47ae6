#pragma once
// Bits of bytes and 32-bit values, hexadecimal and bit-pattern texts, and
// the assembly of words and 32-bit values from their parts (little-endian).
//
// Bit numbers count from 0 (the least significant bit). 32-bit values are
// signed as the variables that hold them; bit 31 is the sign.

#include <cstdint>
#include <string>

namespace valdoran {

// 1 shifted left by n for n = 1..7; 1 for n = 0 and for n above 7.
std::uint8_t ByteBitMask(int n);
// Bit n (0..7) of b; n above 7 tests bit 0.
bool ByteBitSet(std::uint8_t b, int n);
// Sets bit n of b; n above 7 does nothing.
void SetByteBit(std::uint8_t& b, int n);

// 1 shifted left by n for n below 32; 1 for n of 32 or more.
std::uint32_t LongBitMask(int n);
// Bit n (0..31) of v; n of 32 or more tests bit 0.
bool LongBitSet(std::int32_t v, int n);
// Set, clear, or set by a flag, bit n of v; n of 32 or more (or below 0)
// leaves v unchanged.
void SetLongBit(std::int32_t& v, int n);
void ClearLongBit(std::int32_t& v, int n);
void SetBitValue(std::int32_t& v, int n, bool set);

// Writes the low count bits of value into target at bit positions start,
// start + 1, ...; positions of 32 or more are left out.
void WriteBits(std::int32_t& target, int start, int count, std::uint8_t value);
// The count (at most 8) bits of v from bit position start, as a byte;
// positions of 32 or more read as 0.
std::uint8_t ReadBits(std::int32_t v, int start, int count);

// "0".."9", "A".."F" for 0..15 (higher bits ignored).
char HexDigitChar(int n);
// 2, 4 or 8 upper-case hexadecimal digits with leading zeros.
std::string ByteToHexStr(std::uint8_t v);
std::string WordToHexStr(std::uint16_t v);
std::string LongToHexStr(std::int32_t v);
// Hexadecimal without leading zeros (at least one digit).
std::string LongToHexStrShort(std::int32_t v);

// 16 characters, most significant bit first: "1" for a set bit, "0" (or a
// blank when asked) for a clear one.
std::string WordToBinStr(std::uint16_t v, bool blanks);
// The high word's 16 characters followed by the low word's.
std::string LongToBinStr(std::int32_t v, bool blanks);
// LongToBinStr with zeros, without leading zeros (one character stays).
std::string LongToBinStrShort(std::int32_t v);

std::uint16_t MakeWordFromBytes(std::uint8_t lo, std::uint8_t hi);
std::int32_t MakeLongFromBytes(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3);
std::int32_t MakeLongFromWords(std::uint16_t lo, std::uint16_t hi);
std::int32_t MakeLongHiLo(std::uint16_t hi, std::uint16_t lo);
void SplitLong(std::int32_t v, std::uint16_t& hi, std::uint16_t& lo);
std::uint16_t LoWordOf(std::int32_t v);
std::uint16_t HiWordOf(std::int32_t v);

}  // namespace valdoran
