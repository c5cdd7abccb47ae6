#pragma once
// Where the fields of a stored process record lie (the record is 56067
// bytes): steps, their actions, the gate blocks and their inputs, the
// branches and the step marks; and a little-endian field put into a byte
// image of the record.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace valdoran::testing_support {

inline constexpr std::size_t kProcessRecordSize = 56067;
constexpr std::size_t Step(int s) { return 84 + 205 * (s - 1); }
constexpr std::size_t Action(int s, int a) { return Step(s) + 2 + 18 * (a - 1); }
constexpr std::size_t Block(int s) { return 20584 + 351 * (s - 1); }
constexpr std::size_t Gate(int s, int g) { return Block(s) + 54 * g; }
constexpr std::size_t Input(int s, int g, int i) { return Gate(s, g) + 2 + 5 * (i - 1); }
constexpr std::size_t Branch(int k) { return 55685 + 6 * k; }
constexpr std::size_t StepMark(int s) { return 55892 + s; }

// `width` bytes (1, 2, 4 …) of `value`, little-endian, at `offset`.
inline void Put(std::vector<std::uint8_t>& bytes, std::size_t offset, int width, std::int64_t value) {
    for (int i = 0; i < width; ++i) bytes[offset + std::size_t(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace valdoran::testing_support
