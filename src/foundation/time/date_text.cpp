/*
 * Turns packed dates, times of day, durations and linear time into text and reads such texts back.
 * Most writers end in DateToStr or TimePartsToStr, where UseSystemDateFormat chooses between the
 * shared locale's formats and the fixed forms. The date and time readers ignore that setting: they
 * expect dots between date fields and colons between time fields. Month and weekday names are
 * written and read through the same two name functions, so both directions follow the current
 * locale. Readers set their output only when they succeed.
 */
#include "foundation/time/date_text.h"

#include <algorithm>
#include <cstddef>

#include "foundation/time/date_locale.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/text/strings.h"
#include "foundation/time/system_clock.h"

namespace valdoran {

namespace {

std::string Two(int v) {
    return LongToStrZeroPad(v, 2);
}

// A number 0..hi read as a byte.
bool ReadByteUpTo(std::string_view text, int hi, int& out) {
    std::uint8_t v = 0;
    // The caller's limit comes on top of the byte range; a limit of 255 adds no restriction.
    if (!StrToByteOk(text, v) || v > hi) return false;
    out = v;
    return true;
}

// Splits `s` at its first `sep`, which must stand at position 2 or 3.
bool SplitShortField(std::string_view s, char sep, std::string_view& field,
                     std::string_view& rest) {
    // The position counts from 0, so the field has one or two characters. Field and rest are views
    // into s, whose text must outlive them.
    const std::size_t p = s.find(sep);
    if (p == std::string_view::npos || p < 1 || p > 2) return false;
    field = s.substr(0, p);
    rest = s.substr(p + 1);
    return true;
}

// --- writers on one clock reading -----------------------------------------

const TDateTimeLocale& Locale() {
    return SystemDateTimeLocale();
}

TPackedDate PackedOf(const TDateTimeValue& v) {
    return PackDate(static_cast<std::uint16_t>(v.day), static_cast<std::uint16_t>(v.month),
                    static_cast<std::uint16_t>(YearToPacked(v.year)));
}

std::string TodayStrOf(const TDateTimeValue& now) {
    return DateToStr(PackedOf(now));
}

std::string TimeNowStrOf(const TDateTimeValue& now) {
    return TimePartsToStr(now.hour, now.minute, now.second, true);
}

}  // namespace

// --- dates ---------------------------------------------------------------

std::string DateToStr(TPackedDate date) {
    if (!UseSystemDateFormat) return DateToStrShort(date);
    TDateTimeValue v;
    // In the locale form a date that fails the check gives an empty text, whereas the fixed form
    // writes its digits unchecked.
    if (!IsValidPackedDate(date) || !PackedDateToDateTime(date, v)) return {};
    return ClipText(FormatDateTime(Locale().shortDateFormat, v, Locale()), 40);
}

std::string DateToStrShort(TPackedDate date) {
    // For example 1240315 is padded to "01240315" and comes out as "15.03.24"; the century digits
    // are dropped.
    const std::string s = LongToStrZeroPad(date, 8);
    // digits 7-8, 5-6 and 3-4 of the eight
    return s.substr(6, 2) + "." + s.substr(4, 2) + "." + s.substr(2, 2);
}

// --- times of day and durations -------------------------------------------

std::string TimePartsToStr(int hours, int minutes, int seconds, bool withSeconds) {
    if (UseSystemDateFormat) {
        TDateTimeValue v;
        v.hour = hours;
        v.minute = minutes;
        v.second = seconds;
        // Here the locale's format text decides whether seconds appear; withSeconds counts only
        // for the fixed form below.
        return ClipText(FormatDateTime(Locale().longTimeFormat, v, Locale()), 20);
    }
    std::string s = Two(hours) + ":" + Two(minutes);
    if (withSeconds) s += ":" + Two(seconds);
    return ClipText(s, 20);
}

std::string TimeMsToStr(int hours, int minutes, int seconds, int milliseconds) {
    return ClipText(Two(hours) + ":" + Two(minutes) + ":" + Two(seconds) + ":" +
                        LongToStrZeroPad(milliseconds, 3),
                    20);
}

std::string SecondsToTimeStr(std::int32_t secs) {
    const TTimeParts p = SecsToTimePartsClamped(secs);
    return TimePartsToStr(p.hours, p.minutes, p.seconds, true);
}

std::string TimeSpanToStr(std::int32_t secs) {
    return SecondsToTimeStr(secs);
}

std::string MsToTimeStr(std::int32_t ms) {
    const TTimeParts p = MsToTimeParts(ms);
    return TimeMsToStr(p.hours, p.minutes, p.seconds, p.milliseconds);
}

std::string MinutesToTimeStr(std::int32_t minutes) {
    // 1440, a full day, is still accepted; anything above it is written as 0 minutes.
    const TTimeParts p = MinutesToHourMin(minutes > 1440 ? 0 : minutes);
    return LongToStrWidth(p.hours, 2) + ":" + Two(p.minutes);
}

// --- now -----------------------------------------------------------------

std::string GetTodayStr() {
    return TodayStrOf(ReadSystemClock());
}

std::string GetTimeNowStr() {
    return TimeNowStrOf(ReadSystemClock());
}

std::string GetTimeNowMsStr() {
    const TDateTimeValue now = ReadSystemClock();
    // The integer division clears the last digit, so 987 milliseconds are shown as 980.
    return TimeMsToStr(now.hour, now.minute, now.second, now.millisecond / 10 * 10);
}

std::string GetDateTimeNowStr() {
    const TDateTimeValue now = ReadSystemClock();  // one reading for both halves
    return TodayStrOf(now) + " " + TimeNowStrOf(now);
}

// --- linear time ---------------------------------------------------------

std::string LinZeitToDateStr(TLinZeit lin) {
    return ClipText(DateToStr(LinZeitToDate(lin)), 80);
}

std::string LinZeitToTimeStr(TLinZeit lin) {
    const TTimeParts p = SecsToTimePartsClamped(LinZeitSecsOfDay(lin));
    return ClipText(TimePartsToStr(p.hours, p.minutes, p.seconds, true), 80);
}

std::string LinZeitToStr(TLinZeit lin) {
    // Zero and negative values stand for no time and give an empty text.
    if (lin <= 0) return {};
    std::string s = LinZeitToDateStr(lin);
    // When the date gives no text, the time is left out too, so a time never stands alone.
    if (!s.empty()) s += " " + LinZeitToTimeStr(lin);
    return ClipText(s, 80);
}

std::string DateSecsToStr(TPackedDate date, std::int32_t secs) {
    return ClipText(DateToStr(date) + " " + TimeSpanToStr(secs), 80);
}

// --- names ---------------------------------------------------------------

std::string WeekdayName(int index) {
    if (index >= 0 && index <= 6) return ClipText(Locale().longDayNames[index], 40);
    // The sum is formed in 64 bits so that the largest int does not overflow. Index 7 gives "T8".
    return "T" + LongToStr(static_cast<std::int32_t>(std::int64_t{index} + 1));
}

std::string MonthName(int month) {
    if (month >= 1 && month <= 12) return ClipText(Locale().longMonthNames[month - 1], 40);
    return "M" + LongToStr(month);
}

std::string MonthYearStr(TPackedDate date) {
    const TDateParts p = UnpackDate(date);
    return ClipText(MonthName(p.month) + " " + LongToStr(p.year % 100), 40);
}

// --- text to value -------------------------------------------------------

int ExpandTwoDigitYear(int year) {
    // The result counts years from 1900. Above the pivot, 95 stays 95 and 1995 becomes 95; up to
    // the pivot, 24 becomes 124, the same as 2024 gives.
    if (year > kTwoDigitYearPivot) return year >= 1900 ? year - 1900 : year;
    return year + 100;
}

// Returns 0 on success, else the 1-based position of the field at fault. In "15.03.24" the day is
// at 1, the month at 4 and the year at 7.
int StrToPackedDatePos(std::string_view text, TPackedDate& date) {
    const std::string t = ClipText(text, 20);
    // An empty text is accepted and means date 0, so callers that need a real date must check for
    // it.
    if (t.empty()) {
        date = 0;
        return 0;
    }
    constexpr int kDayPos = 1;
    // These views point into t, which must stay unchanged while they are in use.
    std::string_view dayText, rest;
    if (!SplitShortField(t, '.', dayText, rest)) return kDayPos;
    rest = rest.substr(0, 12);
    const int monthPos = static_cast<int>(dayText.size()) + 2;
    std::string_view monthText, yearText;
    if (!SplitShortField(rest, '.', monthText, yearText)) return monthPos;
    yearText = yearText.substr(0, 10);
    const int yearPos = monthPos + static_cast<int>(monthText.size()) + 1;

    int day = 0, month = 0, year = 0;
    std::uint16_t year16 = 0;
    // All three fields must be readable before any range is checked, so an unreadable year is
    // reported ahead of a month 13.
    if (!ReadByteUpTo(dayText, 255, day)) return kDayPos;
    if (!ReadByteUpTo(monthText, 255, month)) return monthPos;
    if (!StrToWordOk(yearText, year16)) return yearPos;
    year = year16;
    year = ExpandTwoDigitYear(year);
    // The month is checked on its own first, so that a date refused by the next check is put down
    // to the day, as with 31 in a month of 30 days.
    if (month < 1 || month > 12) return monthPos;
    if (!IsValidDate(day, month, year)) return kDayPos;
    date = PackDate(static_cast<std::uint16_t>(day), static_cast<std::uint16_t>(month),
                    static_cast<std::uint16_t>(year));
    return 0;
}

bool StrToPackedDate(std::string_view text, TPackedDate& date) {
    return StrToPackedDatePos(text, date) == 0;
}

bool StrToPackedDateInRange(std::string_view text, TPackedDate minDate, TPackedDate maxDate,
                            TPackedDate& date) {
    // Reading into a local value leaves the caller's date alone when it lies outside the range.
    // Both limits belong to the range, and an empty text passes only if the range holds 0.
    TPackedDate d = 0;
    if (!StrToPackedDate(ClipText(text, 40), d) || d < minDate || d > maxDate) return false;
    date = d;
    return true;
}

bool TimeStrToSeconds(std::string_view text, TDaySeconds& secs) {
    const std::string t = ClipText(text, 20);
    std::string_view hourText, rest, minuteText, secondText;
    if (!SplitShortField(t, ':', hourText, rest)) return false;
    // The second colon is required, so "12:30" without seconds is refused.
    if (!SplitShortField(rest.substr(0, 10), ':', minuteText, secondText)) return false;
    int h = 0, m = 0, s = 0;
    if (!ReadByteUpTo(hourText, 23, h) || !ReadByteUpTo(minuteText, 59, m) ||
        !ReadByteUpTo(secondText, 59, s))
        return false;
    secs = TimeToSecs(h, m, s);
    return true;
}

bool HourMinStrToMinutes(std::string_view text, std::int32_t& minutes) {
    const std::string t = ClipText(text, 20);
    const std::size_t colon = t.find(':');
    if (colon == std::string::npos) return false;
    int h = 0, m = 0;
    // Unlike TimeStrToSeconds this takes hour 24, so a full day can be entered: "24:00" gives
    // 1440, "7:45" gives 465.
    if (!ReadByteUpTo(std::string_view(t).substr(0, colon), 24, h) ||
        !ReadByteUpTo(std::string_view(t).substr(colon + 1), 59, m))
        return false;
    minutes = h * 60 + m;
    return true;
}

bool StrToLinZeit(std::string_view text, TLinZeit& lin) {
    std::string t = ClipText(text, 80);
    TrimLeft(t);
    const std::size_t blank = t.find(' ');
    // At least three characters must stand before the blank. This also keeps an empty date part
    // from being accepted as date 0.
    if (blank == std::string::npos || blank < 3) return false;
    std::string timeText = ClipText(std::string_view(t).substr(blank + 1), 20);
    // Removes the extra blanks when date and time are more than one apart.
    TrimStr(timeText);
    TPackedDate date = 0;
    TDaySeconds secs = 0;
    if (!StrToPackedDate(ClipText(t, std::min<std::size_t>(blank, 20)), date) ||
        !TimeStrToSeconds(timeText, secs))
        return false;
    lin = DateSecsToLinZeit(date, secs);
    return true;
}

bool MonthNameToNumber(std::string_view text, int& month) {
    const std::string t = ClipText(text, 40);
    for (int m = 1; m <= 12; ++m) {
        // The comparison is exact, including letter case, and takes the long names only. A changed
        // locale therefore changes which texts are understood.
        if (MonthName(m) == t) {
            month = m;
            return true;
        }
    }
    return false;
}

bool WeekdayNameToNumber(std::string_view text, int& index) {
    const std::string t = ClipText(text, 40);
    for (int i = 0; i <= 6; ++i) {
        // Indexes count from 0 for Sunday, while the months above count from 1.
        if (WeekdayName(i) == t) {
            index = i;
            return true;
        }
    }
    return false;
}

}  // namespace valdoran
