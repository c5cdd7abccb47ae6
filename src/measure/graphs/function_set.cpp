/*
 * Turns nine value series into the ranges, scale groups, rounded maxima, grids and label texts
 * that a function graph is drawn from. The shared state is the TFunktionsgrafikRec passed by
 * reference; the values themselves stay outside it and are read through series pointers that may
 * be null. For scaling, data runs from raw values to curveMin and curveMax, on through the zero
 * line decision and the group maximum, and ends in rounded maxima with their texts.
 * PrepareGraphScales fixes that order, because the later steps overwrite curveMax. The grid and
 * label functions are pure calculations on their arguments.
 */
#include "measure/graphs/function_set.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/strings.h"
#include "foundation/time/date_text.h"
#include "foundation/time/dates.h"
#include "measure/analysis/real_array.h"

namespace valdoran {

namespace {

// Element 5. SetupGrafikvariableGraph reads the same element with its own index expression, so
// both places must change together.
constexpr std::size_t kProgScaleRoundingAt = 171 - 166;  // in TProgParamRec::further166

std::uint8_t ProgramScaleRounding(const TProgParamRec& program) {
    return program.further166[kProgScaleRoundingAt];
}

// lastCurve is a public byte that callers may set directly; the cap at 8 keeps the loops below
// inside the nine-entry arrays.
int LastCurve(const TFunktionsgrafikRec& rec) {
    return std::min<int>(rec.lastCurve, kFunktionsreihen - 1);
}

// The ring uses slots 1 to valueCount: with 100 values, index 100 stays, 101 becomes 1 and 103
// becomes 3. One lap at most is subtracted, and the clamp keeps anything further inside the array.
std::size_t Ring(const TFunktionsgrafikRec& rec, int index) {
    if (rec.valueCount > 0 && index > rec.valueCount) index -= rec.valueCount;
    return std::size_t(std::clamp(index, 0, kFunktionsreiheWerte - 1));
}

}  // namespace

std::function<void(TFunktionsgrafikRec&)> GraphRedrawHook;

// A series that already exists keeps its values; just the null entries get a new one, filled with
// zeros.
void AllocSeries(TFunktionsreihen& series) {
    for (auto& s : series)
        if (!s) s = std::make_unique<TFunktionsreihe>();
}

void FreeSeries(TFunktionsreihen& series) {
    for (auto& s : series) s.reset();
}

TFunktionsgrafikRec::TFunktionsgrafikRec() {
    SetDefaults(8, kFunktionsreiheCapacity);
}

// The whole record is replaced first, because SetDefaults leaves many fields alone, such as fonts,
// manual scales and own series.
void InitFktPlot(std::uint8_t lastCurve, std::uint16_t capacity, TFunktionsgrafikRec& rec) {
    rec = TFunktionsgrafikRec{};
    rec.SetDefaults(lastCurve, capacity);
}

void InitFktPlot(std::int16_t areaWidth, std::int16_t areaHeight, std::uint8_t lastCurve,
                 std::uint16_t capacity, TFunktionsgrafikRec& rec) {
    InitFktPlot(lastCurve, capacity, rec);
    // The size has to follow the reset, which puts the area fields back to 0.
    rec.areaWidth = areaWidth;
    rec.areaHeight = areaHeight;
}

void InitFktPlotDefaults(std::int16_t areaWidth, std::int16_t areaHeight, TFunktionsgrafikRec& rec) {
    InitFktPlot(areaWidth, areaHeight, 8, kFunktionsreiheCapacity, rec);
}

void InitFktPlotSeries(int k, TFunktionsgrafikRec& rec) {
    if (k < 0 || k >= kFunktionsreihen) return;
    const std::size_t i = std::size_t(k);
    rec.curveMin[i] = TReal6::From(-1);
    rec.curveMax[i] = TReal6::From(1);
    rec.curveEnabled[i] = 1;
    rec.visible[i] = 1;
    rec.scaleGroup[i] = std::uint8_t(k);
    rec.scaleText[i] = "??";
    rec.halfScaleText[i] = "??";
    rec.curveName[i] = std::string("Funktion") + (k < 10 ? " " : "") + std::to_string(k);
    rec.curveUnit[i] = " ";
}

void TFunktionsgrafikRec::SetDefaults(std::uint8_t last, std::uint16_t capacity) {
    TFunktionsgrafikRec& rec = *this;
    const std::uint8_t lastCurve = last;
    rec.lastCurve = std::min<std::uint8_t>(lastCurve, kFunktionsreihen - 1);
    // First and last index both equal the capacity, so the shown range is a single index until a
    // caller such as StartGraphView moves firstIndex.
    rec.firstIndex = rec.lastIndex = rec.lastValid = rec.valueCount = capacity;
    rec.halfRows = rec.centreRow = rec.halfFileRows = capacity / 2;
    rec.lastLoadedRow = rec.lastFileRow = capacity;
    static constexpr std::array<TColorIndex, kFktColours> kColours{15, 0, 0, 1,  2,  3,  4,  5, 6,
                                                                   8,  9, 10, 11, 12, 13, 14, 15};
    // Series k takes entry 2 + k, so series 0 to 6 get colours 0 to 6 and series 7 gets 8. Colour
    // 7, which the dotted grid uses, is left out.
    rec.colours = rec.defaultColours = kColours;
    for (int k = 0; k < kFunktionsreihen; ++k) InitFktPlotSeries(k, rec);
    for (auto& line : rec.description) line = "U";
}

void FillTestCurves(std::uint16_t count, std::uint16_t lastSeries, TFunktionsreihen& series, Extended a,
                    Extended b, Extended c) {
    for (int s = 0; s <= std::min<int>(lastSeries, kFunktionsreihen - 1); ++s) {
        auto& v = series[std::size_t(s)];
        if (!v) continue;
        // The count stops at 10000 although a series holds 10001 values, the last index being
        // 10000.
        RealArraySine(std::uint16_t(s), std::min<std::uint16_t>(count, kFunktionsreiheCapacity),
                      lastSeries, std::span<TReal6>(v->data(), v->size()), a, b, c);
    }
}

void FreeFktPlot(TFunktionsgrafikRec& rec) {
    // Own series are shared pointers: one that a copy of the record still holds lives on after
    // this.
    for (auto& own : rec.ownSeries) own.reset();
    rec = TFunktionsgrafikRec{};
}

void SetCurvesVisible(int n, std::span<std::uint8_t> flags) {
    for (int k = 0; k <= n && k < int(flags.size()); ++k) flags[std::size_t(k)] = 1;
}

void CollectScaleGroups(int first, int last, const std::array<std::uint8_t, kFunktionsreihen>& visible,
                        int& count, std::array<int, kFunktionsreihen>& representative,
                        const std::array<std::uint8_t, kFunktionsreihen>& scaleGroup) {
    count = 0;
    last = std::min(last, kFunktionsreihen - 1);
    for (int g = 0; g < kFunktionsreihen; ++g) {
        int found = -1;
        // There is no break, so a later curve replaces an earlier one. With curves 1 to 4 visible
        // in groups 1, 1, 3, 3, the result is count 2 and representatives 2 and 4. Entries from
        // count on keep their old contents.
        for (int k = std::max(first, 0); k <= last; ++k)
            if (visible[std::size_t(k)] != 0 && scaleGroup[std::size_t(k)] == g) found = k;
        if (found >= 0) representative[std::size_t(count++)] = found;
    }
}

int CountFlags(int a, int b, std::span<const std::uint8_t> flags) {
    int n = 0;
    for (int k = std::max(a, 0); k <= b && k < int(flags.size()); ++k)
        if (flags[std::size_t(k)] != 0) ++n;
    return n;
}

// With flags 0, 1, 1, 0, 1 from start 0, n = 2 gives position 2. With n = 4 the result is last,
// which a caller cannot tell from a real hit at last.
int NthFlag(int start, int last, int n, std::span<const std::uint8_t> flags) {
    int seen = 0;
    for (int k = std::max(start, 0); k <= last && k < int(flags.size()); ++k)
        if (flags[std::size_t(k)] != 0 && ++seen >= n) return k;
    return last;
}

Extended IndexToXValue(bool withX, int index, const TFunktionsreihe* xSeries, Extended xStart,
                       Extended xStep) {
    // With a null series the linear formula applies even if withX is set. The index is clamped for
    // the series but not for the formula.
    if (withX && xSeries) return (*xSeries)[std::size_t(std::clamp(index, 0, kFunktionsreiheWerte - 1))].ToExtended();
    return xStart + xStep * index;
}

Extended GetXValueAt(const TFunktionsgrafikRec& rec, int index, const TFunktionsreihe* xSeries) {
    return IndexToXValue(hasXSeries(rec), index, xSeries, rec.xStart.ToExtended(), rec.xStep.ToExtended());
}

void XValueToIndex(const TFunktionsgrafikRec& rec, const TFunktionsreihe* xSeries, Extended& position,
                   Extended x) {
    if (!hasXSeries(rec) || !xSeries) {
        const Extended step = rec.xStep.ToExtended();
        position = step != 0 ? (x - rec.xStart.ToExtended()) / step : 0;
        return;
    }
    const auto X = [&](int i) { return (*xSeries)[std::size_t(std::clamp(i, 0, kFunktionsreiheWerte - 1))].ToExtended(); };
    int lo = 0, hi = rec.valueCount;
    // Halves the interval until lo and hi are neighbours; the round limit merely bounds the loop.
    for (int round = 0; hi - lo >= 2 && round < 101; ++round) {
        const int mid = (lo + hi) / 2;
        if (X(mid) > x) hi = mid;
        else lo = mid;
    }
    const Extended d = X(hi) - X(lo);
    // Interpolates between the neighbours: X(3) = 10, X(4) = 20 and x = 15 give 3.5. Equal
    // neighbours give lo. The position is not clamped, so an x before the first value gives a
    // negative one.
    position = lo + (d != 0 ? (x - X(lo)) / d : 0);
}

// Doubles m until the rounded maximum divides into at least five steps. A maximum of 20 with
// mantissa 2 gives m = 4, eight steps of 2.5, and 25 pixels each at height 200. Without a positive
// maximum both outputs keep their old values.
void MakeYGrid(Extended height, Extended& gridPixels, Extended& valueStep, Extended maximum) {
    if (!(maximum > 0)) return;
    const TRoundedUp r = RoundUpOneDigit(maximum);
    Extended m = 1;
    while (r.mantissa * m < 5) m *= 2;
    valueStep = r.value / (r.mantissa * m);
    gridPixels = valueStep * height / maximum;
}

void MakeXGrid(int kind, int width, Extended start, Extended end, TXGrid& grid) {
    grid = TXGrid{};
    if (end <= start) return;
    Extended step = 1;
    if (kind == 0) {
        const Extended span = end - start;
        const TRoundedUp r = RoundUpOneDigit(span);
        Extended m = 1;
        while (r.mantissa * m < 5) m *= 2;
        step = r.value / (r.mantissa * m);
        int exponent = r.exponent;
        Extended label = 1;
        // Keeps label · 10^exponent equal to step: exponent 1 and m = 4 mean a step of 10 / 4,
        // written as label 2.5 with exponent 0.
        if (m != 1) {
            label = 10 / m;
            exponent -= 1;
        }
        EngineeringExponent(0, exponent, label);
        grid.labelStep = label;
        grid.exponent = exponent;
        // Truncation goes towards zero, so a positive start may land one tick too low. Start 7
        // with step 2.5 gives 2 (at 5), raised to 3 (at 7.5); start -7 gives -2 (at -5), already
        // inside.
        grid.firstTick = std::int32_t(std::trunc(start / step));
        if (step * grid.firstTick < start) ++grid.firstTick;
        const Extended perUnit = width / span;
        grid.firstOffset = int(std::lround((step * grid.firstTick - start) * perUnit));
        grid.pixelStep = step * perUnit;
        // Tick i is labelled labelStep · (firstTick + i) with the exponent in
        // the unit; the label step counts the ticks in units of 10^exponent.
        grid.labelStep = label;
        grid.made = true;
        return;
    }
    // Time grids work in whole seconds. A range such as 0.2 to 0.4 collapses to nothing here and
    // returns with made still false.
    start = std::round(start);
    end = std::round(end);
    const Extended span = end - start;
    if (span <= 0) return;
    Extended f = 1;
    const auto Ticks = [&](Extended unit, int most) {
        // Counts the unit boundaries in the range and doubles the step while there are too many.
        // From 0 to 7200 in units of 600 there are 12, above 10, so 6 remain and the step becomes
        // 1200.
        std::int64_t n = std::int64_t(end / unit) - std::int64_t(start / unit);
        while (n > most) {
            n /= 2;
            f *= 2;
        }
        return unit * f;
    };
    if (span > 4 * 86400) {
        std::int64_t days = std::int64_t(span / 86400);
        step = 86400;
        while (days > 15) {
            days /= 5;
            step *= 5;
        }
    } else if (span >= 3 * 3600) {  // three whole hours already get hour ticks
        // At least 1, since doubling 0 would never reach 5. Three hours from 0 give 3, then 6 with
        // half-hour steps; 24 hours give 12 with two-hour steps.
        std::int64_t n = std::max<std::int64_t>(1, std::int64_t(end / 3600) - std::int64_t(start / 3600));
        while (n < 5) {
            n *= 2;
            f /= 2;
        }
        while (n > 12) {
            n /= 2;
            f *= 2;
        }
        step = 3600 * f;
    } else if (span > 2400) {
        step = Ticks(600, 10);
    } else if (span > 240) {
        step = Ticks(60, 10);
    } else if (span > 20) {
        step = Ticks(10, 10);
    } else {
        step = 1;
    }
    grid.labelStep = step;
    // For a start of 0 or more the first tick lies strictly after it: start 7200 with step 1800
    // gives tick 5 at 9000. The numeric branch would take a tick on the start itself.
    grid.firstTick = std::int32_t(std::trunc(start / step)) + 1;
    const Extended perUnit = width / span;
    grid.firstOffset = int(std::lround((step * grid.firstTick - start) * perUnit));
    grid.pixelStep = step * perUnit;
    grid.made = true;
}

std::string FormatAxisUnit(int exponent, std::string_view unit) {
    const std::string u(unit.substr(0, 10));
    if (exponent == 0) return u;
    return "*1E" + std::to_string(exponent) + " " + u;
}

// The unit of value depends on kind: a plain number, minutes or hours for 0, time in seconds for 1
// and 2, hours for 3. The second line is filled for kind 1 with showDate 1 alone, and an unknown
// kind leaves both empty.
void FormatXLabel(int kind, int numberKind, int showDate, int timeFormat, Extended value,
                  std::string& line1, std::string& line2) {
    line1.clear();
    line2.clear();
    const auto HourMinutes = [](Extended minutes) {
        return MinutesToTimeStr(std::int32_t(RealToWordLimited(minutes)));
    };
    const auto TimeOf = [timeFormat](TLinZeit t) {
        std::string text = LinZeitToTimeStr(t);
        return timeFormat == 0 ? text.substr(0, 5) : text;
    };
    switch (kind) {
        case 0:
            if (numberKind == 1) line1 = HourMinutes(value);
            else if (numberKind == 2) line1 = HourMinutes(value * 60);
            else {
                line1 = RealToStrFit(value, 12);
                TrimStr(line1);
            }
            break;
        case 1: {
            const TLinZeit t = TLinZeit(std::llround(value));
            if (showDate == 1) {
                line1 = LinZeitToDateStr(t);
                line2 = TimeOf(t);
            } else {
                line1 = TimeOf(t);
            }
            break;
        }
        case 2: {
            const TLinZeit t = TLinZeit(std::llround(value));
            line1 = LinZeitToDateStr(t) + " " + TimeOf(t);
            break;
        }
        case 3:
            line1 = MinutesToTimeStr(std::int32_t(std::lround(value * 60)));
            break;
        default:
            break;
    }
    line1 = line1.substr(0, 80);
    line2 = line2.substr(0, 80);
}

void AssignScaleGroupsByUnit(TFunktionsgrafikRec& rec) {
    const int last = LastCurve(rec);
    for (int k = 0; k <= last; ++k) rec.scaleGroup[std::size_t(k)] = std::uint8_t(k);
    for (int k = rec.firstCurve; k <= last; ++k) {
        const std::string unit = rec.curveUnit[std::size_t(k)].str();
        if (unit.empty()) continue;
        // Units bar, V, bar on curves 0, 1, 2 give groups 0, 1, 0. The default unit is a blank,
        // not an empty text, so curves that still have it share a group.
        for (int j = rec.firstCurve; j < k; ++j)
            if (rec.curveUnit[std::size_t(j)].str() == unit)
                rec.scaleGroup[std::size_t(k)] = rec.scaleGroup[std::size_t(j)];
    }
}

void FindCurveMinMax(TFunktionsgrafikRec& rec, const TFunktionsreihen& series, int base) {
    const int last = LastCurve(rec);
    for (int k = rec.firstCurve; k <= last; ++k) {
        const std::size_t c = std::size_t(k);
        Extended lo = 0, hi = 1;
        if (series[c] && rec.firstIndex <= rec.lastIndex) {
            lo = hi = (*series[c])[Ring(rec, rec.firstIndex + base)].ToExtended();
            rec.minIndex[c] = rec.maxIndex[c] = rec.firstIndex;
            for (int i = rec.firstIndex; i <= rec.lastIndex; ++i) {
                const Extended v = (*series[c])[Ring(rec, i + base)].ToExtended();
                if (v < lo) {
                    lo = v;
                    // The index is the view index without base or ring wrap; on equal values the
                    // first one stays.
                    rec.minIndex[c] = std::uint16_t(i);
                }
                if (v > hi) {
                    hi = v;
                    rec.maxIndex[c] = std::uint16_t(i);
                }
            }
        }
        rec.curveMin[c] = TReal6::From(lo);
        // curveMin keeps its sign while curveMax holds a magnitude: values from -3 to 2 give -3
        // and 3. The 1 for an all-zero curve keeps the later scale positive.
        Extended magnitude = std::max(std::fabs(hi), std::fabs(lo));
        if (magnitude == 0) magnitude = 1;
        rec.curveMax[c] = TReal6::From(magnitude);
    }
}

void UnifyCurveScaleGroups(TFunktionsgrafikRec& rec) {
    const int last = LastCurve(rec);
    for (int k = rec.firstCurve; k <= last; ++k)
        if (rec.manualScale[std::size_t(k)] != 0) rec.curveMax[std::size_t(k)] = rec.manualMax[std::size_t(k)];
    for (int g = 0; g < kFunktionsreihen; ++g) {
        int members = 0;
        Extended largest = 0;
        for (int k = rec.firstCurve; k <= last; ++k) {
            const std::size_t c = std::size_t(k);
            // Hidden curves do not influence the shared maximum but still receive it below:
            // visible maxima 3 and 8 with a hidden 20 make all three 8.
            if (rec.scaleGroup[c] != g || rec.manualScale[c] != 0 || rec.visible[c] == 0) continue;
            ++members;
            largest = std::max(largest, rec.curveMax[c].ToExtended());
        }
        if (members < 2) continue;
        for (int k = rec.firstCurve; k <= last; ++k) {
            const std::size_t c = std::size_t(k);
            if (rec.scaleGroup[c] == g && rec.manualScale[c] == 0) rec.curveMax[c] = TReal6::From(largest);
        }
    }
}

void MakeCurveScales(TFunktionsgrafikRec& rec) {
    const int last = LastCurve(rec);
    for (int k = rec.firstCurve; k <= last; ++k) {
        const std::size_t c = std::size_t(k);
        const Extended max = std::fabs(rec.curveMax[c].ToExtended());
        const TRoundedUp r = rec.scaleRounding == 0 ? RoundUpOneDigit(max) : NiceStep(max);
        rec.curveMax[c] = TReal6::From(r.value);
        // One tenth of the maximum in engineering form.
        Extended mantissa = r.mantissa;
        int exponent = r.exponent - 1;
        EngineeringExponent(1, exponent, mantissa);
        // Holds the mantissa without its exponent, which appears in the texts alone. A rounded
        // maximum of 500 enters the engineering step as 5 with exponent 1, meaning 50.
        rec.scaleMax[c] = TReal6::From(mantissa);
        rec.scaleText[c] = AxisLabelStr(mantissa, exponent, 12);
        rec.halfScaleText[c] = AxisLabelStr(mantissa / 2, exponent, 12);
    }
}

void CheckOriginAtBottom(TFunktionsgrafikRec& rec) {
    rec.originAtBottom = 1;
    const int last = LastCurve(rec);
    for (int k = rec.firstCurve; k <= last; ++k) {
        const std::size_t c = std::size_t(k);
        const Extended min = rec.curveMin[c].ToExtended();
        // A minimum of -1 with maximum 60 moves the zero line, as 60 is below 100; a minimum of
        // -0.5 does not, as 60 is above 50.
        if (rec.visible[c] != 0 && min < 0 && rec.curveMax[c].ToExtended() < 100 * std::fabs(min)) {
            rec.originAtBottom = 0;
            return;
        }
    }
}

void StartGraphView(TFunktionsgrafikRec& g, const TProgParamRec& program,
                    const TProjektParamRec& project) {
    g.legendVisibleOnly = 1;
    g.scaleRounding = ProgramScaleRounding(program);
    g.firstIndex = 0;
    g.firstCurve = 0;
    // With 10000 values and 500 graph records the view starts at 9500; with fewer values than
    // records it starts at 0.
    if (project.menueGrafik != 0)
        g.firstIndex = std::uint16_t(std::max<std::int32_t>(0, g.valueCount - project.grafikDatensaetze));
    if (GraphRedrawHook) GraphRedrawHook(g);
}

void PrepareGraphScales(TFunktionsgrafikRec& g, const TFunktionsreihen& series,
                        const TProgParamRec& program) {
    g.scaleRounding = ProgramScaleRounding(program);
    FindCurveMinMax(g, series);
    // The zero line goes to the middle for a visible curve whose negative
    // values reach beyond 1 % of its largest magnitude.
    CheckOriginAtBottom(g);
    // Follows the origin check, which needs each curve's own maximum. A curve from -0.5 to 40
    // moves the zero line, but with a shared maximum of 60 it would not.
    UnifyCurveScaleGroups(g);
    MakeCurveScales(g);
    g.rowStep = 1;
    g.firstLoadedRow = 0;
    // Rounds up, so 7 values give row 4, whereas SetDefaults rounds down.
    g.halfRows = g.centreRow = (g.valueCount + 1) / 2;
    g.lastLoadedRow = g.lastFileRow = g.valueCount;
}

}  // namespace valdoran
