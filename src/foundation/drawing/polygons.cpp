/*
 * Builds, moves, rotates and tests polygons held in fixed records of 16-bit points, and works out
 * lengths, angles and line crossings. The ellipse and arc builders work around the origin;
 * EllipsePolygonAt and EllipseOrArcAt shift the result afterwards, so that rotation turns a shape
 * about its own centre. Line crossings all come down to LineIntersectCore, which has the first
 * line start at the origin. Calculations run in Extended, and their results are rounded to TReal6
 * or to whole coordinates.
 */
#include "foundation/drawing/polygons.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/numbers/angles.h"
#include "foundation/drawing/geometry.h"
#include "foundation/numbers/number_helpers.h"

namespace valdoran {

namespace {

// An absolute limit, not scaled by length; it is compared with a determinant and with single
// direction components.
constexpr Extended kParallel = 1e-6L;

std::int16_t Small(Extended x) {
    return std::int16_t(RealToLong(x));
}

TPolygonPoint PointAt(const TPolygonRec& poly, int i) {
    return poly.points[i];
}

void SetPoint(TPolygonRec& poly, int i, int x, int y) {
    poly.points[i] = TPolygonPoint{std::int16_t(x), std::int16_t(y)};
}

}  // namespace

TReal6 SumOfSquares2D(Extended x, Extended y) {
    return TReal6::From(x * x + y * y);
}

TReal6 VectorLength2D(Extended x, Extended y) {
    return TReal6::From(std::sqrt(x * x + y * y));
}

// Touching edges count as overlap: x ranges 0..10 and 10..20 meet. Each rectangle must have its
// smaller coordinates first.
bool RectsOverlapReal(Extended ax1, Extended ay1, Extended ax2, Extended ay2, Extended bx1,
                      Extended by1, Extended bx2, Extended by2) {
    return ax2 >= bx1 && ax1 <= bx2 && ay2 >= by1 && ay1 <= by2;
}

bool PointInRectReal(Extended x1, Extended y1, Extended x2, Extended y2, Extended x, Extended y) {
    return InRangeReal(x, x1, x2) && InRangeReal(y, y1, y2);
}

bool PointInRectInt(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                    std::int16_t x, std::int16_t y) {
    return InRangeSmallInt(x, x1, x2) && InRangeSmallInt(y, y1, y2);
}

TReal6 AngleOfIntSegment(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    return AngleOfVector(Extended(int(y2) - int(y1)), Extended(int(x2) - int(x1)));
}

TReal6 AngleOfSegment(Extended x1, Extended y1, Extended x2, Extended y2) {
    return AngleOfVector(TReal6::From(y2 - y1), TReal6::From(x2 - x1));
}

// Crosses the line from the origin along (dx1, dy1) with the line p to q; t is the position along
// the first, s along the second. Direction (10, 0) with p (5, -5) and q (5, 5) gives det -100, s
// 0.5, the point (5, 0) and t 0.5. For parallel lines s and t stay -1 and x, y hold the direction,
// not a crossing.
TLineIntersect LineIntersectCore(Extended dx1, Extended dy1, Extended px, Extended py, Extended qx,
                                 Extended qy) {
    TLineIntersect r;
    r.t = TReal6::From(-1);
    r.s = TReal6::From(-1);
    r.x = TReal6::From(dx1);
    r.y = TReal6::From(dy1);
    const TReal6 a = TReal6::From(qx - px);
    const TReal6 b = TReal6::From(qy - py);
    const TReal6 det = TReal6::From(a * dy1 - dx1 * b);
    if (std::fabs(Extended(det)) <= kParallel) return r;
    r.ok = true;
    r.s = TReal6::From((dx1 * py - px * dy1) / det);
    r.x = TReal6::From(px + r.s * a);
    r.y = TReal6::From(py + r.s * b);
    // Divides by a component that is not near zero, so a vertical direction takes t from y.
    if (std::fabs(dx1) > kParallel)
        r.t = TReal6::From(r.x / dx1);
    else if (std::fabs(dy1) > kParallel)
        r.t = TReal6::From(r.y / dy1);
    return r;
}

// Moves a to the origin and the result back. For parallel lines the returned point is therefore b,
// so ok must be checked first.
TLineIntersect LineIntersection(Extended ax, Extended ay, Extended bx, Extended by, Extended cx,
                                Extended cy, Extended dx, Extended dy) {
    TLineIntersect r = LineIntersectCore(bx - ax, by - ay, cx - ax, cy - ay, dx - ax, dy - ay);
    r.x = TReal6::From(r.x + ax);
    r.y = TReal6::From(r.y + ay);
    return r;
}

// Requires both positions to lie within 0 to 1, since the lines may cross outside the segments. x
// and y are left alone when the answer is false.
bool SegmentsIntersect(Extended ax, Extended ay, Extended bx, Extended by, Extended cx, Extended cy,
                       Extended dx, Extended dy, Extended& x, Extended& y) {
    const TLineIntersect r = LineIntersection(ax, ay, bx, by, cx, cy, dx, dy);
    if (!r.ok || !InRangeReal(r.s, 0, 1) || !InRangeReal(r.t, 0, 1)) return false;
    x = r.x;
    y = r.y;
    return true;
}

// True when the crossing lies at or past the tip of the direction vector: for (10, 0), a segment
// crossing at x = 15 gives t 1.5 and counts, one at x = 5 does not.
bool RayCrossesSegmentBeyond(Extended dx1, Extended dy1, Extended px, Extended py, Extended qx,
                             Extended qy) {
    const TLineIntersect r = LineIntersectCore(dx1, dy1, px, py, qx, qy);
    return r.ok && InRangeReal(r.s, 0, 1) && Extended(r.t) >= 1;
}

// Measures along y for flat lines and along x for steep or 45 degree ones, not at right angles,
// which keeps the divisor the larger difference. For (0, 0) to (10, 5) and the point (4, 3) the
// line has y = 2, so distance is 1 and fraction 0.4. The line is endless here, so fraction may
// leave 0 to 1; it is set only on success.
bool PointNearLine(std::int16_t px, std::int16_t py, std::int16_t x1, std::int16_t y1,
                   std::int16_t x2, std::int16_t y2, std::uint16_t tol, TReal6& fraction,
                   TReal6& distance) {
    const int dx = int(x2) - int(x1), dy = int(y2) - int(y1);
    if (std::abs(dx) + std::abs(dy) == 0) return false;
    if (std::abs(dy) < std::abs(dx)) {
        const Extended lineY = y1 + Extended(dy) / dx * (int(px) - int(x1));
        distance = TReal6::From(std::fabs(lineY - py));
        if (Extended(distance) > tol) return false;
        fraction = TReal6::From(Extended(int(px) - int(x1)) / dx);
        return true;
    }
    const Extended lineX = x1 + Extended(dx) / dy * (int(py) - int(y1));
    distance = TReal6::From(std::fabs(lineX - px));
    if (Extended(distance) > tol) return false;
    fraction = TReal6::From(Extended(int(py) - int(y1)) / dy);
    return true;
}

// First rejects points outside the segment's box widened by tol, which bounds the endless line of
// PointNearLine. The comparisons are strict, so with tol 0 a horizontal or vertical segment
// accepts no point.
bool PointNearSegment(std::uint16_t tol, std::int16_t px, std::int16_t py, std::int16_t x1,
                      std::int16_t y1, std::int16_t x2, std::int16_t y2, TReal6& fraction,
                      TReal6& distance) {
    fraction = TReal6::From(-1);
    distance = TReal6();
    const int t = tol;
    if (!(px + t > std::min(x1, x2) && px - t < std::max(x1, x2) && py + t > std::min(y1, y2) &&
          py - t < std::max(y1, y2)))
        return false;
    return PointNearLine(px, py, x1, y1, x2, y2, tol, fraction, distance);
}

void QuadPolygon(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                 std::int16_t x3, std::int16_t y3, std::int16_t x4, std::int16_t y4,
                 TPolygonRec& poly) {
    SetPoint(poly, 0, x1, y1);
    SetPoint(poly, 1, x2, y2);
    SetPoint(poly, 2, x3, y3);
    SetPoint(poly, 3, x4, y4);
    // The repeated first corner closes the outline but is not counted, so loops going by count do
    // not visit it.
    SetPoint(poly, 4, x1, y1);
    poly.count = 4;
}

void TranslatePolygon(int dx, int dy, TPolygonRec& poly) {
    for (int i = 0; i < std::min<int>(poly.count, kPolygonPoints); ++i) {
        const TPolygonPoint p = PointAt(poly, i);
        SetPoint(poly, i, p.x + dx, p.y + dy);
    }
}

// Appends all points or none, and refuses a total equal to kPolygonPoints, whereas AddPolygonPoint
// may fill the last slot.
void AppendPolygon(TPolygonRec& poly, const TPolygonRec& other) {
    const int base = poly.count, more = other.count;
    if (base + more >= kPolygonPoints) return;
    for (int i = 0; i < more; ++i) poly.points[base + i] = other.points[i];
    poly.count = std::uint8_t(base + more);
}

void AddPolygonPoint(TPolygonRec& poly, int x, int y) {
    const int count = poly.count;
    if (count >= kPolygonPoints) return;
    SetPoint(poly, count, x, y);
    poly.count = std::uint8_t(count + 1);
}

void RotatePolygon(TPolygonRec& poly, Extended angle) {
    const Extended c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < std::min<int>(poly.count, kPolygonPoints); ++i) {
        const TPolygonPoint p = PointAt(poly, i);
        const TPoint r = RotatePointCosSin(TPoint{p.x, p.y}, c, s);
        SetPoint(poly, i, r.x, r.y);
    }
}

// Makes n points a quarter, computing one quarter and mirroring it into the others. With n = 2 and
// both radii 10, k = 1 gives (7, 7) and fills slots 0, 2, 4 and 6, while the axis points take 1,
// 3, 5 and 7 exactly.
void EllipsePolygon(int n, int rx, int ry, Extended rotation, TPolygonRec& poly) {
    n = std::clamp(n, 1, kPolygonPoints / 4);
    poly.count = std::uint8_t(4 * n);
    const Extended step = (Pi6() / 2) / n;
    SetPoint(poly, n - 1, 0, ry);
    SetPoint(poly, 2 * n - 1, -rx, 0);
    SetPoint(poly, 3 * n - 1, 0, -ry);
    SetPoint(poly, 4 * n - 1, rx, 0);
    for (int k = 1; k <= n - 1; ++k) {
        const Extended a = k * step;
        const int x = Small(std::cos(a) * rx), y = Small(std::sin(a) * ry);
        SetPoint(poly, k - 1, x, y);
        SetPoint(poly, 2 * n - k - 1, -x, y);
        SetPoint(poly, 2 * n + k - 1, -x, -y);
        SetPoint(poly, 4 * n - k - 1, x, -y);
    }
    if (rotation != 0) RotatePolygon(poly, rotation);
}

// Takes m steps and stores m + 1 points, so both ends of the arc are included; hence m stops one
// below kPolygonPoints. y is negated after the rotation, so angles run the opposite way to those
// in EllipsePolygon.
void ArcPolygon(int n, bool pie, int rx, Extended startAngle, Extended endAngle, Extended rotation,
                int ry, TPolygonRec& poly) {
    const int m = std::clamp(4 * n, 1, kPolygonPoints - 1);
    const Extended step = (endAngle - startAngle) / m;
    const Extended c = std::cos(rotation), s = std::sin(rotation);
    for (int i = 0; i <= m; ++i) {
        const Extended a = startAngle + i * step;
        TPoint p{Small(std::cos(a) * rx), Small(std::sin(a) * ry)};
        if (rotation != 0) p = RotatePointCosSin(p, c, s);
        SetPoint(poly, i, p.x, -p.y);
    }
    poly.count = std::uint8_t(m + 1);
    // A full polygon has no room for the centre of a pie.
    if (pie) AddPolygonPoint(poly, 0, 0);
}

void EllipsePolygonAt(int n, int rx, int ry, Extended rotation, int cx, int cy, TPolygonRec& poly) {
    EllipsePolygon(n, rx, ry, rotation, poly);
    TranslatePolygon(cx, cy, poly);
}

// A span of a full turn or more becomes a closed ellipse, and the start angle, end angle and pie
// are then ignored.
void EllipseOrArcAt(int n, int rx, int ry, Extended rotation, Extended startAngle,
                    Extended endAngle, bool pie, int cx, int cy, TPolygonRec& poly) {
    if (std::fabs(endAngle - startAngle) < Extended(TwoPi6()))
        ArcPolygon(n, pie, rx, startAngle, endAngle, rotation, ry, poly);
    else
        EllipsePolygon(n, rx, ry, rotation, poly);
    TranslatePolygon(cx, cy, poly);
}

bool PointInPolygon(int px, int py, const TPolygonRec& poly, TReal6& total) {
    total = TReal6();
    const int count = std::min<int>(poly.count, kPolygonPoints);
    if (count == 0) return false;
    const auto angleTo = [&](int i) {
        const TPolygonPoint p = PointAt(poly, i);
        return AngleOfIntSegment(std::int16_t(px), std::int16_t(py), p.x, p.y);
    };
    const TReal6 a0 = angleTo(0);
    TReal6 prev = a0;
    for (int i = 1; i < count; ++i) {
        const TReal6 a = angleTo(i);
        TReal6 diff = TReal6::From(a - prev);
        NormalizeAngleVar(diff);
        total = TReal6::From(total + diff);
        prev = a;
    }
    // The edge from the last corner back to the first completes the turn; without it the sum would
    // not cancel for outside points.
    TReal6 diff = TReal6::From(a0 - prev);
    NormalizeAngleVar(diff);
    total = TReal6::From(total + diff);
    return std::fabs(Extended(total)) > 1.5L;
}

void RealPolygonBounds(const TRealPolygonRec& poly, TReal6& minX, TReal6& minY, TReal6& maxX,
                       TReal6& maxY) {
    const int count = std::min<int>(poly.count, kPolygonPoints);
    if (count == 0) {
        minX = minY = maxX = maxY = TReal6();
        return;
    }
    // Starting from a real point rather than zero keeps the origin out of the bounds of a polygon
    // lying away from it.
    const TRealPolygonPoint first = poly.points[0];
    minX = maxX = first.x;
    minY = maxY = first.y;
    for (int i = 1; i < count; ++i) {
        const TRealPolygonPoint p = poly.points[i];
        if (Extended(p.x) < Extended(minX)) minX = p.x;
        if (Extended(p.x) > Extended(maxX)) maxX = p.x;
        if (Extended(p.y) < Extended(minY)) minY = p.y;
        if (Extended(p.y) > Extended(maxY)) maxY = p.y;
    }
}

}  // namespace valdoran
