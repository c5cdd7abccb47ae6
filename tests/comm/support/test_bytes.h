#pragma once
// File contents for the transfer tests: n bytes that differ from block to
// block and from seed to seed, so that a block lost, repeated or swapped
// shows in the comparison.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace valdoran::test {

inline std::vector<std::uint8_t> Pattern(std::size_t n, int seed) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = std::uint8_t((i * 131 + std::size_t(seed)) ^ (i >> 7));
    return v;
}

}  // namespace valdoran::test
