#pragma once
// Data sets for the tests of the data-set and undo services: a set whose
// records carry a mark, read back without the services' own accessors.

#include <cstdint>
#include <memory>

#include "project/model/model.h"

namespace valdoran::testing_support {

inline constexpr std::size_t kRecordSize = 760;
// A byte of element 5 that no service touches (inside the element's name).
inline constexpr std::size_t kMarkAt = 5 * kRecordSize + 40;

inline std::uint16_t HeadCountOf(const VisuDatensatzSlot& set) {
    return static_cast<std::uint16_t>(set[2] | set[3] << 8);
}
inline void SetHeadCountOf(VisuDatensatzSlot& set, std::uint16_t n) {
    set[2] = static_cast<std::uint8_t>(n & 0xFF);
    set[3] = static_cast<std::uint8_t>(n >> 8);
}

// Element count n in the head, the mark byte, every other byte 0.
inline std::unique_ptr<VisuDatensatzSlot> MarkedSet(std::uint8_t mark, std::uint16_t n = 5) {
    auto set = std::make_unique<VisuDatensatzSlot>();
    set->fill(0);
    SetHeadCountOf(*set, n);
    (*set)[kMarkAt] = mark;
    return set;
}

inline std::uint8_t MarkOf(const VisuDatensatzSlot& set) {
    return set[kMarkAt];
}

// Fills bytes [from, to) of record r.
inline void FillRecordBytes(VisuDatensatzSlot& set, std::size_t r, std::size_t from, std::size_t to,
                            std::uint8_t v) {
    for (std::size_t i = from; i < to; ++i) set[r * kRecordSize + i] = v;
}

}  // namespace valdoran::testing_support
