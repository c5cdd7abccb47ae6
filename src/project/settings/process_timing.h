#pragma once
// Conversion of a process's times into counts of project base cycles.
//
// Every rounding here is to the nearest integer with halves to even, and
// every result is limited to the range of the field that receives it.

#include <cstdint>

#include "foundation/numbers/real6.h"
#include "project/records/process.h"

namespace valdoran {

// Base cycles per process cycle: round(time / base), at least 1; 1 when
// base is not positive.
std::int32_t CycleCount(Extended time, Extended base);

// Process cycles for a wait: round(time / cycle), where 0 (and anything
// below) becomes 1; 1 when cycle is not positive; at most 32767.
std::int16_t CycleCountWord(Extended time, Extended cycle);
// The flow-chart code's form of CycleCountWord; same results.
inline std::int16_t CycleCountWord0(Extended time, Extended cycle) {
    return CycleCountWord(time, cycle);
}

// Computes the cycle divider, the effective cycle time (real and whole ms)
// and, for every step that waits before it runs, the wait cycles and the
// effective wait time. `baseCycleMs` is the project's base cycle time.
void CalcProzessTiming(Prozess& p, Extended baseCycleMs);
// The wait of a logic block that waits before its step: its process cycles
// and the time actually waited at the effective cycle time. False (and
// nothing changed) for a block without a wait.
bool CalcLogikblockWait(TLogikblockRec& block, Extended effectiveCycleMs);

}  // namespace valdoran
