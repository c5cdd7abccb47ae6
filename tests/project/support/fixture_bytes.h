#pragma once
// Builds record images byte by byte at given offsets, independent of the
// record structs, and reads fields back the same way.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/numbers/real6.h"

namespace valdoran::testing_fixture {

class Bytes {
  public:
    explicit Bytes(std::size_t size, std::uint8_t fill = 0) : b_(size, fill) {}

    Bytes& U8(std::size_t at, std::uint8_t v) {
        b_.at(at) = v;
        return *this;
    }
    Bytes& I16(std::size_t at, std::int16_t v) {
        const auto u = static_cast<std::uint16_t>(v);
        U8(at, static_cast<std::uint8_t>(u & 0xFF));
        return U8(at + 1, static_cast<std::uint8_t>(u >> 8));
    }
    Bytes& I32(std::size_t at, std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) U8(at + i, static_cast<std::uint8_t>(u >> (8 * i)));
        return *this;
    }
    // A short text: the length byte, then the characters.
    Bytes& Str(std::size_t at, std::string_view s) {
        U8(at, static_cast<std::uint8_t>(s.size()));
        for (std::size_t i = 0; i < s.size(); ++i) U8(at + 1 + i, static_cast<std::uint8_t>(s[i]));
        return *this;
    }
    // A 6-byte real given as its six bytes.
    Bytes& Real(std::size_t at, const std::array<std::uint8_t, 6>& six) {
        std::size_t i = at;
        for (std::uint8_t v : six) U8(i++, v);
        return *this;
    }

    template <class Rec>
    Rec As() const {
        Rec r{};
        std::memcpy(static_cast<void*>(&r), b_.data(), std::min(sizeof r, b_.size()));
        return r;
    }
    const std::vector<std::uint8_t>& vec() const { return b_; }
    // The bytes as a file's content.
    std::string str() const { return std::string(b_.begin(), b_.end()); }
    std::size_t size() const { return b_.size(); }

  private:
    std::vector<std::uint8_t> b_;
};

// Reads back from any record's bytes.
inline std::uint8_t U8At(const void* rec, std::size_t at) {
    return static_cast<const std::uint8_t*>(rec)[at];
}
inline std::int16_t I16At(const void* rec, std::size_t at) {
    const auto* p = static_cast<const std::uint8_t*>(rec) + at;
    return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}
inline std::int32_t I32At(const void* rec, std::size_t at) {
    const auto* p = static_cast<const std::uint8_t*>(rec) + at;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (p[1] << 8) | (p[2] << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}
inline Extended RealAt(const void* rec, std::size_t at) {
    TReal6 r;
    std::memcpy(r.bytes, static_cast<const std::uint8_t*>(rec) + at, 6);
    return r.ToExtended();
}
inline std::string_view StrAt(const void* rec, std::size_t at) {
    const auto* p = static_cast<const char*>(rec) + at;
    return std::string_view(p + 1, static_cast<std::uint8_t>(p[0]));
}

// 6-byte reals used by the fixtures, spelled out.
inline constexpr std::array<std::uint8_t, 6> kReal1 = {0x81, 0, 0, 0, 0, 0};
inline constexpr std::array<std::uint8_t, 6> kReal100 = {0x87, 0, 0, 0, 0, 0x48};
inline constexpr std::array<std::uint8_t, 6> kRealMinus2 = {0x82, 0, 0, 0, 0, 0x80};

}  // namespace valdoran::testing_fixture
