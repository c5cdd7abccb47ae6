#pragma once
// Fields of a stored settings record by their offsets, for the fields the
// record keeps in its reserved blocks: a byte, and a length-prefixed text
// of a given capacity.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/text/record_text.h"

namespace valdoran {

template <class Rec>
std::uint8_t& FieldByte(Rec& r, std::size_t offset) {
    return reinterpret_cast<std::uint8_t*>(&r)[offset];
}

// At most `capacity` characters, whatever the length byte says.
template <class Rec>
std::string FieldText(const Rec& r, std::size_t offset, std::size_t capacity) {
    return ShortStrAt(r, offset, capacity);
}

// The text cut to the capacity; the unused bytes of the field become 0.
template <class Rec>
void SetFieldText(Rec& r, std::size_t offset, std::size_t capacity, const std::string& s) {
    static_assert(sizeof(Rec) > 0);
    auto* b = reinterpret_cast<std::uint8_t*>(&r) + offset;
    const std::size_t n = std::min(s.size(), capacity);
    std::memset(b, 0, capacity + 1);
    b[0] = std::uint8_t(n);
    std::memcpy(b + 1, s.data(), n);
}

}  // namespace valdoran
