/*
 * Waits by repeating a fixed computation, with the pass count derived from a measured rate. The
 * measurement runs on another thread and is collected the first time the rate is needed.
 */
#include "foundation/time/delay_loop.h"

#include <cmath>
#include <future>
#include <numbers>
#include <utility>

#include "foundation/numbers/real6.h"

namespace valdoran {

Extended DelayLoopStep(Extended x) {
    // Keeping just the fraction bounds the value: from 0 on, f stays between pi and pi + 1.
    const Extended f = x - std::trunc(x) + std::numbers::pi_v<Extended>;
    return TReal6::From(f * f).ToExtended();
}

std::int64_t RunDelayLoop(std::int32_t rate, std::int32_t microseconds) {
    if (rate <= 0 || microseconds <= 0) return 0;
    // Converting before the division keeps slow rates from truncating to 0: rate 500 for 3
    // microseconds gives 1.5, rounded to 2 passes.
    const std::int64_t n =
        std::llround(static_cast<Extended>(rate) / 1000 * static_cast<Extended>(microseconds));
    volatile Extended x = 0;  // volatile: the loop must not be optimised away
    for (std::int64_t i = 0; i < n; ++i) x = DelayLoopStep(x);
    return n;
}

namespace {

// The measurement under way (not valid when none is).
std::future<std::int32_t>& PendingCalibration() {
    static std::future<std::int32_t> pending;
    return pending;
}

}  // namespace

void StartDelayLoopCalibration(std::function<std::int32_t()> measure) {
    // Collects an earlier result before its future is replaced below.
    CalibratedDelayLoopRate();
    if (measure) PendingCalibration() = std::async(std::launch::async, std::move(measure));
}

std::int32_t CalibratedDelayLoopRate() {
    // get() leaves the future invalid, so later calls skip the wait and return the stored rate.
    if (std::future<std::int32_t>& pending = PendingCalibration(); pending.valid()) DelayLoopRate = pending.get();
    return DelayLoopRate;
}

void DelayMicroseconds(std::int32_t microseconds) {
    RunDelayLoop(CalibratedDelayLoopRate(), microseconds);
}

}  // namespace valdoran
