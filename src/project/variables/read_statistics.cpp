/*
 * Books a read in the totals and, for a class in the counted range, in that class's counters; a
 * failed read counts in both kinds.
 */
#include "project/variables/read_statistics.h"

namespace valdoran {

void TReadStatistics::Count(int operandClass, bool ok) {
    ++reads;
    const bool counted =
        operandClass >= 0 && static_cast<std::size_t>(operandClass) < kCountedOperandClasses;
    const auto k = static_cast<std::size_t>(operandClass);
    if (counted) ++classReads[k];
    if (ok) return;
    ++failed;
    if (counted) ++classFailed[k];
}

}  // namespace valdoran
