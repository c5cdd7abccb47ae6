/*
 * Supplies the current local date and time in the forms the program uses: packed date, separate
 * parts, seconds or milliseconds of the day, and linear time. The getters go through
 * ReadSystemClock, which asks the installed hook or else the real clock, so a replaced clock
 * reaches them all. Each takes a single reading and derives its parts from that, so a result
 * cannot mix values from both sides of midnight.
 */
#include "foundation/time/system_clock.h"

#include <ctime>
#include <utility>

namespace valdoran {

namespace {

// A static inside the function is built on first use, so a hook can be set even during static
// initialisation.
TNowHook& NowHook() {
    static TNowHook hook;
    return hook;
}

}  // namespace

void SetNowHook(TNowHook hook) {
    NowHook() = std::move(hook);
}

TDateTimeValue LocalDateTimeOf(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    // floor rounds toward the earlier second even before 1970, which keeps the millisecond
    // remainder within 0..999.
    const auto secs = floor<seconds>(t);
    const std::time_t tt = system_clock::to_time_t(secs);
    std::tm tm{};
    localtime_r(&tt, &tm);
    TDateTimeValue v;
    v.year = tm.tm_year + 1900;
    v.month = tm.tm_mon + 1;
    v.day = tm.tm_mday;
    v.hour = tm.tm_hour;
    v.minute = tm.tm_min;
    v.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second counts as :59
    v.millisecond = static_cast<int>(duration_cast<milliseconds>(t - secs).count());
    return v;
}

TDateTimeValue ReadSystemClock() {
    const TNowHook& hook = NowHook();
    // An empty std::function tests as false, which selects the real clock.
    return hook ? hook() : LocalDateTimeOf(std::chrono::system_clock::now());
}

TPackedDate GetTodayPacked() {
    const TDateTimeValue now = ReadSystemClock();
    return PackDate(static_cast<std::uint16_t>(now.day), static_cast<std::uint16_t>(now.month),
                    static_cast<std::uint16_t>(YearToPacked(now.year)));
}

void GetTodayParts(std::uint16_t& packedYear, std::uint16_t& month, std::uint16_t& day,
                   std::uint16_t& weekday) {
    const TDateTimeValue now = ReadSystemClock();
    packedYear = static_cast<std::uint16_t>(YearToPacked(now.year));
    month = static_cast<std::uint16_t>(now.month);
    day = static_cast<std::uint16_t>(now.day);
    // The week day needs the calendar year, not the packed one.
    weekday = static_cast<std::uint16_t>(SystemDayOfWeek(now.year, now.month, now.day));
}

void GetTimeNowParts(int& hours, int& minutes, int& seconds, int& hundredths) {
    const TDateTimeValue now = ReadSystemClock();
    hours = now.hour;
    minutes = now.minute;
    seconds = now.second;
    hundredths = now.millisecond / 10;
}

TDaySeconds GetTimeOfDaySecs() {
    const TDateTimeValue now = ReadSystemClock();
    return TimeToSecs(now.hour, now.minute, now.second);
}

std::int32_t GetTimeOfDayMs() {
    const TDateTimeValue now = ReadSystemClock();
    // The last millisecond of a day is 86399999, well within 32 bits.
    return TimeToSecs(now.hour, now.minute, now.second) * 1000 + now.millisecond;
}

TLinZeit GetNowLinZeit() {
    return DateTimeToLinZeit(ReadSystemClock());
}

}  // namespace valdoran
