#pragma once
// Counts of the writes through the variable services, program-wide; the run
// start clears them.

#include <array>
#include <cstddef>
#include <cstdint>

namespace valdoran {

// One access counted: in the total and, for classes below the counted
// limit, in the class's counter; a failed one in the failure counts too.
template <class Counter, std::size_t N>
inline void CountAccess(Counter& total, Counter& failed, std::array<Counter, N>& byClass,
                        std::array<Counter, N>& failedByClass, int operandClass, bool ok) {
    ++total;
    const bool counted = operandClass >= 0 && static_cast<std::size_t>(operandClass) < N;
    const auto k = static_cast<std::size_t>(operandClass);
    if (counted) ++byClass[k];
    if (ok) return;
    ++failed;
    if (counted) ++failedByClass[k];
}

// n accesses that succeeded, counted at once.
template <class Counter, std::size_t N>
inline void CountAccesses(Counter& total, std::array<Counter, N>& byClass, int operandClass,
                          std::uint32_t n) {
    total = static_cast<Counter>(total + n);
    if (operandClass >= 0 && static_cast<std::size_t>(operandClass) < N) {
        Counter& c = byClass[static_cast<std::size_t>(operandClass)];
        c = static_cast<Counter>(c + n);
    }
}

// The accesses of two classes that succeeded, counted at once (a run of
// code counts its user and IO variables' so).
template <class Counter, std::size_t N>
inline void CountAccessesOfTwo(Counter& total, std::array<Counter, N>& byClass, std::size_t first,
                               std::uint32_t n1, std::size_t second, std::uint32_t n2) {
    total = static_cast<Counter>(total + n1 + n2);
    byClass[first] = static_cast<Counter>(byClass[first] + n1);
    byClass[second] = static_cast<Counter>(byClass[second] + n2);
}

// Operand classes counted one by one; writes of higher classes count in the
// totals only.
inline constexpr std::size_t kCountedOperandClasses = 100;

struct TWriteStatistics {
    std::uint32_t writes = 0;
    std::uint32_t failed = 0;
    std::array<std::uint32_t, kCountedOperandClasses> classWrites{};
    std::array<std::uint32_t, kCountedOperandClasses> classFailed{};

    void Count(int operandClass, bool ok) {
        CountAccess(writes, failed, classWrites, classFailed, operandClass, ok);
    }
    void CountMany(int operandClass, std::uint32_t n) { CountAccesses(writes, classWrites, operandClass, n); }
    void Clear() { *this = TWriteStatistics{}; }
};

}  // namespace valdoran
