/*
 * Draws the editor's marks over a selected element. DrawVisuSelectionMarks picks the shape by kind
 * and reads the pixel geometry that painting left in the record's drawn boxes, so an element must
 * have been painted before its marks are right. What the box fields mean depends on the kind: two
 * corners for boxes, line ends for lines, a centre with radii for round kinds. The functions also
 * report the covered area in rect.
 */
#include "visu/marks/selection_marks.h"

#include "foundation/drawing/drawing_primitives.h"
#include "foundation/numbers/angles.h"
#include "foundation/numbers/number_helpers.h"
#include "project/names/element_kinds.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/marks/visu_kind_sets.h"
#include "visu/painters/painter_support.h"

namespace valdoran {

namespace {

TRect Widen(TRect r, int d) {
    return {r.left - d, r.top - d, r.right + d, r.bottom + d};
}

int MarkPen(int mark) {
    return mark == 0 ? 1 : 3;
}

TPoint Add(TPoint a, TPoint b) { return {a.x + b.x, a.y + b.y}; }
TPoint Sub(TPoint a, TPoint b) { return {a.x - b.x, a.y - b.y}; }

}  // namespace

void DrawSelectionFrame(int left, int top, int right, int bottom, int penWidth) {
    DrawFrameRect(left, top, right, bottom, kVisuBlack, penWidth);
}

// a and b are half sizes: with 3 and 3 the square reaches 3 pixels from its centre to each side.
void DrawHandleRect(int cx, int cy, int a, int b) {
    DrawRectStyled(cx - a, cy - b, cx + a, cy + b, kVisuBlack, kVisuBlack, 1);
}

// Each handle lies outside the frame and beside the middle of its side, shifted by k along it. For
// a box 0..100 by 0..60 and k = 3 the centres are (-3,27), (103,33), (47,-3) and (53,63).
void DrawSideHandles(int k, int left, int top, int right, int bottom) {
    const int xm = (left + right) / 2, ym = (top + bottom) / 2;
    DrawHandleRect(left - k, ym - k, k, k);
    DrawHandleRect(right + k, ym + k, k, k);
    DrawHandleRect(xm - k, top - k, k, k);
    DrawHandleRect(xm + k, bottom + k, k, k);
}

void DrawBoxSelection(int mark, bool handles, int k, int left, int top, int right, int bottom,
                      TRect& rect) {
    // Handles reach 2k beyond the frame, so 4k leaves a margin around them. The area is the same
    // whether or not handles are drawn.
    rect = BoundsRectOfLine({left - 4 * k, top - 4 * k}, {right + 4 * k, bottom + 4 * k});
    // Style and width are read before the frame is drawn with its own pen, and set again
    // afterwards; the colour is left black.
    const TPenStyle style = DrawState.penStyle;
    const int width = DrawState.penWidth;
    DrawSelectionFrame(left, top, right, bottom, MarkPen(mark));
    SetPenStyle(style, width, kVisuBlack);
    if (handles) DrawSideHandles(k, left, top, right, bottom);
}

void DrawInputSelection(int mark, bool handles, ConstVisuRecordSpan e, TRect& rect) {
    const TVisuDrawnBox b = GetVisuDrawnBox(e);
    DrawBoxSelection(mark, handles, 3, b.x1 - 2, b.y1 - 2, b.x2 + 2, b.y2 + 2, rect);
}

void DrawRectangleSelection(int mark, bool handles, ConstVisuRecordSpan e, TRect& rect) {
    // The two stored boxes together hold the four corners of a rectangle that may be turned. The
    // frame is the upright box around them, not the turned outline.
    const TVisuDrawnBox b1 = GetVisuDrawnBox(e), b2 = GetVisuDrawnBox2(e);
    const TPoint p[4] = {{b1.x1, b1.y1}, {b1.x2, b1.y2}, {b2.x1, b2.y1}, {b2.x2, b2.y2}};
    rect = BoundsRectOfFourPoints(p);
    DrawSelectionFrame(rect.left, rect.top, rect.right, rect.bottom, MarkPen(mark));
    if (handles) DrawSideHandles(3, rect.left, rect.top, rect.right, rect.bottom);
}

void GetVisuLineEnds(ConstVisuRecordSpan e, TPoint& p1, TPoint& p2) {
    const int kind = VisuKind(e);
    // Kind 13 is a straight band while its arc radius, entry 7, is 0. GetVisuLineBandBoxes then
    // puts the line's ends into the second box and the bounds of the band into the first.
    const bool band = kind == 27 || (kind == 13 && Prop(e, 7) == 0);
    const TVisuDrawnBox b = band ? GetVisuDrawnBox2(e) : GetVisuDrawnBox(e);
    p1 = {b.x1, b.y1};
    p2 = {b.x2, b.y2};
}

void DrawLineHandles(TPoint p1, TPoint p2, TPoint a) {
    // Both end handles move outwards along the line by a. The shifts cancel in the sum, so the
    // third handle sits in the middle of the line.
    const TPoint h1 = Sub(p1, a), h2 = Add(p2, a);
    DrawHandleRect(h1.x, h1.y, 3, 3);
    DrawHandleRect(h2.x, h2.y, 3, 3);
    DrawHandleRect((h1.x + h2.x) / 2, (h1.y + h2.y) / 2, 3, 3);
}

void DrawLineSelection(ConstVisuRecordSpan e, TRect& rect) {
    TPoint p1, p2;
    GetVisuLineEnds(e, p1, p2);
    const Extended phi = AngleOfVector(p2.y - p1.y, p2.x - p1.x).ToExtended();
    const int bw = ScaledPercentToPixelX(RealToWordLimited(Prop(e, 1)));
    // b is half the band's width across the line, a is 3 pixels along it. For a line from (0,0) to
    // (100,0) with bw = 5 the corners lie at y = 5 and y = -5, and the handles at x = -3, 50 and
    // 103.
    const TPoint b = RotatePoint({0, bw}, phi), a = RotatePoint({3, 0}, phi);
    TPolygonRec poly;
    // The corners go round the band; another order would make the outline cross itself.
    const TPoint q[4] = {Add(p1, b), Sub(p1, b), Sub(p2, b), Add(p2, b)};
    QuadPolygon(std::int16_t(q[0].x), std::int16_t(q[0].y), std::int16_t(q[1].x),
                std::int16_t(q[1].y), std::int16_t(q[2].x), std::int16_t(q[2].y),
                std::int16_t(q[3].x), std::int16_t(q[3].y), poly);
    DrawClosedOutline(poly, 1, kVisuBlack);
    DrawLineHandles(p1, p2, a);
    rect = Widen(BoundsRectOfLine(p1, p2), bw + 2);
}

void DrawRoundSelection(int mark, ConstVisuRecordSpan e, TRect& rect) {
    const TVisuDrawnBox b = GetVisuDrawnBox(e);
    // For these kinds the box holds the centre in x1, y1 and two radii in x2, y2. The area is
    // taken from r2.
    const int x = b.x1, y = b.y1, r1 = b.x2, r2 = b.y2;
    rect = Widen(BoundsRectOfLine({x - r2, y - r2}, {x + r2, y + r2}), 5);
    // Here mark chooses between handles and circles, not between pen widths. Equal radii give one
    // circle, and the pen goes back to width 1 after the thick circles.
    if (mark > 0) {
        DrawSideHandles(3, x - r2, y - r2, x + r2, y + r2);
    } else {
        DrawCircle(x, y, r1, 3, kVisuBlack);
        if (r2 != r1) DrawCircle(x, y, r2, 3, kVisuBlack);
        SetPenSolid(1, kVisuBlack);
    }
}

// The order of the tests matters because the sets overlap: 12 and 30 are also round kinds and must
// be caught before DrawRoundSelection. Their circle uses the radius in y2 and ignores mark and
// handles. Kind 255 and kinds that match no branch leave rect untouched.
void DrawVisuSelectionMarks(int mark, bool handles, TRect& rect, ConstVisuRecordSpan e) {
    const int kind = VisuKind(e);
    if (kind == 255) return;
    const TVisuDrawnBox b = GetVisuDrawnBox(e);
    if (kind == 40 || IsVisuObjektDef(kind) || IsVisuObjektRef(kind) || IsVisu3DKind(kind)) {
        DrawBoxSelection(mark, handles, 3, b.x1, b.y1, b.x2, b.y2, rect);
    } else if (IsVisuInputKind(kind)) {
        DrawInputSelection(mark, handles, e, rect);
    } else if (kind == 11) {
        DrawRectangleSelection(mark, handles, e, rect);
    } else if (kind == 12 || kind == 30) {
        DrawCircle(b.x1, b.y1, b.y2, 3, kVisuBlack);
        SetPenSolid(1, kVisuBlack);
        rect = Widen(BoundsRectOfLine({b.x1 - b.y2, b.y1 - b.y2}, {b.x1 + b.y2, b.y1 + b.y2}), 5);
    } else if (IsVisuLineKind(kind)) {
        DrawLineSelection(e, rect);
    } else if (kind == 20) {
        DrawBoxSelection(mark, handles, 3, b.x1, b.y1, b.x2, b.y2, rect);
    } else if (IsVisuRoundKind(kind)) {
        DrawRoundSelection(mark, e, rect);
    } else if (IsVisuBoxKind(kind) || IsVisuOutputKind(kind)) {
        DrawBoxSelection(mark, handles, 3, b.x1, b.y1, b.x2, b.y2, rect);
    }
}

}  // namespace valdoran
