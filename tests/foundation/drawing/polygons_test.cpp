/*
 * Checks the integer polygon builders and the plane geometry with figures small enough to work out
 * by hand. Builders fill a record with a point count and a fixed array that ends at one hundred
 * points, so several cases sit right at that limit. On the screen y grows downwards, which is why
 * the top of an arc has a negative y. The geometry functions answer with a bool and put fractions,
 * distances or crossing points into further results.
 */
#include "foundation/drawing/polygons.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "foundation/numbers/angles.h"

namespace valdoran {
namespace {

// Reads only the first count entries, since the array is larger and may hold a closing point
// behind them.
std::vector<std::pair<int, int>> PointsOf(const TPolygonRec& poly) {
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < poly.count; ++i) {
        const TPolygonPoint p = poly.points[i];
        points.emplace_back(p.x, p.y);
    }
    return points;
}

TEST(PolygonShapes, EllipseOfOnePointAQuarterIsItsFourExtremes) {
    TPolygonRec poly;
    // The points start at the bottom of the screen and go by the left and the top to the right.
    EllipsePolygon(1, 30, 20, 0, poly);
    EXPECT_EQ(PointsOf(poly),
              (std::vector<std::pair<int, int>>{{0, 20}, {-30, 0}, {0, -20}, {30, 0}}));
    EllipsePolygon(25, 30, 20, 0, poly);
    // Four quarters of 25 points fill the record exactly. The plus makes the count an int for a
    // readable failure.
    EXPECT_EQ(+poly.count, 100);
}

TEST(PolygonShapes, HalfArcRunsOverTheTopOfTheScreenAndAPieClosesThroughTheCentre) {
    TPolygonRec poly;
    ArcPolygon(2, false, 40, 0, Pi6(), 0, 20, poly);
    // The arc has 4 * 2 + 1 = 9 points: eight steps over the half turn, with both ends included.
    // With 25 it would be 101, one more than the record holds.
    ASSERT_EQ(+poly.count, 9);
    const auto points = PointsOf(poly);
    EXPECT_EQ(points.front(), std::make_pair(40, 0));
    EXPECT_EQ(points[4], std::make_pair(0, -20));
    EXPECT_EQ(points.back(), std::make_pair(-40, 0));
    ArcPolygon(2, true, 40, 0, Pi6(), 0, 20, poly);
    ASSERT_EQ(+poly.count, 10);
    EXPECT_EQ(PointsOf(poly).back(), std::make_pair(0, 0));
    // A full arc leaves no room for the centre.
    ArcPolygon(25, true, 40, 0, Pi6(), 0, 20, poly);
    EXPECT_EQ(+poly.count, 100);
}

TEST(PolygonShapes, AppendAndAddStopAtOneHundredPoints) {
    TPolygonRec a, b;
    for (int i = 0; i < 50; ++i) {
        AddPolygonPoint(a, i, i);
        AddPolygonPoint(b, -i, i);
    }
    // 50 + 50 would make 100, and the append is refused as a whole: a keeps its 50 points. With 49
    // the sum of 99 is accepted.
    AppendPolygon(a, b);
    EXPECT_EQ(+a.count, 50);
    b.count = 49;
    AppendPolygon(a, b);
    EXPECT_EQ(+a.count, 99);
    AddPolygonPoint(a, 7, 8);
    EXPECT_EQ(+a.count, 100);
    // A point beyond the hundredth is dropped without a report, and the last one stays 7,8.
    AddPolygonPoint(a, 9, 9);
    EXPECT_EQ(+a.count, 100);
    EXPECT_EQ(PointsOf(a).back(), std::make_pair(7, 8));
}

TEST(PolygonShapes, QuadTranslateAndRotate) {
    TPolygonRec poly;
    QuadPolygon(0, 0, 10, 0, 10, 10, 0, 10, poly);
    EXPECT_EQ(+poly.count, 4);
    // The first corner is stored once more behind the four counted ones, so index 4 is valid
    // although count is 4.
    const TPolygonPoint closing = poly.points[4];
    EXPECT_EQ(closing.x, 0);
    TranslatePolygon(5, -5, poly);
    EXPECT_EQ(PointsOf(poly)[2], std::make_pair(15, 5));
    // After the shift corner 0 is at 5,-5. A quarter turn about the origin takes x,y to -y,x,
    // which is 5,5.
    RotatePolygon(poly, Pi6() / 2);
    EXPECT_EQ(PointsOf(poly)[0], std::make_pair(5, 5));
}

TEST(PolygonGeometry, IntersectionsOfLinesAndSegments) {
    const TLineIntersect parallel = LineIntersectCore(1, 1, 0, 1, 1, 2);
    EXPECT_FALSE(parallel.ok);
    // Without a crossing both parameters are -1, a value outside the 0..1 of a segment.
    EXPECT_EQ(Extended(parallel.t), -1);
    EXPECT_EQ(Extended(parallel.s), -1);

    // The diagonals y = x and y = 10 - x meet at 5,5, half way along the first, hence t = 0.5.
    const TLineIntersect cross = LineIntersection(0, 0, 10, 10, 0, 10, 10, 0);
    ASSERT_TRUE(cross.ok);
    EXPECT_NEAR(double(Extended(cross.x)), 5, 1e-9);
    EXPECT_NEAR(double(Extended(cross.y)), 5, 1e-9);
    EXPECT_NEAR(double(Extended(cross.t)), 0.5, 1e-9);

    Extended x = 0, y = 0;
    EXPECT_TRUE(SegmentsIntersect(0, 0, 10, 10, 0, 10, 10, 0, x, y));
    // The lines still meet at 5,5, but the first segment ends at 2,2. That would be t = 2.5,
    // beyond its end.
    EXPECT_FALSE(SegmentsIntersect(0, 0, 2, 2, 0, 10, 10, 0, x, y));
    // The line from the origin through 1,1 meets the segment at 5,5, which lies beyond that point.
    // Seen from 10,10 the crossing is already behind.
    EXPECT_TRUE(RayCrossesSegmentBeyond(1, 1, 0, 10, 10, 0));
    EXPECT_FALSE(RayCrossesSegmentBeyond(10, 10, 0, 10, 10, 0));
}

TEST(PolygonGeometry, PointNearASegment) {
    TReal6 fraction, distance;
    // The tolerance comes first here: the point 5,2 is 2 away from the segment, within 3, and its
    // foot lies at 5 / 10 of the length.
    EXPECT_TRUE(PointNearSegment(3, 5, 2, 0, 0, 10, 0, fraction, distance));
    EXPECT_NEAR(double(Extended(fraction)), 0.5, 1e-9);
    EXPECT_EQ(Extended(distance), 2);
    // On the corner of the tolerance box: px + tol equals the smaller x.
    EXPECT_FALSE(PointNearSegment(3, -3, 0, 0, 0, 10, 0, fraction, distance));
    // A miss sets the fraction to -1, so an old value cannot be taken for a hit.
    EXPECT_EQ(Extended(fraction), -1);
    // Steep segment.
    EXPECT_TRUE(PointNearLine(1, 5, 0, 0, 0, 10, 2, fraction, distance));
    // Both ends are the same point, so there is no direction to divide by. The distance of about
    // 5.7 is also over the tolerance of 2.
    EXPECT_FALSE(PointNearLine(0, 0, 4, 4, 4, 4, 2, fraction, distance));
}

TEST(PolygonGeometry, WindingTestAndBounds) {
    TPolygonRec square;
    QuadPolygon(0, 0, 10, 0, 10, 10, 0, 10, square);
    TReal6 total;
    EXPECT_TRUE(PointInPolygon(5, 5, square, total));
    // Seen from inside, the angles between neighbouring corners add up to a full turn. Its sign
    // depends on the direction of the corners, so only the size is compared.
    EXPECT_NEAR(std::abs(double(Extended(total))), 2 * 3.14159265, 1e-4);
    EXPECT_FALSE(PointInPolygon(20, 5, square, total));

    TRealPolygonRec real;
    real.count = 3;
    // No point holds all the extremes: the smallest x and largest y come from the second, the
    // smallest y from the first and the largest x from the third.
    real.points[0] = {TReal6::From(1), TReal6::From(-2)};
    real.points[1] = {TReal6::From(-4), TReal6::From(5)};
    real.points[2] = {TReal6::From(3), TReal6::From(0)};
    TReal6 minX, minY, maxX, maxY;
    RealPolygonBounds(real, minX, minY, maxX, maxY);
    EXPECT_EQ(Extended(minX), -4);
    EXPECT_EQ(Extended(minY), -2);
    EXPECT_EQ(Extended(maxX), 3);
    EXPECT_EQ(Extended(maxY), 5);
}

TEST(PolygonGeometry, RectanglesAndLengths) {
    // Edges belong to the rectangle: touching at the corner 10,10 is an overlap, while a gap of
    // 0.5 is not.
    EXPECT_TRUE(RectsOverlapReal(0, 0, 10, 10, 10, 10, 20, 20));
    EXPECT_FALSE(RectsOverlapReal(0, 0, 10, 10, 10.5L, 0, 20, 20));
    EXPECT_TRUE(PointInRectInt(0, 0, 10, 10, 10, 0));
    EXPECT_FALSE(PointInRectReal(0, 0, 10, 10, 10.01L, 0));
    EXPECT_EQ(Extended(VectorLength2D(3, 4)), 5);
    EXPECT_EQ(Extended(SumOfSquares2D(3, 4)), 25);
    EXPECT_NEAR(double(Extended(AngleOfIntSegment(0, 0, 0, 5))), 3.14159265 / 2, 1e-6);
}

}  // namespace
}  // namespace valdoran
