/*
 * Answers questions about Windows-1252 characters from tables built at compile time: a bit set for
 * letters and two maps for case. The combined tests are put together from the letter and digit
 * tests, so a change to the letter class reaches them too. Letters and case pairs are independent:
 * é has an upper case but is not a letter here.
 */
#include "foundation/text/char_class.h"

namespace valdoran {
namespace {

// The letter class: one bit for each code from 32 to 255 (224 bits);
// codes below 32 are never letters.
struct LetterTable {
    std::array<std::uint8_t, 28> bits{};

    constexpr LetterTable() {
        for (int c = 'A'; c <= 'Z'; ++c) Add(c);
        for (int c = 'a'; c <= 'z'; ++c) Add(c);
        for (int c : {0xC4, 0xD6, 0xDC, 0xDF, 0xE4, 0xF6, 0xFC, int{'&'}}) Add(c);
    }
    // "A" (65) gives i = 33, which is bit 1 of byte 4. The code must be at least 32, or the index
    // turns negative.
    constexpr void Add(int code) {
        const int i = code - 32;
        bits[i >> 3] = static_cast<std::uint8_t>(bits[i >> 3] | (1u << (i & 7)));
    }
    constexpr bool Has(unsigned char code) const {
        // Keeps the index below from going negative for control characters.
        if (code < 32) return false;
        const int i = code - 32;
        return (bits[i >> 3] >> (i & 7)) & 1u;
    }
};

constexpr LetterTable kLetters;

// Upper and lower case of every byte.
struct CaseTable {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};

    constexpr CaseTable() {
        // Each byte starts out mapped to itself, so those without a pair come back unchanged.
        for (int c = 0; c < 256; ++c) {
            upper[c] = static_cast<unsigned char>(c);
            lower[c] = static_cast<unsigned char>(c);
        }
        for (int c = 'a'; c <= 'z'; ++c) Pair(c - 32, c);
        // Upper case lies 32 below, as 0xC4 (Ä) does from 0xE4 (ä). The four pairs after the loop
        // have other distances and are entered singly.
        for (int c = 0xE0; c <= 0xFE; ++c) {
            if (c != 0xF7) Pair(c - 32, c);  // ÷ and × are no letters
        }
        Pair(0x8A, 0x9A);  // Š š
        Pair(0x8C, 0x9C);  // Œ œ
        Pair(0x8E, 0x9E);  // Ž ž
        Pair(0x9F, 0xFF);  // Ÿ ÿ
    }
    constexpr void Pair(int up, int low) {
        upper[low] = static_cast<unsigned char>(up);
        lower[up] = static_cast<unsigned char>(low);
    }
};

constexpr CaseTable kCase;

// Where char is signed, ä (0xE4) is -28; the cast makes it the table index 228.
unsigned char Code(char c) {
    return static_cast<unsigned char>(c);
}

}  // namespace

bool IsLetterChar(char c) {
    return kLetters.Has(Code(c));
}
bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}
bool IsDigitOrSign(char c) {
    return IsDigitChar(c) || c == '+' || c == '-';
}
bool IsLetterDigitOrSign(char c) {
    return IsLetterChar(c) || IsDigitOrSign(c);
}
bool IsLetterOrDigit(char c) {
    return IsLetterChar(c) || IsDigitChar(c);
}

bool IsPunctuationChar(char c) {
    switch (c) {
        case '!':
        case ',':
        case '-':
        case '.':
        case ':':
        case ';':
        case '?':
            return true;
        default:
            return false;
    }
}

char ToUpperChar(char c) {
    return static_cast<char>(kCase.upper[Code(c)]);
}
char ToLowerChar(char c) {
    return static_cast<char>(kCase.lower[Code(c)]);
}

}  // namespace valdoran
