#pragma once
// Which bytes of a settings record a dialog page changed, against the byte
// ranges of the fields the page owns: a page must never touch another's.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <utility>

namespace valdoran::testing_support {

using TOffsets = std::set<std::size_t>;

// The offsets at which two records differ.
template <typename Record>
TOffsets ChangedOffsets(const Record& a, const Record& b) {
    TOffsets changed;
    const auto* x = reinterpret_cast<const std::uint8_t*>(&a);
    const auto* y = reinterpret_cast<const std::uint8_t*>(&b);
    for (std::size_t i = 0; i < sizeof a; ++i)
        if (x[i] != y[i]) changed.insert(i);
    return changed;
}

// The byte ranges [offset, offset + size) of the fields a page owns.
inline TOffsets Fields(std::initializer_list<std::pair<std::size_t, std::size_t>> ranges) {
    TOffsets owned;
    for (auto [offset, size] : ranges)
        for (std::size_t i = 0; i < size; ++i) owned.insert(offset + i);
    return owned;
}

inline bool Within(const TOffsets& changed, const TOffsets& owned) {
    for (std::size_t i : changed)
        if (!owned.count(i)) return false;
    return true;
}

}  // namespace valdoran::testing_support
