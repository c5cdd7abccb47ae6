#pragma once
// The calibrated busy wait for delays of microseconds.
//
// The delay is a computation, not a clock: n passes of x := (frac(x) + pi)^2
// with x held as a 6-byte real. DelayLoopRate, the passes per millisecond of
// this computer, is measured once at program start; while it is 0 (not yet
// measured) the delays do not wait at all.
//
// The measurement is a busy wait of a second or more; the program start
// runs it on a thread of its own (StartDelayLoopCalibration) so that the
// window comes up meanwhile, and whatever needs the rate takes it through
// CalibratedDelayLoopRate, which waits for that measurement the first time.

#include <cstdint>
#include <functional>

#include "foundation/numbers/real6.h"

namespace valdoran {

// Loop passes per millisecond (program-wide; set by the start-up calibration).
inline std::int32_t DelayLoopRate = 0;

// n = rate / 1000 * microseconds, rounded; runs n passes when rate and
// microseconds are above 0. Returns the number of passes run.
std::int64_t RunDelayLoop(std::int32_t rate, std::int32_t microseconds);

// Runs `measure` on a thread of its own; its result becomes DelayLoopRate
// when the rate is next asked for. A measurement still under way is
// waited for first.
void StartDelayLoopCalibration(std::function<std::int32_t()> measure);
// DelayLoopRate, once a measurement under way has given it (waiting for
// it): what every user of the rate reads. Called on the program's main
// thread.
std::int32_t CalibratedDelayLoopRate();

// RunDelayLoop with CalibratedDelayLoopRate.
void DelayMicroseconds(std::int32_t microseconds);

// One pass of the loop (shared with the calibration).
Extended DelayLoopStep(Extended x);

}  // namespace valdoran
