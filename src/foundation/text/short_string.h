#pragma once
// Texts of fixed capacity, as they are stored in records and files.
//
// A TShortStr<N> is exactly N+1 bytes: a length byte followed by up to N
// characters (Windows-1252 bytes). Assignment and concatenation clip to the
// capacity. The unused tail is zeroed on assignment, so written files are
// deterministic; a length byte read from a damaged file that exceeds N is
// never trusted beyond N.
//
// Routines outside records work on std::string holding the same bytes; a
// routine that states a capacity cuts its result with ClipText.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "foundation/files/records.h"

namespace valdoran {

// The largest capacity of a short text.
inline constexpr std::size_t kMaxShortStr = 255;

// Cuts a text to a capacity (the rule every routine applies to its input
// and its result).
inline std::string ClipText(std::string_view s, std::size_t capacity) {
    return std::string(s.substr(0, std::min(s.size(), capacity)));
}

// Marked packed so that the records holding it can be (the compiler drops
// the attribute of a record with an unpacked field that has constructors);
// its layout has no padding anyway.
template <std::size_t N>
struct VALDORAN_PACKED TShortStr {
    static_assert(N >= 1 && N <= kMaxShortStr, "a short text holds 1 to 255 characters");
    static constexpr std::size_t capacity = N;

    std::uint8_t len = 0;
    char chars[N] = {};

    constexpr TShortStr() = default;
    TShortStr(std::string_view s) { assign(s); }  // NOLINT: implicit like the original
    TShortStr(const char* s) { assign(s); }       // NOLINT

    template <std::size_t M>
    TShortStr(const TShortStr<M>& other) {  // NOLINT: texts convert between capacities
        assign(other.view());
    }

    void assign(std::string_view s) {
        const std::size_t n = std::min(s.size(), N);
        if (n > 0) std::memcpy(chars, s.data(), n);  // an empty view may hold no pointer
        std::memset(chars + n, 0, N - n);
        len = static_cast<std::uint8_t>(n);
    }
    TShortStr& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    TShortStr& operator=(const char* s) {
        assign(s);
        return *this;
    }

    // Appends, cutting at the capacity.
    TShortStr& operator+=(std::string_view s) {
        const std::size_t have = size();
        const std::size_t n = std::min(s.size(), N - have);
        if (n > 0) std::memcpy(chars + have, s.data(), n);
        len = static_cast<std::uint8_t>(have + n);
        return *this;
    }

    // The length, never beyond the capacity even for a damaged length byte.
    std::size_t size() const { return std::min<std::size_t>(len, N); }
    bool empty() const { return size() == 0; }
    std::string_view view() const { return std::string_view(chars, size()); }
    std::string str() const { return std::string(view()); }
    operator std::string() const { return str(); }  // NOLINT

    // Characters count from 1, as positions do everywhere in the system.
    char at(std::size_t pos) const { return pos >= 1 && pos <= size() ? chars[pos - 1] : '\0'; }

    // Every byte, length byte included, set to 0.
    void clear() {
        len = 0;
        std::memset(chars, 0, N);
    }

    friend bool operator==(const TShortStr& a, const TShortStr& b) { return a.view() == b.view(); }
    friend bool operator==(const TShortStr& a, std::string_view b) { return a.view() == b; }
};

static_assert(sizeof(TShortStr<1>) == 2);
static_assert(sizeof(TShortStr<20>) == 21);
static_assert(sizeof(TShortStr<255>) == 256);
static_assert(alignof(TShortStr<80>) == 1);

}  // namespace valdoran
