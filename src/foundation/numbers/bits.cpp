/*
 * Reads, changes and assembles bits through unsigned copies of signed values, so that the sign bit
 * shifts like the others. Bit numbers out of range are met in two ways: the masks and tests fall
 * back to bit 0, while the setters leave the value alone. The text functions first build digits of
 * fixed width, and the short forms cut the leading zeros from these.
 */
#include "foundation/numbers/bits.h"

namespace valdoran {
namespace {

std::uint32_t Bits(std::int32_t v) {
    return static_cast<std::uint32_t>(v);
}
std::int32_t Signed(std::uint32_t v) {
    return static_cast<std::int32_t>(v);
}

bool ValidLongBit(int n) {
    return n >= 0 && n < 32;
}

}  // namespace

std::uint8_t ByteBitMask(int n) {
    return n >= 1 && n <= 7 ? static_cast<std::uint8_t>(1u << n) : std::uint8_t{1};
}

bool ByteBitSet(std::uint8_t b, int n) {
    return (b & ByteBitMask(n)) != 0;
}

void SetByteBit(std::uint8_t& b, int n) {
    if (n >= 0 && n <= 7) b = static_cast<std::uint8_t>(b | (1u << n));
}

std::uint32_t LongBitMask(int n) {
    return ValidLongBit(n) ? 1u << n : 1u;
}

bool LongBitSet(std::int32_t v, int n) {
    return (Bits(v) & LongBitMask(n)) != 0;
}

void SetLongBit(std::int32_t& v, int n) {
    if (ValidLongBit(n)) v = Signed(Bits(v) | (1u << n));
}

void ClearLongBit(std::int32_t& v, int n) {
    if (ValidLongBit(n)) v = Signed(Bits(v) & ~(1u << n));
}

void SetBitValue(std::int32_t& v, int n, bool set) {
    if (set) {
        SetLongBit(v, n);
    } else {
        ClearLongBit(v, n);
    }
}

void WriteBits(std::int32_t& target, int start, int count, std::uint8_t value) {
    // Start 4, count 3 and value 5 set bits 4 and 6 and clear bit 5. From the ninth position on,
    // zeros are written, so a count of 12 also clears four bits above the byte.
    for (int i = 0; i < count && i < 32; ++i) {
        SetBitValue(target, start + i, i < 8 && ((value >> i) & 1u));
    }
}

std::uint8_t ReadBits(std::int32_t v, int start, int count) {
    std::uint8_t r = 0;
    for (int i = 0; i < count && i < 8; ++i) {
        const int n = start + i;
        // The range test must come first, because shifting a 32-bit value by 32 or more, or by a
        // negative count, is undefined.
        if (ValidLongBit(n) && (Bits(v) >> n) & 1u) r = static_cast<std::uint8_t>(r | (1u << i));
    }
    return r;
}

char HexDigitChar(int n) {
    return "0123456789ABCDEF"[n & 15];
}

namespace {

std::string HexDigits(std::uint32_t v, int count) {
    std::string s(static_cast<std::size_t>(count), '0');
    // Fills from the right with the lowest four bits each time: 0x2F gives F, then 2.
    for (int i = count - 1; i >= 0; --i, v >>= 4) {
        s[static_cast<std::size_t>(i)] = HexDigitChar(static_cast<int>(v & 15));
    }
    return s;
}

}  // namespace

std::string ByteToHexStr(std::uint8_t v) {
    return HexDigits(v, 2);
}
std::string WordToHexStr(std::uint16_t v) {
    return HexDigits(v, 4);
}
std::string LongToHexStr(std::int32_t v) {
    return HexDigits(Bits(v), 8);
}

std::string LongToHexStrShort(std::int32_t v) {
    const std::string s = LongToHexStr(v);
    const auto first = s.find_first_not_of('0');
    // Only the value 0 consists of zeros alone. Negative values keep all eight digits: -1 gives
    // FFFFFFFF.
    return first == std::string::npos ? "0" : s.substr(first);
}

std::string WordToBinStr(std::uint16_t v, bool blanks) {
    std::string s(16, blanks ? ' ' : '0');
    for (int i = 0; i < 16; ++i) {
        if ((v >> (15 - i)) & 1u) s[static_cast<std::size_t>(i)] = '1';
    }
    return s;
}

std::string LongToBinStr(std::int32_t v, bool blanks) {
    return WordToBinStr(HiWordOf(v), blanks) + WordToBinStr(LoWordOf(v), blanks);
}

std::string LongToBinStrShort(std::int32_t v) {
    const std::string s = LongToBinStr(v, false);
    const auto first = s.find('1');
    return first == std::string::npos ? "0" : s.substr(first);
}

std::uint16_t MakeWordFromBytes(std::uint8_t lo, std::uint8_t hi) {
    return static_cast<std::uint16_t>(lo | (hi << 8));
}

std::int32_t MakeLongFromBytes(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    // Each byte is widened to unsigned first; as a promoted signed int, b3 could be shifted into
    // the sign bit.
    return Signed(std::uint32_t{b0} | (std::uint32_t{b1} << 8) | (std::uint32_t{b2} << 16) |
                  (std::uint32_t{b3} << 24));
}

std::int32_t MakeLongFromWords(std::uint16_t lo, std::uint16_t hi) {
    return Signed(std::uint32_t{lo} | (std::uint32_t{hi} << 16));
}

std::int32_t MakeLongHiLo(std::uint16_t hi, std::uint16_t lo) {
    // The arguments change places here: hi 1 and lo 2 give 65538.
    return MakeLongFromWords(lo, hi);
}

void SplitLong(std::int32_t v, std::uint16_t& hi, std::uint16_t& lo) {
    hi = HiWordOf(v);
    lo = LoWordOf(v);
}

std::uint16_t LoWordOf(std::int32_t v) {
    return static_cast<std::uint16_t>(Bits(v) & 0xFFFFu);
}
std::uint16_t HiWordOf(std::int32_t v) {
    return static_cast<std::uint16_t>(Bits(v) >> 16);
}

}  // namespace valdoran
