#pragma once
// Times of day and durations: seconds or milliseconds since midnight, and
// minutes of the day (0..1440).

#include <cstdint>

#include "foundation/time/dates.h"

namespace valdoran {

// The parts of a time or duration; hours are not limited to 23.
struct TTimeParts {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int milliseconds = 0;
    friend bool operator==(const TTimeParts&, const TTimeParts&) = default;
};

// h * 3600 + m * 60 + s.
TDaySeconds TimeToSecs(int hours, int minutes, int seconds);
// h * 3600000 + m * 60000 + s * 1000 + hundredths * 10.
std::int32_t TimeToMs(int hours, int minutes, int seconds, int hundredths);

// Seconds to hours, minutes and seconds; a negative input gives negative
// parts (division toward zero).
TTimeParts SecsToTimeParts(std::int32_t secs);
// The same with a negative input counted as 0.
TTimeParts SecsToTimePartsClamped(std::int32_t secs);
// Milliseconds to hours, minutes, seconds and milliseconds.
TTimeParts MsToTimeParts(std::int32_t ms);
// Minutes to hours and minutes.
TTimeParts MinutesToHourMin(std::int32_t minutes);

}  // namespace valdoran
