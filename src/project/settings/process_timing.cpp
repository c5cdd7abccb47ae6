/*
 * Turns process and wait times into whole cycle counts: the process time is rounded to base cycles
 * first, and the resulting effective cycle time is the unit for the steps' waits.
 */
#include "project/settings/process_timing.h"

#include "foundation/numbers/number_helpers.h"

namespace valdoran {

namespace {

// Stores a computed real; a value beyond the real's range keeps the largest.
TReal6 StoreReal(Extended v) {
    if (auto r = TReal6::TryFrom(v)) return *r;
    return TReal6::From(v < 0 ? -Real6Max() : Real6Max());
}

}  // namespace

std::int32_t CycleCount(Extended time, Extended base) {
    if (!(base > 0)) return 1;
    const std::int32_t n = RealToLong(time / base);
    return n < 1 ? 1 : n;
}

std::int16_t CycleCountWord(Extended time, Extended cycle) {
    if (!(cycle > 0)) return 1;
    const std::int16_t n = RealToSmallIntCounted(time / cycle);
    return n < 1 ? 1 : n;
}

void CalcProzessTiming(Prozess& p, Extended baseCycleMs) {
    p.cycleDivider = CycleCount(p.cycleTime.ToExtended(), baseCycleMs);
    p.effCycleTime = StoreReal(baseCycleMs * p.cycleDivider);
    // Read back after storing, so the waits use the value the process holds: 250 ms at base 100
    // gives 2.5, divider 2, effective 200.
    const Extended effective = p.effCycleTime.ToExtended();
    p.effCycleTimeMs = RealToLong(effective);
    for (int s = 1; s <= p.UsedSteps(); ++s) CalcLogikblockWait(p.Logikblock(s), effective);
}

bool CalcLogikblockWait(TLogikblockRec& block, Extended effectiveCycleMs) {
    if (block.waitBeforeStep == 0) return false;
    block.waitCycles = CycleCountWord(block.waitTime, effectiveCycleMs);
    // A single cycle reports 0 as effective time: 40 at cycle 100 is 0.4, raised to 1 cycle.
    block.effWaitTime =
        block.waitCycles > 1 ? RealToSmallIntCounted(effectiveCycleMs * block.waitCycles) : 0;
    return true;
}

}  // namespace valdoran
