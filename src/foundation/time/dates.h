#pragma once
// Calendar dates as packed integers, day numbers and linear time.
//
//   TPackedDate  day + 100 * month + 10000 * packed year, where the packed
//                year is the calendar year minus 1900 (2003 -> 103); 0 = no date
//   TDaySeconds  seconds since midnight (milliseconds in the ms variants)
//   TLinZeit     seconds since 1 January 2000: day number * 86400 + seconds
//                of the day; the 32-bit range reaches to 19 January 2068,
//                times before 2000 are negative
//
// The calendar of these routines knows no century rule: every year divisible
// by 4 is a leap year (so the packed year 0, 1900, is one). Between 1901 and
// 2099 this is the real calendar.
//
// Day numbers count days from 1 January 2000 (day 0); 1 January 2001 is 366,
// 31 December 1999 is -1.

#include <cstdint>

namespace valdoran {

using TPackedDate = std::int32_t;
using TDaySeconds = std::int32_t;
using TLinZeit = std::int32_t;

// The packed year of the base of day numbers and linear time (2000).
inline constexpr int kDayNumberBaseYear = 100;
inline constexpr std::int32_t kSecondsPerDay = 86400;

// An unpacked date; year is the packed year.
struct TDateParts {
    int day = 0;
    int month = 0;
    int year = 0;
    friend bool operator==(const TDateParts&, const TDateParts&) = default;
};

// A point in time as the system's clock and calendar give it: calendar year
// (2003, not 103), month 1..12, day, hours, minutes, seconds, milliseconds.
struct TDateTimeValue {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    friend bool operator==(const TDateTimeValue&, const TDateTimeValue&) = default;
};

// --- packing -------------------------------------------------------------

TPackedDate PackDate(std::uint16_t day, std::uint16_t month, std::uint16_t packedYear);

// day = value mod 100, month = value div 100 mod 100, year = value div 10000;
// a day or month of 0 in a non-zero value reads as 1; a value of 0 or below
// unpacks to all zeros.
TDateParts UnpackDate(TPackedDate date);
// The same into 16-bit and byte fields (a year too large for the field is cut
// to its low bits).
void UnpackDate(TPackedDate date, std::uint16_t& day, std::uint16_t& month, std::uint16_t& year);
void UnpackDate(TPackedDate date, std::uint8_t& day, std::uint8_t& month, std::uint8_t& year);

// A calendar year of 1900 or more loses 1900; smaller values stay.
int YearToPacked(int year);
// A packed year below 1900 gains 1900; larger values stay.
int PackedYearToYear(int packedYear);

// --- calendar ------------------------------------------------------------

bool IsLeapYear(int year);                 // packed or calendar year
int DaysInMonth(int year, int month);      // 31 for a month outside 1..12
int DaysBeforeMonth(int year, int month);  // 0 for a month outside 1..12
int DaysInYear(int year);
bool IsValidDate(int day, int month, int year);
bool IsValidPackedDate(TPackedDate date);

TPackedDate LastDateOfMonth(int packedYear, int month);
// The first and the last day of the month of a date.
void MonthBounds(TPackedDate date, TPackedDate& first, TPackedDate& last);
// Kind 0 or 1: the day; 2: the month; 3: the packed year mod 100; else 0.
int DatePartOf(TPackedDate date, int kind);

// --- day numbers ---------------------------------------------------------

// Remembers the last date asked and answers a repeated question from it.
std::int32_t DateToDayNumber(TPackedDate date);
// The exact inverse of DateToDayNumber for valid dates.
TPackedDate DayNumberToDate(std::int32_t dayNumber);
// Day number of `second` minus that of `first`.
std::int32_t DaysBetween(TPackedDate first, TPackedDate second);

// --- linear time ---------------------------------------------------------

// secs + DateToDayNumber(date) * 86400 (wraps beyond the 32-bit range).
TLinZeit DateSecsToLinZeit(TPackedDate date, TDaySeconds secs);
TLinZeit LinZeitFromParts(int hours, int minutes, int seconds, std::uint16_t day,
                          std::uint16_t month, std::uint16_t packedYear);
TLinZeit DateTimeToLinZeit(const TDateTimeValue& value);

// Value div 86400 and value mod 86400 (both truncate toward zero).
std::int32_t LinZeitDayNumber(TLinZeit lin);
TDaySeconds LinZeitSecsOfDay(TLinZeit lin);
TPackedDate LinZeitToDate(TLinZeit lin);
// (day number + 5) mod 7 with 0 = Monday and 6 = Sunday.
std::int16_t LinZeitWeekday(TLinZeit lin);

// --- system date values --------------------------------------------------

// Whether a calendar date exists in the real (Gregorian) calendar, as the
// system's date encoding requires.
bool SystemDateExists(int year, int month, int day);
// The week day of a calendar date in the real calendar, 0 = Sunday.
int SystemDayOfWeek(int year, int month, int day);

// Unpacks, adds 1900 to the year, replaces a month of 0 or above 12 and a day
// of 0 or above 31 by 1 and a year above 2080 by 1980, and gives that date at
// midnight; false (value unchanged) when the date does not exist.
bool PackedDateToDateTime(TPackedDate date, TDateTimeValue& value);

}  // namespace valdoran
