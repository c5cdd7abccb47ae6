/*
 * Checks how a value is named, shown and read according to its display kind. The first test walks
 * a table of kinds with their fixed properties. The others use the ValueTexts fixture, which sets
 * both languages to 0 before a test and puts the shared number format back afterwards. They turn
 * values into text, then texts into values, and at last send a value out as text and in again,
 * which ties the two directions together.
 */
#include "foundation/numbers/display_kinds.h"

#include <gtest/gtest.h>

#include "foundation/text/captions.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/program_language.h"
#include "foundation/numbers/real_text.h"

namespace valdoran {
namespace {

TEST(DisplayKinds, NamesTitlesWidthsAndAlignment) {
    struct Row {
        TValueDisplayKind kind;
        const char* name;  // UTF-8
        const char* title;
        int width, fieldWidth;
        bool number, plain;
    };
    // Kinds 14 and 65535 give exactly the answers of kind 0. A kind that is plain here is also a
    // number kind, but not the other way round: kind 7 is a number without being plain.
    const Row rows[] = {
        {0, "Wert", "Wert", 8, 0, true, true},
        {1, "Datum", "Datum", 8, 8, false, false},
        {2, "Uhrzeit", "Uhrzeit", 8, 8, false, false},
        {3, "LiZeit", "Datum Uhrzeit", 17, 17, false, false},
        {4, "MSecZeit", "Zeit(ms)", 13, 0, false, false},
        {5, "Boolean", "Wert", 5, 6, false, false},
        {6, "Farbe", "Wert", 8, 8, false, false},
        {7, "Ganzzahl", "Wert", 8, 0, true, false},
        {8, "Hexzahl", "Wert", 8, 10, false, false},
        {9, "Wochentag", "Wochentag", 20, 10, false, false},
        {10, "Monat", "Monat", 20, 10, false, false},
        {11, "Binärzahl", "Wert", 8, 0, false, false},
        {12, "TEXT", "Wert", 8, 0, true, true},
        {13, "SekWinkel", "Wert", 8, 0, true, true},
        {14, "Wert", "Wert", 8, 0, true, true},
        {65535, "Wert", "Wert", 8, 0, true, true},
    };
    for (const Row& r : rows) {
        // The names come back in code page 1252, so the UTF-8 literal is converted first; the
        // bytes of "Binärzahl" would differ otherwise. The titles are plain ASCII and compare
        // directly.
        EXPECT_EQ(ValueKindName(r.kind), Cp1252(r.name)) << r.kind;
        EXPECT_EQ(ValueKindColumnTitle(r.kind), r.title) << r.kind;
        EXPECT_EQ(ValueKindWidth(r.kind), r.width) << r.kind;
        EXPECT_EQ(ValueKindFieldWidth(r.kind), r.fieldWidth) << r.kind;
        EXPECT_EQ(IsNumberDisplayKind(r.kind), r.number) << r.kind;
        EXPECT_EQ(IsPlainValueKind(r.kind), r.plain) << r.kind;
    }
}

class ValueTexts : public testing::Test {
  protected:
    void SetUp() override {
        SetCaptionLanguage(0);
        ProgramLanguage = 0;
        // The format is a global that one of the tests overwrites. If it stayed at one decimal,
        // 0.125 would be shown as a shorter number and ShownTextsReadBack could not get the same
        // value back.
        saved = DefaultNumberFormat;
    }
    void TearDown() override {
        SetCaptionLanguage(0);
        DefaultNumberFormat = saved;
    }
    TNumberFormat saved;
};

TEST_F(ValueTexts, EachKindShowsItsText) {
    struct Case {
        TValueDisplayKind kind;
        Extended value;
        const char* text;  // UTF-8
    };
    // Kind 1 packs a date as (year - 1900) * 10000 + month * 100 + day, so 1240131 is 31.01.24.
    // Kind 3 counts seconds from the start of 01.01.00, so 86400 + 3600 is one day and one hour
    // later, while 0 gives an empty text. Kind 13 holds ten-thousandths of a minute: 907500 is
    // 90.75 minutes, hence 1° 30.7500'.
    const Case cases[] = {
        {0, 1.5L, "1.5"},
        {1, 1240131, "31.01.24"},
        {2, 3661, "01:01:01"},
        {3, 86400 + 3600, "02.01.00 01:00:00"},
        {3, 0, ""},
        {4, 250, "250"},
        {5, 1, "JA"},
        {5, 0, "NEIN"},
        {5, 2, "2"},
        {5, 0.5L, "0.5"},
        {6, 4, "rot"},
        {6, 3.6L, "rot"},
        {6, 300, "undefiniert"},  // 255
        {6, -1, "schwarz"},
        {7, 3.7L, "4"},
        {7, -3e9L, "-2147483647"},
        {8, 255, "$FF"},
        {8, 0, "$0"},
        {9, 1, "Montag"},
        {10, 3, "März"},
        {10, 13, "M13"},
        {11, 5, "%101"},
        {11, 0, "%0"},
        {12, 42, "TEXT"},
        {13, 10000 * 90.75L, "1° 30.7500' "},
        {13, 0, "0° 0.0000' "},
        {13, 10000 * 59.5L, "0° 59.5000' "},
        {13, 10000 * 120, "2° 0.0000' "},
        {99, 2.25L, "2.25"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValueToStrByKind(true, false, 6, 2, c.kind, c.value), Cp1252(c.text))
            << "kind " << c.kind << " value " << static_cast<double>(c.value);
    }
    // The yes/no text follows the caption language at the time of the call: the value 1 that gave
    // "JA" above now gives "Yes".
    SetCaptionLanguage(1);
    EXPECT_EQ(ValueToStrByKind(true, false, 6, 2, 5, 1), "Yes");
}

TEST_F(ValueTexts, NumbersFollowTheFormatAndTheDefault) {
    EXPECT_EQ(ValueToStrByKind(false, true, 8, 3, 0, 1.5L), "   1.500");
    // Kind 5 has texts for 0 and 1; 7 is neither, so it is shown as a number and takes the width
    // and decimals.
    EXPECT_EQ(ValueToStrByKind(false, true, 8, 3, 5, 7), "   7.000");
    EXPECT_EQ(ValueToStrByKind(false, true, 8, 3, 8, 16), "$10");  // kinds with a text ignore it
    DefaultNumberFormat.compact = false;
    DefaultNumberFormat.fixedPoint = true;
    DefaultNumberFormat.width = 7;
    DefaultNumberFormat.decimals = 1;
    // 2.25 lies exactly halfway at one decimal and goes up to 2.3. Width 7 puts four blanks in
    // front, which ValueToStrTrim takes off.
    EXPECT_EQ(ValueToStrDefault(0, 2.25L), "    2.3");
    EXPECT_EQ(ValueToStrTrim(0, 2.25L), "2.3");
    EXPECT_EQ(ValueToStrTrim(1, 1240131), "31.01.24");
}

TEST_F(ValueTexts, ReadsEachKind) {
    struct Case {
        TValueDisplayKind kind;
        const char* text;  // UTF-8
        bool ok;
        Extended value;
    };
    // Being shown does not imply being readable: kind 11 refuses "%101" and kind 12 refuses its
    // own "TEXT". Kinds 5 and 6 ignore letter case and blanks around the word.
    const Case cases[] = {
        {0, "1.5", true, 1.5L},
        {0, "abc", false, 0},
        {0, "123456789012", true, 123456789012},  // the whole number, not its first 10 digits
        {1, "1.2.3", true, 1030201},
        {1, "29.02.2001", false, 0},
        {2, "7:5:9", true, 7 * 3600 + 5 * 60 + 9},
        {2, "24:00:00", false, 0},
        {3, "02.01.00 01:00:00", true, 86400 + 3600},
        {3, "gestern", false, 0},
        {4, "250", true, 250},
        {5, " ja ", true, 1},
        {5, "NEIN", true, 0},
        {5, "vielleicht", false, 0},
        {6, " ROT ", true, 4},
        {6, "lila", false, 0},
        {7, "$10", true, 16},
        {8, "$FF", true, 255},
        {11, "%101", false, 0},
        {9, "Montag", true, 1},
        {10, "März", true, 3},
        {10, "Mai ", false, 0},  // compared exactly
        {12, "TEXT", false, 0},
        {13, "12", true, 12},
        {99, "3", true, 3},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a reader that does not set it fails
        // the check.
        bool ok = !c.ok;
        const TReal6 v = StrToValueByKind(c.kind, Cp1252(c.text), ok);
        EXPECT_EQ(ok, c.ok) << "kind " << c.kind << " text " << c.text;
        if (c.ok) {
            EXPECT_EQ(v.ToExtended(), TReal6::From(c.value).ToExtended()) << c.text;
        }
    }
    // the text is cut at 40 characters before it is read
    bool ok = false;
    // "rot" and 37 blanks make exactly 40 characters, so the x is the forty-first and drops out.
    EXPECT_EQ(StrToValueByKind(6, "rot" + std::string(37, ' ') + "x", ok).ToExtended(), 4);
    EXPECT_TRUE(ok);
}

TEST_F(ValueTexts, ShownTextsReadBack) {
    struct Case {
        TValueDisplayKind kind;
        Extended value;
    };
    // 1240229 is a leap day, 86399 is 23:59:59, the last second of a day, and 48879 is $BEEF.
    const Case cases[] = {{1, 1240229}, {2, 86399}, {3, 765432100}, {5, 1},   {5, 0},     {6, 16},
                          {8, 48879},   {9, 6},     {10, 12},       {7, -17}, {0, 0.125L}};
    for (const Case& c : cases) {
        const std::string text = ValueToStrDefault(c.kind, c.value);
        bool ok = false;
        const TReal6 v = StrToValueByKind(c.kind, text, ok);
        EXPECT_TRUE(ok) << "kind " << c.kind << " text " << text;
        EXPECT_EQ(v.ToExtended(), TReal6::From(c.value).ToExtended()) << text;
    }
}

}  // namespace
}  // namespace valdoran
