#pragma once
// The gate structure of one logic block: which gate references are
// broken, doubled or leave gates unconnected.

#include "project/records/process.h"

namespace valdoran {

struct TLogikblockFaults {
    int faultyGates = 0;  // references to gate 0 or to a gate beyond the last used one
    int doubled = 0;      // pairs of equal references (only with two or more references)
    int unconnected = 0;  // references beyond the last used gate (likewise)
};

// Gates 0..lastGate; every input above 99 is a reference to gate input - 100.
TLogikblockFaults AnalyseLogikblock(const TLogikblockRec& block);

}  // namespace valdoran
