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

struct TFunktionsgrafikRec {
    std::uint8_t legendVisibleOnly = 0;  // the legend lists visible curves only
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
