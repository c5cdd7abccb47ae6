#pragma once
// Dates, times and linear time as text, in both directions.
//
// Writers follow UseSystemDateFormat: the locale's short date and long time
// format when it is set, otherwise the fixed forms "dd.mm.yy" and
// "hh:nn:ss". Results are at most 20 characters unless a capacity is named.
//
// Readers never throw; they give an ok flag (the date reader also the
// position of the part that is wrong) and leave their output unchanged on
// failure. Numbers are read as bytes (StrToByteOk) and the year as a word. Two-digit years 0..30 mean 2000..2030,
// 31..99 mean 1931..1999.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/time/dates.h"
#include "foundation/time/time_of_day.h"

namespace valdoran {

// --- dates ---------------------------------------------------------------

// The locale's short date format (empty for 0 or a date that does not exist)
// or DateToStrShort; capacity 40.
std::string DateToStr(TPackedDate date);
// "dd.mm.yy" taken from the packed value written with 8 digits: digits 7-8,
// 5-6 and 3-4 (the packed date 0 gives "00.00.00").
std::string DateToStrShort(TPackedDate date);

// --- times of day and durations -------------------------------------------

// Hours, minutes and, when asked, seconds: the locale's long time format, or
// "hh:nn" / "hh:nn:ss". The hours are written as given, so a duration of 30
// hours reads "30:00:00".
std::string TimePartsToStr(int hours, int minutes, int seconds, bool withSeconds);
// "hh:nn:ss:zzz".
std::string TimeMsToStr(int hours, int minutes, int seconds, int milliseconds);
// Seconds (a negative value counts as 0) as TimePartsToStr with seconds.
std::string SecondsToTimeStr(std::int32_t secs);
std::string TimeSpanToStr(std::int32_t secs);
// Milliseconds as TimeMsToStr.
std::string MsToTimeStr(std::int32_t ms);
// Minutes (above 1440 counts as 0): hours right-justified in 2 places,
// ":" and 2 digits of minutes (545 gives " 9:05", 1440 gives "24:00").
std::string MinutesToTimeStr(std::int32_t minutes);

// --- now -----------------------------------------------------------------

std::string GetTodayStr();
std::string GetTimeNowStr();      // with seconds
std::string GetTimeNowMsStr();    // milliseconds from the clock's hundredths
std::string GetDateTimeNowStr();  // date, a blank, time

// --- linear time ---------------------------------------------------------

std::string LinZeitToDateStr(TLinZeit lin);  // capacity 80
std::string LinZeitToTimeStr(TLinZeit lin);  // with seconds; capacity 80
// Above 0: the date text and, when it is not empty, a blank and the time
// text; the empty text for 0 and below; capacity 80.
std::string LinZeitToStr(TLinZeit lin);
// DateToStr, a blank, TimeSpanToStr; capacity 80.
std::string DateSecsToStr(TPackedDate date, std::int32_t secs);

// --- names ---------------------------------------------------------------

// 0..6 (0 = Sunday): the locale's long day name; others "T" + (index + 1).
std::string WeekdayName(int index);
// 1..12: the locale's long month name; others "M" + number.
std::string MonthName(int month);
// MonthName of the month, a blank, the packed year mod 100 (no leading zero).
std::string MonthYearStr(TPackedDate date);

// --- text to value -------------------------------------------------------

// "d.m.y" (at most 20 characters): the first "." at position 2 or 3, the next
// one at position 2 or 3 of the rest; day and month 0..255, the year 0..65535
// expanded by ExpandTwoDigitYear; the date must exist. The empty text gives
// 0. Returns 0 on success, else the position (from 1) of the part found
// wrong: the day, the month or the year (date left unchanged).
int StrToPackedDatePos(std::string_view text, TPackedDate& date);
bool StrToPackedDate(std::string_view text, TPackedDate& date);
// StrToPackedDate of at most 40 characters, failing also outside min..max
// (date left unchanged on failure).
bool StrToPackedDateInRange(std::string_view text, TPackedDate minDate, TPackedDate maxDate,
                            TPackedDate& date);
// Above the pivot: 1900 or more loses 1900, below 1900 stays; the pivot or
// less gains 100.
int ExpandTwoDigitYear(int year);

// "h:m:s" (at most 20 characters): hours 0..23, minutes and seconds 0..59,
// each ":" at position 2 or 3 of what is left.
bool TimeStrToSeconds(std::string_view text, TDaySeconds& secs);
// "h:m" (at most 20 characters): hours up to 24, minutes up to 59.
bool HourMinStrToMinutes(std::string_view text, std::int32_t& minutes);
// A date, a blank and a time (at most 80 characters, leading blanks removed);
// the first blank must stand after at least 3 characters.
bool StrToLinZeit(std::string_view text, TLinZeit& lin);

// The number whose MonthName is exactly the text (at most 40 characters).
bool MonthNameToNumber(std::string_view text, int& month);
// The index 0..6 whose WeekdayName is exactly the text.
bool WeekdayNameToNumber(std::string_view text, int& index);

}  // namespace valdoran
