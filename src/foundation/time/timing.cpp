/*
 * Measures and spends time by polling the millisecond tick count in busy loops, with spans taken
 * as TickDiff of two GetTicks readings. The tick source has to keep advancing, since no loop here
 * has another way out.
 */
#include "foundation/time/timing.h"

#include <cmath>

#include "foundation/time/delay_loop.h"
#include "foundation/time/ticks.h"

namespace valdoran {
namespace {

constexpr std::int64_t kFirstCalibrationRounds = 200000;
constexpr std::int32_t kCalibrationMs = 1000;
constexpr int kResolutionSteps = 10;

// The first tick count that differs from `from`.
std::uint32_t NextTickChange(std::uint32_t from) {
    std::uint32_t now = GetTicks();
    while (now == from) now = GetTicks();
    return now;
}

}  // namespace

void WaitMs(std::int32_t ms) {
    if (ms <= 0) return;
    const std::uint32_t start = GetTicks();
    while (TickDiff(GetTicks(), start) < ms) {
    }
}

std::int32_t CalibrateDelayLoop() {
    std::int64_t rounds = kFirstCalibrationRounds;
    std::int32_t dt = 0;
    for (;;) {
        const std::uint32_t start = GetTicks();
        volatile Extended x = 0;  // volatile: the loop must really run
        for (std::int64_t i = 0; i < rounds; ++i) x = DelayLoopStep(x);
        dt = TickDiff(GetTicks(), start);
        // Leaving only at 1000 ms or more also keeps dt from being 0 in the division. If 200000
        // rounds take 300 ms, 400000 take 600 and 800000 take 1200, which gives 800000 / 1200 =
        // 667.
        if (dt >= kCalibrationMs) break;
        rounds *= 2;
    }
    return static_cast<std::int32_t>(std::llround(static_cast<double>(rounds) / dt));
}

TTickResolution MeasureTickResolution() {
    TTickResolution r;
    // Starting on a change makes the first measured step a whole one.
    const std::uint32_t first = NextTickChange(GetTicks());
    std::uint32_t last = first;
    for (int i = 0; i < kResolutionSteps; ++i) {
        const std::uint32_t next = NextTickChange(last);
        const std::int32_t step = TickDiff(next, last);
        if (step < r.minStep) r.minStep = step;
        if (step > r.maxStep) r.maxStep = step;
        last = next;
    }
    r.mean = TickDiff(last, first) / kResolutionSteps;
    return r;
}

}  // namespace valdoran
