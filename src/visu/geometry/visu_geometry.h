#pragma once
// The coordinate model of visualisation elements and the small accessors
// of the element record that every painter, hit test and editor grip
// shares.
//
// Positions and lengths of 2D elements are percent of one reference width,
// for x and y alike; positions name the element's centre unless its kind
// says otherwise. The reference width is the width of the area being
// painted while VisuFitActive is set, else the project picture width. The
// display globals below are set by the window painter and by the drawer of
// object references right before they call in here; the helpers keep no
// state of their own.
//
// Entries 15 and 16 of the property block are the drawn-box stores: the
// pixel geometry a painter drew last, read back by hit tests and selection
// marks. Their 18 bytes hold the second x as a 6-byte real at +0, the
// second y (int16) at +6, the first x and y (int16) at +8 and +10 and a
// shape code (int16) at +12.
//
// Angles passed between the helpers are radians; angles in entries are
// degrees.

#include <cstdint>
#include <string>

#include "foundation/drawing/geometry.h"
#include "foundation/numbers/real6.h"
#include "project/model/model.h"
#include "project/visu/visu_props.h"
#include "project/visu/visu_record.h"

namespace valdoran {

class VisuDatasets;

// ---- Display globals -----------------------------------------------------------

// Set by the window painter when the project fits the visualisation to the
// window (and the window is not the run view's text window).
extern std::uint8_t VisuFitActive;
// The client size of the window being painted (400 x 400 until set).
extern std::int16_t PaintAreaWidth;
extern std::int16_t PaintAreaHeight;
// Added to every y turned into pixels; subtracted from every y pixel turned
// back into percent.
extern std::int16_t VerticalDrawOrigin;
// The width the picture of the window being painted is shown at when its
// window is too small for the project picture (see FittingPictureWidth);
// 0: the project picture width.
extern std::int16_t ShownPictureWidth;
// The scale and the accumulated rotation (radians) of the object references
// whose components are being drawn; 1, 1 and 0 for top-level elements.
extern Extended ComponentScaleX;
extern Extended ComponentScaleY;
extern Extended ComponentAngle;
// The colour that replaces a first colour above 16 (a reference passes its
// colour to its components through it).
extern int DefaultVisuColor;
// The project whose settings (picture width, fit switch, number format,
// language) and variables the painters read; none: the defaults below.
extern ProjectModel* VisuProjekt;

// The project picture width when no project is set.
inline constexpr std::uint16_t kDefaultPictureWidth = 1024;

// The project settings' picture width (1976), at least 1.
std::uint16_t ProjektPictureWidth();
// The project setting "Visualisierungsfenster anpassen" (1973).
bool FitVisuToWindow();
// ShownPictureWidth when set, else ProjektPictureWidth.
int VisuPictureWidth();
// PaintAreaWidth while VisuFitActive, else VisuPictureWidth.
int VisuReferenceWidth();
// The width at which the whole picture fits a client area of the size: the
// project picture width, or less when the area is narrower or, by the
// screen's proportions that the picture width is taken from, lower. At
// least 1.
int FittingPictureWidth(int clientWidth, int clientHeight);

// Saves and restores every display global (fit switch, paint area, origin,
// shown picture width) around a computation for another window.
class VisuDisplayScope {
  public:
    VisuDisplayScope();
    ~VisuDisplayScope();
    VisuDisplayScope(const VisuDisplayScope&) = delete;
    VisuDisplayScope& operator=(const VisuDisplayScope&) = delete;

  private:
    std::uint8_t fit_;
    std::int16_t width_, height_, origin_, picture_;
};

// Saves and restores the component globals around the components of a
// reference.
class ComponentScope {
  public:
    ComponentScope();
    ~ComponentScope();
    ComponentScope(const ComponentScope&) = delete;
    ComponentScope& operator=(const ComponentScope&) = delete;

  private:
    Extended scaleX_, scaleY_, angle_;
    int colour_;
};

// Every display global back to its start value.
void ResetVisuDisplay();

// ---- Unit conversions ---------------------------------------------------------

// p x width / 100, rounded, saturating at +-32767 (counted).
std::int16_t PercentToPixel(Extended percent);
std::int16_t PercentToPixelY(Extended percent);
TPoint PercentPointToPixel(Extended x, Extended y);
// n x 100 / width; 0 for a width of 0.
TReal6 PixelToPercent(Extended pixels);
TReal6 PixelToPercentPos(Extended pixelY);
// By VisuPictureWidth, whatever VisuFitActive says.
std::int16_t PercentToPixelProjekt(Extended percent);
TReal6 PixelToPercentProjekt(Extended pixels);
std::int16_t PercentToPixelFenster(Extended percent);
TReal6 PixelToPercentFenster(Extended pixels);
// Width and height entries by PercentToPixelProjekt.
TPoint GetVisuSizePixel(ConstVisuRecordSpan element);

// ---- Component transform -------------------------------------------------------

std::int16_t ScaledPercentToPixelX(Extended percent);
std::int16_t ScaledPercentToPixelY(Extended percent);
TPoint ScaledSizeToPixel(Extended w, Extended h);
TPoint SizeToPixel(Extended w, Extended h);

struct TVisuPoint {
    Extended x = 0;
    Extended y = 0;
};
// C + R(angle)(P - C); the angle 0 leaves P as it is.
TVisuPoint RotateAroundPoint(Extended angle, TVisuPoint p, TVisuPoint centre);
// About the element's pivot (entries 9, 10) times the component scale.
TVisuPoint RotateAroundPivot(ConstVisuRecordSpan element, Extended angle, TVisuPoint p);
TPoint OffsetPointToPixel(Extended bx, Extended by, Extended dx, Extended dy);
// (bx, by) + R(ComponentAngle)(dx x ComponentScaleX, dy x ComponentScaleY).
TVisuPoint ComponentPointToPercent(Extended bx, Extended by, Extended dx, Extended dy);
TPoint ComponentPointToPixel(Extended bx, Extended by, Extended dx, Extended dy);
void ComponentLineToPixel(Extended bx, Extended by, TVisuPoint a, TVisuPoint b, TPoint& pa,
                          TPoint& pb);

// ---- Element boxes --------------------------------------------------------------
// The first four record what they give in DrawnBox with shape code 2.

// Centre +- the scaled half sizes: left, top, right, bottom.
TRect GetVisuElementBox(VisuRecordSpan element, Extended bx, Extended by);
// The two end points of a two-point kind.
void GetVisuLinePixel(VisuRecordSpan element, Extended bx, Extended by, TPoint& p1, TPoint& p2);
// X, Y the top-left corner; no component scale or rotation.
TRect GetVisuCornerBoxPixel(VisuRecordSpan element, Extended bx, Extended by);
// A Windows control's rectangle: left, top from X, Y; the size by
// GetVisuSizePixel.
TRect GetVisuControlBox(VisuRecordSpan element, int bx, int by);
// Centre and absolute half sizes as GetVisuElementBox; nothing stored.
void GetVisuCentreRadiiPixel(ConstVisuRecordSpan element, Extended bx, Extended by, TPoint& centre,
                             TPoint& radii);
// The four pixel corners of the element's rectangle turned by the angle
// minus its direction about its pivot.
void GetVisuRotatedCorners(ConstVisuRecordSpan element, Extended angle, Extended bx, Extended by,
                           TPoint (&corners)[4]);

// ---- Drawn-box stores ------------------------------------------------------------

inline constexpr int kDrawnBoxEntry = 16;
inline constexpr int kDrawnBox2Entry = 15;
inline constexpr std::int16_t kDrawnShapeCode = 2;

struct TVisuDrawnBox {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    friend bool operator==(const TVisuDrawnBox&, const TVisuDrawnBox&) = default;
};
void SetVisuDrawnBox(VisuRecordSpan element, int x1, int y1, int x2, int y2,
                     std::int16_t shape = kDrawnShapeCode);
TVisuDrawnBox GetVisuDrawnBox(ConstVisuRecordSpan element);
void SetVisuDrawnBox2(VisuRecordSpan element, int x1, int y1, int x2, int y2,
                      std::int16_t shape = kDrawnShapeCode);
TVisuDrawnBox GetVisuDrawnBox2(ConstVisuRecordSpan element);
std::int16_t GetVisuDrawnShape(ConstVisuRecordSpan element);

// min x, min y, max x, max y.
TVisuDrawnBox BoundsOfFourPoints(const TPoint (&p)[4]);
TRect BoundsRectOfFourPoints(const TPoint (&p)[4]);
// The points' box widened by 4 pixels on every side.
TRect BoundsRectOfLine(TPoint a, TPoint b);

// ---- Record helpers ----------------------------------------------------------------

// Visibility above 0, or the visibility entry linked.
bool IsVisuObjectShown(ConstVisuRecordSpan element);
// Visibility above 0.
bool IsVisuValueShown(ConstVisuRecordSpan element);
// Colour 1: entry 8 as a byte, DefaultVisuColor above 16; colour 2: entry
// 12 as a byte, 16 above 16.
void GetVisuObjectColors(ConstVisuRecordSpan element, int& colour1, int& colour2);
// Entry 8 replaces the colour only when it is 16 or less.
void GetVisuColorIndex(ConstVisuRecordSpan element, int& colour);
void GetVisuColorIndices(ConstVisuRecordSpan element, int& colour1, int& colour2);
// 3 when the selection value is above 0, else 1.
int SelectionPenWidth(Extended selection);
int SelectionPenWidth(ConstVisuRecordSpan element);
// The variable linked to entry 7; the number 0 (class unchanged) without one.
void GetVisuValueLink(ConstVisuRecordSpan element, int& operandClass, int& number);
// The name translated, or with a leading "_" the long text of the variable
// linked to entry 7 (empty without one); at most 255 characters.
std::string GetVisuCaption(ConstVisuRecordSpan element);
// The element name translated into the project language.
std::string GetVisuTranslatedName(ConstVisuRecordSpan element);
// Through the translating text writer.
void DrawVisuText(int x, int y, std::string_view text);
void ClearVisuControlRef(VisuRecordSpan element);
// Changed flags of entries 0..14 and the caption-changed flag.
void ClearVisuChangeFlags(VisuRecordSpan element);
void ClearVisuGroupChangeFlags(VisuDatensatzSlot& set);
// The same on the current data set of a group (1 visualisation, 2 control
// panel); nothing while it has none.
void ClearVisuGroupChangeFlags(VisuDatasets& sets, int group);
// The first of positions 1, 2, ... (1 even for count 0) with the kind.
int FindVisuKind(int kind, const VisuDatensatzSlot& set, int count, bool& found);
// The first deleted record among 1..count, else count + 1 while count is at
// most 170; 0 with ok false otherwise.
int FindFreeVisuSlot(const VisuDatensatzSlot& set, int count, bool& ok);
// f x length, f the value's fraction between the scale ends (entries 9,
// 10) limited to 0..1, 1 - f with the invert flag.
TReal6 GetVisuBarLength(bool invert, std::uint16_t length, ConstVisuRecordSpan element);
// Entry 7 from a position along a bar of the length; its changed flag stays.
void SetVisuValueFromPosition(bool invert, std::uint16_t length, std::int16_t position,
                              VisuRecordSpan element);

// ---- Record field accessors used by the painters --------------------------------------

inline std::uint8_t VisuKind(ConstVisuRecordSpan e) { return e[kVisuKindAt]; }
inline Extended Prop(ConstVisuRecordSpan e, int entry) { return GetPropValue(e, entry); }
inline bool PropLinked(ConstVisuRecordSpan e, int entry) { return GetPropLink(e, entry) > 0; }
std::int16_t PropLinkClass(ConstVisuRecordSpan e, int entry);
std::uint16_t PropLinkNumber(ConstVisuRecordSpan e, int entry);
// The 6-byte real at 20 (the flow phase of pipes, the lower scale end of
// the pointer instrument).
inline constexpr std::size_t kVisuReal20At = 20;
inline constexpr std::size_t kVisuReal26At = 26;
Extended GetVisuReal(ConstVisuRecordSpan e, std::size_t at);
void SetVisuReal(VisuRecordSpan e, std::size_t at, Extended v);

}  // namespace valdoran
