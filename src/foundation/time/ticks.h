#pragma once
// The millisecond tick counter and differences of tick counts.
//
// GetTicks counts milliseconds of a monotonic clock and wraps within 31 bits
// (it is masked with 0x7FFFFFFF), so that TickDiff gives the true elapsed
// time across a wrap for spans below 2^31 ms (about 24.8 days).
//
// Hook: SetTickSource installs the raw millisecond source (tests install a
// counter they advance by hand); an empty source restores the monotonic
// clock.

#include <cstdint>
#include <functional>

namespace valdoran {

inline constexpr std::uint32_t kTickMask = 0x7FFFFFFF;

using TTickSource = std::function<std::uint64_t()>;

void SetTickSource(TTickSource source);

// Milliseconds of the tick source, masked to 31 bits.
std::uint32_t GetTicks();

// Milliseconds from an earlier to a later tick count: later minus earlier as
// a signed 32-bit difference; a negative difference has 2^31 added.
std::int32_t TickDiff(std::uint32_t later, std::uint32_t earlier);

}  // namespace valdoran
