#pragma once
// A function set: what a function graph needs besides its values — which
// of nine value series are shown, their names, units, scale maxima and
// scale groups, the X axis (a start and a step, or series 0 as X values),
// the shown index range, the row bookkeeping of a file view and the
// description lines. The values live in nine series of 10001 reals beside
// the set. This holds the fields the profile graph and the graph view
// preparation use; the drawing and the graph windows add theirs.
//
// Also: the value ranges of the shown curves, their scale groups and the
// rounded scale maxima, and the preparation of a set for a new display.
//
// Hook (GraphRedrawHook): the graph window redraws the set; without one
// nothing is drawn.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "foundation/drawing/colours.h"
#include "foundation/drawing/fonts.h"
#include "foundation/numbers/real6.h"
#include "foundation/text/short_string.h"
#include "project/program/program_param.h"
#include "project/settings/project_param.h"

namespace valdoran {

inline constexpr int kFunktionsreihen = 9;           // series 0..8
inline constexpr int kFunktionsreiheWerte = 10001;   // values 0..10000
inline constexpr std::uint16_t kFunktionsreiheCapacity = 10000;

using TFunktionsreihe = std::array<TReal6, kFunktionsreiheWerte>;
// The nine series; a set's users own them.
using TFunktionsreihen = std::array<std::unique_ptr<TFunktionsreihe>, kFunktionsreihen>;
void AllocSeries(TFunktionsreihen& series);
// Frees the allocated series and clears the pointers.
void FreeSeries(TFunktionsreihen& series);

inline constexpr int kFktColours = 17;  // 0 background, 1 axes and texts, 2 + k series k

struct TFunktionsgrafikRec {
    TShortStr<255> fileName;             // the file whose data the set shows
    std::uint8_t overviewMode = 0;       // 1 while the overview strip is drawn
    std::uint8_t monochrome = 0;         // curves in colour 0, compact legend (printing)
    std::uint8_t printPens = 0;          // axes with curvePenWidth, compact legend (printing)
    std::uint8_t legendVisibleOnly = 0;  // the legend lists visible curves only
    std::uint8_t frameKind = 0;          // 0 none, 1 plot, 2 whole area, 3 plot and legend
    std::uint8_t tableUseFormats = 0;    // value table: columnFormat adjusts the cells
    std::uint8_t xNumberKind = 0;        // numeric X labels: 0 number, 1 minutes, 2 hours as hh:mm
    std::uint8_t xShowDate = 1;          // time X labels with the date
    std::uint8_t xTimeFormat = 1;        // time-of-day format code
    std::uint8_t tableAsList = 1;        // graph window: the table as a list control
    std::uint8_t gridMode = 1;           // 0 no grid, else a dotted grid in colour 7
    std::uint8_t singleScale = 1;        // written by the drawing: one scale group shown
    std::uint8_t fileColumns = 0;        // value columns of the loaded file
    std::uint8_t curvePenWidth = 1;
    std::uint16_t topMargin = 10;        // 1 % of areaHeight, written by the drawing
    // Written by the drawing for the mouse handling.
    std::int16_t axisY = 0, plotHeight = 0, plotWidth = 0, plotLeft = 0;
    std::uint16_t tableStep = 1;        // every n-th value in the table
    std::uint16_t autoThreshold = 100;  // interpolation threshold
    std::uint16_t halfRange = 0, centreIndex = 0;
    std::int16_t areaWidth = 0, areaHeight = 0, areaLeft = 0, areaTop = 0;
    std::uint16_t verticalZoom = 1;
    std::int16_t verticalShift = 0;  // shift of the zero line in grid steps
    TReal6 xFirstShown, xLastShown, xFirstInFile, xLastInFile;
    TReal6 xMin, xMax, xOffset;  // the fixed X range and its scroll offset
    TReal6 xScale;               // written by the drawing: pixels per X unit
    std::uint8_t rowMode = 1;    // 1 X follows the shown indices; 0 fixed range
    std::uint8_t xZoom = 1;      // 1, 2, 4, 8 in fixed-range mode
    std::array<TColorIndex, kFktColours> colours{};
    std::array<TColorIndex, kFktColours> defaultColours{};
    std::array<std::uint8_t, kFunktionsreihen> columnFormat{};  // bit 7 impulses, bit 4 fixed, 0-3 digits
    std::array<std::uint8_t, kFunktionsreihen> displayKind{};   // entry 0: the X series
    std::array<std::uint8_t, kFunktionsreihen> curveEnabled{};
    std::array<std::array<std::int32_t, 2>, kFunktionsreihen> legendPos{};  // written by the drawing
    TShortStr<80> plotterFile = "HPGL.HGL";
    std::uint8_t interpolation = 3;  // 0 lines, 1 steps, 2 or more automatic
    std::uint8_t thickLines = 0;
    std::uint16_t axisPenWidth = 1;
    TFontDesc axisFont{}, descriptionFont{}, legendFont{};
    std::uint8_t ownXArrays = 0;  // each curve may have an X series of its own
    std::array<std::uint16_t, kFunktionsreihen> ownCount{};
    std::array<std::shared_ptr<TFunktionsreihe>, kFunktionsreihen> ownSeries{};
    std::uint8_t scaleRounding = 1;      // maxima to 2, 5, 10 · 10^e (0: one digit)
    std::uint8_t xLabelKind = 0;         // 0 numeric X axis
    std::uint8_t firstCurve = 0;         // 1: series 0 holds the X values
    std::uint8_t originAtBottom = 1;     // 0: zero line in the middle (negative values)
    std::uint8_t lastCurve = 8;
    std::uint16_t firstIndex = kFunktionsreiheCapacity;
    std::uint16_t lastIndex = kFunktionsreiheCapacity;
    std::uint16_t lastValid = kFunktionsreiheCapacity;
    std::uint16_t valueCount = kFunktionsreiheCapacity;
    TReal6 xStart;
    TReal6 xStep = TReal6::From(100);
    // Row bookkeeping of a file view.
    std::int32_t firstRow = 0, lastRow = 0, rowStep = 1;
    std::int32_t halfRows = kFunktionsreiheCapacity / 2, centreRow = kFunktionsreiheCapacity / 2;
    std::int32_t firstLoadedRow = 0, lastLoadedRow = kFunktionsreiheCapacity;
    std::int32_t halfFileRows = kFunktionsreiheCapacity / 2, lastFileRow = kFunktionsreiheCapacity;
    // Per series.
    std::array<TReal6, kFunktionsreihen> scaleMax{};
    std::array<TReal6, kFunktionsreihen> curveMin{};
    std::array<TReal6, kFunktionsreihen> curveMax{};
    std::array<TReal6, kFunktionsreihen> manualMax{};
    std::array<std::uint16_t, kFunktionsreihen> maxIndex{};
    std::array<std::uint16_t, kFunktionsreihen> minIndex{};
    std::array<std::uint8_t, kFunktionsreihen> manualScale{};
    std::array<std::uint8_t, kFunktionsreihen> visible{};
    std::array<std::uint8_t, kFunktionsreihen> scaleGroup{};
    std::array<TShortStr<20>, kFunktionsreihen> scaleText;
    std::array<TShortStr<20>, kFunktionsreihen> halfScaleText;
    std::array<TShortStr<40>, kFunktionsreihen> curveName;
    std::array<TShortStr<10>, kFunktionsreihen> curveUnit;
    TShortStr<20> xUnit = "sec";
    TShortStr<20> yUnit = "?";
    TShortStr<20> xName = "Zeit";
    std::array<TShortStr<120>, 4> description;

    TFunktionsgrafikRec();
    // The per-series defaults and the index range of the capacity.
    void SetDefaults(std::uint8_t last, std::uint16_t capacity);
};

// The defaults with lastCurve and capacity (first, last and valid index and
// the value count).
void InitFktPlot(std::uint8_t lastCurve, std::uint16_t capacity, TFunktionsgrafikRec& rec);
// The same with the drawing area's size.
void InitFktPlot(std::int16_t areaWidth, std::int16_t areaHeight, std::uint8_t lastCurve,
                 std::uint16_t capacity, TFunktionsgrafikRec& rec);
// The per-series defaults of series k.
void InitFktPlotSeries(int k, TFunktionsgrafikRec& rec);
// 8 curves and capacity 10000.
void InitFktPlotDefaults(std::int16_t areaWidth, std::int16_t areaHeight, TFunktionsgrafikRec& rec);
// Series 0..lastSeries filled with the test curves (a, b, c as the sine's reals).
void FillTestCurves(std::uint16_t count, std::uint16_t lastSeries, TFunktionsreihen& series,
                    Extended a, Extended b, Extended c);
// Frees the own X series and returns the record to its defaults.
void FreeFktPlot(TFunktionsgrafikRec& rec);

// n + 1 consecutive flags := 1.
void SetCurvesVisible(int n, std::span<std::uint8_t> flags);
// For each group 0..8 with visible curves first..last: the last of them as
// its representative.
void CollectScaleGroups(int first, int last, const std::array<std::uint8_t, kFunktionsreihen>& visible,
                        int& count, std::array<int, kFunktionsreihen>& representative,
                        const std::array<std::uint8_t, kFunktionsreihen>& scaleGroup);
// Non-zero flags a..b (0 when b < a).
int CountFlags(int a, int b, std::span<const std::uint8_t> flags);
// From start on, the position where the n-th non-zero flag is reached, or
// last when fewer follow.
int NthFlag(int start, int last, int n, std::span<const std::uint8_t> flags);

// X values: the X series at the index, or xStart + xStep · index.
Extended IndexToXValue(bool hasXSeries, int index, const TFunktionsreihe* xSeries, Extended xStart,
                       Extended xStep);
Extended GetXValueAt(const TFunktionsgrafikRec& rec, int index, const TFunktionsreihe* xSeries);
// The fractional index of an X value (bisection over an ascending X series).
void XValueToIndex(const TFunktionsgrafikRec& rec, const TFunktionsreihe* xSeries, Extended& position,
                   Extended x);
inline bool hasXSeries(const TFunktionsgrafikRec& rec) { return rec.firstCurve != 0; }

// Y grid for a maximum: a value step of 10^e / m and its pixels.
void MakeYGrid(Extended height, Extended& gridPixels, Extended& valueStep, Extended maximum);
// X grid (kind 0 numeric, else time in TLinZeit seconds) over width pixels.
struct TXGrid {
    Extended labelStep = 0;
    int exponent = 0;
    std::int32_t firstTick = 0;
    int firstOffset = 0;
    Extended pixelStep = 0;
    bool made = false;
};
void MakeXGrid(int kind, int width, Extended start, Extended end, TXGrid& grid);
// The unit, or "*1E" exponent " " unit.
std::string FormatAxisUnit(int exponent, std::string_view unit);
// The one or two lines of an X label.
void FormatXLabel(int kind, int numberKind, int showDate, int timeFormat, Extended value,
                  std::string& line1, std::string& line2);
// Scale group k := k; a curve whose unit an earlier curve has takes that
// curve's group.
void AssignScaleGroupsByUnit(TFunktionsgrafikRec& rec);

// The minimum and maximum of each curve firstCurve..lastCurve over the shown
// indices (each plus base, taken into the ring of valueCount) with their
// indices; curveMax becomes the larger magnitude (1 for 0). An empty range
// gives 1 and 0.
void FindCurveMinMax(TFunktionsgrafikRec& rec, const TFunktionsreihen& series, int base = 0);
// Manual maxima first; then the visible curves of a group of two or more
// share the largest maximum (given to every curve of the group without a
// manual scale).
void UnifyCurveScaleGroups(TFunktionsgrafikRec& rec);
// Each curveMax rounded up (scaleRounding); scaleMax and the texts of a
// tenth of it and of half that.
void MakeCurveScales(TFunktionsgrafikRec& rec);
// 1, then 0 as soon as a visible curve has a negative minimum and a maximum
// below 100 times its magnitude.
void CheckOriginAtBottom(TFunktionsgrafikRec& rec);

extern std::function<void(TFunktionsgrafikRec&)> GraphRedrawHook;

// A set made ready for a new display: the legend of visible curves, the
// program's scale rounding, from index 0 (with graph recording on, the
// newest graph record count of values) and curve 0; then redrawn.
void StartGraphView(TFunktionsgrafikRec& g, const TProgParamRec& program,
                    const TProjektParamRec& project);
// The ranges and scales of the shown curves and the row cursor fields.
void PrepareGraphScales(TFunktionsgrafikRec& g, const TFunktionsreihen& series,
                        const TProgParamRec& program);

}  // namespace valdoran
