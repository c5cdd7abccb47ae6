/*
 * Draws the elements of a visualisation picture in two dimensions, with PaintVisuElement2D
 * choosing a painter by the kind stored in the record. The painters turn percent geometry from the
 * record entries into pixels, note the drawn box in the record and then draw with colours taken
 * from the same record. Round kinds mostly share one placement step, and several of them draw a
 * plain outline unless the mode asks for the full picture. The pointer instrument runs in a chain:
 * scale ends and divisions first, then ticks and labels, whose radius the needle needs. Pen, brush
 * and text alignment are shared drawing state, so painters that change them usually put a thin pen
 * or the left bottom alignment back.
 */
#include "project/visu/visu_element_helpers.h"
#include "visu/painters/element_painters.h"

#include <algorithm>
#include <cmath>

#include "foundation/drawing/drawing_primitives.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/numbers/angles.h"
#include "foundation/numbers/number_helpers.h"
#include "project/names/project_translation.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/marks/selection_marks.h"
#include "visu/painters/band_painters.h"
#include "visu/painters/field_painters.h"
#include "visu/painters/painter_support.h"

namespace valdoran {

// Kind 7, the text output field, is painted only while this is 0; the dispatch tests it for no
// other kind.
std::uint8_t VisuFrameDisplayMode = 0;

namespace {

constexpr Extended kPi = 3.14159265358979323846L;
constexpr std::size_t kScaleTextCap = 80;

struct TRound {
    TPoint c;
    int r = 0;
};

// Standard placement and the horizontal pixel radius of width / 2, recorded
// as centre and radius. PlaceFilledRound also draws: in mode 1 the filled
// circle with the selection pen (true), else the outline circle.
TRound PlaceRound(VisuRecordSpan e, Extended ox, Extended oy) {
    // Only the horizontal scale enters the radius, so the shape stays a true circle even where the
    // two axes scale differently.
    TRound round{ComponentPointToPixel(ox, oy, Prop(e, 2), Prop(e, 3)),
                 ScaledPercentToPixelX(Prop(e, 4) / 2)};
    SetVisuDrawnBox(e, round.c.x, round.c.y, round.r, round.r);
    return round;
}

bool PlaceFilledRound(int mode, VisuRecordSpan e, Extended ox, Extended oy, TRound& c) {
    // The placement is handed back in both cases, but a false result means the outline was the
    // whole picture and the caller must add nothing.
    c = PlaceRound(e, ox, oy);
    if (mode != kVisuDrawFull) {
        DrawCircle(c.c.x, c.c.y, c.r, 1, kVisuBlack);
        return false;
    }
    int c1, c2;
    GetVisuObjectColors(e, c1, c2);
    DrawFilledCircle(c.c.x, c.c.y, c.r, c1, c2, SelectionPenWidth(e));
    return true;
}

void Colours(ConstVisuRecordSpan e, int& c1, int& c2) {
    GetVisuObjectColors(e, c1, c2);
}

Extended Radians(Extended degrees) {
    return DegToRad(degrees).ToExtended();
}

void Line(TPoint a, TPoint b) {
    DrawLine(a.x, a.y, b.x, b.y);
}

TPoint Add(TPoint a, TPoint b) { return {a.x + b.x, a.y + b.y}; }
TPoint Sub(TPoint a, TPoint b) { return {a.x - b.x, a.y - b.y}; }

// Angles run counterclockwise from the right, while pixel rows count downwards, hence the minus
// before the sine. With rho 100 and a quarter turn the result is the point 100 pixels above the
// centre.
TPoint Polar(int cx, int cy, Extended rho, Extended a) {
    return {cx + RealToSmallIntCounted(rho * std::cos(a)),
            cy - RealToSmallIntCounted(rho * std::sin(a))};
}

// Repeats the first corner as a fourth point so that the open polyline closes. The pen stays at
// the given width and colour, so the caller has to reset it.
void ClosedTriangle(TPoint a, TPoint b, TPoint c, int width, int colour) {
    TPolygonRec poly;
    QuadPolygon(std::int16_t(a.x), std::int16_t(a.y), std::int16_t(b.x), std::int16_t(b.y),
                std::int16_t(c.x), std::int16_t(c.y), std::int16_t(a.x), std::int16_t(a.y), poly);
    SetPenSolid(width, colour);
    DrawPolyline(poly, 4);
}

// Both the width estimate and the labels of the dial go through here, so a shortened text is also
// measured in its shortened form.
std::string ScaleText(Extended v) {
    std::string t = VisuNumberText(v);
    if (t.size() > kScaleTextCap) t.resize(kScaleTextCap);
    return t;
}

}  // namespace

// ---- Round kinds -------------------------------------------------------------------

void PaintCircleElement(int mode, VisuRecordSpan e, Extended ox, Extended oy) {
    const TRound c = PlaceRound(e, ox, oy);
    if (mode != kVisuDrawFull) {
        DrawCircle(c.c.x, c.c.y, c.r, 1, kVisuBlack);
        return;
    }
    int c1, c2;
    Colours(e, c1, c2);
    // Entry 6 gives the pen width, with 0 raised to 1 so that an outline remains. A positive entry
    // 11 widens it by 3: an entry 6 of 0 then ends at 4, an entry 6 of 2 at 5.
    int pen = RealToByte(Prop(e, 6));
    if (pen == 0) pen = 1;
    if (Prop(e, 11) > 0) pen += 3;
    DrawFilledCircle(c.c.x, c.c.y, c.r, c1, c2, pen);
}

void PaintRotatingCircle(int mode, VisuRecordSpan e, Extended ox, Extended oy) {
    const Extended a = -Radians(Prop(e, 6));
    // The position is multiplied by the component scales before the turn, so the pivot works on
    // scaled coordinates and the result goes through PercentPointToPixel. The ring element turns
    // the unscaled position and converts with ComponentPointToPixel instead; the two conversions
    // must not be swapped.
    const TVisuPoint p =
        RotateAroundPivot(e, a, {Prop(e, 2) * ComponentScaleX, Prop(e, 3) * ComponentScaleY});
    const TPoint c = PercentPointToPixel(ox + p.x, oy + p.y);
    const int r = ScaledPercentToPixelX(Prop(e, 4) / 2);
    SetVisuDrawnBox(e, c.x, c.y, r, r);
    if (mode != kVisuDrawFull) {
        DrawCircle(c.x, c.y, r, 1, kVisuBlack);
        return;
    }
    int c1, c2;
    Colours(e, c1, c2);
    // The spokes start as perpendicular vectors of length r and turn by the same angle, so they
    // stay at right angles and reach the rim.
    DrawCircleWithSpokes(c.x, c.y, r, RotatePoint({r, 0}, a), RotatePoint({0, r}, a), c1,
                         SelectionPenWidth(e));
}

void PaintRingElement(int, VisuRecordSpan e, Extended ox, Extended oy) {
    const Extended a = -Radians(Prop(e, 6));
    const TVisuPoint p = RotateAroundPoint(a, {Prop(e, 2), Prop(e, 3)}, {Prop(e, 9), Prop(e, 10)});
    const TPoint c = ComponentPointToPixel(ox, oy, p.x, p.y);
    const int inner = ScaledPercentToPixelX(Prop(e, 4) / 2);
    const int outer = ScaledPercentToPixelY(Prop(e, 5) / 2);
    SetVisuDrawnBox(e, c.x, c.y, outer, outer);
    // The box is already recorded here, so a ring that is too small to draw still has a current
    // position in the record. An inner radius of 0 draws nothing, unlike in the ring segment.
    if (inner <= 0 || inner >= outer) return;
    int c1, c2;
    Colours(e, c1, c2);
    DrawRingElement(c.x, c.y, outer, outer, inner, inner, 0, c1, c2, 1);
}

void PaintEllipseElement(int, VisuRecordSpan e, Extended ox, Extended oy) {
    const Extended a = -Radians(Prop(e, 6));
    const int rx = ScaledPercentToPixelX(Prop(e, 4) / 2);
    const int ry = ScaledPercentToPixelY(Prop(e, 5) / 2);
    const TPoint c = ComponentPointToPixel(ox, oy, Prop(e, 2), Prop(e, 3));
    // The larger half axis serves both directions, so the recorded box encloses the ellipse at
    // every rotation.
    const int r = std::max(rx, ry);
    SetVisuDrawnBox(e, c.x, c.y, r, r);
    if (rx <= 0 || ry <= 0) return;
    int c1, c2;
    Colours(e, c1, c2);
    TPolygonRec poly;
    // Caps the curve at 24 points per quarter; a coarser setting is used as it stands.
    EllipsePolygonAt(std::min(DrawState.CurvePointsPerQuarter, 24), rx, ry, a, c.x, c.y, poly);
    FillPolygonStyled(poly, c1, c2, 1);
}

void PaintValveElement(int mode, VisuRecordSpan e, Extended ox, Extended oy) {
    TRound c;
    if (!PlaceFilledRound(mode, e, ox, oy, c)) return;
    SetPenSolid(3, kVisuBlack);
    // The line angle is the sum of the element's own rotation and entry 7: 90 and 45 degrees give
    // a line at 135. The line ends 3 pixels short of the radius, which leaves room for the thick
    // pen inside the rim.
    const TPoint v = RotatePoint({0, c.r - 3}, Radians(Prop(e, 6) + Prop(e, 7)));
    Line(Sub(c.c, v), Add(c.c, v));
    // The pen is shared, so the wide one would otherwise carry over into the next drawing that
    // sets none of its own.
    SetPenSolid(1, kVisuBlack);
}

void PaintPumpElement(int mode, VisuRecordSpan e, Extended ox, Extended oy) {
    TRound c;
    if (!PlaceFilledRound(mode, e, ox, oy, c)) return;
    SetPenSolid(3, kVisuBlack);
    const TPoint d = RotatePoint({0, c.r - 3}, Radians(Prop(e, 6)));
    const int x = c.c.x, y = c.c.y;
    DrawLine(x - d.x, y - d.y, x + d.x, y + d.y);
    // Uses the first direction turned by a quarter, which makes the two lines a cross. For d = (0,
    // 7) the first line is vertical and this one runs from x - 7 to x + 7 at height y.
    DrawLine(x - d.y, y + d.x, x + d.y, y - d.x);
    SetPenSolid(1, kVisuBlack);
}

void PaintIsoValveElement(int mode, VisuRecordSpan e, Extended ox, Extended oy) {
    // Size decides the detail: up to radius 3 only the box is recorded, from 4 to 6 the bare
    // circle is drawn, and above 6 the symbol is added.
    if (ScaledPercentToPixelX(Prop(e, 4) / 2) <= 3) {
        PlaceRound(e, ox, oy);  // recorded, nothing drawn
        return;
    }
    TRound c;
    if (!PlaceFilledRound(mode, e, ox, oy, c) || c.r <= 6) return;
    int c1, c2;
    Colours(e, c1, c2);
    const Extended a = Radians(Prop(e, 6));
    SetPenSolid(2, c2);
    // A positive entry 7 adds a line across the full diameter along the symbol's axis.
    if (Prop(e, 7) > 0) {
        const TPoint v = RotatePoint({0, c.r}, a);
        Line(Sub(c.c, v), Add(c.c, v));
    }
    const int r2 = c.r - 4;
    // The corners lie 30 degrees to either side of the axis at equal distance from the centre, so
    // each triangle has 60 degrees at its tip. Subtracting the same vectors mirrors it, and the
    // two triangles meet at the centre. A radius of 10 puts the corners 6 pixels out.
    const TPoint p1 = RotatePoint({0, r2}, a + kPi / 6), p2 = RotatePoint({0, r2}, a - kPi / 6);
    ClosedTriangle(c.c, Add(c.c, p1), Add(c.c, p2), 2, c2);
    ClosedTriangle(c.c, Sub(c.c, p1), Sub(c.c, p2), 2, c2);
    SetPenSolid(1, kVisuBlack);
}

void PaintRingSegmentElement(int, VisuRecordSpan e, Extended ox, Extended oy) {
    const TPoint c = ComponentPointToPixel(ox, oy, Prop(e, 2), Prop(e, 3));
    const int inner = ScaledPercentToPixelX(Prop(e, 4) / 2);
    const int outer = ScaledPercentToPixelX(Prop(e, 5) / 2);
    SetVisuDrawnBox(e, c.x, c.y, outer, outer);
    // An inner radius of 0 is allowed here and gives a sector that reaches the centre.
    if (inner < 0 || outer <= 0) return;
    int c1, c2;
    Colours(e, c1, c2);
    DrawRingSector(c.x, c.y, outer, outer, inner, inner, Radians(Prop(e, 6)), Radians(Prop(e, 7)),
                   0, c1, c2, 1);
}

// ---- Boxes ----------------------------------------------------------------------------

void PaintRectangleElement(int, VisuRecordSpan e, Extended rotation, Extended ox, Extended oy) {
    TPoint p[4];
    GetVisuRotatedCorners(e, rotation, ox, oy, p);
    // A turned rectangle cannot be described by one upright box, so its four corners are kept as
    // points, two in each store. Code that reads them must not take them for left, top, right and
    // bottom.
    SetVisuDrawnBox(e, p[0].x, p[0].y, p[1].x, p[1].y);
    SetVisuDrawnBox2(e, p[2].x, p[2].y, p[3].x, p[3].y);
    int c1, c2;
    Colours(e, c1, c2);
    TPolygonRec poly;
    QuadPolygon(std::int16_t(p[0].x), std::int16_t(p[0].y), std::int16_t(p[1].x),
                std::int16_t(p[1].y), std::int16_t(p[2].x), std::int16_t(p[2].y),
                std::int16_t(p[3].x), std::int16_t(p[3].y), poly);
    const int pw = SelectionPenWidth(e);
    FillPolygonStyled(poly, c1, c2, pw);
    // A wide pen is narrowed again but keeps the second colour, not black.
    if (pw > 1) SetPenSolid(1, c2);
}

void PaintSwitchElement(int mode, VisuRecordSpan e, Extended ox, Extended oy) {
    const TRect b = GetVisuElementBox(e, ox, oy);
    if (!PaintsInFull(mode, b)) return;
    int c1, c2;
    Colours(e, c1, c2);
    DrawRectStyled(b.left, b.top, b.right, b.bottom, c1, c2, 1);
    SetPenSolid(3, kVisuBlack);
    const int state = RealToWordLimited(Prop(e, 7));
    const int mx = (b.left + b.right) / 2, my = (b.top + b.bottom) / 2;
    // Only the low byte of the state counts: 1 draws the horizontal line, while 0 and 256 both
    // draw the vertical one.
    if ((state & 0xFF) != 0)
        DrawLine(b.left + 2, my, b.right - 2, my);
    else
        DrawLine(mx, b.top + 4, mx, b.bottom - 4);
    SetPenSolid(1, kVisuBlack);
}

// Hands the box back so that a caller can place its texts around the same pixels.
TRect DrawVisuElementBox(VisuRecordSpan e, Extended ox, Extended oy) {
    const TRect b = GetVisuElementBox(e, ox, oy);
    int c1, c2;
    Colours(e, c1, c2);
    const int pw = SelectionPenWidth(e);
    DrawRectStyled(b.left, b.top, b.right, b.bottom, c1, c2, pw);
    if (pw > 1) SetPenSolid(1, c2);
    return b;
}

void PaintDigitizerBoard(int, VisuRecordSpan e, Extended ox, Extended oy) {
    const TRect b = DrawVisuElementBox(e, ox, oy);
    AlignTextLeftBottom();
    SetBrushStyleClear();
    SetTextColorIndex(TextScreen.TextColorIndex);
    const int lh = TextScreen.CharHeight;
    DrawTextAt(b.right, b.top, GetVisuTranslatedName(e));
    // The texts stand on their lower edge, so two line heights leave one empty line below the box.
    // With a box bottom at 100 and a height of 16 the lines stand at 132 and 148.
    int y = b.bottom + 2 * lh;
    for (int entry : {6, 7}) {
        DrawTextAt(b.left, y,
                   VisuLinkedLongText(e, entry) + "=" + VisuNumberText(Prop(e, entry)) + " " +
                       VisuLinkedUnit(e, entry));
        y += lh;
    }
}

// ---- The pointer instrument -----------------------------------------------------------

TScaleDivisions ComputeScaleDivisions(Extended low, Extended high, int factor) {
    const TRoundedUp l = RoundUpOneDigit(low), u = RoundUpOneDigit(high);
    TScaleDivisions s;
    s.low = low == 0 ? 0 : l.value;
    s.high = high == 0 ? 0 : u.value;
    const Extended ml = low == 0 ? 0 : l.mantissa, mu = high == 0 ? 0 : u.mantissa;
    int n = RealToSmallIntCounted(mu - ml);
    if (n < 0) {
        // The leading digits of ends of different magnitudes say nothing:
        // the span in units of the larger end's digit instead.
        const Extended f = std::max(low == 0 ? 0 : l.factor, high == 0 ? 0 : u.factor);
        // Take ends 80 and 200 with mantissas 8 and 2 and factors 10 and 100: the difference is
        // -6, so the span of 120 is counted in hundreds and gives 1. The clamp keeps this count
        // within 1 to 10.
        n = f > 0 ? RealToSmallIntCounted((s.high - s.low) / f) : 1;
        n = std::clamp(n, 1, 10);
    }
    // Equal mantissas leave 0, which would divide by zero in the step below. Counts under 4 are
    // doubled so that a scale does not become too coarse: 1 becomes 2 and 3 becomes 6.
    if (n == 0) n = 1;
    if (n < 4) n *= 2;
    s.count = n * factor;
    // The tiny lower bound keeps the range positive when both ends coincide or are reversed,
    // because the dial divides by it to place the needle.
    s.range = std::max<Extended>(s.high - s.low, 0.000001L);
    s.step = s.range / s.count;
    return s;
}

std::string GetInstrumentCaption(ConstVisuRecordSpan e) {
    return GetVisuTranslatedName(e) + ": " + FormatLinkedValueText(e);
}

// Draws ticks and labels and returns the radius it settled on, which the needle must use to match
// the scale.
int DrawDialScale(int cx, int cy, int height, int width, const TScaleDivisions& s, int h, int c) {
    const int n = s.count;
    const std::size_t chars = std::max(ScaleText(s.low).size(), ScaleText(s.low + n * s.step).size());
    const int lw = int(chars) * c;
    int radius = height - h;
    // The end ticks stand 18 degrees above the horizontal, so their labels need the most room
    // sideways. With height 90, width 200, text height 16 and labels 24 pixels wide, the height
    // allows 74 and the width 71, so 71 is used. The minimum of 20 below overrides both limits in
    // a small box.
    radius = std::min(radius, RealToSmallIntCounted(std::cos(0.1L * kPi) * width / 2) - lw);
    radius = std::max(radius, 20);
    SetPenSolid(1, kVisuBlack);
    SetBrushStyleClear();
    for (int i = 0; i <= n; ++i) {
        // Runs clockwise from 162 degrees at the low end to 18 at the high end, a sweep of 144.
        // DrawDialNeedle uses the same formula, so a change here has to be made there too.
        const Extended a = 0.9L * kPi - i * 0.8L * kPi / n;
        // Every fourth tick is long and labelled. The instrument asks for divisions in multiples
        // of 4, so the last tick gets its label as well.
        const bool longTick = i % 4 == 0;
        Line(Polar(cx, cy, radius - 14, a), Polar(cx, cy, radius - (longTick ? 4 : 9), a));
        if (!longTick) continue;
        const TPoint at = Polar(cx, cy, radius, a);
        // Labels grow away from the dial: to the left in the left half, to the right in the right
        // half and centred at the top. Comparing 2 * i with n avoids the rounding of n / 2.
        if (2 * i < n)
            AlignTextRightTop();
        else if (2 * i > n)
            AlignTextLeftTop();
        else
            AlignTextCenterTop();
        DrawTextAt(at.x, at.y - h, ScaleText(s.low + i * s.step));
    }
    AlignTextLeftBottom();
    return radius;
}

void DrawDialNeedle(int cx, int cy, int radius, Extended ratio) {
    DrawFilledCircle(cx, cy, 5, kVisuBlack, kVisuBlack, 1);
    SetPenSolid(3, kVisuBlack);
    // A ratio of 0 points to 162 degrees, 0.5 straight up and 1 to 18. The length of radius - 9
    // ends where the short ticks end.
    const Extended a = 0.9L * kPi - ratio * 0.8L * kPi;
    Line({cx, cy}, Polar(cx, cy, radius - 9, a));
    SetPenSolid(1, kVisuBlack);
}

void DrawPointerDial(VisuRecordSpan e, const TRect& b) {
    const bool autorange = RealToWordLimited(Prop(e, 1)) > 0;
    Extended low = GetVisuReal(e, kVisuReal20At), high = Prop(e, 6), v = Prop(e, 7);
    // With entry 1 above 0, a value outside the range moves the nearer end: 130 on a scale of 0 to
    // 100 makes the high end 130. Otherwise the value is held at the end, here 100, and the
    // minimum and maximum give the clamp ordered bounds even if the ends are reversed.
    if (autorange) {
        if (v > high)
            high = v;
        else if (v < low)
            low = v;
    } else {
        v = std::clamp(v, std::min(low, high), std::max(low, high));
    }
    const TScaleDivisions s = ComputeScaleDivisions(low, high, 4);
    // Kept within 0 to 1 so that the needle cannot leave the scale. A value 30 above the low end
    // of a range of 80 gives 0.375, which is 54 degrees of the sweep and a needle at 108.
    const Extended ratio = std::clamp(v - s.low, 0.0L, s.range) / s.range;
    UseVisuElementFont(e);
    const int h = GetVisuFontHeight(VisuProjekt, e), c = VisuCharWidth(h);
    int c1, c2;
    Colours(e, c1, c2);
    // The frame reaches below the element box by a strip for the caption, and the line at the
    // bottom of the box separates the two.
    DrawRectStyled(b.left, b.top, b.right, b.bottom + RealToSmallIntCounted(1.3L * h) + 2, c1,
                   kVisuBlack, 1);
    DrawLine(b.left, b.bottom, b.right, b.bottom);
    SetBrushStyleClear();
    AlignTextLeftTop();
    DrawVisuText(b.left + c, b.bottom + 2, GetInstrumentCaption(e));
    // The pivot sits 10 pixels above the dividing line, which keeps the hub of radius 5 clear of
    // it.
    const int cx = (b.left + b.right) / 2, cy = b.bottom - 10;
    const int radius = DrawDialScale(cx, cy, cy - b.top, b.right - b.left, s, h, c);
    DrawDialNeedle(cx, cy, radius, ratio);
}

void PaintPointerInstrument(int mode, VisuRecordSpan e, Extended ox, Extended oy) {
    const TRect b = GetVisuElementBox(e, ox, oy);
    if (mode == kVisuDrawFull) {
        DrawPointerDial(e, b);
    } else if (mode >= 2) {
        DrawSelectionFrame(b.left, b.top, b.right, b.bottom, 3);
        DrawSideHandles(3, b.left, b.top, b.right, b.bottom);
    }
}

// ---- The dispatch ---------------------------------------------------------------------

void PaintVisuElement2D(int mode, int, int number, int, int, Extended rotation, Extended ox,
                        Extended oy, VisuRecordSpan e) {
    switch (VisuKind(e)) {
        case 6: PaintDigitizerBoard(mode, e, ox, oy); break;
        case 7:
            if (VisuFrameDisplayMode == 0)
                PaintTextOutputField(mode, number, e, ox, oy, GetVisuTranslatedName(e));
            break;
        case 8: PaintValueOutputField(mode, number, e, ox, oy); break;
        case 9: PaintCircleElement(mode, e, ox, oy); break;
        case 10: PaintRotatingCircle(mode, e, ox, oy); break;
        case 11: PaintRectangleElement(mode, e, rotation, ox, oy); break;
        case 12: PaintRingElement(mode, e, ox, oy); break;
        case 13:
            // Entry 7 chooses the shape: 0 is the straight band and any other value the arc. Kind
            // 27 is straight whatever that entry holds.
            if (Prop(e, 7) == 0)
                PaintVisuLineBand(e, ox, oy, rotation);
            else
                PaintVisuLineArc(e, ox, oy, rotation);
            break;
        case 14: PaintVisuPipe(e, ox, oy); break;
        case 15: PaintVisuKessel(mode, e, rotation, ox, oy); break;
        case 16: PaintSwitchElement(mode, e, ox, oy); break;
        case 17: PaintVisuHorBargraph(mode, e, ox, oy); break;
        case 18: PaintVisuVertBargraph(mode, e, ox, oy); break;
        case 19: PaintEllipseElement(mode, e, ox, oy); break;
        case 20: PaintVisuTriangle(mode, e, ox, oy); break;
        case 21: PaintPointerInstrument(mode, e, ox, oy); break;
        case 22: PaintBitmapElement(mode, e, ox, oy); break;
        case 25: PaintValveElement(mode, e, ox, oy); break;
        case 26: PaintPumpElement(mode, e, ox, oy); break;
        case 27: PaintVisuLineBand(e, ox, oy, rotation); break;
        case 28: PaintIsoValveElement(mode, e, ox, oy); break;
        case 29: PaintVisuTub(mode, e, ox, oy); break;
        case 30: PaintRingSegmentElement(mode, e, ox, oy); break;
        case 42: PaintVarNameField(mode, number, e, ox, oy); break;
        case 43: PaintListField(mode, number, e, ox, oy); break;
        default: break;
    }
}

}  // namespace valdoran
