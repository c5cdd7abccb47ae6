/*
 * Checks the readers that turn text into numbers and the writers that turn integers into text. A
 * reader returns 0 on success and otherwise an error number, leaving its output as it was; the
 * tests prove this by filling the output with a marker first. The decimal readers report the
 * position of the bad character, the hexadecimal ones count bad digits, and the readers that
 * choose between them pass on whichever number applies. The writers are compared in one table of
 * finished strings.
 */
#include "foundation/numbers/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace valdoran {
namespace {

// A value no reader produces: shows whether a failing reader left its
// output alone.
constexpr std::int32_t kUntouched = 4242;

struct RealCase {
    std::string text;
    int err;
    Extended value;  // when err == 0
};

TEST(StrToReal, ReadsDecimalTextsAndReportsTheFirstBadCharacter) {
    // Positions start at 1. A text that ends too early reports the place after its end, so "1e"
    // gives 3. A well-formed number that is too large does the same: "2e38" has four characters
    // and gives 5. Too small is no error and reads as zero.
    const RealCase cases[] = {
        {"3.5", 0, 3.5L},
        {"  3,5  ", 0, 3.5L},  // decimal comma, blanks around
        {"-0,25", 0, -0.25L},
        {"-1.25E2", 0, -125.0L},
        {"1e-3", 0, 0.001L},
        {"+.5", 0, 0.5L},
        {"5.", 0, 5.0L},
        {"007", 0, 7.0L},
        {"1e-50", 0, 0.0L},  // below the 6-byte range: zero
        {"1.7e38", 0, 1.7e38L},
        {"1,5,3", 4, 0},  // only the first comma is a point
        {"12a", 3, 0},
        {"1.2.3", 4, 0},
        {"", 1, 0},
        {"   ", 1, 0},
        {"-", 2, 0},
        {".", 2, 0},
        {"1e", 3, 0},
        {"1e+", 4, 0},
        {"1e5x", 4, 0},
        {"--5", 2, 0},
        {"$10", 1, 0},
        {"1 2", 2, 0},
        {"2e38", 5, 0},  // beyond the 6-byte range: past the text
        {"-1e39", 6, 0},
        {"1e99999", 8, 0},  // beyond even the extended range
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        // The marker is a small whole number that the 6-byte form holds exactly, so it comes back
        // unchanged if nothing was written.
        TReal6 r = TReal6::From(kUntouched);
        EXPECT_EQ(StrToReal(c.text, r), c.err);
        // Both overloads are held to the same value, rounded to the 6-byte form. The extended
        // overload therefore gives no more precision than the stored one; ReadDecimal does.
        const Extended want = c.err == 0 ? TReal6::From(c.value).ToExtended() : kUntouched;
        EXPECT_EQ(r.ToExtended(), want);
        TReal6 ok = TReal6::From(kUntouched);
        EXPECT_EQ(StrToRealOk(c.text, ok), c.err == 0);
        Extended x = kUntouched;
        EXPECT_EQ(StrToReal(c.text, x), c.err);
        EXPECT_EQ(x, want);
    }
}

TEST(StrToReal, ReadsTheWholeTextBlanksTrimmed) {
    // what stands beyond the fortieth character is read as well
    TReal6 r = TReal6::From(kUntouched);
    // Trimming removes blanks at the ends, not inside. The x keeps the 38 blanks inside the text,
    // so the first of them, at position 3, is the bad character.
    EXPECT_EQ(StrToReal("12" + std::string(38, ' ') + "x", r), 3);
    EXPECT_EQ(r.ToExtended(), kUntouched);
    // The 45 blanks in front are trimmed before reading, so the number is found although it starts
    // beyond the fortieth character.
    EXPECT_EQ(StrToReal(std::string(45, ' ') + "12" + std::string(3, ' '), r), 0);
    EXPECT_EQ(r.ToExtended(), 12.0L);
}

TEST(ReadDecimal, KeepsExtendedPrecision) {
    Extended x = 0;
    EXPECT_EQ(ReadDecimal("0.1", x), 0);
    EXPECT_EQ(x, 0.1L);                  // not the 6-byte neighbour
    EXPECT_EQ(ReadDecimal(" 1", x), 1);  // no trimming at this level
}

struct LongCase {
    std::string text;
    int err;
    std::int32_t value;
};

TEST(StrToLong, ReadsDecimalAndHexadecimalTexts) {
    // Eight hexadecimal digits are taken as a 32-bit pattern, so $FFFFFFFF is -1 and $80000000 the
    // smallest number. In decimal the sign counts, so 2147483648 is too large while -2147483648
    // still fits. The sign stands before the prefix, as in "-$10", and a prefix without digits
    // fails just past its end.
    const LongCase cases[] = {
        {"123", 0, 123},
        {" -123 ", 0, -123},
        {"+7", 0, 7},
        {"$FF", 0, 255},
        {"$ff", 0, 255},
        {"x1f", 0, 31},
        {"X1F", 0, 31},
        {"0x10", 0, 16},
        {"0X10", 0, 16},
        {"-$10", 0, -16},
        {"$FFFFFFFF", 0, -1},
        {"$80000000", 0, INT32_MIN},
        {"2147483647", 0, INT32_MAX},
        {"-2147483648", 0, INT32_MIN},
        {"0", 0, 0},
        {"2147483648", 10, 0},  // the digit that overflows
        {"99999999999", 10, 0},
        {"$100000000", 10, 0},
        {"12a", 3, 0},
        {"1.5", 2, 0},
        {"4 2", 2, 0},
        {"", 1, 0},
        {"-", 2, 0},
        {"$", 2, 0},
        {"0x", 3, 0},
        {"$G", 2, 0},
        {"1e3", 2, 0},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        std::int32_t v = kUntouched;
        EXPECT_EQ(StrToLong(c.text, v), c.err);
        EXPECT_EQ(v, c.err == 0 ? c.value : kUntouched);
        bool error = false;
        // This form returns the number itself and reports failure through the flag, with 0 as the
        // result. A returned 0 can therefore also be a real zero, and the flag must be looked at.
        EXPECT_EQ(StrToLongErr(c.text, error), c.err == 0 ? c.value : 0);
        EXPECT_EQ(error, c.err != 0);
    }
}

TEST(StrToLong, RangeReadersGiveErrorOneOutsideTheirType) {
    struct Case {
        std::string text;
        int smallErr, wordErr, byteErr;
    };
    // Error 1 has two meanings: the number is outside the type, or the first character is already
    // bad, as with the empty text. Other positions pass through unchanged, so "1a" gives 2 in the
    // three readers. The small integer reader stops at -32767 and refuses -32768, although the
    // type could hold it.
    const Case cases[] = {
        {"255", 0, 0, 0},    {"256", 0, 0, 1},    {"-1", 0, 1, 1},    {"32767", 0, 0, 1},
        {"-32767", 0, 1, 1}, {"-32768", 1, 1, 1}, {"65535", 1, 0, 1}, {"70000", 1, 1, 1},
        {"$FF", 0, 0, 0},    {"1a", 2, 2, 2},     {"", 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        std::int32_t want = 0;
        // Supplies the expected number for the readers that succeed. If it fails, want stays 0 and
        // is not used, because the three error numbers are then set as well.
        StrToLong(c.text, want);
        std::int16_t s = 77;
        std::uint16_t w = 77;
        std::uint8_t b = 77;
        EXPECT_EQ(StrToSmallInt(c.text, s), c.smallErr);
        EXPECT_EQ(StrToWord(c.text, w), c.wordErr);
        EXPECT_EQ(StrToByte(c.text, b), c.byteErr);
        EXPECT_EQ(s, c.smallErr ? 77 : want);
        EXPECT_EQ(w, c.wordErr ? 77 : want);
        EXPECT_EQ(b, c.byteErr ? 77 : want);
        EXPECT_EQ(StrToSmallIntOk(c.text, s), c.smallErr == 0);
        EXPECT_EQ(StrToWordOk(c.text, w), c.wordErr == 0);
        EXPECT_EQ(StrToByteOk(c.text, b), c.byteErr == 0);
    }
}

TEST(HexStrToLong, CountsBadDigits) {
    // The error is a count here, not a position: "$1G2H" has two bad digits and gives 2, and the
    // minus in "$-1" counts as one. No digits or more than eight give 1.
    const LongCase cases[] = {
        {"$FF", 0, 255},      {"$ff", 0, 255}, {"  $7f  ", 0, 127}, {"$12345678", 0, 0x12345678},
        {"$FFFFFFFF", 0, -1}, {"#10", 0, 16},  // the first character is not looked at
        {"$123456789", 1, 0},                  // nine digits
        {"$", 1, 0},          {"", 1, 0},      {"$1G2H", 2, 0},     {"$-1", 1, 0},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        std::int32_t v = kUntouched;
        EXPECT_EQ(HexStrToLong(c.text, v), c.err);
        EXPECT_EQ(v, c.err == 0 ? c.value : kUntouched);
    }
}

TEST(HexStrToWord, TakesOneToFourDigits) {
    // Five digits are refused with error 1 even though they are valid ones; "$XY" gives 2 for its
    // two bad digits.
    const LongCase cases[] = {
        {"$FFFF", 0, 65535}, {"$a", 0, 10}, {"$10000", 1, 0}, {"$", 1, 0}, {"$XY", 2, 0},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        std::uint16_t v = 77;
        EXPECT_EQ(HexStrToWord(c.text, v), c.err);
        EXPECT_EQ(v, c.err == 0 ? c.value : 77);
    }
}

TEST(HexOrDecStr, ADollarChoosesHexadecimal) {
    // The error number depends on the branch taken. "1F" has no dollar, is read as decimal and
    // fails at position 2, while "$123456789" gives the 1 of the hexadecimal reader. Blanks in
    // front do not hide the dollar.
    const LongCase longCases[] = {
        {"$1F", 0, 31}, {"31", 0, 31}, {"1F", 2, 0}, {" $10 ", 0, 16}, {"$123456789", 1, 0},
    };
    for (const LongCase& c : longCases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        std::int32_t v = kUntouched;
        EXPECT_EQ(HexOrDecStrToLong(c.text, v), c.err);
        EXPECT_EQ(v, c.err == 0 ? c.value : kUntouched);
    }
    // Both branches report a number beyond 65535 as 1, so the caller cannot tell from the error
    // which notation was used.
    const LongCase wordCases[] = {
        {"$FFFF", 0, 65535},
        {"65535", 0, 65535},
        {"70000", 1, 0},
        {"$10000", 1, 0},
    };
    for (const LongCase& c : wordCases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        std::uint16_t v = 77;
        EXPECT_EQ(HexOrDecStrToWord(c.text, v), c.err);
        EXPECT_EQ(v, c.err == 0 ? c.value : 77);
    }
}

// A longer number is read whole, never cut to its first digits (which
// would make another number of it without a word).
TEST(StrToValueNumber, ReadsDecimalOrHexadecimalWhole) {
    // The hexadecimal branch keeps the 32-bit meaning, so $FFFFFFFF arrives as -1 and not as
    // 4294967295. The small fraction is the one row whose expected value is first rounded to the
    // 6-byte form, as that form cannot hold it exactly.
    const RealCase cases[] = {
        {"$FF", 0, 255.0L},
        {"$FFFFFFFF", 0, -1.0L},
        {"$123456789", 1, 0},  // nine hexadecimal digits
        {"123456789012", 0, 123456789012.0L},
        {"     12345678", 0, 12345678.0L},
        {"0.000000000015", 0, TReal6::From(0.000000000015L).ToExtended()},
        {"3,5", 0, 3.5L},
        {"  -2.5E3", 0, -2500.0L},
        {"abc", 1, 0},
        {"$XY", 2, 0},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        TReal6 r = TReal6::From(kUntouched);
        EXPECT_EQ(StrToValueNumber(c.text, r), c.err);
        EXPECT_EQ(r.ToExtended(), c.err == 0 ? c.value : kUntouched);
    }
}

TEST(IntegerToText, WritesDigitsWidthsAndFillings) {
    struct Case {
        std::string got, want;
    };
    // A width is a minimum, so 12345 in width 3 is written in full, but padding stops at 40
    // characters: width 60 gives 39 blanks and the digit. The forms ending in OrBlank write a zero
    // as blanks of the full width. In zero padding the sign counts towards the width, so -12 in
    // width 5 gets two zeros, and the smallest number in width 12 gets one.
    const Case cases[] = {
        {ByteToStr(0), "0"},
        {ByteToStr(255), "255"},
        {SmallIntToStr(-32768), "-32768"},
        {WordToStr(65535), "65535"},
        {LongToStr(INT32_MIN), "-2147483648"},
        {LongToStrWidth(42, 5), "   42"},
        {LongToStrWidth(42, 1), "42"},
        {LongToStrWidth(42, 0), "42"},
        {LongToStrWidth(12345, 3), "12345"},
        {LongToStrWidth(1, 60), std::string(39, ' ') + "1"},
        {ByteToStrWidth(7, 3), "  7"},
        {SmallIntToStrWidth(-7, 4), "  -7"},
        {WordToStrWidth(9, 2), " 9"},
        {ByteToStrOrEmpty(0), ""},
        {ByteToStrOrEmpty(3), "3"},
        {ByteToStrBlank(5), " 5"},
        {WordToStrBlank(100), " 100"},
        {WordToStrOrBlank(0, 4), "    "},
        {WordToStrOrBlank(12, 4), "  12"},
        {SmallIntToStrOrBlank(-3, 3), " -3"},
        {SmallIntToStrOrBlank(0, 1), " "},
        {LongToStrOrBlank(0, 0), ""},
        {LongToStrOrBlank(0, 60), std::string(40, ' ')},
        {LongToStrOrBlank(5, 3), "  5"},
        {LongToStrZeroPad(12, 5), "00012"},
        {LongToStrZeroPad(-12, 5), "-0012"},  // the sign in front of the zeros
        {LongToStrZeroPad(-7, 2), "-7"},
        {LongToStrZeroPad(-12345, 3), "-12345"},
        {LongToStrZeroPad(INT32_MIN, 12), "-02147483648"},
        {LongToStrZeroPad(0, 3), "000"},
        {LongToStrZeroPad(7, 1), "7"},
        {BlanksToZeros(" 1 2"), "0102"},
        {BlanksToZeros(std::string(50, ' ')), std::string(40, '0')},
    };
    // The texts were made while the table was being filled, so the row index is what leads from a
    // failure to the call.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].got, cases[i].want) << "row " << i;
    }
}

}  // namespace
}  // namespace valdoran
