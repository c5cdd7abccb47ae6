/*
 * Converts between hours, minutes and seconds and a single count, computing in 64 bits and
 * wrapping to 32 on the way in.
 */
#include "foundation/time/time_of_day.h"

namespace valdoran {

namespace {

std::int32_t Wrap32(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

}  // namespace

TDaySeconds TimeToSecs(int hours, int minutes, int seconds) {
    return Wrap32(std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds);
}

std::int32_t TimeToMs(int hours, int minutes, int seconds, int hundredths) {
    return Wrap32(std::int64_t{hours} * 3600000 + std::int64_t{minutes} * 60000 +
                  std::int64_t{seconds} * 1000 + std::int64_t{hundredths} * 10);
}

TTimeParts SecsToTimeParts(std::int32_t secs) {
    // The hours are not limited to a day: 3725 gives 1, 2, 5, and 108000 gives 30 hours.
    return {secs / 3600, secs % 3600 / 60, secs % 60, 0};
}

TTimeParts SecsToTimePartsClamped(std::int32_t secs) {
    // Division truncates toward zero, so -61 would otherwise yield minute -1 and second -1.
    return SecsToTimeParts(secs < 0 ? 0 : secs);
}

TTimeParts MsToTimeParts(std::int32_t ms) {
    return {ms / 3600000, ms % 3600000 / 60000, ms % 60000 / 1000, ms % 1000};
}

TTimeParts MinutesToHourMin(std::int32_t minutes) {
    return {minutes / 60, minutes % 60, 0, 0};
}

}  // namespace valdoran
