#pragma once
// Pens, brushes and shapes by colour index on the current output target:
// what every element of a visualisation, flow chart, graph or list frame
// is drawn with. Colour indexes 16 and above mean "none": no outline for a
// pen, no fill for a brush.
//
// The pen is set on the canvas only when it changes: the last pen set is
// cached, and a painter that switches the target invalidates the cache
// (SetOutputTarget does).

#include <cstdint>
#include <string_view>

#include "foundation/drawing/canvas.h"
#include "foundation/drawing/polygons.h"

namespace valdoran {

struct TDrawingState {
    TPenStyle penStyle = TPenStyle::Solid;  // the pen cache
    std::uint8_t penWidth = 1;
    TColorRef penColor = 0;
    std::uint8_t PenCacheInvalid = 1;
    const IBitmap* PatternBitmap = nullptr;  // replaces the brush of index 0 when set
    int CurvePointsPerQuarter = 24;
    int CurveSegmentDivisor = 5;
    std::uint8_t SimplifyPolygons = 1;
    int SimplifyDistance = 1;
};

extern TDrawingState DrawState;

// ---- Pens and brushes ----------------------------------------------------------

void SetPenStyle(TPenStyle style, int width, int index);
void SetPenSolid(int width, int index);
void SetBrushIndex(int index);
void SetBrushColorIndex(int index, TColorRef color);
void SetBrushStyleClear();

// ---- Shapes (pixels of the canvas) ----------------------------------------------

void DrawRectangle(int x1, int y1, int x2, int y2);
void DrawRectStyled(int x1, int y1, int x2, int y2, int fill, int penColor, int penWidth);
void DrawRectElement(int x1, int y1, int x2, int y2, bool filled, int fill, int penColor);
// Outline only; the cached pen style and width are set again afterwards.
void DrawFrameRect(int x1, int y1, int x2, int y2, int penColor, int penWidth);
// Corner ellipses of 10 x 10 pixels.
void DrawRoundRect(int x1, int y1, int x2, int y2);
void DrawRoundRectStyled(int x1, int y1, int x2, int y2, int fill, TColorRef fillColor,
                         int penColor, int penWidth);
void DrawLine(int x1, int y1, int x2, int y2);
void DrawLineStyled(int penWidth, int penColor, int x1, int y1, int x2, int y2);
void DrawHorizontalLine(int x1, int x2, int y);
void DrawVerticalLine(int x, int y1, int y2);
void MoveTo(int x, int y);
void LineTo(int x, int y);

void DrawPolyline(const TPolygonRec& poly, int count);
void DrawPolygon(const TPolygonRec& poly, int count);
// Appends the first point when there is room and the last one differs.
void ClosePolygon(TPolygonRec& poly);
void DrawClosedOutline(const TPolygonRec& poly, int penWidth, int penColor);
void FillPolygonStyled(const TPolygonRec& poly, int fill, int outline, int width);
void DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int fill, int outline);
void DrawQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int fill,
              int outline);

void DrawEllipseOutline(int cx, int cy, int rx, int ry, int penWidth, int penColor);
void DrawEllipseRect(int x1, int y1, int x2, int y2, TColorRef fillColor, int fill, int penColor,
                     int penWidth);
void DrawFilledEllipse(int cx, int cy, int rx, int ry, TColorRef fillColor, int fill, int penColor,
                       int penWidth);
void DrawCircle(int cx, int cy, int r, int penWidth, int penColor);
void DrawFilledCircle(int cx, int cy, int r, int fill, int penColor, int penWidth);
// From the top of the circle through its left to its bottom.
void DrawHalfCircleArc(int cx, int cy, int r, int fill);
// An arc (pie when asked) about the centre, CurvePointsPerQuarter points a
// quarter, filled and outlined as FillPolygonStyled.
void DrawArcElement(int cx, int cy, int rx, int ry, Extended startAngle, Extended endAngle,
                    Extended rotation, bool pie, int fill, int outline, int width);
// The outer outline joined with the inner one reversed.
void DrawRingElement(int cx, int cy, int rx, int ry, int innerRx, int innerRy, Extended rotation,
                     int fill, int outline, int width);
void DrawRingSector(int cx, int cy, int rx, int ry, int innerRx, int innerRy, Extended startAngle,
                    Extended endAngle, Extended rotation, int fill, int outline, int width);
// The visualisation's ellipse element: a span (end - start) below a full
// turn in magnitude draws an arc or pie, or a ring sector when the inner
// radii are above 0; a full turn the ellipse, or the ring. A size (rx or
// ry) of 0 or below draws nothing.
void DrawEllipseElement(int cx, int cy, int rx, int ry, int innerRx, int innerRy,
                        Extended startAngle, Extended endAngle, Extended rotation, bool pie,
                        int fill, int outline, int width);

// Within 0 <= x < DrawAreaWidth and 0 <= y < DrawAreaHeight only.
void SetPixelInArea(int x, int y, TColorRef color);
// Points of the free-form polygon closer than SimplifyDistance in both x
// and y to the last one kept are dropped.
void SimplifyPolygon(TPolygonRec& poly);
void DrawFreePolygon(const TPolygonRec& poly, bool simplify, bool filled, TColorRef fillColor,
                     int fill, int outline, int width);
// size div CurveSegmentDivisor, within 2..23.
int SegmentsForSize(int size);

// ---- Texts in frames -------------------------------------------------------------

void DrawLabelBox(int x1, int y1, int x2, int y2, TColorRef fillColor, int textColor, int fill,
                  int textHeight, std::string_view text);
// Mode +-1 centres the box on x, +-2 puts its right edge there; a negative
// mode puts it above y.
void DrawLabelAt(int mode, int x, int y, int textColor, int fill, std::string_view text);
void DrawTextListBox(int x, int y, TColorRef fillColor, int textColor, int fill, int width,
                     std::string_view text);
// The number of non-empty pieces and the width of the widest one.
void MeasureTextLines(char separator, std::string_view text, int& count, int& maxWidth);

// ---- Grids -----------------------------------------------------------------------

// Vertical lines at the running sums of the column widths (in text
// columns from column firstCol), horizontal lines at the top, below the
// first row, at the bottom and, with everyRow, below each row; with
// cutAtTextColumns a last column reaching past TextColumnCount ends there.
void DrawGrid(int firstRow, int rows, int firstCol, const int* widths, int columns, bool everyRow,
              bool cutAtTextColumns);

}  // namespace valdoran
