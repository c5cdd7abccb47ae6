/*
 * Checks the calendar arithmetic on packed dates, day numbers and linear time. A packed date holds
 * the year less 1900, the month and the day as decimal digit groups; a day number counts from 1
 * January 2000, and linear time is the day number times 86400 plus the seconds of the day. These
 * functions treat every fourth year as a leap year, 1900 and 2100 included, whereas the SystemDate
 * functions follow the real calendar. Changes to one conversion must keep its inverse in step,
 * since the tests run values both ways.
 */
#include "foundation/time/dates.h"

#include <gtest/gtest.h>

namespace valdoran {
namespace {

TEST(PackedDate, UnpacksByTheDigitRules) {
    struct Row {
        TPackedDate date;
        TDateParts parts;
    };
    // The last two digits are the day, the two before them the month, and the rest the year:
    // 1030115 gives 15, 1 and 103. Zero and negative values give all zeros instead of the 1 that
    // replaces a single missing part.
    const Row rows[] = {
        {1030115, {15, 1, 103}}, {991231, {31, 12, 99}},
        {1030100, {1, 1, 103}},   // day 0 reads as 1
        {1030015, {15, 1, 103}},  // month 0 reads as 1
        {101, {1, 1, 0}},         // 1 January 1900
        {0, {0, 0, 0}},          {-1030115, {0, 0, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.date);
        EXPECT_EQ(UnpackDate(r.date), r.parts);
        // The overloads with 16-bit and 8-bit outputs must agree with the one that returns the
        // parts.
        std::uint16_t d16, m16, y16;
        UnpackDate(r.date, d16, m16, y16);
        EXPECT_EQ((TDateParts{d16, m16, y16}), r.parts);
        std::uint8_t d8, m8, y8;
        UnpackDate(r.date, d8, m8, y8);
        EXPECT_EQ((TDateParts{d8, m8, y8}), r.parts);
    }
    EXPECT_EQ(PackDate(15, 1, 103), 1030115);
    // Parts are added up without a range check, and even the largest 16-bit values give 661969035,
    // which fits into 32 bits.
    EXPECT_EQ(PackDate(65535, 65535, 65535), 65535 + 6553500 + 655350000);
}

TEST(PackedDate, ConvertsBetweenCalendarAndPackedYears) {
    struct Row {
        int year, packed;
    };
    for (const Row& r : {Row{2003, 103}, Row{1900, 0}, Row{1999, 99}, Row{2068, 168}})
        EXPECT_EQ(YearToPacked(r.year), r.packed) << r.year;
    EXPECT_EQ(YearToPacked(1899), 1899);  // below 1900 a year is taken as packed already
    // 1899 is the last value that gets 1900 added; from 1900 on the number is taken as a calendar
    // year already.
    for (const Row& r : {Row{2003, 103}, Row{1900, 0}, Row{3799, 1899}, Row{1900, 1900}})
        EXPECT_EQ(PackedYearToYear(r.packed), r.year) << r.packed;
}

TEST(Calendar, LeapYearsHaveNoCenturyRule) {
    // Packed and calendar years give the same answer because 1900 itself divides by 4, so 100 and
    // 2000 agree.
    for (int y : {0, 100, 104, 200, 1900, 2000, 2100}) EXPECT_TRUE(IsLeapYear(y)) << y;
    for (int y : {1, 101, 103, 1999, 2001}) EXPECT_FALSE(IsLeapYear(y)) << y;
    EXPECT_EQ(DaysInYear(0), 366);
    EXPECT_EQ(DaysInYear(103), 365);
}

TEST(Calendar, MonthLengthsAndDaysBefore) {
    const int common[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int before = 0;
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(DaysInMonth(103, m), common[m - 1]) << m;
        EXPECT_EQ(DaysBeforeMonth(103, m), before) << m;
        // The leap day comes at the end of February, so it counts only from March on.
        EXPECT_EQ(DaysBeforeMonth(104, m), before + (m >= 3 ? 1 : 0)) << m;
        before += common[m - 1];
    }
    EXPECT_EQ(DaysInMonth(104, 2), 29);
    // A month outside 1 to 12 is no error: the length is given as 31, and the days before it,
    // checked below, as 0.
    EXPECT_EQ(DaysInMonth(103, 13), 31);
    EXPECT_EQ(DaysBeforeMonth(104, 0), 0);
    EXPECT_EQ(DaysBeforeMonth(104, 13), 0);
}

TEST(Calendar, ValidDates) {
    struct Row {
        int day, month, year;
        bool valid;
    };
    const Row rows[] = {
        {29, 2, 100, true},  {29, 2, 101, false}, {29, 2, 0, true},    {28, 2, 101, true},
        {31, 4, 103, false}, {30, 4, 103, true},  {31, 12, 103, true}, {32, 12, 103, false},
        {0, 1, 103, false},  {1, 0, 103, false},  {1, 13, 103, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(IsValidDate(r.day, r.month, r.year), r.valid)
            << r.day << "." << r.month << "." << r.year;

    EXPECT_TRUE(IsValidPackedDate(1000229));
    EXPECT_FALSE(IsValidPackedDate(1010229));
    EXPECT_FALSE(IsValidPackedDate(1031301));
    EXPECT_FALSE(IsValidPackedDate(0));
    EXPECT_TRUE(IsValidPackedDate(1030100));  // the day 0 reads as the 1st
}

TEST(Calendar, MonthEndsAndDateParts) {
    EXPECT_EQ(LastDateOfMonth(100, 2), 1000229);
    EXPECT_EQ(LastDateOfMonth(101, 2), 1010228);
    EXPECT_EQ(LastDateOfMonth(103, 12), 1031231);
    TPackedDate first = 0, last = 0;
    // Both ends are derived from the month of the date given; its day plays no part in them.
    MonthBounds(1030415, first, last);
    EXPECT_EQ(first, 1030401);
    EXPECT_EQ(last, 1030430);

    // Kinds 0 and 1 both give the day, 2 the month and 3 the year modulo 100; the other kinds
    // tried give 0.
    const int expected[] = {15, 15, 4, 3, 0, 0};
    for (int kind = 0; kind < 6; ++kind) EXPECT_EQ(DatePartOf(1030415, kind), expected[kind]);
    EXPECT_EQ(DatePartOf(991231, 3), 99);
    EXPECT_EQ(DatePartOf(1150101, 3), 15);
}

TEST(DayNumbers, CountFromTheFirstOf2000) {
    struct Row {
        TPackedDate date;
        std::int32_t number;
    };
    // 1240305 is 24 * 365 days plus 6 leap days for 2000 to 2020, then 31 + 29 + 4 days in 2024,
    // together 8830. Dates before 2000 have negative numbers.
    const Row rows[] = {
        {1000101, 0},    {1001231, 365},  {1010101, 366},  {991231, -1},     {990101, -365},
        {1040229, 1520}, {1030115, 1110}, {1240305, 8830}, {1680119, 24855},  // the last day linear
                                                                              // time reaches
        {101, -36525},  // 1900 counts as a leap year
    };
    for (const Row& r : rows) {
        EXPECT_EQ(DateToDayNumber(r.date), r.number) << r.date;
        EXPECT_EQ(DayNumberToDate(r.number), r.date) << r.number;
    }
    // From 1 January to 1 March are 31 + 28 days, one more in the leap year 2004; the sign turns
    // when the dates are swapped.
    EXPECT_EQ(DaysBetween(1030101, 1030301), 59);
    EXPECT_EQ(DaysBetween(1030301, 1030101), -59);
    EXPECT_EQ(DaysBetween(1040101, 1040301), 60);
}

TEST(DayNumbers, InverseWalksDayByDay) {
    // every day from 1998 to 2069 maps back to its number, and the next
    // number is the next calendar day
    TPackedDate previous = DayNumberToDate(-730);
    // 1998 and 1999 have 365 days each, so -730 is the first day of 1998.
    EXPECT_EQ(previous, 980101);
    // The walk crosses zero and goes on past 24855, the last day that linear time can hold.
    for (std::int32_t n = -729; n <= 25000; ++n) {
        const TPackedDate date = DayNumberToDate(n);
        ASSERT_TRUE(IsValidPackedDate(date)) << n;
        ASSERT_EQ(DateToDayNumber(date), n) << date;
        const TDateParts p = UnpackDate(previous);
        const TDateParts q = UnpackDate(date);
        // The expected successor is built from the parts alone: the next day, else the first of
        // the next month, else 1 January. An error shared by both conversions would still show up
        // here.
        if (p.day < DaysInMonth(p.year, p.month))
            ASSERT_EQ(q, (TDateParts{p.day + 1, p.month, p.year})) << n;
        else if (p.month < 12)
            ASSERT_EQ(q, (TDateParts{1, p.month + 1, p.year})) << n;
        else
            ASSERT_EQ(q, (TDateParts{1, 1, p.year + 1})) << n;
        previous = date;
    }
}

TEST(DayNumbers, RepeatedAndAlternatingQuestionsAgree) {
    // the remembered last answer must never leak into another date
    for (int i = 0; i < 3; ++i) {
        // The same date is asked twice in a row, then a different one; the next pass asks for the
        // first date again after that change.
        EXPECT_EQ(DateToDayNumber(1010101), 366);
        EXPECT_EQ(DateToDayNumber(1010101), 366);
        EXPECT_EQ(DateToDayNumber(991231), -1);
    }
}

TEST(LinZeit, CombinesDayNumberAndSeconds) {
    struct Row {
        TPackedDate date;
        TDaySeconds secs;
        TLinZeit lin;
    };
    // Day 24855 * 86400 + 11647 is exactly 2147483647, so one second more would overflow. The last
    // second of 1999 is -86400 + 86399 = -1.
    const Row rows[] = {
        {1000101, 0, 0},
        {1000101, 86399, 86399},
        {1010101, 3600, 366 * 86400 + 3600},
        {1680119, 11647, 2147483647},  // the end of the 32-bit range
        {991231, 86399, -1},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(DateSecsToLinZeit(r.date, r.secs), r.lin) << r.date;
        // Only values from 0 on can be split back, because division truncates toward zero and
        // would put -1 on day 0.
        if (r.lin >= 0) {
            EXPECT_EQ(LinZeitToDate(r.lin), r.date) << r.lin;
            EXPECT_EQ(LinZeitSecsOfDay(r.lin), r.secs) << r.lin;
        }
    }
    // The time comes first, then day, month and packed year; DateTimeToLinZeit below takes the
    // calendar year instead and drops the milliseconds.
    EXPECT_EQ(LinZeitFromParts(12, 34, 56, 15, 1, 103), 1110 * 86400 + 45296);
    EXPECT_EQ(LinZeitFromParts(23, 59, 59, 31, 12, 99), -1);
    EXPECT_EQ(DateTimeToLinZeit({2003, 1, 15, 12, 34, 56, 999}), 1110 * 86400 + 45296);
    EXPECT_EQ(LinZeitDayNumber(366 * 86400 + 5), 366);
    // both parts truncate toward zero before 2000
    EXPECT_EQ(LinZeitDayNumber(-1), 0);
    // The remainder keeps the sign of the value, so day 0 and second -1 still add up to -1.
    EXPECT_EQ(LinZeitSecsOfDay(-1), -1);
}

TEST(LinZeit, WeekdaysStartOnMonday) {
    struct Row {
        TLinZeit lin;
        std::int16_t weekday;
    };
    // The weekday equals (day number + 5) modulo 7, with Monday as 0: day 0 gives 5, and day 8830
    // gives 8835 modulo 7 = 1.
    const Row rows[] = {
        {0, 5},                   // Saturday 1 January 2000
        {86400 + 5, 6},           // Sunday
        {2 * 86400, 0},           // Monday 3 January 2000
        {8830 * 86400 + 100, 1},  // Tuesday 5 March 2024
        {2147483647, 3},          // Thursday 19 January 2068
    };
    for (const Row& r : rows) EXPECT_EQ(LinZeitWeekday(r.lin), r.weekday) << r.lin;
}

TEST(SystemDates, FollowTheRealCalendar) {
    EXPECT_TRUE(SystemDateExists(2000, 2, 29));
    // IsLeapYear accepts 1900 and 2100, so a packed date can be valid and still not exist here.
    EXPECT_FALSE(SystemDateExists(1900, 2, 29));
    EXPECT_FALSE(SystemDateExists(2100, 2, 29));
    EXPECT_FALSE(SystemDateExists(2003, 4, 31));
    EXPECT_FALSE(SystemDateExists(2003, 13, 1));
    // This count starts on Sunday, so the same Saturday is 6 here and 5 in LinZeitWeekday.
    EXPECT_EQ(SystemDayOfWeek(2000, 1, 1), 6);  // 0 = Sunday
    EXPECT_EQ(SystemDayOfWeek(2003, 1, 5), 0);
    EXPECT_EQ(SystemDayOfWeek(2024, 3, 5), 2);
    EXPECT_EQ(SystemDayOfWeek(2068, 1, 19), 4);
}

TEST(SystemDates, PackedDateToDateTimeReplacesOddParts) {
    struct Row {
        TPackedDate date;
        bool ok;
        TDateTimeValue value;
    };
    // Parts out of range are replaced first, and only then is the date checked against the real
    // calendar. Day 32 is therefore mended to 1, while 31 April has parts within range and is
    // rejected.
    const Row rows[] = {
        {1030115, true, {2003, 1, 15}},
        {1031315, true, {2003, 1, 15}},  // month 13 becomes January
        {1030132, true, {2003, 1, 1}},   // day 32 becomes the 1st
        {1810101, true, {1980, 1, 1}},   // a year above 2080 becomes 1980
        {0, true, {1900, 1, 1}},
        {1010229, false, {}},
        {229, false, {}},  // 29 February 1900 does not exist in the real calendar
        {1030431, false, {}},
    };
    for (const Row& r : rows) {
        // Each field starts with a value of its own, so the comparison shows that a failure leaves
        // all of them alone and that success also clears the time.
        TDateTimeValue v{1, 2, 3, 4, 5, 6, 7};
        const TDateTimeValue before = v;
        EXPECT_EQ(PackedDateToDateTime(r.date, v), r.ok) << r.date;
        EXPECT_EQ(v, r.ok ? r.value : before) << r.date;
    }
}

}  // namespace
}  // namespace valdoran
