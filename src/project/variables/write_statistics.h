#pragma once
// Counts of the writes through the variable services, program-wide; the run
// start clears them.

#include <array>
#include <cstddef>
#include <cstdint>

namespace valdoran {

// Operand classes counted one by one; writes of higher classes count in the
// totals only.
inline constexpr std::size_t kCountedOperandClasses = 100;

struct TWriteStatistics {
    std::uint32_t writes = 0;
    std::uint32_t failed = 0;
    std::array<std::uint32_t, kCountedOperandClasses> classWrites{};
    std::array<std::uint32_t, kCountedOperandClasses> classFailed{};

    void Clear() { *this = TWriteStatistics{}; }
};

}  // namespace valdoran
