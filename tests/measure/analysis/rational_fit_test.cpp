// Rational functions and the fit: evaluation and text form, the
// Gauss-Jordan inversion with full pivoting, known functions p/q recovered
// from their values, and a singular system answered with its rank.
#include "measure/analysis/rational_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/numbers/real_text.h"

namespace valdoran {
namespace {

// Polynomials are written as coefficient lists, lowest power first, and Poly takes the degree from
// the list length: {1, 2} is 1 + 2x with degree 1, so the list must not be empty. The inversion
// tests work on the upper left part of a TMatrix and check the result, the determinant and the
// rank. The fit tests sample a known function, hand the points to FitRationalFunction and expect
// its coefficients back, with the constant term of the denominator fixed at 1. Texts sent through
// RationalFitMessage are collected by the fixture and checked as well.
TPolynom Poly(std::vector<Extended> c) {
    TPolynom p;
    for (std::size_t i = 0; i < c.size(); ++i) p.c[i] = TReal6::From(c[i]);
    p.degree = std::uint16_t(c.size() - 1);
    return p;
}

// RationalFitMessage is global and the lambda set here holds this, so TearDown must put the old
// handler back before the fixture object is gone.
class RationalFitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = RationalFitMessage;
        RationalFitMessage = [this](std::string_view t) { messages.emplace_back(t); };
    }
    void TearDown() override { RationalFitMessage = saved_; }
    std::vector<std::string> messages;

  private:
    std::function<void(std::string_view)> saved_;
};

TEST_F(RationalFitTest, ValuesAndTexts) {
    const TRationaleFunktion r{Poly({1, 2}), Poly({0, 1})};  // (1 + 2x) / x
    EXPECT_EQ(PolynomValue(r.numerator, 3), 7);
    EXPECT_EQ(RationalValue(r, 2), 2.5L);
    EXPECT_EQ(RationalValue(r, 0), 0);  // the denominator vanishes
    std::string text;
    RationalText("x", ZeroRational, text);
    EXPECT_EQ(text, " 0 ");
    // Numerator and denominator are equal here, and the text is then shortened to 1.
    RationalText("x", TRationaleFunktion{Poly({2, 3}), Poly({2, 3})}, text);
    EXPECT_EQ(text, " 1 ");
    // Terms are joined with a plus even before a negative coefficient, so 1 - 2x reads as 1, a
    // plus, then -2 with its own sign. A denominator of 1 is still written out.
    RationalText("x", TRationaleFunktion{Poly({1, -2}), OnePolynom}, text);
    EXPECT_EQ(text, " (  " + RealToStrDefault(1) + "+" + RealToStrDefault(-2) + "*x^1)/(  " +
                        RealToStrDefault(1) + " )");
    EXPECT_TRUE(PolynomEqual(Poly({1, 2}), Poly({1, 2})));
    TPolynom high = Poly({1, 2});
    high.c[5] = TReal6::From(9);  // above the degree: ignored
    EXPECT_TRUE(PolynomEqual(high, Poly({1, 2})));
    // A trailing zero coefficient leaves the value the same but raises the degree from 1 to 2, and
    // that makes the polynomials unequal.
    EXPECT_FALSE(PolynomEqual(Poly({1, 2}), Poly({1, 2, 0})));
}

TEST_F(RationalFitTest, TheInverseOfTheIdentityAndOfAFullMatrix) {
    TMatrix m{};
    for (int i = 0; i < 4; ++i) m[std::size_t(i)][std::size_t(i)] = TReal6::From(1);
    // The three results start with values other than the expected ones, so the checks fail if the
    // call leaves them unset.
    Extended det = 0;
    bool singular = true;
    int rank = 0;
    GaussJordanInvert(false, 4, m, det, singular, rank, 1e-6L);
    EXPECT_FALSE(singular);
    EXPECT_EQ(rank, 4);
    EXPECT_EQ(det, 1);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(m[std::size_t(i)][std::size_t(j)].ToExtended(), i == j ? 1 : 0);

    // A matrix whose pivots fall off the diagonal: A · A⁻¹ = I.
    const Extended a[3][3] = {{1, 2, 3}, {0, 1, 4}, {5, 6, 0}};
    TMatrix inv{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) inv[std::size_t(i)][std::size_t(j)] = TReal6::From(a[i][j]);
    // The matrix is inverted in place, so a keeps the original for the product below. The first
    // argument turns the trace on; the earlier call passed false and must have sent nothing, or
    // the message count of 7 would not fit.
    GaussJordanInvert(true, 3, inv, det, singular, rank, 1e-6L);
    ASSERT_FALSE(singular);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Extended s = 0;
            for (int k = 0; k < 3; ++k) s += a[i][k] * inv[std::size_t(k)][std::size_t(j)].ToExtended();
            EXPECT_NEAR(double(s), i == j ? 1.0 : 0.0, 1e-9) << i << "," << j;
        }
    // The trace: one line per step, the first with the largest element.
    ASSERT_EQ(messages.size(), 3u + 4u);
    // Rows and columns in the trace count from 1: the largest element of a is 6, in row 3, column
    // 2.
    EXPECT_EQ(messages[0].rfind("Schritt:1 Spalte:2 Zeile:3 Max:", 0), 0u) << messages[0];
    EXPECT_EQ(messages[3], "t2");
    EXPECT_EQ(messages[6], "t5");
}

TEST_F(RationalFitTest, AZeroRowIsSingularWithTheRankOfTheStepsDone) {
    TMatrix m{};
    const Extended a[3][3] = {{2, 0, 1}, {0, 0, 0}, {1, 3, 0}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[std::size_t(i)][std::size_t(j)] = TReal6::From(a[i][j]);
    Extended det = 1;
    bool singular = false;
    int rank = 0;
    // The pivots are 3 and then 2; after these two steps only zero is left in the empty row, so
    // the rank stays at 2 and the determinant is 0.
    GaussJordanInvert(false, 3, m, det, singular, rank, 1e-6L);
    EXPECT_TRUE(singular);
    EXPECT_EQ(rank, 2);
    EXPECT_EQ(det, 0);
}

// Values of a known p/q at x = 0 … last; the fit through its sample points.
struct Known {
    std::vector<Extended> num, den;  // den[0] = 1
};

TEST_F(RationalFitTest, KnownFunctionsAreRecovered) {
    const Known cases[] = {
        {{1, 2}, {1}},                       // the two-point case: 1 + 2x
        {{3}, {1}},                          // a constant
        {{0.5L, -1, 0.25L, 0.125L}, {1}},    // a cubic
        {{2, 1}, {1, 0.25L}},                // (2 + x) / (1 + 0.25x)
        {{1}, {1, 0.1L, 0.01L}},             // q > p: 1 / (1 + 0.1x + 0.01x²)
        {{1, 0.5L}, {1, 0.2L, 0.05L, 0.01L}},  // q = 4 > p = 2
        {{4, -1, 0.5L, 0.1L}, {1, 0.3L, 0.02L, 0.001L}},  // the limits: p = q = 4
    };
    for (const Known& c : cases) {
        const TRationaleFunktion truth{Poly(c.num), Poly(c.den)};
        // The fit receives the last index, 100, so the arrays need 101 entries; x runs from 0 to
        // 10 in steps of 0.1.
        std::vector<TReal6> X(101), Y(101);
        for (int i = 0; i <= 100; ++i) {
            const Extended x = i / 10.0L;
            X[std::size_t(i)] = TReal6::From(x);
            // The denominators above have only positive coefficients and x is not negative, so the
            // 0 that RationalValue returns for a vanishing denominator does not get into the
            // samples.
            Y[std::size_t(i)] = TReal6::From(RationalValue(truth, x));
        }
        TRationaleFunktion r = ZeroRational;
        bool ok = false;
        // The message checks below count from the end, so the texts of the previous case are
        // removed first.
        messages.clear();
        // The two sizes are numbers of coefficients, not degrees: (2 + x) / (1 + 0.25x) is asked
        // for as 2 and 2.
        FitRationalFunction(int(c.num.size()), int(c.den.size()), 100, ok, r, Y.data(), X.data());
        ASSERT_TRUE(ok) << c.num.size() << "/" << c.den.size() << ": " << (messages.empty() ? "" : messages.back());
        ASSERT_EQ(r.numerator.degree, c.num.size() - 1);
        ASSERT_EQ(r.denominator.degree, c.den.size() - 1);
        for (std::size_t i = 0; i < c.num.size(); ++i)
            EXPECT_NEAR(double(r.numerator.c[i].ToExtended()), double(c.num[i]), 1e-6) << "num " << i;
        for (std::size_t i = 0; i < c.den.size(); ++i)
            EXPECT_NEAR(double(r.denominator.c[i].ToExtended()), double(c.den[i]), 1e-6) << "den " << i;
        // After the heading comes one line per unknown. The fixed 1 in the denominator is not an
        // unknown, so sizes 2 and 2 give three lines, and the heading is the fourth message from
        // the end.
        EXPECT_EQ(messages[messages.size() - 1 - (c.num.size() + c.den.size() - 1)].rfind("berechnete Funktion:", 0), 0u);
        EXPECT_EQ(messages.back().rfind("X=", 0), 0u);
    }
}

TEST_F(RationalFitTest, TheTwoPointCaseOfTheManual) {
    const TReal6 X[] = {TReal6::From(0), TReal6::From(1), TReal6::From(2)};
    // The line goes through the points at index 1 and 2: 1 + 2x gives 3 and 5. The point at index
    // 0 has no influence, as the line is 1 there and not 0.
    const TReal6 Y[] = {TReal6::From(0), TReal6::From(3), TReal6::From(5)};
    TRationaleFunktion r;
    bool ok = false;
    FitRationalFunction(2, 1, 2, ok, r, Y, X);
    ASSERT_TRUE(ok);
    EXPECT_NEAR(double(r.numerator.c[0].ToExtended()), 1, 1e-9);
    EXPECT_NEAR(double(r.numerator.c[1].ToExtended()), 2, 1e-9);
    EXPECT_EQ(r.numerator.degree, 1);
    EXPECT_EQ(r.denominator.degree, 0);
    EXPECT_EQ(r.denominator.c[0].ToExtended(), 1);
}

TEST_F(RationalFitTest, ASingularSystemGivesAMessageAndNoResult) {
    // All sample points at the same x: every row of the system is the same.
    std::vector<TReal6> X(11, TReal6::From(2)), Y(11, TReal6::From(7));
    // Recognisable coefficients are put in beforehand, to show that a failed fit leaves r as it
    // was.
    const TRationaleFunktion before{Poly({9, 9}), Poly({1, 9})};
    TRationaleFunktion r = before;
    bool ok = true;
    FitRationalFunction(3, 1, 10, ok, r, Y.data(), X.data());
    EXPECT_FALSE(ok);
    // Three coefficients are sought, but equal rows amount to a single equation, hence rank 1.
    EXPECT_EQ(messages.back(), "Analyse erfolglos, Rang :1");
    EXPECT_TRUE(PolynomEqual(r.numerator, before.numerator));
    EXPECT_TRUE(PolynomEqual(r.denominator, before.denominator));
}

}  // namespace
}  // namespace valdoran
