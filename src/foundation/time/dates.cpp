/*
 * Converts between packed dates, day numbers and linear time with plain integer arithmetic. A
 * packed date is split by UnpackDate, turned into a day number by adding up whole years around the
 * base year, then scaled to seconds; the way back takes the years off again and repacks. Both
 * directions rest on IsLeapYear and DaysBeforeMonth, so a change to either moves stored day
 * numbers and linear times alike. The system date functions apply the Gregorian century rule
 * instead and can disagree with the rest, for example about 29 February 1900.
 */
#include "foundation/time/dates.h"

namespace valdoran {

namespace {

constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// Packs without the 16-bit limits of PackDate; the result wraps like the
// 32-bit value it is.
TPackedDate PackWide(std::int64_t day, std::int64_t month, std::int64_t year) {
    // The sum is formed in 64 bits and cut to its low 32 through the unsigned type, so a large
    // year cannot cause signed overflow. Day 31, month 12, year 103 gives 1031231.
    return static_cast<TPackedDate>(static_cast<std::uint32_t>(day + 100 * month + 10000 * year));
}

}  // namespace

// --- packing -------------------------------------------------------------

TPackedDate PackDate(std::uint16_t day, std::uint16_t month, std::uint16_t packedYear) {
    // at most 65535 * 10101, well inside 32 bits
    return static_cast<TPackedDate>(day + 100 * month + 10000 * packedYear);
}

TDateParts UnpackDate(TPackedDate date) {
    // Stopping here keeps negative remainders out of the parts. The zero month that results makes
    // IsValidPackedDate reject such a value.
    if (date <= 0) return {};
    TDateParts p;
    p.day = date % 100;
    p.month = date / 100 % 100;
    p.year = date / 10000;
    // Done after the split, so 1030000 reads as 1 January 2003 and counts as a valid date.
    if (p.day == 0) p.day = 1;
    if (p.month == 0) p.month = 1;
    return p;
}

void UnpackDate(TPackedDate date, std::uint16_t& day, std::uint16_t& month, std::uint16_t& year) {
    const TDateParts p = UnpackDate(date);
    day = static_cast<std::uint16_t>(p.day);
    month = static_cast<std::uint16_t>(p.month);
    year = static_cast<std::uint16_t>(p.year);
}

// The byte holds packed years up to 255, which is 2155; 256 comes back as 0.
void UnpackDate(TPackedDate date, std::uint8_t& day, std::uint8_t& month, std::uint8_t& year) {
    const TDateParts p = UnpackDate(date);
    day = static_cast<std::uint8_t>(p.day);
    month = static_cast<std::uint8_t>(p.month);
    year = static_cast<std::uint8_t>(p.year);
}

int YearToPacked(int year) {
    // A year that is already packed passes through: 2003 and 103 both give 103.
    return year >= 1900 ? year - 1900 : year;
}

int PackedYearToYear(int packedYear) {
    return packedYear < 1900 ? packedYear + 1900 : packedYear;
}

// --- calendar ------------------------------------------------------------

bool IsLeapYear(int year) {
    // 1900 is itself divisible by 4, so a packed year and its calendar year give the same answer.
    return year % 4 == 0;
}

int DaysInMonth(int year, int month) {
    switch (month) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            return IsLeapYear(year) ? 29 : 28;
        default:
            return 31;
    }
}

int DaysBeforeMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    // The table holds common years, and the leap day counts from March on: 59 days precede March
    // in 2001, 60 in 2000.
    return kDaysBefore[month - 1] + (month >= 3 && IsLeapYear(year) ? 1 : 0);
}

int DaysInYear(int year) {
    return IsLeapYear(year) ? 366 : 365;
}

bool IsValidDate(int day, int month, int year) {
    // The month is tested first because DaysInMonth answers 31 for a month that does not exist.
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

bool IsValidPackedDate(TPackedDate date) {
    const TDateParts p = UnpackDate(date);
    return IsValidDate(p.day, p.month, p.year);
}

TPackedDate LastDateOfMonth(int packedYear, int month) {
    return PackWide(DaysInMonth(packedYear, month), month, packedYear);
}

void MonthBounds(TPackedDate date, TPackedDate& first, TPackedDate& last) {
    const TDateParts p = UnpackDate(date);
    first = PackWide(1, p.month, p.year);
    last = LastDateOfMonth(p.year, p.month);
}

int DatePartOf(TPackedDate date, int kind) {
    const TDateParts p = UnpackDate(date);
    switch (kind) {
        case 0:
        case 1:
            return p.day;
        case 2:
            return p.month;
        case 3:
            return p.year % 100;
        default:
            return 0;
    }
}

// --- day numbers ---------------------------------------------------------

std::int32_t DateToDayNumber(TPackedDate date) {
    static bool known = false;
    static TPackedDate lastDate = 0;
    static std::int32_t lastNumber = 0;
    // The flag tells "nothing remembered yet" from a question about date 0, which equals the
    // initial lastDate. Without it a first call with 0 would return 0, the number of 1 January
    // 2000, instead of -36526.
    if (known && date == lastDate) return lastNumber;

    const TDateParts p = UnpackDate(date);
    std::int64_t offset = 0;
    // At most one of the two loops runs, and neither does for the base year. For 1010301 (1 March
    // 2001) the second adds 366, and 59 + 1 - 1 more gives 425.
    for (int y = p.year; y < kDayNumberBaseYear; ++y) offset -= DaysInYear(y);
    for (int y = kDayNumberBaseYear; y < p.year; ++y) offset += DaysInYear(y);
    const std::int64_t n = offset + DaysBeforeMonth(p.year, p.month) + p.day - 1;

    known = true;
    lastDate = date;
    lastNumber = static_cast<std::int32_t>(n);
    return lastNumber;
}

TPackedDate DayNumberToDate(std::int32_t dayNumber) {
    std::int64_t n = dayNumber;
    std::int64_t year = kDayNumberBaseYear;
    if (n >= 0) {
        while (n >= DaysInYear(static_cast<int>(year))) {
            n -= DaysInYear(static_cast<int>(year));
            ++year;
        }
    } else {
        // Borrows whole years until n is a day index within the year: -1 becomes 364 in packed
        // year 99, which ends as 31 December 1999.
        while (n < 0) {
            --year;
            n += DaysInYear(static_cast<int>(year));
        }
    }
    const int y = static_cast<int>(year);
    // The month advances while the next one starts at or before n. In 2000, n = 59 stays in
    // February because March starts at 60, and the day becomes 59 - 31 + 1 = 29.
    int month = 1;
    while (month < 12 && DaysBeforeMonth(y, month + 1) <= n) ++month;
    return PackWide(n - DaysBeforeMonth(y, month) + 1, month, year);
}

std::int32_t DaysBetween(TPackedDate first, TPackedDate second) {
    const std::int64_t a = DateToDayNumber(first);
    const std::int64_t b = DateToDayNumber(second);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(b - a));
}

// --- linear time ---------------------------------------------------------

TLinZeit DateSecsToLinZeit(TPackedDate date, TDaySeconds secs) {
    const std::int64_t lin =
        std::int64_t{secs} + std::int64_t{DateToDayNumber(date)} * kSecondsPerDay;
    return static_cast<TLinZeit>(static_cast<std::uint32_t>(lin));
}

TLinZeit LinZeitFromParts(int hours, int minutes, int seconds, std::uint16_t day,
                          std::uint16_t month, std::uint16_t packedYear) {
    // The parts are not range-checked, so hour 24 simply lands on midnight of the following day.
    const std::int64_t secs = std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds;
    return DateSecsToLinZeit(PackDate(day, month, packedYear),
                             static_cast<TDaySeconds>(static_cast<std::uint32_t>(secs)));
}

TLinZeit DateTimeToLinZeit(const TDateTimeValue& v) {
    // Takes the calendar year down to the packed form first. The milliseconds are dropped, as
    // linear time counts whole seconds.
    const TPackedDate date = PackWide(v.day, v.month, YearToPacked(v.year));
    return DateSecsToLinZeit(date, v.hour * 3600 + v.minute * 60 + v.second);
}

std::int32_t LinZeitDayNumber(TLinZeit lin) {
    return lin / kSecondsPerDay;
}

TDaySeconds LinZeitSecsOfDay(TLinZeit lin) {
    return lin % kSecondsPerDay;
}

TPackedDate LinZeitToDate(TLinZeit lin) {
    return DayNumberToDate(LinZeitDayNumber(lin));
}

std::int16_t LinZeitWeekday(TLinZeit lin) {
    // The 5 anchors the cycle: day 0, 1 January 2000, was a Saturday, which is 5 when Monday is 0.
    return static_cast<std::int16_t>((LinZeitDayNumber(lin) + 5) % 7);
}

// --- system date values --------------------------------------------------

bool SystemDateExists(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // February is decided here because DaysInMonth would use the four-year rule and allow 29 days
    // in 1900.
    const int days = month == 2 ? (leap ? 29 : 28) : DaysInMonth(year, month);
    return day <= days;
}

int SystemDayOfWeek(int year, int month, int day) {
    // Sakamoto's method over the Gregorian calendar
    static constexpr int t[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 1 || month > 12) return 0;
    // January and February count with the year before, so that a leap day takes effect from March.
    // For 1 January 2000 the sum is 1999 + 499 - 19 + 4 + 0 + 1 = 2484, and mod 7 that is 6,
    // Saturday.
    if (month < 3) year -= 1;
    const int w = (year + year / 4 - year / 100 + year / 400 + t[month - 1] + day) % 7;
    return w < 0 ? w + 7 : w;
}

bool PackedDateToDateTime(TPackedDate date, TDateTimeValue& value) {
    const TDateParts p = UnpackDate(date);
    int year = p.year + 1900;
    int month = p.month;
    int day = p.day;
    // The replacements come before the existence test, so date 0 becomes 1 January 1900 and
    // succeeds, while 31 February keeps its day and fails below.
    if (month == 0 || month > 12) month = 1;
    if (day == 0 || day > 31) day = 1;
    if (year > 2080) year = 1980;
    if (!SystemDateExists(year, month, day)) return false;
    value = TDateTimeValue{year, month, day, 0, 0, 0, 0};
    return true;
}

}  // namespace valdoran
