#pragma once
// The system's date and time conventions and the program-wide date settings.
//
// The locale holds the short date format, the long time format, the
// separators and the day and month names (Windows-1252 bytes). It starts
// German ("dd.mm.yyyy", "hh:nn:ss", "Montag", "Januar" ...); the settings
// dialog may replace the two formats with the program's own.
//
// Format texts understand, in either letter case:
//   d dd         day without / with leading zero    ddd dddd  short / long day name
//   m mm         month (minutes right after h, hh)  mmm mmmm  short / long month name
//   yy yyyy      year with two / four digits
//   h hh         hours (not limited to 23, so durations keep their hours)
//   n nn, s ss   minutes, seconds                   z zzz     milliseconds
//   am/pm a/p    12-hour clock with the marker in the case written
//   /  :         the date and the time separator
//   '...' "..."  literal text
// Every other character is copied as it stands.

#include <array>
#include <string>
#include <string_view>

#include "foundation/time/dates.h"

namespace valdoran {

struct TDateTimeLocale {
    std::string shortDateFormat;
    std::string longTimeFormat;
    char dateSeparator = '.';
    char timeSeparator = ':';
    std::array<std::string, 7> longDayNames;  // index 0 = Sunday
    std::array<std::string, 7> shortDayNames;
    std::array<std::string, 12> longMonthNames;  // index 0 = January
    std::array<std::string, 12> shortMonthNames;
};

// The German conventions the system starts with.
TDateTimeLocale GermanDateTimeLocale();

// The locale in use (program-wide; starts German).
TDateTimeLocale& SystemDateTimeLocale();

// Program setting: true writes dates and times with the locale's short date
// and long time format, false with the fixed forms "dd.mm.yy" and "hh:nn:ss".
inline bool UseSystemDateFormat = false;

// Years of two digits up to this one mean 2000 and later.
inline constexpr int kTwoDigitYearPivot = 30;

// A date-time value written by a format text of the locale.
std::string FormatDateTime(std::string_view format, const TDateTimeValue& value,
                           const TDateTimeLocale& locale);

}  // namespace valdoran
