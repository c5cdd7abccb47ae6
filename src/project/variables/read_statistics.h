#pragma once
// Counts of the reads through the variable services, program-wide; the run
// start clears them together with the write statistics.

#include <array>
#include <cstddef>
#include <cstdint>

#include "project/variables/write_statistics.h"

namespace valdoran {

// Reads of operand classes 0..99 are counted one by one, higher classes in
// the totals only. The counters are 16 bits wide and wrap.
struct TReadStatistics {
    std::uint16_t reads = 0;
    std::uint16_t failed = 0;
    std::array<std::uint16_t, kCountedOperandClasses> classReads{};
    std::array<std::uint16_t, kCountedOperandClasses> classFailed{};

    void Count(int operandClass, bool ok) {
        CountAccess(reads, failed, classReads, classFailed, operandClass, ok);
    }
    void CountMany(int operandClass, std::uint32_t n) { CountAccesses(reads, classReads, operandClass, n); }
    void Clear() { *this = TReadStatistics{}; }
};

}  // namespace valdoran
