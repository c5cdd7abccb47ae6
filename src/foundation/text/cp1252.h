#pragma once
// Windows-1252 <-> UTF-8.
//
// Every text held in records, files and the foundation's string routines is
// Windows-1252 bytes. The system's own texts are written in the code as
// UTF-8 literals and enter the byte world through Cp1252() or the _cp
// literal; the UI and the file system convert back with Utf8().

#include <string>
#include <string_view>

namespace valdoran {

// UTF-8 to Windows-1252; a character the code page lacks becomes "?",
// and so does a malformed UTF-8 sequence.
std::string Cp1252(std::string_view utf8);

// Windows-1252 to UTF-8. The five codes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value,
// so every byte string survives the round trip.
std::string Utf8(std::string_view cp1252);

// True when the bytes are well-formed UTF-8 (plain ASCII included): a file
// written as UTF-8 rather than in the code page.
bool IsValidUtf8(std::string_view bytes);

// The code point of one Windows-1252 byte.
char32_t Cp1252ToCodePoint(unsigned char c);

inline namespace literals {
// "Übernehmen"_cp: a UTF-8 literal as Windows-1252 bytes.
inline std::string operator""_cp(const char* s, std::size_t n) { return Cp1252({s, n}); }
}  // namespace literals

}  // namespace valdoran
