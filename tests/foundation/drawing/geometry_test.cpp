/*
 * Checks the plane geometry helpers: rotation of integer and real points, polar points, lengths
 * and distances, and the ordering and growing of rectangles. Integer results are rounded, and real
 * results are stored as TReal6, so tests expect exact values where sine and cosine are whole
 * numbers and allow a small error where they come from an angle.
 */
#include "foundation/drawing/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace valdoran {
namespace {

constexpr Extended kPi = std::numbers::pi_v<Extended>;

TEST(Geometry, RotatesIntegerPointsAndRounds) {
    struct R {
        TPoint in;
        Extended angle;
        TPoint out;
    };
    const R rows[] = {
        {{10, 0}, kPi / 2, {0, 10}}, {{10, 0}, kPi, {-10, 0}},
        {{3, 4}, -kPi / 2, {4, -3}}, {{10, 0}, kPi / 4, {7, 7}},  // 7.07 both
        {{7, -3}, 0, {7, -3}},                                    // copied
        {{1, 0}, kPi / 3, {0, 1}},  // 0.5 rounds to the even 0, 0.866 to 1
        {{3, 0}, kPi / 3, {2, 3}},  // 1.5 rounds to the even 2
    };
    for (const R& r : rows) {
        const TPoint p = RotatePoint(r.in, r.angle);
        EXPECT_EQ(p, r.out) << r.in.x << "," << r.in.y << " by " << r.angle;
    }
    // Cosine 0 and sine 1 turn x,y into -y,x, so 5,5 becomes -5,5.
    EXPECT_EQ(RotatePointCosSin({5, 5}, 0, 1), (TPoint{-5, 5}));
}

TEST(Geometry, RotatesRealPoints) {
    const TRealPoint p{TReal6::From(2), TReal6::From(1)};
    const TRealPoint q = RotatePointReal(p, 0, 1);  // a quarter turn
    EXPECT_EQ(q.x.ToExtended(), -1);
    EXPECT_EQ(q.y.ToExtended(), 2);
    const TRealPoint r = RotatePointAngle(p, kPi);
    EXPECT_NEAR(static_cast<double>(r.x), -2, 1e-11);
    EXPECT_NEAR(static_cast<double>(r.y), -1, 1e-11);
    // An angle of 0 must return the point unchanged, without any rounding error.
    EXPECT_EQ(RotatePointAngle(p, 0), p);
}

TEST(Geometry, PolarPointStartsUpwardsAndTurnsLeft) {
    // Angle 0 points along positive y, and a quarter turn leads to negative x: x is -r * sin and y
    // is r * cos.
    const TRealPoint a = PolarPoint(5, 0);
    EXPECT_EQ(a.x.ToExtended(), 0);
    EXPECT_EQ(a.y.ToExtended(), 5);
    const TRealPoint b = PolarPoint(2, kPi / 2);
    EXPECT_NEAR(static_cast<double>(b.x), -2, 1e-11);
    EXPECT_NEAR(static_cast<double>(b.y), 0, 1e-11);
}

TEST(Geometry, LengthsAndDistances) {
    EXPECT_EQ(SumSquares2(3, 4).ToExtended(), 25);
    EXPECT_EQ(Length2D(-3, 4).ToExtended(), 5);
    EXPECT_EQ(SumSquares3(1, 2, 2).ToExtended(), 9);
    EXPECT_EQ(VectorLength3D(1, -2, 2).ToExtended(), 3);
    EXPECT_EQ(DistanceSquared3D(1, 1, 1, 2, 3, -1).ToExtended(), 9);
    // 1e20 squared is 1e40, more than a TReal6 can hold, and this is reported by an exception.
    EXPECT_THROW(SumSquares2(1e20L, 0), Real6Overflow);
    EXPECT_EQ(ManhattanDistance({1, 5}, {-2, 9}), 7);
    // The distance is 2^32 - 1, which no 32-bit integer difference could hold, so the sum has to
    // be formed in 64 bits.
    EXPECT_EQ(ManhattanDistance({INT32_MIN, 0}, {INT32_MAX, 0}), 4294967295LL);
}

TEST(Geometry, RectanglesAreOrderedAndExtended) {
    struct R {
        std::int32_t x1, y1, x2, y2;
        TRect out;
    };
    const R rows[] = {
        {1, 2, 3, 4, {1, 2, 3, 4}},
        {3, 4, 1, 2, {1, 2, 3, 4}},
        {3, 2, 1, 4, {1, 2, 3, 4}},
        {-5, -5, -5, -5, {-5, -5, -5, -5}},
    };
    // The three forms must agree. Each axis is ordered on its own: 3,2,1,4 swaps x but leaves y.
    for (const R& r : rows) {
        EXPECT_EQ(NormalizeRect(r.x1, r.y1, r.x2, r.y2), r.out);
        TRect inPlace{r.x1, r.y1, r.x2, r.y2};
        NormalizeRect(inPlace);
        EXPECT_EQ(inPlace, r.out);
        TRect loose;
        RectFromCorners(r.x1, r.y1, r.x2, r.y2, loose.left, loose.top, loose.right, loose.bottom);
        EXPECT_EQ(loose, r.out);
    }
    TRect r{0, 0, 10, 10};
    // A point inside moves no edge. One outside moves just the edges it lies beyond, and the
    // rectangle never shrinks here.
    ExtendRect(r, {5, 5});
    EXPECT_EQ(r, (TRect{0, 0, 10, 10}));
    ExtendRect(r, {-3, 12});
    EXPECT_EQ(r, (TRect{-3, 0, 10, 12}));
    ExtendRect(r, {20, -1});
    EXPECT_EQ(r, (TRect{-3, -1, 20, 12}));
}

}  // namespace
}  // namespace valdoran
