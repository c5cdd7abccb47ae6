/*
 * Rotates points, measures lengths and puts rectangle corners in order, without keeping any state.
 * The forms that take an angle get sine and cosine from SinCos and pass them to the forms that
 * take both ready, so a caller with many points under one angle can compute them once. Products
 * and sums are formed in Extended and rounded when stored in the result.
 */
#include "foundation/drawing/geometry.h"

#include <algorithm>
#include <cmath>

#include "foundation/numbers/angles.h"

namespace valdoran {

namespace {

// llrint follows the current rounding mode, by default halves to even: 2.5 gives 2, 3.5 gives 4.
std::int32_t RoundToInt(Extended v) {
    return static_cast<std::int32_t>(std::llrint(v));
}

}  // namespace

TPoint RotatePoint(TPoint p, Extended angle) {
    // Returns the point exactly as it came, without a pass through SinCos and rounding.
    if (angle == 0) return p;
    TReal6 s, c;
    SinCos(angle, s, c);
    return RotatePointCosSin(p, c, s);
}

TPoint RotatePointCosSin(TPoint p, Extended cosine, Extended sine) {
    const Extended x = p.x, y = p.y;
    // With cosine 0 and sine 1 the point (10, 0) becomes (0, 10).
    return {RoundToInt(x * cosine - y * sine), RoundToInt(x * sine + y * cosine)};
}

TRealPoint RotatePointReal(TRealPoint p, Extended cosine, Extended sine) {
    const Extended x = p.x, y = p.y;
    return {TReal6::From(x * cosine - y * sine), TReal6::From(y * cosine + x * sine)};
}

TRealPoint RotatePointAngle(TRealPoint p, Extended angle) {
    if (angle == 0) return p;
    TReal6 s, c;
    SinCos(angle, s, c);
    return RotatePointReal(p, c, s);
}

// The same as turning (0, r) by a, so angle 0 points along y: r 5 gives (0, 5), and at sine 1 (-5,
// 0).
TRealPoint PolarPoint(Extended r, Extended a) {
    TReal6 s, c;
    SinCos(a, s, c);
    return {TReal6::From(-r * s), TReal6::From(r * c)};
}

TReal6 SumSquares2(Extended x, Extended y) {
    return TReal6::From(x * x + y * y);
}

TReal6 Length2D(Extended x, Extended y) {
    return TReal6::From(std::sqrt(x * x + y * y));
}

TReal6 SumSquares3(Extended x, Extended y, Extended z) {
    return TReal6::From(x * x + y * y + z * z);
}

TReal6 VectorLength3D(Extended x, Extended y, Extended z) {
    return TReal6::From(std::sqrt(x * x + y * y + z * z));
}

TReal6 DistanceSquared3D(Extended x1, Extended y1, Extended z1, Extended x2, Extended y2,
                         Extended z2) {
    return SumSquares3(x1 - x2, y1 - y2, z1 - z2);
}

std::int64_t ManhattanDistance(TPoint a, TPoint b) {
    // Widened before subtracting, because the difference of two 32-bit coordinates may not fit in
    // 32 bits.
    return std::abs(std::int64_t{a.x} - b.x) + std::abs(std::int64_t{a.y} - b.y);
}

TRect NormalizeRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    TRect r;
    RectFromCorners(x1, y1, x2, y2, r.left, r.top, r.right, r.bottom);
    return r;
}

void NormalizeRect(TRect& r) {
    r = NormalizeRect(r.left, r.top, r.right, r.bottom);
}

// The corners come by value, so the outputs may be the variables they were read from. (5, 8) and
// (2, 3) give left 2, top 3, right 5, bottom 8.
void RectFromCorners(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                     std::int32_t& left, std::int32_t& top, std::int32_t& right,
                     std::int32_t& bottom) {
    left = std::min(x1, x2);
    right = std::max(x1, x2);
    top = std::min(y1, y2);
    bottom = std::max(y1, y2);
}

// Only grows r, so start from a first point: a zero rectangle would keep the origin inside.
void ExtendRect(TRect& r, TPoint p) {
    r.left = std::min(r.left, p.x);
    r.right = std::max(r.right, p.x);
    r.top = std::min(r.top, p.y);
    r.bottom = std::max(r.bottom, p.y);
}

}  // namespace valdoran
