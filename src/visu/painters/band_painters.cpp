/*
 * Paints lines, arcs, pipes, triangles, bar graphs, vessels, tubs and slider panels from the
 * numbered entries of an element record. A painter converts percent entries to pixels, in several
 * cases stores the resulting box in the record for the selection marks, and then draws with the
 * shared pen, brush and text settings. Pipes and pumps are animated in two stages: the Animate
 * functions only advance a value in the record, and the next painting reads it. Shared settings
 * such as text alignment and line height are put back after use, as later text relies on them.
 */
#include "project/visu/visu_element_helpers.h"
#include "visu/painters/band_painters.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "foundation/drawing/drawing_primitives.h"
#include "foundation/drawing/environment.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/numbers/angles.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/real_text.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/painters/painter_support.h"

namespace valdoran {

namespace {

TPoint Add(TPoint a, TPoint b) { return {a.x + b.x, a.y + b.y}; }
TPoint Sub(TPoint a, TPoint b) { return {a.x - b.x, a.y - b.y}; }

// The corners must follow each other round the shape. They are narrowed to 16 bits, the coordinate
// size the polygon record takes.
void Quad(const TPoint (&p)[4], int fill, int outline, int width) {
    TPolygonRec poly;
    QuadPolygon(std::int16_t(p[0].x), std::int16_t(p[0].y), std::int16_t(p[1].x),
                std::int16_t(p[1].y), std::int16_t(p[2].x), std::int16_t(p[2].y),
                std::int16_t(p[3].x), std::int16_t(p[3].y), poly);
    FillPolygonStyled(poly, fill, outline, width);
}

void ClosedOutline(const TPoint (&p)[4], int width, int colour) {
    TPolygonRec poly;
    QuadPolygon(std::int16_t(p[0].x), std::int16_t(p[0].y), std::int16_t(p[1].x),
                std::int16_t(p[1].y), std::int16_t(p[2].x), std::int16_t(p[2].y),
                std::int16_t(p[3].x), std::int16_t(p[3].y), poly);
    DrawClosedOutline(poly, width, colour);
}

// Rectangle from left..right, top..bottom filled and outlined in one colour.
void SolidBox(int left, int top, int right, int bottom, int colour) {
    DrawRectStyled(left, top, right, bottom, colour, colour, 1);
}

// Colour numbers above 16 are held at 16.
int Colour2Byte(Extended v) {
    const int c = RealToByte(v);
    return c > 16 ? 16 : c;
}

std::string CaptionValueLine(ConstVisuRecordSpan e) {
    std::string text = " " + GetVisuCaption(e) + ": " + VisuNumberText(Prop(e, 7));
    text += " " + VisuLinkedUnit(e, 7);
    return text;
}

// The name is stored with its length in byte 32 and its characters from byte 33. Exactly two
// underscores match; a longer name that starts with them does not.
bool NameIsDoubleUnderscore(ConstVisuRecordSpan e) {
    const std::uint8_t len = e[32];
    return len == 2 && e[33] == '_' && e[34] == '_';
}

// Entries 9 and 10 are the ends of the scale: 0 and 50 in 5 parts give steps of 10. An empty or
// reversed range gives steps of 1, so the labels still differ.
Extended ValueStep(ConstVisuRecordSpan e, int n) {
    const Extended min = Prop(e, 9), max = Prop(e, 10);
    return max > min && n > 0 ? (max - min) / n : 1;
}

// Where a slider's thumb travel begins inside its control: the thumb's
// length and a quarter of the arrow button (square, as thick as the bar).
int VerticalThumbTravelEdge() {
    return 4 * Environment.VScrollThumbQuarter + Environment.VScrollWidth / 4;
}
int HorizontalThumbTravelEdge() {
    return 4 * Environment.HScrollThumbQuarter + Environment.HScrollHeight / 4;
}

}  // namespace

// The phase lies in a real field of its own, not among the numbered entries, and counts hundredths
// of a pipe segment.
Extended FlowPhase(ConstVisuRecordSpan e) {
    return GetVisuReal(e, kVisuReal20At);
}

void SetFlowPhase(VisuRecordSpan e, Extended phase) {
    SetVisuReal(e, kVisuReal20At, phase);
}

Extended AnimTime(ConstVisuRecordSpan e) {
    return Prop(e, kAnimTimeEntry);
}

// Values within -range..range come back unchanged, both ends included; range must be above 0. With
// range 200, 450 gives 50, 400 gives 200 and -450 gives -50. The sign is kept, so a backward flow
// stays negative. Infinite or undefined input restarts at 0.
Extended NormalizeBySteps(Extended value, Extended range) {
    if (!std::isfinite(value)) return 0;
    if (value > range) {
        // Repeated subtraction ends in (0, range].
        const Extended r = std::fmod(value, range);
        return r <= 0 ? r + range : r;
    }
    if (value < -range) {
        const Extended r = std::fmod(value, range);
        return r >= 0 ? r - range : r;
    }
    return value;
}

// ---- Lines ----------------------------------------------------------------------------

void GetBandCorners(TPoint a, TPoint b, ConstVisuRecordSpan e, TPoint (&c)[4]) {
    // Entry 1 is half the thickness, since w is laid off to both sides of the line. (ox, oy)
    // stands at right angles to it: for a horizontal line and w = 4 it is (0, 4).
    const Extended w = PercentToPixel(Prop(e, 1));
    const Extended angle = AngleOfVector(b.y - a.y, b.x - a.x).ToExtended();
    const Extended ox = -w * std::sin(angle), oy = w * std::cos(angle);
    const auto at = [](TPoint p, Extended dx, Extended dy) {
        return TPoint{RealToSmallIntCounted(p.x + dx), RealToSmallIntCounted(p.y + dy)};
    };
    // Round the band: both corners at a, then both at b, starting on the side where a ended.
    c[0] = at(a, ox, oy);
    c[1] = at(a, -ox, -oy);
    c[2] = at(b, -ox, -oy);
    c[3] = at(b, ox, oy);
}

void GetVisuLineBand(ConstVisuRecordSpan e, Extended bx, Extended by, TPoint& a, TPoint& b,
                     TPoint (&corners)[4]) {
    ComponentLineToPixel(bx, by, {Prop(e, 2), Prop(e, 3)}, {Prop(e, 4), Prop(e, 5)}, a, b);
    GetBandCorners(a, b, e, corners);
}

// Stores the line's ends in the second box and the bounds of the band in the first.
// GetVisuLineEnds depends on this split when it places the handles.
void GetVisuLineBandBoxes(VisuRecordSpan e, Extended bx, Extended by, TPoint (&corners)[4]) {
    TPoint a, b;
    GetVisuLineBand(e, bx, by, a, b, corners);
    SetVisuDrawnBox2(e, a.x, a.y, b.x, b.y);
    const TVisuDrawnBox box = BoundsOfFourPoints(corners);
    SetVisuDrawnBox(e, box.x1, box.y1, box.x2, box.y2);
}

void PaintVisuLineBand(VisuRecordSpan e, Extended bx, Extended by, Extended) {
    TPoint c[4];
    GetVisuLineBandBoxes(e, bx, by, c);
    int c1, c2;
    GetVisuObjectColors(e, c1, c2);
    Quad(c, c1, c2, 1);
}

void PaintVisuLineArc(VisuRecordSpan e, Extended bx, Extended by, Extended theta) {
    // Entry 7 is the arc's radius; 0 means a straight line, for which this function draws nothing.
    if (Prop(e, 7) == 0) return;
    TPoint a, b;
    GetVisuLinePixel(e, bx, by, a, b);
    const Extended r = PercentToPixel(Prop(e, 7));
    const TPoint m{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const Extended dx = b.x - a.x, dy = b.y - a.y;
    const Extended chord2 = dx * dx + dy * dy;
    // Coincident ends give no circle through both: nothing is drawn.
    if (chord2 == 0) return;
    // The centre lies on the perpendicular through the middle of the chord, at s times the chord's
    // length. For ends (0,0) and (60,0) and radius 50, q is 0.694 and s is 0.667, which puts the
    // centre at (30,40), 50 away from both ends.
    const Extended q = r * r / chord2;
    // A radius of half the chord or less is refused; below half, the root would be taken of a
    // negative number.
    if (q <= 0.25L) return;
    const Extended s = std::sqrt(q - 0.25L);
    const TPoint c{RealToSmallIntCounted(m.x - s * dy), RealToSmallIntCounted(m.y + s * dx)};
    const int lw = PercentToPixel(Prop(e, 1));
    const int rr = RealToSmallIntCounted(r);
    const int inner = rr - lw / 2, outer = rr + lw / 2;
    // A line thicker than twice the radius would need a negative inner radius. A negative radius
    // ends here too, because squaring hid its sign above.
    if (inner < 0 || outer <= 0) return;
    // Angles as the arc primitive counts them (y upwards), so that the
    // segment runs through both end points.
    const auto angleOf = [&](TPoint p) {
        return AngleOfVector(Extended(c.y - p.y), Extended(p.x - c.x)).ToExtended();
    };
    // The sector runs from b to a, and swapping the ends moves the bulge to the other side of the
    // chord. A full turn is added when the end angle is the smaller one, so the sweep never runs
    // backwards.
    Extended start = angleOf(b) + theta, end = angleOf(a) + theta;
    if (end < start) end += TwoPi6().ToExtended();
    int c1, c2;
    GetVisuObjectColors(e, c1, c2);
    DrawRingSector(c.x, c.y, outer, outer, inner, inner, start, end, 0, c1, c2, 1);
}

// ---- Pipes --------------------------------------------------------------------------

void DrawPipeBand(TPoint p1, TPoint p2, int w, int phase, int colourA, int colourB, int outline) {
    // Colours the band in alternating segments that move from p1 towards p2 as phase grows. 100
    // phase units are one segment and 200 a full colour cycle, which is why AnimatePipeStep wraps
    // at 200. Bands of 3 pixels or less are not drawn, which also keeps the divisions by length
    // away from 0.
    const Extended vx = p2.x - p1.x, vy = p2.y - p1.y;
    const int length = RealToWordLimited(std::sqrt(vx * vx + vy * vy));
    if (length <= 3) return;
    const Extended angle = AngleOfVector(vy, vx).ToExtended();
    const Extended ux = vx / length, uy = vy / length;
    const int seg = std::min(kPipeSegment, length);
    // floor rather than integer division keeps p in 0..99 for negative phases: -50 gives k = -1
    // and p = 50. The parity tests compare with != 0 because -1 % 2 is -1.
    int k = int(std::floor(phase / 100.0));
    const int p = phase - 100 * k;
    // The offset is the length of the cut first piece. With segments of 20, a length of 100 and
    // phase 150, k is 1 and the offset 10. Pieces end at 10, 30, 50, 70 and 90, beginning with
    // colourB, and a rest of 10 follows.
    const int offset = RealToSmallIntCounted(Extended(p) * seg / 100);
    const int n = (length - offset) / seg;
    const int rest = (length - offset) % seg;
    const TPoint h = RotatePoint({0, w}, angle);
    TPoint s = p1;
    for (int i = 0; i <= n; ++i) {
        const int fill = (k % 2 != 0) ? colourB : colourA;
        // Advances even when the first piece is empty and skipped. Otherwise the colours would
        // swap at the moment the offset returns to 0.
        ++k;
        const int d = seg * i + offset;
        if (d <= 0) continue;
        const TPoint end{RealToSmallIntCounted(p1.x + ux * d), RealToSmallIntCounted(p1.y + uy * d)};
        const TPoint quad[4] = {Add(s, h), Sub(s, h), Sub(end, h), Add(end, h)};
        Quad(quad, fill, outline, 1);
        // The next piece starts at the rounded end of this one, so rounding leaves no gap between
        // them.
        s = end;
    }
    // Closes the band up to p2 itself; a rest of one pixel is left out.
    if (rest > 1) {
        const int fill = (k % 2 != 0) ? colourB : colourA;
        const TPoint quad[4] = {Add(s, h), Sub(s, h), Sub(p2, h), Add(p2, h)};
        Quad(quad, fill, outline, 1);
    }
    SetPenSolid(1, kVisuBlack);
}

void PaintVisuPipe(VisuRecordSpan e, Extended bx, Extended by) {
    int c1, c2;
    GetVisuObjectColors(e, c1, c2);
    int c3 = Colour2Byte(Prop(e, 6));
    // With an outline of 0, a fill of 0 is replaced by 8, so that the edges of the segments remain
    // visible against the fill.
    if (c1 == 0 && c2 == 0) c1 = 8;
    if (c3 == 0 && c2 == 0) c3 = 8;
    const int phase = RealToSmallIntCounted(FlowPhase(e));
    TPoint a, b;
    GetVisuLinePixel(e, bx, by, a, b);
    DrawPipeBand(a, b, PercentToPixel(Prop(e, 1)), phase, c1, c3, c2);
}

// The time passed is taken before the new time is stored. Entry 9 times entry 7 is the speed in
// phase units per tenth of a second: 1 and 50 move the pattern by half a segment in that time. An
// unlinked entry 9 of 0 is set to 1, while a linked one may be 0 and stop the flow.
void AnimatePipeStep(VisuRecordSpan e, Extended t) {
    const Extended dt = t - AnimTime(e);
    SetPropValue(e, kAnimTimeEntry, t);
    if (Prop(e, 9) == 0 && !PropLinked(e, 9)) SetPropValue(e, 9, 1);
    SetFlowPhase(e, NormalizeBySteps(FlowPhase(e) + dt * Prop(e, 9) * Prop(e, 7), 200));
}

// Works like the pipe step, but entry 5 is the speed factor and the result is an angle in entry 6
// that wraps at 360: 350 plus 20 gives 10.
void AnimatePumpStep(VisuRecordSpan e, Extended t) {
    const Extended dt = t - AnimTime(e);
    SetPropValue(e, kAnimTimeEntry, t);
    if (Prop(e, 5) == 0 && !PropLinked(e, 5)) SetPropValue(e, 5, 1);
    SetPropValue(e, 6, NormalizeBySteps(Prop(e, 6) + dt * Prop(e, 5) * Prop(e, 7), 360));
}

// ---- Triangle -------------------------------------------------------------------------

void PaintVisuTriangle(int mode, VisuRecordSpan e, Extended bx, Extended by) {
    // The first corner is the element's position; the other two are offsets from it, so moving the
    // element moves the whole triangle.
    const TPoint v1 = ComponentPointToPixel(bx, by, Prop(e, 2), Prop(e, 3));
    const TPoint s2 = ScaledSizeToPixel(Prop(e, 4), Prop(e, 5));
    const TPoint s3 = ScaledSizeToPixel(Prop(e, 9), Prop(e, 10));
    const TPoint v2 = Add(v1, s2), v3 = Add(v1, s3);
    // The bounds are stored in every mode, also in one that draws nothing.
    SetVisuDrawnBox(e, std::min({v1.x, v2.x, v3.x}), std::min({v1.y, v2.y, v3.y}),
                    std::max({v1.x, v2.x, v3.x}), std::max({v1.y, v2.y, v3.y}));
    TPolygonRec poly;
    QuadPolygon(std::int16_t(v1.x), std::int16_t(v1.y), std::int16_t(v2.x), std::int16_t(v2.y),
                std::int16_t(v3.x), std::int16_t(v3.y), std::int16_t(v1.x), std::int16_t(v1.y),
                poly);
    // QuadPolygon takes four points, so the first corner is passed again as the fourth. Cutting
    // the count to 3 leaves the plain triangle.
    poly.count = 3;
    if (mode == kVisuDrawFull) {
        int c1, c2;
        GetVisuObjectColors(e, c1, c2);
        FillPolygonStyled(poly, c1, c2, 1);
    } else if (mode == kVisuDrawOutline) {
        DrawClosedOutline(poly, 1, kVisuBlack);
    }
}

// ---- Bars and scales ------------------------------------------------------------------

void DrawHorBar(int left, int top, int right, int bottom, Extended percent, int fill,
                int frameWidth) {
    if (right - left <= 4 || bottom - top <= 4) return;
    // The level is taken in whole percent and held at 100. For a bar from 100 to 300, 25 percent
    // puts the border at 150; the part to its right is painted white.
    const int p = std::min<int>(RealToWordLimited(percent), 100);
    const int xm = RealToSmallIntCounted(left + Extended(right - left) * p / 100);
    // At 0 or 100 percent one part has no width. It is skipped, since its outline would still draw
    // a coloured line.
    if (xm != left) SolidBox(left, top, xm, bottom, fill);
    if (xm != right) SolidBox(xm, top, right, bottom, kVisuWhite);
    DrawFrameRect(left, top, right, bottom, kVisuBlack, frameWidth);
}

void DrawVertBar(int left, int top, int right, int bottom, Extended percent, int fill,
                 int frameColour, int frameWidth) {
    if (right - left <= 2 || bottom - top <= 2) return;
    percent = std::min<Extended>(percent, 100);
    // Fills from the bottom up and keeps fractions of a percent, unlike DrawHorBar. With top 100
    // and bottom 300, 25 percent puts the border at 250.
    const int ym = RealToSmallIntCounted(bottom - percent * (bottom - top) / 100);
    if (bottom > ym) SolidBox(left, ym, right, bottom, fill);
    if (top < ym) SolidBox(left, top, right, ym, kVisuWhite);
    DrawFrameRect(left, top, right, bottom, frameColour, frameWidth);
}

// The tub is open: there is no line along the top, and the area above the level keeps its
// background instead of turning white. The walls are drawn after the fill so that it does not
// cover them.
void DrawTubFill(int left, int top, int right, int bottom, Extended percent, int fill,
                 int outline, int width) {
    if (right - left <= 2 || bottom - top <= 2) return;
    percent = std::min<Extended>(percent, 100);
    const int ym = RealToSmallIntCounted(bottom - percent * (bottom - top) / 100);
    if (bottom > ym) SolidBox(left, ym, right, bottom, fill);
    SetPenSolid(width, outline);
    DrawLine(left, top, left, bottom);
    DrawLine(left, bottom, right, bottom);
    DrawLine(right, bottom, right, top);
}

// Reduces the parts that fit to 10, 5 or 2, which gives round label values. The limits are
// exclusive: 11 becomes 10, but 10 becomes 5 and 5 becomes 2. A span of 200 with spacing 45 has
// room for 4 and gets 2. A spacing of 0 counts as no room, which leaves atLeast to decide.
int ScaleDivisions(int span, int spacing, int atLeast) {
    int n = spacing > 0 ? RealToSmallIntCounted(Extended(std::abs(span)) / spacing) : 0;
    n = std::max(n, atLeast);
    if (n > 10) return 10;
    if (n > 5) return 5;
    if (n > 2) return 2;
    return n;
}

void DrawHorScale(int x1, int x2, int y, ConstVisuRecordSpan e, int tick, int fontHeight) {
    // A label needs three font heights of width. The minimum of 0 means that a scale too narrow
    // for one part is left out, before n is used as a divisor.
    const int n = ScaleDivisions(x2 - x1, 3 * fontHeight, 0);
    if (n <= 0) return;
    const Extended pixelStep = Extended(std::abs(x2 - x1)) / n;
    const Extended valueStep = ValueStep(e, n);
    SetPenSolid(1, kVisuBlack);
    SetTextColorIndex(kVisuBlack);
    SetBrushStyleClear();
    AlignTextCenterTop();
    for (int i = 0; i <= n; ++i) {
        const int x = RealToSmallIntCounted(std::min(x1, x2) + i * pixelStep);
        DrawLine(x, y, x, y + tick / 3 + 1);
        DrawTextAt(x, y + tick / 3 + 1, RealToStrDefault(Prop(e, 9) + i * valueStep));
    }
    // The scale centres its labels; painters that write text afterwards expect the left bottom
    // alignment.
    AlignTextLeftBottom();
}

void DrawVertScale(int x, int y1, int y2, ConstVisuRecordSpan e, int fontHeight) {
    // The minimum of 2 keeps n above 0, so the divisions below need no test, and even a low scale
    // shows its two ends and the middle.
    const int n = ScaleDivisions(y2 - y1, fontHeight, 2);
    const Extended pixelStep = Extended(std::abs(y2 - y1)) / n;
    const Extended valueStep = ValueStep(e, n);
    SetPenSolid(1, kVisuBlack);
    SetTextColorIndex(kVisuBlack);
    SetBrushStyleClear();
    AlignTextLeftBaseline();
    // Values grow upwards while pixel rows grow downwards, so the marks are counted from the
    // larger y, whichever end was passed first.
    const int bottom = std::max(y1, y2);
    for (int i = 0; i <= n; ++i) {
        const int y = RealToSmallIntCounted(bottom - i * pixelStep);
        DrawLine(x, y, x + 4, y);
        // The text hangs on its baseline; lowering it by a third of the font height centres the
        // digits on the mark.
        DrawTextAt(x + 6, y + fontHeight / 3, RealToStrDefault(Prop(e, 9) + i * valueStep));
    }
    AlignTextLeftBottom();
}

// The grey panel goes first, because bar, scale and text lie on top of it. It exceeds the bar by
// 0.7 font heights above and twice that at the sides: a height of 20 gives 14 and 28.
void PaintVisuHorBargraph(int mode, VisuRecordSpan e, Extended bx, Extended by) {
    const TRect box = GetVisuElementBox(e, bx, by);
    if (!PaintsInFull(mode, box)) return;
    const TBarLayout bar = BarLayout(e);
    const int g = RealToSmallIntCounted(0.7L * bar.h), m = 2 * g;
    const int yb = box.bottom + 2 * bar.row;
    DrawRectStyled(box.left - m, box.top - g, box.right + m, yb + bar.row, kVisuPanelGrey,
                   kVisuBlack, 1);
    DrawHorBar(box.left, box.top, box.right, box.bottom, bar.fill, bar.colour1, bar.pen);
    SetBrushStyleClear();
    DrawHorScale(box.left, box.right, box.bottom, e, bar.row, bar.h);
    // The value line appears only when entry 7 is linked, and a name of two underscores hides it.
    if (!NameIsDoubleUnderscore(e) && PropLinked(e, 7)) {
        AlignTextLeftBottom();
        DrawVisuText(box.left + g, yb, CaptionValueLine(e));
    }
}

void PaintVisuVertBargraph(int mode, VisuRecordSpan e, Extended bx, Extended by) {
    const TRect box = GetVisuElementBox(e, bx, by);
    if (!PaintsInFull(mode, box)) return;
    const TBarLayout bar = BarLayout(e);
    // The panel extends three font heights to the right for the scale and two rows down for the
    // caption, which stands on the first of them.
    DrawRectStyled(box.left, box.top, box.right + 3 * bar.h, box.bottom + 2 * bar.row,
                   kVisuPanelGrey, kVisuBlack, bar.pen);
    DrawVertBar(box.left, box.top, box.right, box.bottom, bar.fill, bar.colour1, bar.colour2,
                bar.pen);
    SetBrushStyleClear();
    DrawVertScale(box.right, box.top, box.bottom, e, bar.h);
    AlignTextLeftBottom();
    DrawVisuText(box.left, box.bottom + bar.row, " " + GetVisuCaption(e));
}

// ---- Vessel and tub ----------------------------------------------------------------------

void GetRotatedRectCorners(TPoint c, int rx, int ry, Extended theta, TPoint (&p)[4]) {
    // Clockwise on the screen from the top left before the turn. PaintVisuVessel relies on entries
    // 2 and 3 being the lower corners.
    const TPoint rel[4] = {{-rx, -ry}, {rx, -ry}, {rx, ry}, {-rx, ry}};
    for (int i = 0; i < 4; ++i) p[i] = Add(RotatePoint(rel[i], theta), c);
}

void PaintVisuVessel(int mode, int frameWidth, VisuRecordSpan e, Extended theta, Extended bx,
                     Extended by) {
    TPoint c, r;
    GetVisuCentreRadiiPixel(e, bx, by, c, r);
    TPoint p[4];
    GetRotatedRectCorners(c, r.x, r.y, theta, p);
    const int level = std::min<int>(RealToWordLimited(Prop(e, 7)), 100);
    // Converts the level to a height relative to the centre: 0 percent gives r.y (the bottom), 50
    // gives 0, 75 gives half of r.y above the centre, 100 the top. The surface line is turned with
    // the vessel, so the liquid tilts along with it.
    const int yl = RealToSmallIntCounted((1 - Extended(level) / 50) * r.y);
    const TPoint l1 = Add(RotatePoint({-r.x, yl}, theta), c);
    const TPoint l2 = Add(RotatePoint({r.x, yl}, theta), c);
    // Holds two opposite corners of the turned rectangle. After a rotation they need not be the
    // top left and bottom right ones.
    SetVisuDrawnBox(e, p[0].x, p[0].y, p[2].x, p[2].y);
    const int pw = SelectionPenWidth(e);
    if (mode == kVisuDrawFull) {
        int c1, c2;
        GetVisuObjectColors(e, c1, c2);
        // The caller's frame width applies only while entry 11 is 0 or less; otherwise the
        // selection pen decides.
        const int w = (Prop(e, 11) <= 0 && frameWidth > 0) ? frameWidth : pw;
        ClosedOutline(p, w, c2);
        // Bottom right, bottom left, then the surface from left to right, so that the outline does
        // not cross itself.
        const TPoint liquid[4] = {p[2], p[3], l1, l2};
        Quad(liquid, c1, c2, 1);
    } else if (mode == kVisuDrawOutline) {
        ClosedOutline(p, pw, 1);
    }
}

void PaintVisuKessel(int mode, VisuRecordSpan e, Extended theta, Extended bx, Extended by) {
    // A positive entry 6 asks for the thick frame; 0 as frame width makes the vessel painter use
    // the selection pen.
    PaintVisuVessel(mode, Prop(e, 6) > 0 ? 3 : 0, e, theta, bx, by);
}

void PaintVisuTub(int mode, VisuRecordSpan e, Extended bx, Extended by) {
    const TRect box = GetVisuElementBox(e, bx, by);
    if (!PaintsInFull(mode, box)) return;
    int c1, c2;
    GetVisuObjectColors(e, c1, c2);
    // The same rule for the wall thickness as in the vessel painter, with entry 6 choosing the
    // thick walls.
    const int w = (Prop(e, 11) <= 0 && Prop(e, 6) > 0) ? 3 : SelectionPenWidth(e);
    DrawTubFill(box.left, box.top, box.right, box.bottom, Prop(e, 7), c1, c2, w);
}

// ---- Slider panels ---------------------------------------------------------------------

void PaintVertSliderPanel(int mode, int bx, int by, VisuRecordSpan e) {
    const TRect ctl = GetVisuControlBox(e, bx, by);
    // In outline mode the panel is not laid out and the second drawn box keeps the values of the
    // last full painting.
    if (mode == kVisuDrawOutline) {
        PaintsInFull(mode, ctl);
        return;
    }
    UseVisuElementFont(e);
    const int h = GetVisuFontHeight(VisuProjekt, e);
    // The panel's size follows the font: a height of 20 gives g = 14 and t = 26, hence 70 pixels
    // to the right of the control for the scale and 78 below it for two lines of text.
    const int g = RealToSmallIntCounted(0.7L * h);
    const int t = RealToSmallIntCounted(1.3L * h);
    const int xr = ctl.right + 5 * g, yb = ctl.bottom + 3 * t;
    DrawRectStyled(ctl.left, ctl.top, xr, yb, kVisuPanelGrey, kVisuBlack, 1);
    SetBrushStyleClear();
    const int edge = VerticalThumbTravelEdge();
    // The scale is shortened by the edge at both ends, so that its first and last marks stand
    // where the thumb's travel begins and ends, not at the arrow buttons.
    DrawVertScale(ctl.right, ctl.top + edge, ctl.bottom - edge, e, h);
    AlignTextLeftBottom();
    DrawVisuText(ctl.left, ctl.bottom + t, " " + GetVisuTranslatedName(e));
    if (PropLinked(e, 7))
        DrawVisuText(ctl.left, ctl.bottom + 2 * t,
                     " " + VisuNumberText(Prop(e, 7)) + " " + VisuLinkedUnit(e, 7));
    // Covers control and panel together.
    SetVisuDrawnBox2(e, ctl.left, ctl.top, xr, yb);
}

void PaintHorSliderPanelBody(VisuRecordSpan e, TRect ctl) {
    UseVisuElementFont(e);
    const int h = GetVisuFontHeight(VisuProjekt, e);
    const int g = RealToSmallIntCounted(0.7L * h);
    const int d = RealToSmallIntCounted(0.3L * h);
    const int row = h + d;
    // The line height is shared by all text output, so it is saved here and put back at the end. A
    // return added in between would leave the wrong height for later text.
    const std::uint16_t savedLine = TextScreen.LineHeight;
    TextScreen.LineHeight = std::uint16_t(row);
    const int yb = ctl.bottom + 3 * row;
    const int yt = yb - h / 2;
    const int edge = HorizontalThumbTravelEdge();
    // The stored box includes the control, although the panel painted next starts only at the
    // control's lower edge.
    SetVisuDrawnBox2(e, ctl.left, ctl.top, ctl.right, yb);
    DrawRectStyled(ctl.left, ctl.bottom, ctl.right, yb, kVisuPanelGrey, kVisuBlack, 1);
    SetBrushStyleClear();
    DrawHorScale(ctl.left + edge, ctl.right - edge, ctl.bottom, e, row, h);
    AlignTextLeftBottom();
    if (PropLinked(e, 7)) DrawVisuText(ctl.left + g, yt, CaptionValueLine(e));
    TextScreen.LineHeight = savedLine;
}

void PaintHorSliderPanel(int mode, int bx, int by, VisuRecordSpan e) {
    const TRect ctl = GetVisuControlBox(e, bx, by);
    if (mode == kVisuDrawOutline) {
        PaintsInFull(mode, ctl);
        return;
    }
    PaintHorSliderPanelBody(e, ctl);
}

// s1 and s2 reach from the centre to one end of a spoke. Each line is drawn to both sides, so two
// vectors give four arms. The spokes come after the disc, whose fill would cover them.
void DrawCircleWithSpokes(int x, int y, int r, TPoint s1, TPoint s2, int fill, int penWidth) {
    DrawFilledCircle(x, y, r, fill, kVisuBlack, penWidth);
    SetPenSolid(penWidth, kVisuBlack);
    DrawLine(x - s1.x, y - s1.y, x + s1.x, y + s1.y);
    DrawLine(x - s2.x, y - s2.y, x + s2.x, y + s2.y);
}

}  // namespace valdoran
