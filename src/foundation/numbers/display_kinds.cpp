/*
 * Turns the values of variables and table columns into text and back, as a display kind directs. A
 * table supplies the names, titles and widths, and one switch for each direction picks the
 * formatter or the reader. Real values are rounded and limited by the number helpers before they
 * reach a formatter that takes whole numbers. Text is clipped in both directions, on output after
 * formatting and on input before parsing.
 */
#include "foundation/numbers/display_kinds.h"

#include <cmath>

#include "foundation/numbers/bits.h"
#include "foundation/text/captions.h"
#include "foundation/drawing/colours.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/date_text.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/short_string.h"
#include "foundation/text/strings.h"

namespace valdoran {

namespace {

constexpr std::size_t kValueTextCap = 80;
constexpr std::size_t kAngleTextCap = 40;
constexpr std::size_t kReadTextCap = 40;

struct TKindRow {
    const char* name;
    const char* title;
    int width;
    int fieldWidth;
};

// The position of a row is its kind number, so the rows must stay in the order of the kKind
// constants, and a new kind needs its row at the matching place.
constexpr TKindRow kKinds[] = {
    {"Wert", "Wert", 8, 0},          {"Datum", "Datum", 8, 8},
    {"Uhrzeit", "Uhrzeit", 8, 8},    {"LiZeit", "Datum Uhrzeit", 17, 17},
    {"MSecZeit", "Zeit(ms)", 13, 0}, {"Boolean", "Wert", 5, 6},
    {"Farbe", "Wert", 8, 8},         {"Ganzzahl", "Wert", 8, 0},
    {"Hexzahl", "Wert", 8, 10},      {"Wochentag", "Wochentag", 20, 10},
    {"Monat", "Monat", 20, 10},      {"Binärzahl", "Wert", 8, 0},
    {"TEXT", "Wert", 8, 0},          {"SekWinkel", "Wert", 8, 0},
};

const TKindRow& Row(TValueDisplayKind kind) {
    // The table has 14 rows; a kind of 14 or more takes row 0 instead of reading past the end.
    return kind < std::size(kKinds) ? kKinds[kind] : kKinds[kKindValue];
}

}  // namespace

std::string ValueKindName(TValueDisplayKind kind) {
    return ClipText(Cp1252(Row(kind).name), 20);
}

std::string ValueKindColumnTitle(TValueDisplayKind kind) {
    return ClipText(Cp1252(Row(kind).title), 40);
}

int ValueKindWidth(TValueDisplayKind kind) {
    return Row(kind).width;
}

int ValueKindFieldWidth(TValueDisplayKind kind) {
    return Row(kind).fieldWidth;
}

bool IsNumberDisplayKind(TValueDisplayKind kind) {
    // This leaves kinds 0, 7 and everything from 12 up, so the fixed word of kind 12 counts as a
    // number too.
    return !((kind >= 1 && kind <= 6) || (kind >= 8 && kind <= 11));
}

bool IsPlainValueKind(TValueDisplayKind kind) {
    // Differs from IsNumberDisplayKind only in kind 7, which counts there but not here.
    return kind == 0 || kind > 11;
}

std::string AngleValueText(Extended value) {
    // The value 905000 is 90.5 minutes, which gives 1 degree and a rest of 30.5 minutes.
    // Truncation goes toward zero, so for a negative value both parts are negative or zero.
    const Extended minutes = value / 10000;
    const Extended whole = std::trunc(minutes);
    const Extended degrees = std::trunc(whole / 60);
    const Extended rest = std::fmod(whole, 60) + (minutes - whole);
    const std::string text =
        RealToStrFixed(degrees, 0, 0) + Cp1252("° ") + RealToStrFixed(rest, 0, 4) + "' ";
    return ClipText(text, kAngleTextCap);
}

std::string ValueToStrByKind(bool compact, bool fixedPoint, int widthOrDigits, int decimals,
                             TValueDisplayKind kind, Extended value) {
    std::string text;
    switch (kind) {
        case kKindDate:
            text = DateToStr(RealToLong(value));
            break;
        case kKindTime:
            text = TimeSpanToStr(RealToLong(value));
            break;
        case kKindLinZeit:
            text = LinZeitToStr(RealToLong(value));
            break;
        case kKindBoolean:
            // Only exactly 0 and 1 have words; a value such as 0.5 or 2 is shown as a number, so
            // that it is not mistaken for yes or no.
            if (value == 0 || value == 1) {
                text = YesNoStr(value == 1);
            } else {
                text = RealToStrByFormat(value, compact, fixedPoint, widthOrDigits, decimals);
            }
            break;
        case kKindColour:
            // The conversion limits the index to 0..255, so 300 asks for the name of colour 255.
            text = ColorIndexName(RealToByte(value));
            break;
        case kKindInteger:
            text = LongToStr(RealToLong(value));
            break;
        case kKindHex:
            text = "$" + LongToHexStrShort(RealToLong(value));
            break;
        case kKindWeekday:
            // Values below 0 become 0 and fractions are rounded to the nearest number, so 2.6 asks
            // for day 3.
            text = WeekdayName(RealToWordLimited(value));
            break;
        case kKindMonth:
            text = MonthName(RealToWordLimited(value));
            break;
        case kKindBinary:
            text = "%" + LongToBinStrShort(RealToLong(value));
            break;
        case kKindText:
            text = "TEXT";
            break;
        case kKindAngle:
            text = AngleValueText(value);
            break;
        default:
            // Kinds 0, 4 and those above 13 arrive here. Apart from a yes/no value other than 0
            // and 1, only these use the four format arguments.
            text = RealToStrByFormat(value, compact, fixedPoint, widthOrDigits, decimals);
    }
    return ClipText(text, kValueTextCap);
}

std::string ValueToStrDefault(TValueDisplayKind kind, Extended value) {
    const TNumberFormat& f = DefaultNumberFormat;
    return ValueToStrByKind(f.compact, f.fixedPoint, f.width, f.decimals, kind, value);
}

std::string ValueToStrTrim(TValueDisplayKind kind, Extended value) {
    std::string text = ValueToStrDefault(kind, value);
    // Only the left side is trimmed, so the blank that ends an angle text stays.
    TrimLeft(text);
    return text;
}

TReal6 StrToValueByKind(TValueDisplayKind kind, std::string_view text, bool& ok) {
    // The readers see the clipped text only; characters after the 40th have no influence on the
    // value or on ok.
    const std::string t = ClipText(text, kReadTextCap);
    Extended value = 0;
    switch (kind) {
        case kKindDate: {
            TPackedDate d = 0;
            ok = StrToPackedDate(t, d);
            value = d;
            break;
        }
        case kKindTime: {
            TDaySeconds s = 0;
            ok = TimeStrToSeconds(t, s);
            value = s;
            break;
        }
        case kKindLinZeit: {
            TLinZeit l = 0;
            ok = StrToLinZeit(t, l);
            value = l;
            break;
        }
        case kKindBoolean:
            value = StrToYesNo(t, ok);
            break;
        case kKindColour:
            value = ColorNameToIndex(t, ok);
            break;
        case kKindWeekday: {
            int n = 0;
            ok = WeekdayNameToNumber(t, n);
            value = n;
            break;
        }
        case kKindMonth: {
            int n = 0;
            ok = MonthNameToNumber(t, n);
            value = n;
            break;
        }
        // Kinds 7, 8, 11, 12 and 13 are written with a text of their own but have no reader of
        // their own, so whether that text can be read back depends on StrToValueNumber. It reports
        // success as 0, and its result is a 6-byte real already, hence the direct return.
        default: {
            TReal6 r;
            ok = StrToValueNumber(t, r) == 0;
            return r;
        }
    }
    return TReal6::From(value);
}

}  // namespace valdoran
