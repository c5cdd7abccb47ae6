/*
 * Turns the requested cycle time of a process and the wait times of its steps into whole cycle
 * counts and the times that really result. The process cycle is counted in base cycles first,
 * because the waits are then counted in that effective cycle.
 */
#include "project/prozess_timing.h"

#include <cmath>
#include <limits>

namespace valdoran {

namespace {

// Nearest integer, halves to even, without depending on the FPU's mode.
Extended RoundHalfEven(Extended v) {
    const Extended lower = std::floor(v);
    const Extended diff = v - lower;
    if (diff < 0.5L) return lower;
    if (diff > 0.5L) return lower + 1;
    // A tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    return std::fmod(lower, 2.0L) == 0 ? lower : lower + 1;
}

template <typename Int>
Int RoundLimited(Extended value) {
    constexpr Extended lo = std::numeric_limits<Int>::min();
    constexpr Extended hi = std::numeric_limits<Int>::max();
    // NaN would pass both limit tests below and reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    const Extended r = RoundHalfEven(value);
    if (r <= lo) return std::numeric_limits<Int>::min();
    if (r >= hi) return std::numeric_limits<Int>::max();
    return static_cast<Int>(r);
}

// Stores a computed real; a value beyond the real's range keeps the largest.
TReal6 StoreReal(Extended v) {
    if (auto r = TReal6::TryFrom(v)) return *r;
    return TReal6::From(v < 0 ? -Real6Max() : Real6Max());
}

}  // namespace

std::int32_t RoundToInt32(Extended value) {
    return RoundLimited<std::int32_t>(value);
}

std::int16_t RoundToInt16(Extended value) {
    return RoundLimited<std::int16_t>(value);
}

std::int32_t CycleCount(Extended time, Extended base) {
    // Written as a negation so that a NaN base also gives 1.
    if (!(base > 0)) return 1;
    const std::int32_t n = RoundToInt32(time / base);
    return n < 1 ? 1 : n;
}

std::int16_t CycleCountWord(Extended time, Extended cycle) {
    if (!(cycle > 0)) return 1;
    const std::int16_t n = RoundToInt16(time / cycle);
    return n < 1 ? 1 : n;
}

void CalcProzessTiming(Prozess& p, Extended baseCycleMs) {
    // A cycle time of 25 on a base of 10 gives 2.5, rounded to 2, so the effective cycle is 20.
    p.cycleDivider = CycleCount(p.cycleTime.ToExtended(), baseCycleMs);
    p.effCycleTime = StoreReal(baseCycleMs * p.cycleDivider);
    const Extended effective = p.effCycleTime.ToExtended();
    p.effCycleTimeMs = RoundToInt32(effective);
    for (int s = 1; s <= p.UsedSteps(); ++s) {
        TLogikblockRec& block = p.Logikblock(s);
        if (block.waitBeforeStep == 0) continue;
        block.waitCycles = CycleCountWord(block.waitTime, effective);
        // A single cycle counts as no extra wait.
        block.effWaitTime = block.waitCycles > 1 ? RoundToInt16(effective * block.waitCycles) : 0;
    }
}

}  // namespace valdoran
