#pragma once
// Byte streams: files in which structures are written field by field.
//
// Values go in memory order, least significant byte first: 16-bit values as
// 2 bytes, 32-bit values as 4, 6-byte reals as 6, texts as their length byte
// followed by their characters.
//
// ByteFileEof is set by a reader that meets the end of the file; the caller
// clears it before reading a structure and tests it afterwards (an early end
// usually means an older or damaged file, which is the caller's decision).
// Reads and writes on an open stream throw RunTimeIOError when the system
// fails them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/files/file_io.h"
#include "foundation/numbers/real6.h"
#include "foundation/text/short_string.h"

namespace valdoran {

// Program-wide: a byte stream reader met the end of its file.
inline bool ByteFileEof = false;

// Opens an existing file (a path in the Windows form) for reading and
// writing in place, or for reading only when it may not be written.
bool OpenByteFile(TFile& file, std::string_view path);
// Creates a byte stream that replaces the file at Close (a failed write
// leaves the old file in place).
bool CreateByteFile(TFile& file, std::string_view path);

// One byte; at the end of the file ByteFileEof is set and b is unchanged.
void ReadFileByte(TFile& file, std::uint8_t& b);
// n bytes; those past the end of the file read as 0 and set ByteFileEof.
void ReadFileBytes(TFile& file, void* target, std::size_t n);
void ReadFileWord(TFile& file, std::uint16_t& value);
void ReadFileWord(TFile& file, std::int16_t& value);
void ReadFileLong(TFile& file, std::uint32_t& value);
void ReadFileLong(TFile& file, std::int32_t& value);
void ReadFileReal(TFile& file, TReal6& value);
// The same reads of a 16- or 32-bit integer as a value, for a field of a
// packed record: `rec.field = ReadFileValue<decltype(rec.field)>(file);`.
template <typename T>
T ReadFileValue(TFile& file) {
    static_assert(std::is_integral_v<T> && (sizeof(T) == 2 || sizeof(T) == 4));
    T value = 0;
    if constexpr (sizeof(T) == 2) {
        ReadFileWord(file, value);
    } else {
        ReadFileLong(file, value);
    }
    return value;
}

void WriteFileBytes(TFile& file, const void* source, std::size_t n);
void WriteFileWord(TFile& file, std::uint16_t value);
void WriteFileWord(TFile& file, std::int16_t value);
void WriteFileLong(TFile& file, std::uint32_t value);
void WriteFileLong(TFile& file, std::int32_t value);
void WriteFileReal(TFile& file, const TReal6& value);

// A length byte and that many characters. Characters past the end of the
// file are left as they were (and ByteFileEof is set). A length above the
// text's capacity is read whole, so the stream stays in step, and the text
// keeps what fits.
void ReadFileStr(TFile& file, std::string& text);  // capacity 255
template <std::size_t N>
void ReadFileStr(TFile& file, TShortStr<N>& text) {
    std::string s = text.str();
    ReadFileStr(file, s);
    text.len = static_cast<std::uint8_t>(std::min(s.size(), N));
    std::copy_n(s.data(), text.len, text.chars);
}
// The length byte and the characters (at most 255).
void WriteFileStr(TFile& file, std::string_view text);

struct TFileByteSums {
    bool ok = false;        // the file could be opened
    std::int64_t size = 0;  // bytes
    std::int32_t even = 0;  // sum of the bytes at even offsets
    std::int32_t odd = 0;   // sum of the bytes at odd offsets
};
// Sums over the pairs of bytes (an odd last byte is not added); each sum is
// brought back by 100000000 whenever it exceeds 100000000.
TFileByteSums FileByteSums(std::string_view path);

}  // namespace valdoran
