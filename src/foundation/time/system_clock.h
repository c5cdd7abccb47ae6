#pragma once
// The system clock: the current local date and time, and what is read from it.
//
// Hook: SetNowHook installs the source of "now" (tests install a fixed or
// stepping clock); an empty hook restores the real clock, which reads the
// local time of the computer to the millisecond.

#include <chrono>
#include <cstdint>
#include <functional>

#include "foundation/time/dates.h"
#include "foundation/time/time_of_day.h"

namespace valdoran {

using TNowHook = std::function<TDateTimeValue()>;

void SetNowHook(TNowHook hook);
// The current local date and time from the installed hook.
TDateTimeValue ReadSystemClock();
// The real clock: the local date and time of a point in time.
TDateTimeValue LocalDateTimeOf(std::chrono::system_clock::time_point t);

// Today as a packed date.
TPackedDate GetTodayPacked();
// Today's packed year, month, day and week day (0 = Sunday).
void GetTodayParts(std::uint16_t& packedYear, std::uint16_t& month, std::uint16_t& day,
                   std::uint16_t& weekday);
// The current hours, minutes, seconds and hundredths (milliseconds div 10).
void GetTimeNowParts(int& hours, int& minutes, int& seconds, int& hundredths);
TDaySeconds GetTimeOfDaySecs();
std::int32_t GetTimeOfDayMs();
// The current date and time as linear time.
TLinZeit GetNowLinZeit();

}  // namespace valdoran
