/*
 * Folds Windows-1252 letters to upper case one byte at a time, without using a locale, so that
 * names can be compared position by position.
 */
#include "foundation/namecase.h"

namespace valdoran {

char NameUpCase(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
    // Lower and upper case lie 32 apart here, so 0xE4 becomes 0xC4.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
    switch (b) {
        case 0x9A:
            return '\x8A';  // s caron
        case 0x9C:
            return '\x8C';  // oe
        case 0x9E:
            return '\x8E';  // z caron
        case 0xFF:
            return '\x9F';  // y diaeresis
        default:
            return c;
    }
}

std::string NameUpCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = NameUpCase(c);
    return out;
}

bool NamesEqualNoCase(std::string_view a, std::string_view b) {
    // Folding keeps the length, so names of different sizes cannot be equal.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (NameUpCase(a[i]) != NameUpCase(b[i])) return false;
    return true;
}

}  // namespace valdoran
