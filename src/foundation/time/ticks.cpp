/*
 * Reads a replaceable millisecond source, cut to 31 bits, and measures spans between two such
 * readings.
 */
#include "foundation/time/ticks.h"

#include <chrono>
#include <utility>

namespace valdoran {

namespace {

TTickSource& Source() {
    static TTickSource source;
    return source;
}

std::uint64_t MonotonicMs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

void SetTickSource(TTickSource source) {
    Source() = std::move(source);
}

std::uint32_t GetTicks() {
    const TTickSource& source = Source();
    const std::uint64_t raw = source ? source() : MonotonicMs();
    return static_cast<std::uint32_t>(raw & kTickMask);
}

std::int32_t TickDiff(std::uint32_t later, std::uint32_t earlier) {
    const auto diff = static_cast<std::int32_t>(later - earlier);
    if (diff >= 0) return diff;
    // A negative difference is taken as one wrap. From 0x7FFFFFFB to 5 the subtraction gives
    // -2147483638, and adding 2^31 gives the true 10 ms.
    return static_cast<std::int32_t>(std::int64_t{diff} + (std::int64_t{1} << 31));
}

}  // namespace valdoran
