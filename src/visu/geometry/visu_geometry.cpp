/*
 * Converts between the percent units in which elements are stored and the pixels they are drawn
 * in, and offers small helpers on element records. Conversions depend on shared globals for window
 * fitting, paint area, shown picture width and vertical origin; component drawing adds a scale and
 * an angle. A coordinate typically passes through the component transform, still in percent, then
 * through PercentPointToPixel. Functions that work out an element's box usually also write it back
 * into the record, where it can be read later through the drawn-box getters. Two scope classes
 * save and restore the globals around a temporary change.
 */
#include "visu/geometry/visu_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/drawing/text_screen.h"
#include "foundation/files/records.h"
#include "foundation/numbers/angles.h"
#include "foundation/numbers/number_helpers.h"
#include "project/model/project_hooks.h"
#include "project/names/operand_texts.h"
#include "project/names/project_translation.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_element_helpers.h"

namespace valdoran {

std::uint8_t VisuFitActive = 0;
std::int16_t PaintAreaWidth = 400;
std::int16_t PaintAreaHeight = 400;
std::int16_t VerticalDrawOrigin = 0;
std::int16_t ShownPictureWidth = 0;
Extended ComponentScaleX = 1;
Extended ComponentScaleY = 1;
Extended ComponentAngle = 0;
int DefaultVisuColor = 12;
ProjectModel* VisuProjekt = nullptr;

namespace {

constexpr std::size_t kCaptionCap = 255;

// A real as it is stored: to 6 bytes and back; beyond the 6-byte range it
// keeps its extended value so that the saturating conversions see it.
Extended AsStored(Extended x) {
    if (const auto r = TReal6::TryFrom(x)) return r->ToExtended();
    return x;
}

// The percentage is taken of the given width: 25 percent of 400 gives 100 pixels. The result goes
// through the 6-byte form first, so it is rounded from the same value that a stored real would
// have.
std::int16_t ToPixels(Extended percent, Extended width) {
    return RealToSmallIntCounted(AsStored(percent * width / 100.0L));
}

// The reverse of ToPixels: 100 pixels of 400 give 25. A zero width or a result outside the 6-byte
// range yields a default TReal6 instead of an error.
TReal6 ToPercent(Extended pixels, Extended width) {
    if (width == 0) return TReal6{};
    return TReal6::TryFrom(pixels * 100.0L / width).value_or(TReal6{});
}

// Turns about the origin by an angle in radians. As y grows downwards on the screen, a positive
// angle appears clockwise.
TVisuPoint Rotate(TVisuPoint p, Extended a) {
    const Extended c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// The box takes over the bytes of one property entry: x2 as a 6-byte real at 0, then y2, x1, y1
// and the shape as 16-bit numbers at 6, 8, 10 and 12. LoadBox depends on exactly this order.
void StoreBox(VisuRecordSpan e, int entry, int x1, int y1, int x2, int y2, std::int16_t shape) {
    std::uint8_t* p = e.data() + PropEntryAt(entry);
    StoreAt(p, 0, TReal6::TryFrom(x2).value_or(TReal6{}));
    // The limits stop a large coordinate from wrapping in 16 bits, where 40000 would turn into
    // -25536.
    StoreAt(p, 6, std::int16_t(std::clamp(y2, -32767, 32767)));
    StoreAt(p, 8, std::int16_t(std::clamp(x1, -32767, 32767)));
    StoreAt(p, 10, std::int16_t(std::clamp(y1, -32767, 32767)));
    StoreAt(p, 12, shape);
}

TVisuDrawnBox LoadBox(ConstVisuRecordSpan e, int entry) {
    const std::uint8_t* p = e.data() + PropEntryAt(entry);
    TVisuDrawnBox b;
    b.x2 = RealToSmallIntCounted(LoadAt<TReal6>(p, 0).ToExtended());
    b.y2 = LoadAt<std::int16_t>(p, 6);
    b.x1 = LoadAt<std::int16_t>(p, 8);
    b.y1 = LoadAt<std::int16_t>(p, 10);
    return b;
}

int ColourByte(Extended v) {
    return RealToByte(v);
}

}  // namespace

std::uint16_t ProjektPictureWidth() {
    // Without a project, or with a width of 0 or less, the default width applies, so callers can
    // divide by the result.
    if (!VisuProjekt) return kDefaultPictureWidth;
    const int w = VisuProjekt->param.anzeigeBreite;
    return std::uint16_t(w > 0 ? w : kDefaultPictureWidth);
}

bool FitVisuToWindow() {
    return VisuProjekt && VisuProjekt->param.visuFensterAnpassen != 0;
}

int VisuPictureWidth() {
    return ShownPictureWidth > 0 ? ShownPictureWidth : ProjektPictureWidth();
}

int VisuReferenceWidth() {
    // The central choice of scale: with fitting on, percentages refer to the paint area, otherwise
    // to the picture width.
    return VisuFitActive ? PaintAreaWidth : VisuPictureWidth();
}

// Takes the smallest of project width, client width and the width that suits the client height at
// the screen's proportions. For a project width of 1200, a client area of 1000 x 450 and a 1920 x
// 1080 screen, 450 * 1920 / 1080 = 800 wins. The result is at least 1, even for an empty client
// area.
int FittingPictureWidth(int clientWidth, int clientHeight) {
    const ScreenSize screen = CurrentScreenSize();
    long width = ProjektPictureWidth();
    width = std::min<long>(width, clientWidth);
    if (screen.width > 0 && screen.height > 0)
        width = std::min<long>(width, long(clientHeight) * screen.width / screen.height);
    return int(std::max<long>(width, 1));
}

// Copies the display globals on entry and changes none of them; the destructor puts them back on
// every way out of the block, including an exception. Nested scopes unwind in reverse order.
VisuDisplayScope::VisuDisplayScope()
    : fit_(VisuFitActive), width_(PaintAreaWidth), height_(PaintAreaHeight),
      origin_(VerticalDrawOrigin), picture_(ShownPictureWidth) {}

VisuDisplayScope::~VisuDisplayScope() {
    VisuFitActive = fit_;
    PaintAreaWidth = width_;
    PaintAreaHeight = height_;
    VerticalDrawOrigin = origin_;
    ShownPictureWidth = picture_;
}

// Does the same for component scale, angle and default colour, so a component can set its own
// values while its parts are drawn.
ComponentScope::ComponentScope()
    : scaleX_(ComponentScaleX), scaleY_(ComponentScaleY), angle_(ComponentAngle),
      colour_(DefaultVisuColor) {}

ComponentScope::~ComponentScope() {
    ComponentScaleX = scaleX_;
    ComponentScaleY = scaleY_;
    ComponentAngle = angle_;
    DefaultVisuColor = colour_;
}

void ResetVisuDisplay() {
    VisuFitActive = 0;
    PaintAreaWidth = 400;
    PaintAreaHeight = 400;
    VerticalDrawOrigin = 0;
    ShownPictureWidth = 0;
    ComponentScaleX = ComponentScaleY = 1;
    ComponentAngle = 0;
    DefaultVisuColor = 12;
}

// ---- Unit conversions ---------------------------------------------------------

std::int16_t PercentToPixel(Extended percent) {
    return ToPixels(percent, VisuReferenceWidth());
}

// Vertical positions are percentages of the reference width too, not of a height, so equal
// percentages give equal lengths on both axes. With an origin of 30 and a width of 400, 25 percent
// gives 130. Use PercentToPixel for heights, which must not contain the origin.
std::int16_t PercentToPixelY(Extended percent) {
    return RealToSmallIntCounted(Extended(PercentToPixel(percent)) + VerticalDrawOrigin);
}

TPoint PercentPointToPixel(Extended x, Extended y) {
    return {PercentToPixel(x), PercentToPixelY(y)};
}

TReal6 PixelToPercent(Extended pixels) {
    return ToPercent(pixels, VisuReferenceWidth());
}

// Takes the origin off before converting, the reverse order of PercentToPixelY.
TReal6 PixelToPercentPos(Extended pixelY) {
    return PixelToPercent(pixelY - VerticalDrawOrigin);
}

std::int16_t PercentToPixelProjekt(Extended percent) {
    return ToPixels(percent, VisuPictureWidth());
}

TReal6 PixelToPercentProjekt(Extended pixels) {
    return ToPercent(pixels, VisuPictureWidth());
}

// Refers to the paint area width whether or not fitting is on, unlike PercentToPixel.
std::int16_t PercentToPixelFenster(Extended percent) {
    return ToPixels(percent, PaintAreaWidth);
}

TReal6 PixelToPercentFenster(Extended pixels) {
    return ToPercent(pixels, PaintAreaWidth);
}

// Uses the picture width even when fitting is on, so this size does not follow the paint area.
TPoint GetVisuSizePixel(ConstVisuRecordSpan e) {
    return {PercentToPixelProjekt(Prop(e, 4)), PercentToPixelProjekt(Prop(e, 5))};
}

// ---- Component transform -------------------------------------------------------

std::int16_t ScaledPercentToPixelX(Extended percent) {
    return PercentToPixel(percent * ComponentScaleX);
}

// This is a length, so the vertical origin is left out and the reference is again the width.
std::int16_t ScaledPercentToPixelY(Extended percent) {
    return PercentToPixel(percent * ComponentScaleY);
}

TPoint ScaledSizeToPixel(Extended w, Extended h) {
    return {ScaledPercentToPixelX(w), ScaledPercentToPixelY(h)};
}

TPoint SizeToPixel(Extended w, Extended h) {
    return {PercentToPixel(w), PercentToPixel(h)};
}

// Moves the centre to the origin, turns, and moves back: the point 20,10 turned by 90 degrees
// about 10,10 ends at 10,20. Angle 0 returns the point unchanged, without rounding from the sine
// and cosine.
TVisuPoint RotateAroundPoint(Extended angle, TVisuPoint p, TVisuPoint c) {
    if (angle == 0) return p;
    const TVisuPoint r = Rotate({p.x - c.x, p.y - c.y}, angle);
    return {c.x + r.x, c.y + r.y};
}

// The pivot, properties 9 and 10, is scaled here but p is not, so p must already be in scaled
// percent.
TVisuPoint RotateAroundPivot(ConstVisuRecordSpan e, Extended angle, TVisuPoint p) {
    if (angle == 0) return p;
    return RotateAroundPoint(angle, p, {Prop(e, 9) * ComponentScaleX, Prop(e, 10) * ComponentScaleY});
}

TPoint OffsetPointToPixel(Extended bx, Extended by, Extended dx, Extended dy) {
    return PercentPointToPixel(bx + dx, by + dy);
}

// Only the offset is scaled and turned; the base point bx, by is taken as already placed. Scaling
// comes before turning, so the scales act along the component's own axes.
TVisuPoint ComponentPointToPercent(Extended bx, Extended by, Extended dx, Extended dy) {
    TVisuPoint d{dx * ComponentScaleX, dy * ComponentScaleY};
    if (ComponentAngle != 0) d = Rotate(d, ComponentAngle);
    return {bx + d.x, by + d.y};
}

TPoint ComponentPointToPixel(Extended bx, Extended by, Extended dx, Extended dy) {
    const TVisuPoint p = ComponentPointToPercent(bx, by, dx, dy);
    return PercentPointToPixel(p.x, p.y);
}

void ComponentLineToPixel(Extended bx, Extended by, TVisuPoint a, TVisuPoint b, TPoint& pa,
                          TPoint& pb) {
    pa = ComponentPointToPixel(bx, by, a.x, a.y);
    pb = ComponentPointToPixel(bx, by, b.x, b.y);
}

// ---- Element boxes --------------------------------------------------------------

void GetVisuCentreRadiiPixel(ConstVisuRecordSpan e, Extended bx, Extended by, TPoint& centre,
                             TPoint& radii) {
    centre = ComponentPointToPixel(bx, by, Prop(e, 2), Prop(e, 3));
    // Half sizes are made positive because a negative size or scale would otherwise swap the edges
    // of boxes built from these radii.
    const TPoint h = ScaledSizeToPixel(Prop(e, 4) / 2, Prop(e, 5) / 2);
    radii = {std::abs(h.x), std::abs(h.y)};
}

// The component angle moves the centre, but the box itself stays parallel to the axes. The result
// is also stored in the record as the drawn box.
TRect GetVisuElementBox(VisuRecordSpan e, Extended bx, Extended by) {
    TPoint c, r;
    GetVisuCentreRadiiPixel(e, bx, by, c, r);
    const TRect box{c.x - r.x, c.y - r.y, c.x + r.x, c.y + r.y};
    SetVisuDrawnBox(e, box.left, box.top, box.right, box.bottom);
    return box;
}

void GetVisuLinePixel(VisuRecordSpan e, Extended bx, Extended by, TPoint& p1, TPoint& p2) {
    p1 = ComponentPointToPixel(bx, by, Prop(e, 2), Prop(e, 3));
    p2 = ComponentPointToPixel(bx, by, Prop(e, 4), Prop(e, 5));
    // The end points are stored in their own order, so x1 may be greater than x2 and y1 greater
    // than y2; BoundsRectOfLine gives a sorted rectangle.
    SetVisuDrawnBox(e, p1.x, p1.y, p2.x, p2.y);
}

// Properties 2 and 3 are the top left corner here, not the centre as in GetVisuElementBox.
// Component scale and angle do not enter.
TRect GetVisuCornerBoxPixel(VisuRecordSpan e, Extended bx, Extended by) {
    const TPoint a = OffsetPointToPixel(bx, by, Prop(e, 2), Prop(e, 3));
    const TPoint s = SizeToPixel(Prop(e, 4), Prop(e, 5));
    const TRect box{a.x, a.y, a.x + s.x, a.y + s.y};
    SetVisuDrawnBox(e, box.left, box.top, box.right, box.bottom);
    return box;
}

TRect GetVisuControlBox(VisuRecordSpan e, int bx, int by) {
    const TPoint a = OffsetPointToPixel(bx, by, Prop(e, 2), Prop(e, 3));
    // The position follows the reference width while the size follows the picture width, so with
    // fitting on a control can move without growing.
    const TPoint s = GetVisuSizePixel(e);
    const TRect box{a.x, a.y, a.x + s.x, a.y + s.y};
    SetVisuDrawnBox(e, box.left, box.top, box.right, box.bottom);
    return box;
}

void GetVisuRotatedCorners(ConstVisuRecordSpan e, Extended angle, Extended bx, Extended by,
                           TPoint (&corners)[4]) {
    // The element's own angle is in degrees and counts against the given angle, which is in
    // radians.
    const Extended a = angle - DegToRad(Prop(e, 6)).ToExtended();
    const Extended hw = ComponentScaleX * Prop(e, 4) / 2;
    const Extended hh = ComponentScaleY * Prop(e, 5) / 2;
    // One scale serves the centre and the pivot: both component scales are equal.
    const Extended s = ComponentScaleX;
    const TVisuPoint pivot{Prop(e, 9) * s, Prop(e, 10) * s};
    TVisuPoint c{Prop(e, 2) * s, Prop(e, 3) * s};
    // With a turn the centre is expressed relative to the pivot, and the pivot is added back after
    // each corner is turned. Without one the two shifts would cancel, so both are skipped; the two
    // conditions on a must stay alike.
    if (a != 0) c = {c.x - pivot.x, c.y - pivot.y};
    // Corners run top left, top right, bottom right, bottom left before turning, which makes them
    // a closed outline. Centre 50,50 and size 20 x 10 at scale 1 give 40,45, then 60,45, 60,55 and
    // 40,55.
    TVisuPoint p[4] = {{c.x - hw, c.y - hh}, {c.x + hw, c.y - hh}, {c.x + hw, c.y + hh},
                       {c.x - hw, c.y + hh}};
    for (int i = 0; i < 4; ++i) {
        if (a != 0) {
            p[i] = Rotate(p[i], a);
            p[i] = {p[i].x + pivot.x, p[i].y + pivot.y};
        }
        corners[i] = OffsetPointToPixel(bx, by, p[i].x, p[i].y);
    }
}

// ---- Drawn-box stores ------------------------------------------------------------

void SetVisuDrawnBox(VisuRecordSpan e, int x1, int y1, int x2, int y2, std::int16_t shape) {
    StoreBox(e, kDrawnBoxEntry, x1, y1, x2, y2, shape);
}

TVisuDrawnBox GetVisuDrawnBox(ConstVisuRecordSpan e) {
    return LoadBox(e, kDrawnBoxEntry);
}

void SetVisuDrawnBox2(VisuRecordSpan e, int x1, int y1, int x2, int y2, std::int16_t shape) {
    StoreBox(e, kDrawnBox2Entry, x1, y1, x2, y2, shape);
}

TVisuDrawnBox GetVisuDrawnBox2(ConstVisuRecordSpan e) {
    return LoadBox(e, kDrawnBox2Entry);
}

std::int16_t GetVisuDrawnShape(ConstVisuRecordSpan e) {
    return LoadAt<std::int16_t>(e.data(), PropEntryAt(kDrawnBoxEntry) + 12);
}

TVisuDrawnBox BoundsOfFourPoints(const TPoint (&p)[4]) {
    // Starting from the first point rather than from 0 keeps the bounds right when all points lie
    // on one side of the origin.
    TVisuDrawnBox b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const TPoint& q : p) {
        b.x1 = std::min<int>(b.x1, q.x);
        b.y1 = std::min<int>(b.y1, q.y);
        b.x2 = std::max<int>(b.x2, q.x);
        b.y2 = std::max<int>(b.y2, q.y);
    }
    return b;
}

TRect BoundsRectOfFourPoints(const TPoint (&p)[4]) {
    const TVisuDrawnBox b = BoundsOfFourPoints(p);
    return {b.x1, b.y1, b.x2, b.y2};
}

// Sorts the end points and adds 4 pixels all round, so that even a horizontal or vertical line has
// an area: 10,50 to 30,20 gives 6,16 to 34,54.
TRect BoundsRectOfLine(TPoint a, TPoint b) {
    return {std::min(a.x, b.x) - 4, std::min(a.y, b.y) - 4, std::max(a.x, b.x) + 4,
            std::max(a.y, b.y) + 4};
}

// ---- Record helpers ----------------------------------------------------------------

bool IsVisuObjectShown(ConstVisuRecordSpan e) {
    // A linked visible property counts as shown even while its value is 0; IsVisuValueShown looks
    // at the value alone.
    return Prop(e, kPropVisible) > 0 || PropLinked(e, kPropVisible);
}

bool IsVisuValueShown(ConstVisuRecordSpan e) {
    return Prop(e, kPropVisible) > 0;
}

void GetVisuObjectColors(ConstVisuRecordSpan e, int& colour1, int& colour2) {
    colour1 = ColourByte(Prop(e, 8));
    // The two colours treat an index above 16 differently: the first takes the current default
    // colour, which a component may have set, and the second is limited to 16.
    if (colour1 > 16) colour1 = DefaultVisuColor;
    colour2 = ColourByte(Prop(e, 12));
    if (colour2 > 16) colour2 = 16;
}

// An index above 16 leaves the caller's colour as it is, so the caller must set it beforehand.
void GetVisuColorIndex(ConstVisuRecordSpan e, int& colour) {
    const int c = ColourByte(Prop(e, 8));
    if (c <= 16) colour = c;
}

void GetVisuColorIndices(ConstVisuRecordSpan e, int& colour1, int& colour2) {
    GetVisuColorIndex(e, colour1);
    colour2 = std::min(ColourByte(Prop(e, 12)), 16);
}

int SelectionPenWidth(Extended selection) {
    return selection > 0 ? 3 : 1;
}

int SelectionPenWidth(ConstVisuRecordSpan e) {
    return SelectionPenWidth(Prop(e, 11));
}

std::int16_t PropLinkClass(ConstVisuRecordSpan e, int entry) {
    return LoadAt<std::int16_t>(e.data(), PropEntryAt(entry) + kPropLinkClassAt);
}

std::uint16_t PropLinkNumber(ConstVisuRecordSpan e, int entry) {
    return LoadAt<std::uint16_t>(e.data(), PropEntryAt(entry) + kPropLinkNumberAt);
}

void GetVisuValueLink(ConstVisuRecordSpan e, int& operandClass, int& number) {
    if (PropLinked(e, 7)) {
        operandClass = PropLinkClass(e, 7);
        number = PropLinkNumber(e, 7);
    } else {
        // Without a link only the number is set, to 0; operandClass keeps its old value and must
        // not be read then.
        number = 0;
    }
}

std::string GetVisuTranslatedName(ConstVisuRecordSpan e) {
    return TranslateProjektText(GetVisuObjectOwnName(e));
}

std::string GetVisuCaption(ConstVisuRecordSpan e) {
    const std::string name = GetVisuObjectOwnName(e);
    std::string text;
    // A name starting with an underscore is not shown itself: the long text of the operand linked
    // to property 7 takes its place. Without a link or a project the caption stays empty.
    if (name.empty() || name[0] != '_')
        text = TranslateProjektText(name);
    else if (PropLinked(e, 7) && VisuProjekt)
        text = GetOperandLongText(*VisuProjekt, PropLinkClass(e, 7), PropLinkNumber(e, 7));
    // The cut is made in bytes, after translation, since a translated text can be longer than the
    // name.
    if (text.size() > kCaptionCap) text.resize(kCaptionCap);
    return text;
}

void DrawVisuText(int x, int y, std::string_view text) {
    DrawTextAtTranslated(x, y, text);
}

void ClearVisuControlRef(VisuRecordSpan e) {
    std::fill(e.begin() + kVisuControlIndexAt, e.begin() + kVisuControlLinksEnd, 0);
}

void ClearVisuChangeFlags(VisuRecordSpan e) {
    for (int i = 0; i <= 14; ++i) SetPropChanged(e, i, 0);
    SetVisuChangeWord(e, 0);
}

// Trusts the count in the head only up to kMaxVisuElemente. The loop starts at 1, so the flags of
// the head record stay as they are.
void ClearVisuGroupChangeFlags(VisuDatensatzSlot& set) {
    const int count = std::min<int>(GetVisuHeadCount(VisuRecord(set, 0)), int(kMaxVisuElemente));
    for (int i = 1; i <= count; ++i) ClearVisuChangeFlags(VisuRecord(set, std::size_t(i)));
}

void ClearVisuGroupChangeFlags(VisuDatasets& sets, int group) {
    if (VisuDatensatzSlot* set = sets.Current(group)) ClearVisuGroupChangeFlags(*set);
}

int FindVisuKind(int kind, const VisuDatensatzSlot& set, int count, bool& found) {
    // The lower limit of 1 means that record 1 is examined even for a count of 0.
    const int last = std::clamp(count, 1, int(kMaxVisuElemente));
    for (int i = 1; i <= last; ++i) {
        if (VisuRecord(set, std::size_t(i))[kVisuKindAt] == kind) {
            found = true;
            return i;
        }
    }
    found = false;
    return 0;
}

// Prefers a slot inside the set whose kind is 255, the mark of a free record, and otherwise offers
// the one after the last: 12 used records without a gap give 13. The caller has to raise its count
// in that case. Above 170 only gaps are offered; if there is none, ok is false and the result 0.
int FindFreeVisuSlot(const VisuDatensatzSlot& set, int count, bool& ok) {
    const int last = std::clamp(count, 0, int(kMaxVisuElemente));
    for (int i = 1; i <= last; ++i) {
        if (VisuRecord(set, std::size_t(i))[kVisuKindAt] == 255) {
            ok = true;
            return i;
        }
    }
    if (count >= 0 && count <= 170) {
        ok = true;
        return count + 1;
    }
    ok = false;
    return 0;
}

namespace {
Extended ScaleRange(ConstVisuRecordSpan e) {
    const Extended range = Prop(e, 10) - Prop(e, 9);
    // Equal limits would divide by zero. With the tiny range instead, a value above the limit
    // fills the bar and one at or below it leaves the bar empty.
    return std::fabs(range) < 1e-6L ? 1e-6L : range;
}
}  // namespace

// Limits 20 and 120 with value 45 give a share of 0.25, so a length of 200 yields 50, or 150
// inverted. Limits in falling order work as well: from 100 to 0, value 25 gives 0.75. Values
// outside the limits stop at the ends.
TReal6 GetVisuBarLength(bool invert, std::uint16_t length, ConstVisuRecordSpan e) {
    Extended f = std::clamp((Prop(e, 7) - Prop(e, 9)) / ScaleRange(e), 0.0L, 1.0L);
    if (invert) f = 1 - f;
    return TReal6::From(f * length);
}

// The way back from a position to the value: with limits 20 and 120, position 50 of 200 sets
// property 7 to 45, or to 95 inverted. A length of 0 counts as share 0, and positions beyond the
// ends are held at the limits.
void SetVisuValueFromPosition(bool invert, std::uint16_t length, std::int16_t position,
                              VisuRecordSpan e) {
    Extended f = length == 0 ? 0 : Extended(position) / length;
    f = std::clamp(f, 0.0L, 1.0L);
    if (invert) f = 1 - f;
    const Extended min = Prop(e, 9), max = Prop(e, 10);
    SetPropValue(e, 7, min + f * (max - min));
}

Extended GetVisuReal(ConstVisuRecordSpan e, std::size_t at) {
    return LoadAt<TReal6>(e.data(), at).ToExtended();
}

void SetVisuReal(VisuRecordSpan e, std::size_t at, Extended v) {
    // A value that does not fit the 6-byte form is replaced by a default TReal6, so the old bytes
    // never remain.
    StoreAt(e.data(), at, TReal6::TryFrom(v).value_or(TReal6{}));
}

}  // namespace valdoran
