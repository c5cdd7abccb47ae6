/*
 * Supplies the German date and time conventions, keeps the one locale the program shares, and
 * writes date-time values by a format text. FormatDateTime walks the format once from left to
 * right: quoted text and am/pm markers are handled first, then each run of equal letters becomes
 * one field. Day and month names and the separators come from the locale passed in, not from the
 * shared one.
 */
#include "foundation/time/date_locale.h"

#include <cstddef>

#include "foundation/text/cp1252.h"
#include "foundation/numbers/number_text.h"

namespace valdoran {

namespace {

// The German day and month names, long and short.
struct TNameRow {
    const char* longName;
    const char* shortName;
};

// The order is fixed: Sunday comes first, because the weekday number serves directly as the index.
constexpr TNameRow kGermanDays[7] = {
    {"Sonntag", "So"},    {"Montag", "Mo"},  {"Dienstag", "Di"}, {"Mittwoch", "Mi"},
    {"Donnerstag", "Do"}, {"Freitag", "Fr"}, {"Samstag", "Sa"},
};

constexpr TNameRow kGermanMonths[12] = {
    {"Januar", "Jan"},    {"Februar", "Feb"}, {"März", "Mrz"},     {"April", "Apr"},
    {"Mai", "Mai"},       {"Juni", "Jun"},    {"Juli", "Jul"},     {"August", "Aug"},
    {"September", "Sep"}, {"Oktober", "Okt"}, {"November", "Nov"}, {"Dezember", "Dez"},
};

// Only A to Z are folded; other bytes, such as Windows-1252 umlauts, pass unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Decimal digits of v, at least `width` of them (leading zeros).
void AppendNumber(std::string& out, int v, int width) {
    out += LongToStrZeroPad(v, width);
}

// Only the text is folded, so the word must be given in lower case.
bool MatchesAt(std::string_view text, std::size_t pos, std::string_view word) {
    if (pos + word.size() > text.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(text[pos + i]) != word[i]) return false;
    return true;
}

bool HasAmPm(std::string_view format) {
    for (std::size_t i = 0; i < format.size(); ++i)
        if (MatchesAt(format, i, "am/pm") || MatchesAt(format, i, "a/p")) return true;
    return false;
}

// An index outside the table gives an empty name, so a value with month 0 (index -1) writes
// nothing instead of reading before the array.
std::string NameOf(const std::string* names, int count, int index) {
    return index >= 0 && index < count ? names[index] : std::string();
}

}  // namespace

TDateTimeLocale GermanDateTimeLocale() {
    TDateTimeLocale l;
    l.shortDateFormat = "dd.mm.yyyy";
    l.longTimeFormat = "hh:nn:ss";
    l.dateSeparator = '.';
    l.timeSeparator = ':';
    for (int i = 0; i < 7; ++i) {
        l.longDayNames[i] = Cp1252(kGermanDays[i].longName);
        l.shortDayNames[i] = Cp1252(kGermanDays[i].shortName);
    }
    for (int i = 0; i < 12; ++i) {
        l.longMonthNames[i] = Cp1252(kGermanMonths[i].longName);
        l.shortMonthNames[i] = Cp1252(kGermanMonths[i].shortName);
    }
    return l;
}

// The locale is built at the first call. Callers get a reference to the one object, so a change
// made through it shows in all later formatting that uses it.
TDateTimeLocale& SystemDateTimeLocale() {
    static TDateTimeLocale locale = GermanDateTimeLocale();
    return locale;
}

std::string FormatDateTime(std::string_view format, const TDateTimeValue& v,
                           const TDateTimeLocale& locale) {
    std::string out;
    // The marker usually stands behind the hours, so the whole format is searched before the first
    // hour is written.
    const bool twelveHour = HasAmPm(format);
    // Separators, literals and other copied characters leave the flag set, so the colon in "hh:mm"
    // does not turn the minutes into a month. The next date or time field other than hours clears
    // it.
    bool afterHour = false;  // an "m" right after hours means minutes
    std::size_t i = 0;
    while (i < format.size()) {
        const char raw = format[i];
        const char c = Lower(raw);
        if (raw == '\'' || raw == '"') {
            const std::size_t end = format.find(raw, i + 1);
            // A quote that is never closed takes the rest of the format as literal text.
            const std::size_t stop = end == std::string_view::npos ? format.size() : end;
            out.append(format.substr(i + 1, stop - i - 1));
            i = stop == format.size() ? stop : stop + 1;
            continue;
        }
        if (c == 'a' && (MatchesAt(format, i, "am/pm") || MatchesAt(format, i, "a/p"))) {
            const bool full = MatchesAt(format, i, "am/pm");
            // Durations can exceed a day, so hour 36 counts as 12 and gives pm.
            const bool pm = v.hour % 24 >= 12;
            // the marker takes the letter case written at its place
            const std::size_t at = pm ? (full ? 3 : 2) : 0;
            // The offset points at the "p" part of the marker: for hour 14, "AM/PM" has offset 3
            // and writes "PM", while "a/p" has offset 2 and writes "p".
            out += format[i + at];
            if (full) out += format[i + at + 1];
            i += full ? 5 : 3;
            continue;
        }
        // Upper and lower case count as the same letter here, so "Dd" is a run of two.
        std::size_t run = 1;
        while (i + run < format.size() && Lower(format[i + run]) == c) ++run;
        switch (c) {
            case 'd':
                if (run <= 2)
                    AppendNumber(out, v.day, static_cast<int>(run));
                else {
                    const int wd = SystemDayOfWeek(v.year, v.month, v.day);
                    out += run == 3 ? NameOf(locale.shortDayNames.data(), 7, wd)
                                    : NameOf(locale.longDayNames.data(), 7, wd);
                }
                afterHour = false;
                break;
            case 'm':
                if (afterHour)
                    AppendNumber(out, v.minute, run >= 2 ? 2 : 1);
                else if (run <= 2)
                    AppendNumber(out, v.month, static_cast<int>(run));
                else if (run == 3)
                    out += NameOf(locale.shortMonthNames.data(), 12, v.month - 1);
                else
                    out += NameOf(locale.longMonthNames.data(), 12, v.month - 1);
                afterHour = false;
                break;
            case 'y':
                // A single "y" also gives two digits: 2005 is written as "05".
                if (run <= 2)
                    AppendNumber(out, v.year % 100, 2);
                else
                    AppendNumber(out, v.year, 4);
                afterHour = false;
                break;
            case 'h': {
                int h = v.hour;
                if (twelveHour) {
                    // Hours 0 and 12 both become 12, and 13 becomes 1. Without a marker the hours
                    // stay as they are, so 36 is written as "36".
                    h %= 12;
                    if (h == 0) h = 12;
                }
                AppendNumber(out, h, run >= 2 ? 2 : 1);
                afterHour = true;
                break;
            }
            case 'n':
                AppendNumber(out, v.minute, run >= 2 ? 2 : 1);
                afterHour = false;
                break;
            case 's':
                AppendNumber(out, v.second, run >= 2 ? 2 : 1);
                afterHour = false;
                break;
            case 'z':
                // Two or more letters give three digits: 7 milliseconds are "7" with "z" and "007"
                // with "zzz".
                AppendNumber(out, v.millisecond, run >= 2 ? 3 : 1);
                afterHour = false;
                break;
            case '/':
                out.append(run, locale.dateSeparator);
                break;
            case ':':
                out.append(run, locale.timeSeparator);
                break;
            default:
                // Copied from the format itself and not from the folded character, so the letter
                // case is kept.
                out.append(format.substr(i, run));
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace valdoran
