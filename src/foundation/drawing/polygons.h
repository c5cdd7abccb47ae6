#pragma once
// Plane geometry for the visualisation and the 3D scenes: lengths,
// rectangle tests, intersections of lines, hit tests of points near lines,
// and polygons of up to 100 points (ellipses, arcs and pie slices, rotated
// and moved) that the drawing primitives fill or outline.
//
// Reals are 6-byte reals computed in Extended and stored back after each
// step; angles are radians. Shape builders work about the centre (0, 0)
// with y growing downwards on the screen.

#include <cstdint>

#include "foundation/numbers/real6.h"
#include "foundation/files/records.h"

namespace valdoran {

inline constexpr int kPolygonPoints = 100;

VALDORAN_PACKED_BEGIN
struct VALDORAN_PACKED TPolygonPoint {
    std::int16_t x = 0;
    std::int16_t y = 0;
};
struct VALDORAN_PACKED TPolygonRec {
    TPolygonPoint points[kPolygonPoints];
    std::uint8_t count = 0;
};
struct VALDORAN_PACKED TRealPolygonPoint {
    TReal6 x;
    TReal6 y;
};
struct VALDORAN_PACKED TRealPolygonRec {
    TRealPolygonPoint points[kPolygonPoints];
    std::uint8_t count = 0;
};
VALDORAN_PACKED_END
static_assert(sizeof(TPolygonPoint) == 4);
static_assert(sizeof(TPolygonRec) == 401);
static_assert(offsetof(TPolygonRec, count) == 400);
static_assert(sizeof(TRealPolygonRec) == 1201);
static_assert(offsetof(TRealPolygonRec, count) == 1200);

// ---- Lengths and tests -------------------------------------------------------

TReal6 SumOfSquares2D(Extended x, Extended y);
TReal6 VectorLength2D(Extended x, Extended y);
// Touching rectangles overlap.
bool RectsOverlapReal(Extended ax1, Extended ay1, Extended ax2, Extended ay2, Extended bx1,
                      Extended by1, Extended bx2, Extended by2);
bool PointInRectReal(Extended x1, Extended y1, Extended x2, Extended y2, Extended x, Extended y);
bool PointInRectInt(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                    std::int16_t x, std::int16_t y);
TReal6 AngleOfIntSegment(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
TReal6 AngleOfSegment(Extended x1, Extended y1, Extended x2, Extended y2);

// ---- Intersections -----------------------------------------------------------

struct TLineIntersect {
    TReal6 t;  // parameter on line 1, -1 when unknown
    TReal6 s;  // parameter on line 2 (P + s (Q - P)), -1 when parallel
    TReal6 x;
    TReal6 y;
    bool ok = false;  // false for parallel lines
};

// Line 1 through the origin with the direction (dx1, dy1), line 2 from P
// to Q.
TLineIntersect LineIntersectCore(Extended dx1, Extended dy1, Extended px, Extended py, Extended qx,
                                 Extended qy);
// Line A-B with line C-D; t runs along A-B, s along C-D.
TLineIntersect LineIntersection(Extended ax, Extended ay, Extended bx, Extended by, Extended cx,
                                Extended cy, Extended dx, Extended dy);
// Both parameters within 0..1; the point is set when they are.
bool SegmentsIntersect(Extended ax, Extended ay, Extended bx, Extended by, Extended cx, Extended cy,
                       Extended dx, Extended dy, Extended& x, Extended& y);
// The segment PQ is crossed by the line through the origin and (dx1, dy1)
// at or beyond that point.
bool RayCrossesSegmentBeyond(Extended dx1, Extended dy1, Extended px, Extended py, Extended qx,
                             Extended qy);

// ---- Hit tests ---------------------------------------------------------------

// fraction: where along the line the nearest point lies (-1 when not
// near); distance: across the line, in pixels.
bool PointNearLine(std::int16_t px, std::int16_t py, std::int16_t x1, std::int16_t y1,
                   std::int16_t x2, std::int16_t y2, std::uint16_t tol, TReal6& fraction,
                   TReal6& distance);
// PointNearLine within the segment's box widened by tol (strictly).
bool PointNearSegment(std::uint16_t tol, std::int16_t px, std::int16_t py, std::int16_t x1,
                      std::int16_t y1, std::int16_t x2, std::int16_t y2, TReal6& fraction,
                      TReal6& distance);

// ---- Polygons ----------------------------------------------------------------

// The four corners and the first again; count 4.
void QuadPolygon(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                 std::int16_t x3, std::int16_t y3, std::int16_t x4, std::int16_t y4,
                 TPolygonRec& poly);
void TranslatePolygon(int dx, int dy, TPolygonRec& poly);
// Only when both counts together stay below 100.
void AppendPolygon(TPolygonRec& poly, const TPolygonRec& other);
// Dropped when the polygon is full.
void AddPolygonPoint(TPolygonRec& poly, int x, int y);
void RotatePolygon(TPolygonRec& poly, Extended angle);
// 4n points (n at most 25), counter-clockwise on the screen from near
// (rx, 0); rotated when the rotation is not 0.
void EllipsePolygon(int n, int rx, int ry, Extended rotation, TPolygonRec& poly);
// 4n + 1 points (4n at most 99) from the start to the end angle, y negated
// for the screen; a pie closes through the centre while there is room.
void ArcPolygon(int n, bool pie, int rx, Extended startAngle, Extended endAngle, Extended rotation,
                int ry, TPolygonRec& poly);
void EllipsePolygonAt(int n, int rx, int ry, Extended rotation, int cx, int cy, TPolygonRec& poly);
// An arc or pie when the span is below a full turn, else the ellipse.
void EllipseOrArcAt(int n, int rx, int ry, Extended rotation, Extended startAngle,
                    Extended endAngle, bool pie, int cx, int cy, TPolygonRec& poly);
// The winding test: total near +-2 pi inside, near 0 outside.
bool PointInPolygon(int px, int py, const TPolygonRec& poly, TReal6& total);
void RealPolygonBounds(const TRealPolygonRec& poly, TReal6& minX, TReal6& minY, TReal6& maxX,
                       TReal6& maxY);

}  // namespace valdoran
