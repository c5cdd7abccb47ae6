/*
 * Pins down the exact text a real gets in fixed, exponent, significant-digit and compact form,
 * blanks and trailing zeros included. Most tests fill a table whose entries call the conversion at
 * once, then hand it to ExpectRows, which compares row by row and goes on after a mismatch. The
 * defaults live in one program-wide variable, so the test that changes them runs in a fixture that
 * saves and restores it.
 */
#include "foundation/numbers/real_text.h"

#include <gtest/gtest.h>

namespace valdoran {
namespace {

// A real as it is stored: every value the program shows has passed through
// the 6-byte real.
Extended Stored(Extended x) {
    // The value comes back rounded to 40 mantissa bits, so 0.05 is only near 0.05 and the expected
    // text must hold for that neighbour. From throws when the value is too large for the 6-byte
    // real.
    return TReal6::From(x).ToExtended();
}

struct TextCase {
    std::string got, want;
};

// The reported row counts from 0, as the entries stand in the table.
void ExpectRows(const TextCase* begin, const TextCase* end) {
    for (const TextCase* c = begin; c != end; ++c) {
        EXPECT_EQ(c->got, c->want) << "row " << (c - begin);
    }
}

// Takes the row count from the array type, so a row can be added without updating a number.
template <std::size_t N>
void ExpectRows(const TextCase (&cases)[N]) {
    ExpectRows(cases, cases + N);
}

// Tests that change the program-wide format put it back.
class WithDefaultFormat : public testing::Test {
  protected:
    // The test framework calls TearDown even after a failed assertion in the test body, so a
    // changed format can't reach the next test.
    void SetUp() override { saved_ = DefaultNumberFormat; }
    void TearDown() override { DefaultNumberFormat = saved_; }

  private:
    TNumberFormat saved_;
};

TEST(RealToStrFixed, RoundsHalvesAwayFromZeroAndRightJustifies) {
    // In the trimming row of width 6, 1.5 is first padded to "  1.50" and then loses its zero, so
    // the result is one character short of the width.
    const TextCase cases[] = {
        {RealToStrFixed(3.14159L, 1, 2), "3.14"},
        {RealToStrFixed(2.5L, 1, 0), "3"},
        {RealToStrFixed(-2.5L, 1, 0), "-3"},
        {RealToStrFixed(0.125L, 1, 2), "0.13"},
        {RealToStrFixed(0.6L, 1, 0), "1"},
        {RealToStrFixed(0.4L, 1, 0), "0"},
        {RealToStrFixed(-0.4L, 1, 0), "0"},  // no sign on a zero
        {RealToStrFixed(-0.004L, 1, 2), "0.00"},
        {RealToStrFixed(-0.006L, 1, 2), "-0.01"},
        {RealToStrFixed(Stored(0.05L), 1, 1), "0.1"},
        {RealToStrFixed(999.996L, 1, 2), "1000.00"},  // the carry adds a digit
        {RealToStrFixed(1234.5L, 8, 1), "  1234.5"},
        {RealToStrFixed(123.456L, 1, 5), "123.45600"},
        {RealToStrFixed(0.0L, 5, 2), " 0.00"},
        {RealToStrFixed(1e30L, 1, 0), "1" + std::string(30, '0')},
        {RealToStrFixed(Stored(1.1L), 1, 3), "1.100"},
        {RealToStrFixed(1.5L, 50, 1), std::string(37, ' ') + "1.5"},  // width capped at 40
        {RealToStrFixed(1.0L, 1, 255), "1." + std::string(38, '0')},  // cut at 40
        {RealToStr1Dec(2.25L, 5), "  2.3"},
        {RealToStr2DecWidth(-1.5L, 7), "  -1.50"},
        {RealToStr2Dec(1.0L), "1.00"},
        {RealToStrRounded(-7.5L), "-8"},
        {RealToStrRoundedWidth(7.5L, 4), "   8"},
        {RealToStrFixedTrim(1.5L, 6, 2, true), "  1.5"},
        {RealToStrFixedTrim(2.0L, 1, 2, true), "2"},
        {RealToStrFixedTrim(10.0L, 1, 0, true), "10"},  // no decimals: nothing removed
        {RealToStrFixedTrim(1.5L, 1, 2, false), "1.50"},
    };
    ExpectRows(cases);
}

// Sign or blank, first digit, point and the six characters of the exponent take 9 places, and the
// decimals get the rest: width 12 leaves 3, width 20 leaves 11. Width 40 would leave 31, but 17 is
// the most, and blanks fill the other 14.
TEST(RealToStrExp, WritesOneDigitThePointTheDigitsTheWidthAllowsAndTheExponent) {
    const TextCase cases[] = {
        {RealToStrExp(1234.56789L, 20), " 1.23456789000E+0003"},
        {RealToStrExp(-0.00123L, 12), "-1.230E-0003"},
        {RealToStrExp(0.0L, 12), " 0.000E+0000"},
        {RealToStrExp(9.9996L, 12), " 1.000E+0001"},  // rounding carries into the exponent
        {RealToStrExp(5.0L, 5), " 5.0E+0000"},        // at least one decimal
        {RealToStrExp(Real6Max(), 12), " 1.701E+0038"},
        {RealToStrExp(1.0L, 40), std::string(14, ' ') + " 1." + std::string(17, '0') + "E+0000"},
    };
    ExpectRows(cases);
}

// With 6 digits, exponents from -3 to 5 give the fixed form. The choice falls before rounding:
// 999999.7 has exponent 5, stays fixed and grows to the seven digits of 1000000. For a zero the
// digit before the point counts too, so 4 digits give 0.000.
TEST(RealToStrDigits, ChoosesFixedOrExponentFormBySignificantDigits) {
    const TextCase cases[] = {
        {RealToStrDigits(1234567.0L, 6, true, -20), "1.23457E6"},
        {RealToStrDigits(-1234567.0L, 6, true, -20), "-1.23457E6"},
        {RealToStrDigits(0.000123456L, 6, true, -20), "1.23456E-4"},
        {RealToStrDigits(0.00123456L, 6, true, -20), "0.00123456"},  // exponent -3: fixed
        {RealToStrDigits(1234.5678L, 6, true, -20), "1234.57"},
        {RealToStrDigits(1000.0L, 6, true, -20), "1000"},
        {RealToStrDigits(1000.0L, 6, false, -20), "1000.00"},
        {RealToStrDigits(100000.0L, 6, true, -20), "100000"},  // no point: zeros stay
        {RealToStrDigits(999999.7L, 6, true, -20), "1000000"},
        {RealToStrDigits(1.5e10L, 6, true, -20), "1.5E10"},
        {RealToStrDigits(1.5e10L, 6, false, -20), "1.50000E10"},
        {RealToStrDigits(12.5L, 1, true, -20), "12.5"},  // at least 3 digits
        {RealToStrDigits(0.0L, 4, false, -20), "0.000"},
        {RealToStrDigits(0.0L, 4, true, -20), "0"},
        {RealToStrDigits(1e-25L, 6, true, -20), "0"},  // below the minimum exponent
        {RealToStrDigits(1e-25L, 6, false, -20), "0.00000"},
        {RealToStrDigits(1e-25L, 6, true, -30), "1E-25"},
        {ZeroStr(4, false), "0.000"},
        {ZeroStr(2, false), "0.0"},
        {ZeroStr(1, false), "0"},
        {ZeroStr(4, true), "0"},
    };
    ExpectRows(cases);
}

TEST_F(WithDefaultFormat, SignificantAndDefaultTextsFollowTheProgramFormat) {
    // A fresh object shows the initial values of the type, whatever the program-wide format holds
    // at this moment.
    const TNumberFormat initial;
    EXPECT_TRUE(initial.compact);
    EXPECT_FALSE(initial.fixedPoint);
    EXPECT_EQ(initial.width, 6);
    EXPECT_EQ(initial.decimals, 2);
    EXPECT_EQ(initial.minExponent, -20);

    EXPECT_EQ(RealToStrSignificant(1e-25L, 6), "0");
    EXPECT_EQ(RealToStrDefault(1234.5678L), "1234.57");
    // The call passes no minimum exponent, so it comes from the program format: 1e-25 lies below
    // -20 and was shown as 0, but lies above -30.
    DefaultNumberFormat.minExponent = -30;
    EXPECT_EQ(RealToStrSignificant(1e-25L, 6), "1E-25");

    DefaultNumberFormat.fixedPoint = true;
    DefaultNumberFormat.width = 8;
    DefaultNumberFormat.decimals = 2;
    DefaultNumberFormat.compact = false;
    EXPECT_EQ(RealToStrDefault(1.5L), "    1.50");
    // This form trims although compact is off. The text was padded to 8 before its zero went, so 7
    // characters remain.
    EXPECT_EQ(RealToStrDefaultCompact(1.5L), "    1.5");
    // The width of 8 set above stays in force but now counts significant digits, and the decimals
    // no longer matter.
    DefaultNumberFormat.fixedPoint = false;
    EXPECT_EQ(RealToStrDefault(1.5L), "1.5000000");  // eight significant digits
    EXPECT_EQ(RealToStrDefaultCompact(1.5L), "1.5");
}

// The flags are trimming, then fixed point. The first number is a field width in fixed form and a
// digit count otherwise, where the decimals are ignored: 6 and 2 give 1.50000.
TEST(RealToStrByFormat, FixedPointOrSignificantDigits) {
    const TextCase cases[] = {
        {RealToStrByFormat(1.5L, true, true, 8, 3), "   1.5"},
        {RealToStrByFormat(1.5L, false, true, 8, 3), "   1.500"},
        {RealToStrByFormat(2.0L, true, true, 6, 0), "     2"},
        {RealToStrByFormat(1.5L, true, false, 6, 2), "1.5"},
        {RealToStrByFormat(1.5L, false, false, 6, 2), "1.50000"},
    };
    ExpectRows(cases);
}

// With -1 decimals the width of 6 becomes the digit count. The NoBlanks form drops leading blanks
// and trailing zeros, the Trim form only the blanks, so 1.50 keeps its zero.
TEST(RealToStrFmt, NegativeDecimalsMeanSignificantDigits) {
    const TextCase cases[] = {
        {RealToStrFmt(3.14159L, 8, 2), "    3.14"},
        {RealToStrFmt(1234567.0L, 6, -1), "1.23457E6"},
        {RealToStrFmtNoBlanks(1.5L, 8, 3), "1.5"},
        {RealToStrFmtNoBlanks(100.0L, 8, 0), "100"},
        {RealToStrFmtNoBlanks(1234567.0L, 6, -1), "1.23457E6"},
        {RealToStrFmtTrim(1.5L, 8, 2), "1.50"},
        {RealToStrFmtTrim(1234.5678L, 6, -1), "1234.57"},
    };
    ExpectRows(cases);
}

// Times read as a German reader reads them: no "100.000" for a hundred.
TEST(TimeToStr, WholeTimesWithoutDecimalsOthersWithAtMostThree) {
    // Three decimals are written and then trimmed: 0.0004 becomes 0.000 and then 0. The blanks are
    // added after the trimming, so a text of width 8 really has 8 characters.
    const TextCase cases[] = {
        {TimeToStr(100.0L), "100"},
        {TimeToStr(1.0L), "1"},
        {TimeToStr(1000.0L), "1000"},
        {TimeToStr(12.5L), "12.5"},
        {TimeToStr(0.001L), "0.001"},
        {TimeToStr(0.0004L), "0"},
        {TimeToStr(2.25L, 8), "    2.25"},
        {TimeToStr(50.0L, 8), "      50"},
    };
    ExpectRows(cases);
}

// The width of 10 adds no blanks here. With -1 decimals it is the number of significant digits
// instead.
TEST(RealToStrCompact, TrimsAndWritesTheCommaOnRequest) {
    const TextCase cases[] = {
        {RealToStrCompact(1.5L, 10, 3, false), "1.5"},
        {RealToStrCompact(1.5L, 10, 3, true), "1,5"},
        {RealToStrCompact(-0.25L, 10, 3, true), "-0,25"},
        {RealToStrCompact(2.0L, 10, 3, false), "2"},
        {RealToStrCompact(100.0L, 10, 0, false), "100"},  // no point: zeros stay
        {RealToStrCompact(1234.5678L, 6, -1, true), "1234,57"},
        // the zero of an exponent is no trailing zero of the digits
        {RealToStrCompact(1.5e10L, 6, -1, false), "1.5E10"},
        {RealToStrCompact(2.5e-20L, 6, -1, true), "2,5E-20"},
        {RealToStrCompact(2e20L, 6, -1, false), "2E20"},
    };
    ExpectRows(cases);
}

// In these rows 0.123456 and 123.456 are still fixed, while 0.0123 and 1000 take the exponent
// form. Its decimals are the width less 9, so 12 gives 3 and the limit of 20 gives 11, and they
// keep their zeros, unlike those of the fixed form.
TEST(RealToStrFit, FixedForMiddleMagnitudesExponentOtherwise) {
    const TextCase cases[] = {
        {RealToStrFit(12.3456L, 12), "12.35"},
        {RealToStrFit(123456.0L, 12), "1.235E5"},
        {RealToStrFit(0.0L, 12), "0"},
        {RealToStrFit(123.456L, 12), "123.5"},
        {RealToStrFit(1.5L, 12), "1.5"},
        {RealToStrFit(0.123456L, 12), "0.1235"},
        {RealToStrFit(0.0123L, 12), "1.230E-2"},
        {RealToStrFit(-4567.8L, 12), "-4.568E3"},
        {RealToStrFit(1000.0L, 12), "1.000E3"},
        {RealToStrFit(12.3456L, 3), "12"},  // width raised to 6
        {RealToStrFit(5.0L, 6), "5"},
        {RealToStrFit(1234.0L, 30), "1.23400000000E3"},  // width limited to 20
    };
    ExpectRows(cases);
}

// The second argument is a power of ten. From -3 to 0 these rows multiply it out, so 5 and -2 give
// 0.05; the others write it behind the value, which is first rounded to a whole number, 2.5 to 3.
TEST(AxisLabelStr, PowerOfTenFormOrPlainDecimals) {
    const TextCase cases[] = {
        {AxisLabelStr(5.0L, 6, 0), "5*1E6"},   {AxisLabelStr(25.0L, -5, 12), "25*1E-5"},
        {AxisLabelStr(2.5L, 3, 12), "3*1E3"},  {AxisLabelStr(5.0L, -2, 12), "0.05"},
        {AxisLabelStr(150.0L, 0, 0), "150"},   {AxisLabelStr(-3.0L, -1, 12), "-0.3"},
        {AxisLabelStr(1.0L, -3, 12), "0.001"}, {AxisLabelStr(0.0L, 0, 12), "0"},
        {AxisLabelStr(1.0L, 0, 30), "1"},  // a wide field does not push the digits out
    };
    ExpectRows(cases);
}

TEST(DecimalExponent, AsTheExponentNotationShowsIt) {
    // The last value shows why a plain logarithm won't do: its whole part would be 0, but at
    // twelve digits the value reads 10 and the exponent is 1.
    const struct {
        Extended x;
        int e;
    } cases[] = {
        {1234.0L, 3},   {0.00123L, -3}, {0.0L, 0},
        {-5e-30L, -30}, {1e38L, 38},    {9.9999999999999L, 1},  // rounds up at twelve digits
    };
    for (const auto& c : cases) EXPECT_EQ(DecimalExponent(c.x), c.e) << "x " << c.x;
}

// Works on the text alone and doesn't look for a point, so 100 shrinks to 1: a caller must pass
// only texts with decimals. The first character survives, which keeps "0". Zeros go before the
// point and only once, so "10." ends as 10.
TEST(StripTrailingZeros, RemovesZerosThenOnePoint) {
    const TextCase cases[] = {
        {StripTrailingZeros("1.500"), "1.5"}, {StripTrailingZeros("2.000"), "2"},
        {StripTrailingZeros("100"), "1"},     {StripTrailingZeros("0"), "0"},
        {StripTrailingZeros("0.0"), "0"},     {StripTrailingZeros(""), ""},
        {StripTrailingZeros("10."), "10"},    {StripTrailingZeros("  1.0"), "  1"},
    };
    ExpectRows(cases);
}

}  // namespace
}  // namespace valdoran
