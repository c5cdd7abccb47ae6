#pragma once
// How often a run read and wrote operands: in all and per operand class
// (the class byte of the token code, 0..255), with the failed accesses.
// The interpreter counts every ReadOperand and WriteOperand into the
// program's one record (AccessStatistics()); a run's start clears it.

#include <array>
#include <cstdint>

namespace valdoran {

struct TAccessCounts {
    std::uint32_t reads = 0;
    std::uint32_t readErrors = 0;
    std::uint32_t writes = 0;
    std::uint32_t writeErrors = 0;
};

struct TAccessStatistics {
    TAccessCounts total;
    std::array<TAccessCounts, 256> byKind{};

    void CountRead(int kind, bool ok) {
        TAccessCounts& k = byKind[std::size_t(kind) & 0xffu];
        ++total.reads;
        ++k.reads;
        if (!ok) {
            ++total.readErrors;
            ++k.readErrors;
        }
    }
    void CountWrite(int kind, bool ok) {
        TAccessCounts& k = byKind[std::size_t(kind) & 0xffu];
        ++total.writes;
        ++k.writes;
        if (!ok) {
            ++total.writeErrors;
            ++k.writeErrors;
        }
    }
    void Clear() { *this = TAccessStatistics{}; }
};

inline TAccessStatistics& AccessStatistics() {
    static TAccessStatistics statistics;
    return statistics;
}

}  // namespace valdoran
