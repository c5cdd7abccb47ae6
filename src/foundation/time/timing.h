#pragma once
// Busy waiting on the millisecond tick count, the calibration of the
// microsecond delay loop and the measured resolution of the tick count.
//
// Every routine reads the time through GetTicks (ticks.h), whose source a
// test replaces with a counter of its own (SetTickSource).

#include <cstdint>

namespace valdoran {

// Nothing for ms <= 0; else waits busily until TickDiff from the start
// reaches ms.
void WaitMs(std::int32_t ms);

// The passes per millisecond of the delay loop (DelayLoopRate): runs
// 200000 passes, doubling them until they take at least 1000 ms, and gives
// passes / milliseconds, rounded.
std::int32_t CalibrateDelayLoop();

struct TTickResolution {
    std::int32_t minStep = 10000;
    std::int32_t maxStep = 0;
    std::int32_t mean = 0;
};
// Waits for a change of the tick count, then for ten more: the smallest
// and largest step between changes and their mean (whole milliseconds).
TTickResolution MeasureTickResolution();

}  // namespace valdoran
