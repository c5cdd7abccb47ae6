/*
 * Converts between Windows-1252 and UTF-8 by way of code points. Outside 0x80 to 0x9F a byte
 * equals its code point, so one table of 32 entries serves both directions: indexed on the way to
 * UTF-8, searched on the way back. Cp1252 writes "?" for what it cannot convert and goes on, while
 * IsValidUtf8 gives up at the first bad sequence it meets.
 */
#include "foundation/text/cp1252.h"

#include <array>
#include <cstdint>

namespace valdoran {
namespace {

// Code points of 0x80..0x9F; the undefined codes keep their own value.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

// Returns -1 when the code page has no byte for the code point. The range 0x80 to 0x9F goes
// through the search: 0x81 finds itself, 0x80 finds nothing.
int ByteOfCodePoint(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp) return static_cast<int>(0x80 + i);
    return -1;
}

// Three bytes are enough, as the largest code point in the table is 0x2122. The euro sign, 0x20AC,
// becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

char32_t Cp1252ToCodePoint(unsigned char c) {
    return c >= 0x80 && c < 0xA0 ? kHigh[c - 0x80] : static_cast<char32_t>(c);
}

std::string Utf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    for (char c : cp1252) AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // The number of bytes that must follow the lead byte; 4 marks a byte that cannot start a
        // sequence, such as a stray continuation byte or 0xC0.
        const std::size_t extra = b < 0x80 ? 0 : b >= 0xC2 && b <= 0xDF ? 1 : (b & 0xF0) == 0xE0 ? 2
                                 : b >= 0xF0 && b <= 0xF4 ? 3 : 4;
        // A sequence cut off by the end of the text fails here, before its missing bytes are read.
        if (extra == 4 || i + extra >= bytes.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

std::string Cp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        std::size_t extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            out += '?';
            ++i;
            continue;
        }
        // Tested before the loop so that utf8[i + k] stays inside the text.
        bool ok = i + extra < utf8.size();
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            // For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        // Skips the lead byte alone and resumes at the next one, so the bytes C3 41 give "?A" and
        // the "A" is not lost.
        if (!ok) {
            out += '?';
            ++i;
            continue;
        }
        // A well-formed character without a byte here, such as an emoji, becomes one "?" for all
        // its bytes.
        const int byte = ByteOfCodePoint(cp);
        out += byte < 0 ? '?' : static_cast<char>(byte);
        i += extra + 1;
    }
    return out;
}

}  // namespace valdoran
