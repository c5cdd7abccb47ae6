#pragma once
// Character classes and case pairs of Windows-1252 bytes.
//
// Letters are A-Z, a-z, the German umlauts Ä Ö Ü ä ö ü, the sharp s ß and
// "&"; every other byte (the accented letters of other languages included)
// is not a letter. Case conversion uses the code page's upper/lower pairs:
// a-z, à-þ except ÷, š/Š, œ/Œ, ž/Ž and ÿ/Ÿ; ß has no upper case.

#include <array>
#include <cstdint>
#include <string_view>

namespace valdoran {

bool IsLetterChar(char c);
bool IsDigitChar(char c);
// A digit, "+" or "-".
bool IsDigitOrSign(char c);
bool IsLetterDigitOrSign(char c);
bool IsLetterOrDigit(char c);
// One of ! , - . : ; ?
bool IsPunctuationChar(char c);

// The single case table every case routine uses.
char ToUpperChar(char c);
char ToLowerChar(char c);

// A set of byte values, 32 bytes as it is held in memory.
struct TCharSet {
    std::array<std::uint8_t, 32> bits{};

    constexpr TCharSet() = default;
    // The set of the given characters.
    constexpr explicit TCharSet(std::string_view members) {
        for (char c : members) Add(c);
    }
    constexpr void Add(char c) {
        const auto u = static_cast<unsigned char>(c);
        bits[u >> 3] = static_cast<std::uint8_t>(bits[u >> 3] | (1u << (u & 7)));
    }
    constexpr bool Contains(char c) const {
        const auto u = static_cast<unsigned char>(c);
        return (bits[u >> 3] >> (u & 7)) & 1u;
    }
};

static_assert(sizeof(TCharSet) == 32);

}  // namespace valdoran
