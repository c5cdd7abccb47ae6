/*
 * Checks angle reduction, degree and radian conversion, limited trigonometric functions and the
 * angle of a vector. A named table covers the functions that take one value, and separate tests
 * cover exact results, range ends and functions with more arguments. Results are rounded to the
 * 6-byte type, so most comparisons allow a tolerance, while those that must be exact use the
 * stored pi instead of the longer constant.
 */
#include "foundation/numbers/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace valdoran {
namespace {

constexpr Extended kPi = std::numbers::pi_v<Extended>;
// Half a unit in the 40th bit of values near 1: the 6-byte precision.
constexpr Extended kTol = 1e-11L;

// One row of the table. The name becomes part of the test name, so it must be unique and hold only
// letters and digits here.
struct Case {
    const char* name;
    TReal6 (*f)(Extended);
    Extended in;
    Extended out;
};

class AngleFunction : public testing::TestWithParam<Case> {};

TEST_P(AngleFunction, GivesTheStatedValue) {
    const Case& c = GetParam();
    // The tolerance is nearly absolute for small results and relative for large ones: about 1e-11
    // around 0, but 1e9 for the limit 1e20.
    EXPECT_NEAR(static_cast<double>(c.f(c.in)), static_cast<double>(c.out),
                kTol * (1 + std::fabs(c.out)));
}

// The huge radian inputs are compared with a remainder by the stored full turn, because 1e12 holds
// about 1.6e11 turns and the rounding of pi would add up over them. In degrees, whole turns end at
// 360 and not at 0, and -1e15 - 30 leaves -310, which becomes 50. The arc sine of 1 - 1e-13 is
// really about 4.5e-7 below pi / 2, far more than the tolerance, so the row demands that values
// this close to 1 give pi / 2 itself.
INSTANTIATE_TEST_SUITE_P(
    Table, AngleFunction,
    testing::Values(
        Case{"NormalizeInRange", NormalizeAngle, 1, 1},
        Case{"NormalizeFiveQuarterTurns", NormalizeAngle, 2.5L * kPi, kPi / 2},
        Case{"NormalizeMinusPiBecomesPi", NormalizeAngle, -kPi, kPi},
        Case{"NormalizeNegative", NormalizeAngle, -4, 2 * kPi - 4},
        Case{"NormalizeHuge", NormalizeAngle, 1e12L, std::remainder(1e12L, TwoPi6().ToExtended())},
        Case{"AdaptAbovePi", AdaptAngle, 7, 7 - 2 * kPi},
        Case{"AdaptBelowMinusPi", AdaptAngle, -4, 2 * kPi - 4},
        Case{"AdaptSeveralTurns", AdaptAngle, -13 * kPi / 2, -kPi / 2},
        Case{"AdaptHuge", AdaptAngle, 1e12L, std::remainder(1e12L, TwoPi6().ToExtended())},
        Case{"Deg180Above", NormalizeDeg180, 190, -170},
        Case{"Deg180Below", NormalizeDeg180, -540, -180},
        Case{"Deg180Edge", NormalizeDeg180, 180, 180},
        Case{"Deg360Keeps", NormalizeDeg360, -300, -300},
        Case{"Deg360Above", NormalizeDeg360, 725, 5},
        Case{"Deg360Huge", NormalizeDeg360, 360e12L + 30, 30},
        Case{"Deg360HugeWholeTurns", NormalizeDeg360, 360e12L, 360},
        Case{"Deg180HugeNegative", NormalizeDeg180, -1e15L - 30, 50},  // 1e15 = 280 mod 360
        Case{"DegToRad90", DegToRad, 90, kPi / 2},
        Case{"RadToDegOne", RadToDeg, 1, 57.295779513082320877L},
        Case{"RadToDeg180Wraps", RadToDeg180, 1.5L * kPi, -90},
        Case{"ArcSinHalf", ArcSinLimited, 0.5L, kPi / 6},
        Case{"ArcSinOne", ArcSinLimited, 1, kPi / 2},
        Case{"ArcSinNearOne", ArcSinLimited, 1 - 1e-13L, kPi / 2},
        Case{"ArcSinOutside", ArcSinLimited, -2, -kPi / 2}, Case{"ArcSinZero", ArcSinLimited, 0, 0},
        Case{"TanZero", TanLimited, 0, 0}, Case{"TanQuarter", TanLimited, kPi / 4, 1},
        Case{"CotZeroIsLimit", CotLimited, 0, 1e20L}, Case{"CotQuarter", CotLimited, -kPi / 4, -1}),
    [](const testing::TestParamInfo<Case>& i) { return i.param.name; });

TEST(Angles, HalfAndFullTurnsAreExact) {
    EXPECT_EQ(DegToRad(180), Pi6());
    EXPECT_EQ(DegToRad(360), TwoPi6());
    EXPECT_EQ(TwoPi6().ToExtended(), 2 * Pi6().ToExtended());
    EXPECT_EQ(RadToDeg(Pi6()).ToExtended(), 180);
    EXPECT_EQ(RadToDeg(TwoPi6()).ToExtended(), 360);
    // the stored pi is pi rounded at the 40th bit
    EXPECT_NEAR(static_cast<double>(Pi6().ToExtended() - kPi), 0.0, 1e-11);
    // Guards the difference between the two constants: exact comparisons have to use Pi6(), since
    // kPi never equals it.
    EXPECT_NE(Pi6().ToExtended(), kPi);
}

// The range is open below and closed above, so each direction has one value and -pi turns into
// +pi.
TEST(Angles, NormalizedRadiansStayAboveMinusPi) {
    for (Extended a = -20; a <= 20; a += 0.37L) {
        const Extended n = NormalizeAngle(a);
        EXPECT_GT(n, -Pi6().ToExtended()) << a;
        EXPECT_LE(n, Pi6().ToExtended()) << a;
    }
    TReal6 v = TReal6::From(-Pi6().ToExtended());
    NormalizeAngleVar(v);
    EXPECT_EQ(v, Pi6());
}

// Unlike NormalizeAngle, this range is closed at both ends, so -pi stays -pi.
TEST(Angles, AdaptedRadiansKeepBothEnds) {
    EXPECT_EQ(AdaptAngle(Pi6()), Pi6());
    EXPECT_EQ(AdaptAngle(-Pi6().ToExtended()).ToExtended(), -Pi6().ToExtended());
    for (Extended a = -20; a <= 20; a += 0.37L) {
        const Extended n = AdaptAngle(a);
        EXPECT_GE(n, -Pi6().ToExtended()) << a;
        EXPECT_LE(n, Pi6().ToExtended()) << a;
    }
    // the largest 6-byte values end in the range too, in few steps
    const Extended n = AdaptAngle(1.7e38L);
    EXPECT_LE(std::fabs(n), Pi6().ToExtended());
}

TEST(Angles, SinCosOfZeroIsExact) {
    // The start value 5 differs from both results, so an output left unwritten would be noticed.
    TReal6 s = TReal6::From(5), c = TReal6::From(5);
    SinCos(0, s, c);
    EXPECT_EQ(s.ToExtended(), 0);
    EXPECT_EQ(c.ToExtended(), 1);
    SinCos(kPi / 6, s, c);
    EXPECT_NEAR(static_cast<double>(s), 0.5, kTol);
    EXPECT_NEAR(static_cast<double>(c), std::sqrt(3.0) / 2, kTol);
}

// Quotients are held to 1e20 in size. 1 / 1e-21 would be 1e21 and is cut to the limit, while 1 /
// 2e-20 = 5e19 is below it and passes unchanged.
TEST(Angles, LimitedRatioTakesTheSignOfTheProduct) {
    struct R {
        Extended num, den, out;
    };
    const R rows[] = {
        {1, 0, 1e20L},        {-1, 0, 1e20L},  // exactly 0: the product is 0, positive
        {1, 1e-21L, 1e20L},   {-1, 1e-21L, -1e20L}, {1, -1e-21L, -1e20L},
        {-1, -1e-21L, 1e20L}, {3, 2, 1.5L},         {1, 2e-20L, 5e19L},
    };
    for (const R& r : rows) {
        EXPECT_NEAR(static_cast<double>(LimitedRatio(r.num, r.den)), static_cast<double>(r.out),
                    std::fabs(static_cast<double>(r.out)) * 1e-11)
            << r.num << " / " << r.den;
    }
}

// The arguments are y first, then x. The zero vector gives 0, and the negative x axis gives +pi
// because -pi lies outside the range. The last row is 1e-9 short of pi, a hundred times the
// tolerance, so small angles may not be rounded away to the axis.
TEST(Angles, AngleOfVectorCoversEveryQuadrant) {
    struct R {
        Extended y, x, out;
    };
    // Takes the stored pi, not kPi, so that the upper bound below holds exactly for a result of
    // pi.
    const Extended pi = Pi6();
    const R rows[] = {
        {0, 5, 0},
        {0, 0, 0},
        {0, -5, pi},
        {1, 0, pi / 2},
        {-1, 1e-11L, -pi / 2},
        {1, 1, pi / 4},
        {1, -1, 3 * pi / 4},
        {-1, -1, -3 * pi / 4},
        {-1, 1, -pi / 4},
        {1e-9L, -1, pi - 1e-9L},
    };
    for (const R& r : rows) {
        const TReal6 a = AngleOfVector(r.y, r.x);
        EXPECT_NEAR(static_cast<double>(a), static_cast<double>(r.out), kTol) << r.y << ", " << r.x;
        EXPECT_GT(a.ToExtended(), -pi);
        EXPECT_LE(a.ToExtended(), pi);
    }
    EXPECT_EQ(AngleOfVector(1, 0).ToExtended(),
              Pi6().ToExtended() / 2);  // exactly half the stored pi
}

}  // namespace
}  // namespace valdoran
