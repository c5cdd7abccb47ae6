#pragma once
// The calibrated busy wait for delays of microseconds.
//
// The delay is a computation, not a clock: n passes of x := (frac(x) + pi)^2
// with x held as a 6-byte real. DelayLoopRate, the passes per millisecond of
// this computer, is measured once at program start; while it is 0 (not yet
// measured) the delays do not wait at all.

#include <cstdint>

#include "foundation/numbers/real6.h"

namespace valdoran {

// Loop passes per millisecond (program-wide; set by the start-up calibration).
inline std::int32_t DelayLoopRate = 0;

// n = rate / 1000 * microseconds, rounded; runs n passes when rate and
// microseconds are above 0. Returns the number of passes run.
std::int64_t RunDelayLoop(std::int32_t rate, std::int32_t microseconds);

// RunDelayLoop with DelayLoopRate.
void DelayMicroseconds(std::int32_t microseconds);

// One pass of the loop (shared with the calibration).
Extended DelayLoopStep(Extended x);

}  // namespace valdoran
