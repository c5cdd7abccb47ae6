#pragma once
// Texts read from the bytes of a record: a length byte followed by room for
// a fixed number of characters, the layout of a TShortStr. Whatever a damaged
// file or a peer put into the length byte, the text read is never longer
// than the field's room, nor does it reach past the record's bytes.
//
// Every reader of such a field in raw record bytes goes through here; a
// field declared as TShortStr<N> caps itself.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

namespace valdoran {

// The text of the field whose length byte is record[at], with room for
// `capacity` characters; "" when the record does not reach the length byte.
inline std::string ShortStrAt(std::span<const std::uint8_t> record, std::size_t at, std::size_t capacity) {
    if (at >= record.size()) return {};
    const std::size_t room = std::min(capacity, record.size() - at - 1);
    const std::size_t n = std::min<std::size_t>(record[at], room);
    return std::string(reinterpret_cast<const char*>(record.data() + at + 1), n);
}

// A field of its own: N bytes, room for N - 1 characters.
template <std::size_t N>
std::string ShortStrOf(const std::uint8_t (&field)[N]) {
    static_assert(N >= 2, "a text field holds its length byte and at least one character");
    return ShortStrAt(std::span<const std::uint8_t>(field, N), 0, N - 1);
}
template <std::size_t N>
std::string ShortStrOf(const char (&field)[N]) {
    static_assert(N >= 2, "a text field holds its length byte and at least one character");
    return ShortStrAt(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(field), N), 0, N - 1);
}

// The text of a field at `at` of a record object (a packed struct; not a
// pointer, a span or a container, whose own bytes are no record).
template <class Rec>
    requires(std::is_trivially_copyable_v<Rec> && !std::is_pointer_v<Rec> && !std::is_array_v<Rec> &&
             !std::is_convertible_v<const Rec&, std::span<const std::uint8_t>>)
std::string ShortStrAt(const Rec& rec, std::size_t at, std::size_t capacity) {
    return ShortStrAt(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(&rec), sizeof rec), at,
                      capacity);
}

}  // namespace valdoran
