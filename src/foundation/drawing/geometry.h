#pragma once
// Points, rectangles and lengths in the plane and in space.
//
// Integer points are screen pixels; rotated integer points are rounded to
// the nearest integer (halves to the even one, as every rounding in the
// system). Real results are 6-byte reals.

#include <cstdint>

#include "foundation/numbers/real6.h"

namespace valdoran {

struct TPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRealPoint {
    TReal6 x;
    TReal6 y;
    friend bool operator==(const TRealPoint&, const TRealPoint&) = default;
};

// A rectangle by its corners, left <= right and top <= bottom once normalised.
struct TRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

// Turned about the origin: x' = x cos - y sin, y' = x sin + y cos.
TPoint RotatePoint(TPoint p, Extended angle);  // the angle 0 copies the point
TPoint RotatePointCosSin(TPoint p, Extended cosine, Extended sine);
TRealPoint RotatePointReal(TRealPoint p, Extended cosine, Extended sine);
TRealPoint RotatePointAngle(TRealPoint p, Extended angle);  // the angle 0 copies the point

// The point at radius r in the direction a: (-r sin a, r cos a); a = 0 gives (0, r).
TRealPoint PolarPoint(Extended r, Extended a);

TReal6 SumSquares2(Extended x, Extended y);
TReal6 Length2D(Extended x, Extended y);
TReal6 SumSquares3(Extended x, Extended y, Extended z);
TReal6 VectorLength3D(Extended x, Extended y, Extended z);
TReal6 DistanceSquared3D(Extended x1, Extended y1, Extended z1, Extended x2, Extended y2,
                         Extended z2);
// |x1 - x2| + |y1 - y2|, without overflow.
std::int64_t ManhattanDistance(TPoint a, TPoint b);

// The rectangle with these corners, ordered.
TRect NormalizeRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
void NormalizeRect(TRect& r);
void RectFromCorners(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                     std::int32_t& left, std::int32_t& top, std::int32_t& right,
                     std::int32_t& bottom);
// Widens the rectangle just enough to take in the point.
void ExtendRect(TRect& r, TPoint p);

}  // namespace valdoran
