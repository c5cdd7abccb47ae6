/*
 * Checks the conversion of dates, times and linear time to text and back. UseSystemDateFormat
 * chooses between a fixed form with two-digit years and the formats held in
 * SystemDateTimeLocale(); both are global, so the fixture restores them around each test. A packed
 * date is (year - 1900) * 10000 + month * 100 + day, and linear time counts seconds from 1 January
 * 2000. The readers report failure through their result and leave the output variable as it was,
 * which the tests prove by filling it with a marker value first.
 */
#include "foundation/time/date_text.h"

#include <gtest/gtest.h>

#include "foundation/text/cp1252.h"
#include "foundation/time/date_locale.h"

namespace valdoran {
namespace {

// Every test starts from the fixed forms and the German locale.
class DateText : public testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Runs before and after each test, because tests change the flag and even the fields of the
    // global locale.
    static void Reset() {
        UseSystemDateFormat = false;
        SystemDateTimeLocale() = GermanDateTimeLocale();
    }
};

TEST_F(DateText, DatesInBothForms) {
    struct Row {
        TPackedDate date;
        const char* fixed;
        const char* system;
    };
    // 1030115 is year 103, month 1, day 15, so 15 January 2003. The fixed form prints the digits
    // without checking them and takes the year modulo 100; the system form gives an empty text for
    // a date that does not exist.
    const Row rows[] = {
        {1030115, "15.01.03", "15.01.2003"},
        {1000229, "29.02.00", "29.02.2000"},
        {991231, "31.12.99", "31.12.1999"},
        {1680119, "19.01.68", "19.01.2068"},
        {0, "00.00.00", ""},
        {1031315, "15.13.03", ""},  // no such month
        {1010229, "29.02.01", ""},  // no such day
    };
    for (const Row& r : rows) {
        // The flag is read at each call, so switching it between two calls is enough to change the
        // form.
        UseSystemDateFormat = false;
        EXPECT_EQ(DateToStr(r.date), r.fixed) << r.date;
        EXPECT_EQ(DateToStrShort(r.date), r.fixed) << r.date;
        UseSystemDateFormat = true;
        EXPECT_EQ(DateToStr(r.date), r.system) << r.date;
    }
}

TEST_F(DateText, TimesAndDurations) {
    EXPECT_EQ(TimePartsToStr(7, 5, 9, true), "07:05:09");
    EXPECT_EQ(TimePartsToStr(7, 5, 9, false), "07:05");
    EXPECT_EQ(TimeMsToStr(1, 2, 3, 4), "01:02:03:004");

    struct Row {
        std::int32_t secs;
        const char* text;
    };
    // 45296 is 12 * 3600 + 34 * 60 + 56. Hours are not wrapped at 24 and may need three digits,
    // while a negative span prints as zero.
    const Row spans[] = {
        {0, "00:00:00"},       {45296, "12:34:56"}, {86399, "23:59:59"},
        {86400, "24:00:00"},   {90000, "25:00:00"},  // a day and more keeps its hours
        {360000, "100:00:00"}, {-5, "00:00:00"},
    };
    for (const Row& r : spans) {
        EXPECT_EQ(TimeSpanToStr(r.secs), r.text) << r.secs;
        EXPECT_EQ(SecondsToTimeStr(r.secs), r.text) << r.secs;
    }
    UseSystemDateFormat = true;
    // The system form keeps hours above 23 as well.
    EXPECT_EQ(TimeSpanToStr(90000), "25:00:00");
    EXPECT_EQ(TimePartsToStr(7, 5, 9, false), "07:05:09");  // the long format has seconds

    UseSystemDateFormat = false;
    // Here the secs field holds milliseconds: 3723456 is 3600000 + 2 * 60000 + 3 * 1000 + 456.
    const Row ms[] = {{3723456, "01:02:03:456"}, {5, "00:00:00:005"}, {90000000, "25:00:00:000"}};
    for (const Row& r : ms) EXPECT_EQ(MsToTimeStr(r.secs), r.text) << r.secs;

    // Here the secs field holds minutes: 545 is 9 * 60 + 5. The hour is padded with a blank, not a
    // zero, and values above 1440, the full day, print as 0:00.
    const Row minutes[] = {{545, " 9:05"},  {1440, "24:00"}, {600, "10:00"}, {0, " 0:00"},
                           {1441, " 0:00"}, {2000, " 0:00"}, {59, " 0:59"}};
    for (const Row& r : minutes) EXPECT_EQ(MinutesToTimeStr(r.secs), r.text) << r.secs;
}

TEST_F(DateText, LinearTime) {
    const TLinZeit noon = DateSecsToLinZeit(1030115, 45296);
    struct Row {
        TLinZeit lin;
        const char* fixed;
        const char* system;
    };
    // Zero and negative values print as empty text, so the first moment that can be shown is one
    // second after midnight on 1 January 2000. The largest 32-bit value is day 24855 plus 11647
    // seconds, which is 03:14:07.
    const Row rows[] = {
        {noon, "15.01.03 12:34:56", "15.01.2003 12:34:56"},
        {1, "01.01.00 00:00:01", "01.01.2000 00:00:01"},
        {2147483647, "19.01.68 03:14:07", "19.01.2068 03:14:07"},
        {0, "", ""},
        {-100, "", ""},
    };
    for (const Row& r : rows) {
        UseSystemDateFormat = false;
        EXPECT_EQ(LinZeitToStr(r.lin), r.fixed) << r.lin;
        UseSystemDateFormat = true;
        EXPECT_EQ(LinZeitToStr(r.lin), r.system) << r.lin;
    }
    UseSystemDateFormat = false;
    // 2000 has 366 days, so day number 366 is 1 January 2001.
    EXPECT_EQ(LinZeitToDateStr(366 * 86400), "01.01.01");
    EXPECT_EQ(LinZeitToTimeStr(366 * 86400 + 3661), "01:01:01");
    // Date and seconds are printed separately: 90000 seconds stay 25 hours and do not move the
    // date to the 16th.
    EXPECT_EQ(DateSecsToStr(1030115, 90000), "15.01.03 25:00:00");
}

TEST_F(DateText, DayAndMonthNames) {
    const char* days[] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                          "Donnerstag", "Freitag", "Samstag"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(WeekdayName(i), days[i]);
        // -1 is no weekday number, so a lookup that wrote nothing would show up even for Sunday,
        // which is 0.
        int back = -1;
        EXPECT_TRUE(WeekdayNameToNumber(days[i], back)) << days[i];
        EXPECT_EQ(back, i);
    }
    // Outside 0 to 6 the name is "T" and the number plus one, so 7 gives T8 and -1 gives T0. Month
    // names below use "M" and the number unchanged.
    EXPECT_EQ(WeekdayName(7), "T8");
    EXPECT_EQ(WeekdayName(-1), "T0");

    EXPECT_EQ(MonthName(3), "März"_cp);
    EXPECT_EQ(MonthName(12), "Dezember");
    EXPECT_EQ(MonthName(0), "M0");
    EXPECT_EQ(MonthName(13), "M13");
    for (int m = 1; m <= 12; ++m) {
        int back = 0;
        EXPECT_TRUE(MonthNameToNumber(MonthName(m), back)) << m;
        EXPECT_EQ(back, m);
    }
    // The year is printed modulo 100 without a leading zero, so 103 becomes "3" and 115 becomes
    // "15".
    EXPECT_EQ(MonthYearStr(1030315), "März 3"_cp);
    EXPECT_EQ(MonthYearStr(1150101), "Januar 15");
    EXPECT_EQ(MonthYearStr(991201), "Dezember 99");

    // names match exactly, letter case included
    int n = 42;
    for (const char* text : {"montag", "Montag ", "T8", ""})
        EXPECT_FALSE(WeekdayNameToNumber(text, n)) << text;
    for (const char* text : {"januar", "M13", "Mär"})
        EXPECT_FALSE(MonthNameToNumber(text, n)) << text;
    // None of the failed lookups above has written to n.
    EXPECT_EQ(n, 42);
}

TEST_F(DateText, ReadsPackedDates) {
    struct Row {
        const char* text;
        int errorPos;  // 0 = accepted
        TPackedDate date;
    };
    // errorPos counts from 1 and names the start of the field that failed: 3 for the month in
    // "1.13.2003", 7 for the year in "15.01.-3". A day that its month does not have is reported at
    // 1. Empty text is accepted and gives 0, the value for no date.
    const Row rows[] = {
        {"", 0, 0},
        {"1.2.3", 0, 1030201},
        {"29.02.2000", 0, 1000229},
        {"15.01.03", 0, 1030115},
        {"15.1.99", 0, 990115},
        {"1.1.0", 0, 1000101},
        {"1.1.30", 0, 1300101},  // the pivot year is still 2030
        {"1.1.31", 0, 310101},   // 1931
        {"1.1.1999", 0, 990101},
        {"1.1.2030", 0, 1300101},
        {" 1.2.2003 ", 0, 1030201},
        {"29.02.2001", 1, 0},  // no such day
        {"31.4.2003", 1, 0},
        {"0.1.2003", 1, 0},
        {"123.1.2003", 1, 0},  // the day has three digits
        {".1.2003", 1, 0},
        {"x.1.2003", 1, 0},
        {"1.13.2003", 3, 0},  // month 13
        {"1.0.2003", 3, 0},
        {"1..2003", 3, 0},
        {"1.2", 3, 0},  // no second point
        {"10.123.2003", 4, 0},
        {"1.1.x", 5, 0},
        {"1.1.70000", 5, 0},
        {"1.1.", 5, 0},
        {"15.01.-3", 7, 0},
    };
    for (const Row& r : rows) {
        // 4711 stands for "untouched"; it must still be there after a rejected text.
        TPackedDate date = 4711;
        EXPECT_EQ(StrToPackedDatePos(r.text, date), r.errorPos) << r.text;
        EXPECT_EQ(date, r.errorPos == 0 ? r.date : 4711) << r.text;
        // The variant without a position must accept and reject the same texts.
        EXPECT_EQ(StrToPackedDate(r.text, date), r.errorPos == 0) << r.text;
    }
}

TEST_F(DateText, ExpandsTwoDigitYears) {
    struct Row {
        int year, packed;
    };
    // Years 0 to 30 mean 2000 to 2030 and get 100 added, 31 to 99 stay as they are in the 1900s,
    // and from 1900 on the year is taken as a calendar year less 1900.
    const Row rows[] = {{0, 100}, {3, 103},     {30, 130}, {31, 31},
                        {99, 99}, {1899, 1899}, {1900, 0}, {2003, 103}};
    for (const Row& r : rows) EXPECT_EQ(ExpandTwoDigitYear(r.year), r.packed) << r.year;
}

TEST_F(DateText, ReadsDatesInRange) {
    TPackedDate d = 4711;
    EXPECT_TRUE(StrToPackedDateInRange("15.01.03", 1030101, 1031231, d));
    EXPECT_EQ(d, 1030115);
    d = 4711;
    // 1040115 lies above the upper limit, and 1021231 in the next line lies below the lower one.
    EXPECT_FALSE(StrToPackedDateInRange("15.01.04", 1030101, 1031231, d));
    EXPECT_FALSE(StrToPackedDateInRange("31.12.02", 1030101, 1031231, d));
    // Empty text reads as 0 and then fails the range check, because 0 is below 1030101.
    EXPECT_FALSE(StrToPackedDateInRange("", 1030101, 1031231, d));
    EXPECT_FALSE(StrToPackedDateInRange("32.01.03", 0, 1031231, d));
    EXPECT_EQ(d, 4711);
    // With a lower limit of 0 the empty text is within the range, so a caller can allow "no date"
    // this way.
    EXPECT_TRUE(StrToPackedDateInRange("", 0, 1031231, d));
    EXPECT_EQ(d, 0);
}

TEST_F(DateText, ReadsTimes) {
    struct Row {
        const char* text;
        bool ok;
        TDaySeconds secs;
    };
    // All three fields are required, each with one or two digits and within its range: "7:5:9"
    // gives 7 * 3600 + 5 * 60 + 9 = 25509.
    const Row rows[] = {
        {"7:5:9", true, 25509}, {"23:59:59", true, 86399},
        {"00:00:00", true, 0},  {" 7:05:09", true, 25509},
        {"24:00:00", false, 0}, {"123:00:00", false, 0},
        {"12:60:00", false, 0}, {"12:00:60", false, 0},
        {"12:00", false, 0},    {"12::00", false, 0},
        {":1:2", false, 0},     {"1:2:3:4", false, 0},
        {"1:2:", false, 0},     {"", false, 0},
        {"-1:00:00", false, 0},
    };
    for (const Row& r : rows) {
        TDaySeconds secs = 4711;
        EXPECT_EQ(TimeStrToSeconds(r.text, secs), r.ok) << r.text;
        EXPECT_EQ(secs, r.ok ? r.secs : 4711) << r.text;
    }

    // Hours go up to 24 here, with any minutes up to 59, so the largest value is 24 * 60 + 59 =
    // 1499. This is more than the 1440 up to which MinutesToTimeStr prints a time.
    const Row hourMin[] = {
        {"9:05", true, 545}, {"24:00", true, 1440}, {"24:59", true, 1499}, {"0:0", true, 0},
        {"25:00", false, 0}, {"1:60", false, 0},    {"100", false, 0},     {":5", false, 0},
        {"123:5", false, 0}, {"9:", false, 0},
    };
    for (const Row& r : hourMin) {
        std::int32_t minutes = 4711;
        EXPECT_EQ(HourMinStrToMinutes(r.text, minutes), r.ok) << r.text;
        EXPECT_EQ(minutes, r.ok ? r.secs : 4711) << r.text;
    }
}

TEST_F(DateText, ReadsLinearTime) {
    struct Row {
        const char* text;
        bool ok;
        TLinZeit lin;
    };
    // Day 1110 is 366 + 365 + 365 days for 2000 to 2002 plus 14 in January 2003. Blanks around the
    // text and between date and time do not matter, but the first blank inside the text ends the
    // date.
    const Row rows[] = {
        {"15.01.2003 12:34:56", true, 1110 * 86400 + 45296},
        {"  15.1.03    12:34:56  ", true, 1110 * 86400 + 45296},
        {"1.1.00 0:0:1", true, 1},
        {"19.01.2068 03:14:07", true, 2147483647},
        {"15.01.2003", false, 0},  // no time
        {"15.01.2003 24:00:00", false, 0},
        {"31.02.2003 12:00:00", false, 0},
        {"1. 1.2003 12:00:00", false, 0},  // the blank comes too early
        {"", false, 0},
    };
    for (const Row& r : rows) {
        TLinZeit lin = 4711;
        EXPECT_EQ(StrToLinZeit(r.text, lin), r.ok) << r.text;
        EXPECT_EQ(lin, r.ok ? r.lin : 4711) << r.text;
    }
    // what is written can be read back, in both forms (the two-digit years of
    // the fixed form reach to 2030)
    const TLinZeit end2030 = DateSecsToLinZeit(1301231, 86399);
    for (bool system : {false, true}) {
        UseSystemDateFormat = system;
        // The end of the 32-bit range lies in 2068 and needs the four-digit year of the system
        // form; in the fixed form a repeated 1 takes its place.
        for (TLinZeit lin : {1, 1110 * 86400 + 45296, end2030, system ? 2147483647 : 1}) {
            TLinZeit back = 0;
            EXPECT_TRUE(StrToLinZeit(LinZeitToStr(lin), back)) << LinZeitToStr(lin);
            EXPECT_EQ(back, lin);
        }
    }
}

TEST_F(DateText, FormatsByLocaleTexts) {
    const TDateTimeLocale& de = SystemDateTimeLocale();
    const TDateTimeValue sunday{2003, 1, 5, 7, 8, 9, 45};
    struct Row {
        const char* format;
        const char* text;
    };
    // Letter case does not matter for the date letters, quoted text is copied as it stands, and
    // the number of letters chooses between plain number, padded number, short name and full name.
    const Row rows[] = {
        {"d.m.yy", "5.1.03"},
        {"dd/mm/yyyy", "05.01.2003"},  // "/" is the locale's date separator
        {"dddd, d. mmmm yyyy", "Sonntag, 5. Januar 2003"},
        {"ddd mmm", "So Jan"},
        {"DD.MM.YYYY", "05.01.2003"},
        {"hh:nn:ss.zzz", "07:08:09.045"},
        {"h:mm", "7:08"},  // m right after the hours are minutes
        {"hh 'Uhr' mm", "07 Uhr 08"},
        {"\"d\" d", "d 5"},
        {"h:nn am/pm", "7:08 am"},
        {"h:nn A/P", "7:08 A"},
    };
    for (const Row& r : rows) EXPECT_EQ(FormatDateTime(r.format, sunday, de), r.text) << r.format;

    const TDateTimeValue afternoon{2003, 3, 5, 13, 5, 0, 0};
    // 13 hours become 01 on the 12-hour clock, and the marker follows the letter case used in the
    // format.
    EXPECT_EQ(FormatDateTime("hh:nn AM/PM", afternoon, de), "01:05 PM");
    // The hour 0 is shown as 12 on the 12-hour clock.
    EXPECT_EQ(FormatDateTime("h:nn am/pm", {2003, 3, 5, 0, 5, 0, 0}, de), "12:05 am");
    EXPECT_EQ(FormatDateTime("mmmm", afternoon, de), "März"_cp);

    // This is a copy, so the new separators do not reach the global locale that de refers to.
    TDateTimeLocale other = de;
    other.dateSeparator = '/';
    other.timeSeparator = '.';
    // "/" and ":" in a format are placeholders for the separators, so ":" prints as "." here.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", afternoon, other), "05/03/2003 13.05");
}

TEST_F(DateText, WritersFollowTheLocaleFormats) {
    UseSystemDateFormat = true;
    // The accessor returns a reference, so this changes the locale for all writers until the
    // fixture resets it.
    SystemDateTimeLocale().shortDateFormat = "yyyy-mm-dd";
    SystemDateTimeLocale().longTimeFormat = "h.nn 'h'";
    EXPECT_EQ(DateToStr(1030115), "2003-01-15");
    // The format has no seconds, so the 56 seconds of 45296 are dropped; the quoted h is plain
    // text.
    EXPECT_EQ(TimeSpanToStr(45296), "12.34 h");
    // Linear time is written as the short date, a blank and the long time.
    EXPECT_EQ(LinZeitToStr(DateSecsToLinZeit(1030115, 45296)), "2003-01-15 12.34 h");
}

}  // namespace
}  // namespace valdoran
