#include "foundation/time/delay_loop.h"

#include <cmath>
#include <numbers>

#include "foundation/numbers/real6.h"

namespace valdoran {

Extended DelayLoopStep(Extended x) {
    const Extended f = x - std::trunc(x) + std::numbers::pi_v<Extended>;
    return TReal6::From(f * f).ToExtended();
}

std::int64_t RunDelayLoop(std::int32_t rate, std::int32_t microseconds) {
    if (rate <= 0 || microseconds <= 0) return 0;
    const std::int64_t n =
        std::llround(static_cast<Extended>(rate) / 1000 * static_cast<Extended>(microseconds));
    volatile Extended x = 0;  // volatile: the loop must not be optimised away
    for (std::int64_t i = 0; i < n; ++i) x = DelayLoopStep(x);
    return n;
}

void DelayMicroseconds(std::int32_t microseconds) {
    RunDelayLoop(DelayLoopRate, microseconds);
}

}  // namespace valdoran
