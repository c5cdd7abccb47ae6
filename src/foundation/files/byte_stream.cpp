/*
 * Reads and writes integers, 6-byte reals and counted texts on an open file in a fixed byte order,
 * independent of the processor's own. Multi-byte values are read through ReadFileBytes, texts byte
 * by byte through ReadFileByte, and both raise ByteFileEof at the end of the file. Nothing here
 * clears that flag, so one test can cover a whole structure. FileByteSums stands apart: it opens
 * its own file and does not touch the flag.
 */
#include "foundation/files/byte_stream.h"

#include <array>

#include "foundation/files/path_map.h"

namespace valdoran {
namespace {

constexpr std::int32_t kByteSumLimit = 100000000;

template <std::size_t N>
std::array<std::uint8_t, N> ReadLittleEndian(TFile& file) {
    std::array<std::uint8_t, N> b{};
    ReadFileBytes(file, b.data(), N);
    return b;
}

template <typename T>
void WriteLittleEndian(TFile& file, T value) {
    std::array<std::uint8_t, sizeof(T)> b{};
    // Unsigned, so that shifting a negative value brings in zeros; 0x1234 is stored as 34 12.
    auto u = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        b[i] = static_cast<std::uint8_t>(u & 0xFF);
        u = static_cast<decltype(u)>(u >> 8);
    }
    file.Write(b.data(), b.size());
}

template <typename T>
T FromLittleEndian(const std::uint8_t* b) {
    std::make_unsigned_t<T> u = 0;
    // Starts at the highest byte: 34 12 builds 0x12, then 0x1234.
    for (std::size_t i = sizeof(T); i-- > 0;) u = static_cast<decltype(u)>((u << 8) | b[i]);
    return static_cast<T>(u);
}

}  // namespace

bool OpenByteFile(TFile& file, std::string_view path) {
    const std::string mapped = MapPath(path);
    return file.Open(mapped, TFileMode::ReadWrite) || file.Open(mapped, TFileMode::Read);
}

bool CreateByteFile(TFile& file, std::string_view path) {
    return file.Open(MapPath(path), TFileMode::Replace);
}

void ReadFileByte(TFile& file, std::uint8_t& b) {
    const int c = file.ReadByte();
    if (c < 0) {
        ByteFileEof = true;
        return;
    }
    b = static_cast<std::uint8_t>(c);
}

void ReadFileBytes(TFile& file, void* target, std::size_t n) {
    auto* out = static_cast<std::uint8_t*>(target);
    const std::size_t got = file.Read(out, n);
    if (got < n) {
        std::fill(out + got, out + n, std::uint8_t{0});
        ByteFileEof = true;
    }
}

void ReadFileWord(TFile& file, std::uint16_t& value) {
    // If only the byte 34 is left in the file, the missing high byte counts as 0 and the value is
    // 0x0034.
    value = FromLittleEndian<std::uint16_t>(ReadLittleEndian<2>(file).data());
}
void ReadFileWord(TFile& file, std::int16_t& value) {
    value = FromLittleEndian<std::int16_t>(ReadLittleEndian<2>(file).data());
}
void ReadFileLong(TFile& file, std::uint32_t& value) {
    value = FromLittleEndian<std::uint32_t>(ReadLittleEndian<4>(file).data());
}
void ReadFileLong(TFile& file, std::int32_t& value) {
    value = FromLittleEndian<std::int32_t>(ReadLittleEndian<4>(file).data());
}
void ReadFileReal(TFile& file, TReal6& value) {
    ReadFileBytes(file, value.bytes, sizeof value.bytes);
}

void WriteFileBytes(TFile& file, const void* source, std::size_t n) {
    file.Write(source, n);
}
void WriteFileWord(TFile& file, std::uint16_t value) {
    WriteLittleEndian(file, value);
}
void WriteFileWord(TFile& file, std::int16_t value) {
    WriteLittleEndian(file, value);
}
void WriteFileLong(TFile& file, std::uint32_t value) {
    WriteLittleEndian(file, value);
}
void WriteFileLong(TFile& file, std::int32_t value) {
    WriteLittleEndian(file, value);
}
void WriteFileReal(TFile& file, const TReal6& value) {
    file.Write(value.bytes, sizeof value.bytes);
}

void ReadFileStr(TFile& file, std::string& text) {
    // Starts as the current length because ReadFileByte leaves it unchanged at the end of the
    // file; the text then survives whole.
    std::uint8_t len = static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), kMaxShortStr));
    ReadFileByte(file, len);
    text.resize(len);
    for (std::size_t i = 0; i < len; ++i) {
        // Preloaded with the old character for the same reason: length 5 followed by only "xy",
        // read over "abc", gives "xyc" and two zero bytes.
        std::uint8_t c = static_cast<std::uint8_t>(text[i]);
        ReadFileByte(file, c);
        text[i] = static_cast<char>(c);
    }
}

void WriteFileStr(TFile& file, std::string_view text) {
    // Clipped before the length is taken, so the length byte matches what follows: 300 characters
    // are written as 255.
    const std::string s = ClipText(text, kMaxShortStr);
    const auto len = static_cast<std::uint8_t>(s.size());
    file.Write(&len, 1);
    file.Write(s);
}

TFileByteSums FileByteSums(std::string_view path) {
    TFileByteSums sums;
    TFile file;
    if (!file.Open(MapPath(path), TFileMode::Read)) return sums;
    sums.ok = true;
    sums.size = file.Size();
    std::array<std::uint8_t, 65536> block{};
    std::int64_t even = 0, odd = 0;
    bool haveEven = false;  // a byte at an even offset waits for its partner
    std::uint8_t pending = 0;
    for (;;) {
        const std::size_t got = file.Read(block.data(), block.size());
        for (std::size_t i = 0; i < got; ++i) {
            if (!haveEven) {
                pending = block[i];
                haveEven = true;
                continue;
            }
            even += pending;
            odd += block[i];
            haveEven = false;
            // One subtraction is enough, as a step adds at most 255: 99999900 + 200 becomes 100. A
            // sum of exactly 100000000 stays.
            if (even > kByteSumLimit) even -= kByteSumLimit;
            if (odd > kByteSumLimit) odd -= kByteSumLimit;
        }
        // A short block marks the end; a file that fills its last block exactly takes one more
        // read, which returns 0.
        if (got < block.size()) break;
    }
    file.Close();
    sums.even = static_cast<std::int32_t>(even);
    sums.odd = static_cast<std::int32_t>(odd);
    return sums;
}

}  // namespace valdoran
