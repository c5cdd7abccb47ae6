/*
 * Draws shapes, framed texts and grids on the canvas of the global Output. The styled functions
 * set the pen, then the brush, then draw, and what they set stays on the canvas for later calls.
 * Pens go through SetPenStyle, which skips the canvas when the cache in DrawState already matches;
 * code that changes the canvas pen another way must set PenCacheInvalid. Arcs, rings and sectors
 * are computed as polygons about the origin, moved to their centre and then drawn, while plain
 * ellipses go to the canvas as boxes.
 */
#include "foundation/drawing/drawing_primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/numbers/angles.h"
#include "foundation/drawing/environment.h"
#include "foundation/drawing/palette.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/text/text_buffer.h"

namespace valdoran {

TDrawingState DrawState;

namespace {

constexpr int kNoColor = 16;
constexpr int kRoundCorner = 10;
constexpr std::size_t kLabelTextCap = 80;

ICanvas* Canvas() {
    return Output.canvas;
}

std::vector<TPoint> PointsOf(const TPolygonRec& poly, int count) {
    // The count comes from the caller and may differ from poly.count; the clamp keeps the loop
    // inside the point array, and a negative count gives an empty list.
    count = std::clamp(count, 0, kPolygonPoints);
    std::vector<TPoint> points;
    points.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const TPolygonPoint p = poly.points[i];
        points.push_back({p.x, p.y});
    }
    return points;
}

void SetSolidFill(TColorRef color) {
    SetOutputBrush(TBrush{color, TBrushStyle::Solid, nullptr});
}

// A fill index with its own colour (0..15 solid in that colour, else none).
void SetFillWithColor(int fill, TColorRef color) {
    if (fill > 15 || fill < 0)
        SetBrushStyleClear();
    else
        SetSolidFill(color);
}

void EllipseInBox(int x1, int y1, int x2, int y2) {
    Canvas()->Ellipse(TRect{x1, y1, x2, y2});
}

// Walks the inner outline from its last point to its first. Appended to an outer outline of the
// same direction, it leads back along the hole, so that one polygon encloses just the area between
// the two.
void AppendReversed(TPolygonRec& ring, const TPolygonRec& inner) {
    for (int i = int(inner.count) - 1; i >= 0; --i) {
        const TPolygonPoint p = inner.points[i];
        AddPolygonPoint(ring, p.x, p.y);
    }
}

}  // namespace

void SetPenStyle(TPenStyle style, int width, int index) {
    ICanvas* c = Canvas();
    if (!c) return;
    // Narrowed first because the cache holds a byte; comparing the full int could miss a match.
    const std::uint8_t w = std::uint8_t(width);
    if (index < kNoColor) {
        const TColorRef color = GetIndexColor(index);
        if (!DrawState.PenCacheInvalid && DrawState.penWidth == w && DrawState.penStyle == style &&
            DrawState.penColor == color)
            return;
        c->SetPen(TPen{color, w, style});
        DrawState.penStyle = style;
        DrawState.penWidth = w;
        DrawState.penColor = color;
    } else {
        // A clear pen draws nothing, so its width and colour need no comparison.
        if (!DrawState.PenCacheInvalid && DrawState.penStyle == TPenStyle::Clear) return;
        // Only the style changes. Width and colour stay in the cache, so callers that pass
        // DrawState.penWidth on still get the last visible width. A later call with the same
        // colour and width still reaches the canvas, because the cached style is now Clear.
        TPen pen = c->Pen();
        pen.style = TPenStyle::Clear;
        c->SetPen(pen);
        DrawState.penStyle = TPenStyle::Clear;
    }
    DrawState.PenCacheInvalid = 0;
}

void SetPenSolid(int width, int index) {
    SetPenStyle(TPenStyle::Solid, width, index);
}

void SetBrushIndex(int index) {
    ICanvas* c = Canvas();
    if (!c) return;
    // The pattern stands in for index 0 only. DrawState holds a bare pointer, so the bitmap must
    // stay alive while it is set here.
    if (index == 0 && DrawState.PatternBitmap) {
        SetOutputBrush(TBrush{kColorRefWhite, TBrushStyle::Solid, DrawState.PatternBitmap});
    } else if (index >= 0 && index <= 15) {
        SetSolidFill(GetIndexColor(index));
    } else {
        SetBrushStyleClear();
    }
}

// The index only decides between a fill and none; the colour is the caller's. Unlike
// SetBrushIndex, this ignores PatternBitmap, even for index 0.
void SetBrushColorIndex(int index, TColorRef color) {
    SetFillWithColor(index, color);
}

void SetBrushStyleClear() {
    SetBrushClear();
}

void DrawRectangle(int x1, int y1, int x2, int y2) {
    if (Canvas()) Canvas()->Rectangle(TRect{x1, y1, x2, y2});
}

void DrawRectStyled(int x1, int y1, int x2, int y2, int fill, int penColor, int penWidth) {
    SetPenSolid(penWidth, penColor);
    SetBrushIndex(fill);
    DrawRectangle(x1, y1, x2, y2);
}

void DrawRectElement(int x1, int y1, int x2, int y2, bool filled, int fill, int penColor) {
    // An outline in the fill's own colour is dropped at any pen width, whereas FillPolygonStyled
    // keeps it from width 2 on.
    if (filled)
        DrawRectStyled(x1, y1, x2, y2, fill, penColor == fill ? kNoColor : penColor,
                       DrawState.penWidth);
    else
        DrawFrameRect(x1, y1, x2, y2, penColor, DrawState.penWidth);
}

void DrawFrameRect(int x1, int y1, int x2, int y2, int penColor, int penWidth) {
    if (!Canvas()) return;
    // Saved before SetPenSolid, which overwrites the cache.
    const TPenStyle style = DrawState.penStyle;
    const int width = DrawState.penWidth;
    SetPenSolid(penWidth, penColor);
    SetBrushStyleClear();
    DrawRectangle(x1, y1, x2, y2);
    // Style and width return to their earlier values, but the colour stays penColor and the brush
    // stays clear.
    SetPenStyle(style, width, penColor);
}

void DrawRoundRect(int x1, int y1, int x2, int y2) {
    if (Canvas()) Canvas()->RoundRect(TRect{x1, y1, x2, y2}, kRoundCorner, kRoundCorner);
}

void DrawRoundRectStyled(int x1, int y1, int x2, int y2, int fill, TColorRef fillColor,
                         int penColor, int penWidth) {
    SetPenSolid(penWidth, penColor);
    SetFillWithColor(fill, fillColor);
    DrawRoundRect(x1, y1, x2, y2);
}

void MoveTo(int x, int y) {
    if (Canvas()) Canvas()->MoveTo(x, y);
}

void LineTo(int x, int y) {
    if (Canvas()) Canvas()->LineTo(x, y);
}

void DrawLine(int x1, int y1, int x2, int y2) {
    MoveTo(x1, y1);
    LineTo(x2, y2);
}

void DrawLineStyled(int penWidth, int penColor, int x1, int y1, int x2, int y2) {
    SetPenSolid(penWidth, penColor);
    DrawLine(x1, y1, x2, y2);
}

void DrawHorizontalLine(int x1, int x2, int y) {
    DrawLine(x1, y, x2, y);
}

void DrawVerticalLine(int x, int y1, int y2) {
    DrawLine(x, y1, x, y2);
}

void DrawPolyline(const TPolygonRec& poly, int count) {
    if (Canvas()) Canvas()->Polyline(PointsOf(poly, count));
}

void DrawPolygon(const TPolygonRec& poly, int count) {
    if (Canvas()) Canvas()->Polygon(PointsOf(poly, count));
}

void ClosePolygon(TPolygonRec& poly) {
    const int count = poly.count;
    // An empty polygon has no first point to repeat, and a full one has no room. A single point is
    // its own first and last, so the comparison below leaves it alone.
    if (count == 0 || count >= kPolygonPoints) return;
    const TPolygonPoint first = poly.points[0], last = poly.points[count - 1];
    if (first.x == last.x && first.y == last.y) return;
    AddPolygonPoint(poly, first.x, first.y);
}

void DrawClosedOutline(const TPolygonRec& poly, int penWidth, int penColor) {
    // Works on a copy, as the caller's polygon is const. The closing point is needed because a
    // polyline does not join its end to its start.
    TPolygonRec closed = poly;
    ClosePolygon(closed);
    SetPenSolid(penWidth, penColor);
    DrawPolyline(closed, closed.count);
}

void FillPolygonStyled(const TPolygonRec& poly, int fill, int outline, int width) {
    // A thin outline in the fill colour adds nothing to see and is left out; from width 2 on it
    // visibly enlarges the shape and is kept.
    if (outline == fill && width < 2) outline = kNoColor;
    SetPenSolid(width, outline);
    SetBrushIndex(fill);
    DrawPolygon(poly, poly.count);
}

void DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int fill, int outline) {
    TPolygonRec poly;
    QuadPolygon(std::int16_t(x1), std::int16_t(y1), std::int16_t(x2), std::int16_t(y2),
                std::int16_t(x3), std::int16_t(y3), std::int16_t(x1), std::int16_t(y1), poly);
    // QuadPolygon was given the first corner again as the fourth; a count of 3 leaves that repeat
    // out, since the polygon closes itself.
    poly.count = 3;
    FillPolygonStyled(poly, fill, outline, DrawState.penWidth);
}

void DrawQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int fill,
              int outline) {
    TPolygonRec poly;
    QuadPolygon(std::int16_t(x1), std::int16_t(y1), std::int16_t(x2), std::int16_t(y2),
                std::int16_t(x3), std::int16_t(y3), std::int16_t(x4), std::int16_t(y4), poly);
    FillPolygonStyled(poly, fill, outline, DrawState.penWidth);
}

void DrawEllipseOutline(int cx, int cy, int rx, int ry, int penWidth, int penColor) {
    // Checked before the pen and brush are touched, so a refused ellipse leaves the drawing state
    // as it was.
    if (!Canvas() || rx < 1 || rx > 4999 || ry < 1 || ry > 4999) return;
    SetPenSolid(penWidth, penColor);
    SetBrushStyleClear();
    EllipseInBox(cx - rx, cy - ry, cx + rx, cy + ry);
}

void DrawEllipseRect(int x1, int y1, int x2, int y2, TColorRef fillColor, int fill, int penColor,
                     int penWidth) {
    const auto inRange = [](int v) { return v >= -9999 && v <= 9999; };
    if (!Canvas() || !inRange(x1) || !inRange(y1) || !inRange(x2) || !inRange(y2)) return;
    SetPenSolid(penWidth, penColor);
    SetFillWithColor(fill, fillColor);
    EllipseInBox(x1, y1, x2, y2);
}

void DrawFilledEllipse(int cx, int cy, int rx, int ry, TColorRef fillColor, int fill, int penColor,
                       int penWidth) {
    if (!Canvas() || std::abs(cx) >= 10000 || std::abs(cy) >= 10000 || rx < 1 || rx > 10000 ||
        ry < 1 || ry > 10000)
        return;
    SetPenSolid(penWidth, penColor);
    SetFillWithColor(fill, fillColor);
    EllipseInBox(cx - rx, cy - ry, cx + rx, cy + ry);
}

void DrawCircle(int cx, int cy, int r, int penWidth, int penColor) {
    if (r < 10000) DrawEllipseOutline(cx, cy, r, r, penWidth, penColor);
}

void DrawFilledCircle(int cx, int cy, int r, int fill, int penColor, int penWidth) {
    // The index serves twice: it gives the colour and decides whether there is a fill at all.
    if (r < 10000) DrawFilledEllipse(cx, cy, r, r, GetIndexColor(fill), fill, penColor, penWidth);
}

// Spans a quarter turn to three quarters of a turn, with half the usual points per quarter: 24
// gives 12. The result is an open line without an area, so fill is used as the pen colour.
void DrawHalfCircleArc(int cx, int cy, int r, int fill) {
    TPolygonRec poly;
    ArcPolygon(DrawState.CurvePointsPerQuarter / 2, false, r, Pi6() / 2, Pi6() * 3 / 2, 0, r, poly);
    TranslatePolygon(cx, cy, poly);
    SetPenSolid(DrawState.penWidth, fill);
    DrawPolyline(poly, poly.count);
}

void DrawArcElement(int cx, int cy, int rx, int ry, Extended startAngle, Extended endAngle,
                    Extended rotation, bool pie, int fill, int outline, int width) {
    TPolygonRec poly;
    // At most 24 points a quarter, about 96 for a full turn, which bounds how much of the
    // polygon's fixed point array a curve can take.
    EllipseOrArcAt(std::min(DrawState.CurvePointsPerQuarter, 24), rx, ry, rotation, startAngle,
                   endAngle, pie, cx, cy, poly);
    // A pie is drawn as a polygon even without a fill, so that its straight edges get the outline.
    // An arc without a fill stays an open line.
    if (pie || fill < kNoColor)
        FillPolygonStyled(poly, fill, outline, width);
    else {
        SetPenSolid(width, outline);
        DrawPolyline(poly, poly.count);
    }
}

void DrawRingElement(int cx, int cy, int rx, int ry, int innerRx, int innerRy, Extended rotation,
                     int fill, int outline, int width) {
    // Half the limit of a single arc, because the outer and inner outlines share one polygon.
    const int n = std::min(DrawState.CurvePointsPerQuarter, 12);
    TPolygonRec ring, inner;
    EllipsePolygon(n, rx, ry, rotation, ring);
    EllipsePolygon(n, innerRx, innerRy, rotation, inner);
    // Both outlines are closed before they are joined. The step from the outer to the inner one
    // and the polygon's own closing edge then run along the same line in opposite directions, so
    // the seam encloses no area.
    ClosePolygon(ring);
    ClosePolygon(inner);
    AppendReversed(ring, inner);
    TranslatePolygon(cx, cy, ring);
    FillPolygonStyled(ring, fill, outline, width);
}

void DrawRingSector(int cx, int cy, int rx, int ry, int innerRx, int innerRy, Extended startAngle,
                    Extended endAngle, Extended rotation, int fill, int outline, int width) {
    const int n = std::min(DrawState.CurvePointsPerQuarter, 12);
    TPolygonRec sector, inner;
    ArcPolygon(n, false, rx, startAngle, endAngle, rotation, ry, sector);
    ArcPolygon(n, false, innerRx, startAngle, endAngle, rotation, innerRy, inner);
    // The outer arc runs from start to end and the inner one back from end to start. The joining
    // step and the closing edge form the two straight sides, so neither arc is closed first.
    AppendReversed(sector, inner);
    TranslatePolygon(cx, cy, sector);
    FillPolygonStyled(sector, fill, outline, width);
}

void DrawEllipseElement(int cx, int cy, int rx, int ry, int innerRx, int innerRy,
                        Extended startAngle, Extended endAngle, Extended rotation, bool pie,
                        int fill, int outline, int width) {
    if (rx <= 0 || ry <= 0) return;
    // Both inner radii must be above 0 to make a hole; with one of them 0 the shape is drawn as if
    // it had none. The pie flag counts only in that case.
    const bool ring = innerRx > 0 && innerRy > 0;
    const bool part = std::fabs(endAngle - startAngle) < Extended(TwoPi6());
    if (part && ring)
        DrawRingSector(cx, cy, rx, ry, innerRx, innerRy, startAngle, endAngle, rotation, fill,
                       outline, width);
    else if (ring)
        DrawRingElement(cx, cy, rx, ry, innerRx, innerRy, rotation, fill, outline, width);
    else
        DrawArcElement(cx, cy, rx, ry, startAngle, endAngle, rotation, pie, fill, outline, width);
}

void SetPixelInArea(int x, int y, TColorRef color) {
    if (!Canvas() || x < 0 || y < 0 || x >= Environment.DrawAreaWidth ||
        y >= Environment.DrawAreaHeight)
        return;
    Canvas()->SetPixel(x, y, color);
}

void SimplifyPolygon(TPolygonRec& poly) {
    const int count = std::min<int>(poly.count, kPolygonPoints);
    if (count < 2) {
        poly.count = 1;
        return;
    }
    int kept = 1;
    for (int i = 1; i < count; ++i) {
        // Each point is compared with the last one kept, not with its neighbour, so small steps
        // add up. With a distance of 3 and x at 0, 2, 4 on one level, 2 is dropped and 4 is kept.
        // Points move down in place, which works because kept never exceeds i. A distance of 1
        // removes only exact repeats.
        const TPolygonPoint last = poly.points[kept - 1], p = poly.points[i];
        if (std::abs(p.x - last.x) < DrawState.SimplifyDistance &&
            std::abs(p.y - last.y) < DrawState.SimplifyDistance)
            continue;
        poly.points[kept++] = p;
    }
    poly.count = std::uint8_t(kept);
}

void DrawFreePolygon(const TPolygonRec& poly, bool simplify, bool filled, TColorRef fillColor,
                     int fill, int outline, int width) {
    if (poly.count < 3 || poly.count > kPolygonPoints) return;
    TPolygonRec shape = poly;
    if (DrawState.SimplifyPolygons && simplify) SimplifyPolygon(shape);
    // Checked again because simplifying can leave too few points for an area.
    if (shape.count <= 2) return;
    if (filled) {
        // The same outline rule as in FillPolygonStyled, repeated here because the fill colour is
        // given directly and not looked up by its index.
        if (outline == fill && width < 2) outline = kNoColor;
        SetPenSolid(width, outline);
        SetFillWithColor(fill, fillColor);
        DrawPolygon(shape, shape.count);
    } else {
        DrawClosedOutline(shape, width, outline);
    }
}

int SegmentsForSize(int size) {
    // With a divisor of 5, size 60 gives 12, size 7 gives 1 and is raised to 2, and size 200 gives
    // 40 and is cut to 23. The max keeps a divisor of 0 from dividing by zero.
    return std::clamp(size / std::max(DrawState.CurveSegmentDivisor, 1), 2, 23);
}

void DrawLabelBox(int x1, int y1, int x2, int y2, TColorRef fillColor, int textColor, int fill,
                  int textHeight, std::string_view text) {
    if (!Canvas()) return;
    DrawRoundRectStyled(x1, y1, x2, y2, fill, fillColor, 0, 1);
    SetTextColorIndex(textColor);
    // Replaces the brush of the box before the text is drawn, so the text does not get the box's
    // solid fill as its background.
    SetBrushStyleClear();
    AlignTextLeftBottom();
    // With bottom alignment the y passed is the lower edge of the text: y1 = 100 and a height of
    // 16 give 118, two pixels below the top edge plus the text. The leading blank sets the text
    // off from the left edge and is not counted in the 80 characters.
    DrawTextAtTranslated(x1, y1 + textHeight + 2, " " + std::string(text.substr(0, kLabelTextCap)));
}

void DrawLabelAt(int mode, int x, int y, int textColor, int fill, std::string_view text) {
    if (!Canvas()) return;
    const TPoint size = GetTextExtentWH(text);
    // At least 1, so that an empty text does not divide by zero below.
    const int n = std::max<int>(int(text.size()), 1);
    // Adds two average character widths as a margin: 10 characters of 60 pixels together give 60 /
    // 10 * 2 + 60 = 72. With x = 100, mode 1 then starts at 64 and mode 2 at 28. The 4 extra
    // pixels of height match the 2 pixel offset in DrawLabelBox.
    const int w = size.x / n * 2 + size.x;
    const int h = size.y + 4;
    int left = x;
    if (std::abs(mode) == 1) left = x - w / 2;
    if (std::abs(mode) == 2) left = x - w;
    const int top = mode < 0 ? y - h : y;
    DrawLabelBox(left, top, left + w, top + h, GetIndexColor(fill), textColor, fill, size.y, text);
}

void DrawTextListBox(int x, int y, TColorRef fillColor, int textColor, int fill, int width,
                     std::string_view text) {
    if (!Canvas()) return;
    // The width counts characters, and text is wrapped at it. CountTextLines and SplitFirstLine
    // must get the same value, or the box would not fit the lines drawn.
    const std::size_t w = std::size_t(std::max(width, 1));
    const int lines = int(CountTextLines(text, w));
    // One character of margin on each side and 2 pixels above and below: width 20 with characters
    // of 8 pixels gives a box 176 pixels wide.
    DrawRoundRectStyled(x, y, x + (width + 2) * TextScreen.CharWidth,
                        y + lines * TextScreen.LineHeight + 4, fill, fillColor, 0, 1);
    SetTextColorIndex(textColor);
    SetBrushStyleClear();
    std::string rest(text);
    int lineY = y + 2;
    // SplitFirstLine takes each line off rest. The line count also bounds the loop, so no text is
    // drawn below the box.
    for (int i = 0; i < lines && !rest.empty(); ++i) {
        const std::string line = SplitFirstLine(w, rest);
        DrawTextTopLeft(x + TextScreen.CharWidth, lineY, line);
        lineY += TextScreen.LineHeight;
    }
}

void MeasureTextLines(char separator, std::string_view text, int& count, int& maxWidth) {
    count = 0;
    maxWidth = 0;
    std::size_t start = 0;
    // The comparison includes the end of the text, so the last piece is handled without a
    // separator after it. For "a;;bc" split at ';' the count is 2, as the empty piece is skipped;
    // an empty text gives 0 and 0.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        if (!piece.empty()) {
            ++count;
            maxWidth = std::max(maxWidth, GetTextExtentWH(piece).x);
        }
        start = end + 1;
    }
}

void DrawGrid(int firstRow, int rows, int firstCol, const int* widths, int columns, bool everyRow,
              bool cutAtTextColumns) {
    if (!Canvas() || rows < 1 || columns < 1 || !widths) return;
    // Column positions of the vertical lines: firstCol 1 with widths 10 and 20 gives 1, 11, 31.
    // When cutting with TextColumnCount 25, the 31 becomes 26 and further columns are left out.
    // The widths array must hold as many entries as columns says.
    std::vector<int> bounds{firstCol};
    for (int i = 0; i < columns; ++i) {
        int next = bounds.back() + widths[i];
        if (cutAtTextColumns && next > TextScreen.TextColumnCount + 1) {
            next = TextScreen.TextColumnCount + 1;
            bounds.push_back(next);
            break;
        }
        bounds.push_back(next);
    }
    const int top = CellToPixel(1, firstRow).y;
    // The top of the row after the last one, which is the lower edge of the grid.
    const int bottom = CellToPixel(1, firstRow + rows).y;
    const int left = CellToPixel(bounds.front(), 1).x;
    const int right = CellToPixel(bounds.back(), 1).x;
    for (int col : bounds) {
        const int x = CellToPixel(col, 1).x;
        // Vertical lines go to bottom + 1 and horizontal ones to right + 1, so they meet in the
        // lower right corner even where a line's end point is left undrawn, as in GDI.
        DrawVerticalLine(x, top, bottom + 1);
    }
    DrawHorizontalLine(left, right + 1, top);
    // Row 0 is covered by the top line. The line at r = 1 is drawn even without everyRow and sets
    // the first row apart from the rest.
    for (int r = 1; r < rows; ++r)
        if (r == 1 || everyRow) DrawHorizontalLine(left, right + 1, CellToPixel(1, firstRow + r).y);
    DrawHorizontalLine(left, right + 1, bottom);
}

}  // namespace valdoran
