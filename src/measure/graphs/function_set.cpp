#include "measure/graphs/function_set.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/real_text.h"

namespace valdoran {

namespace {

constexpr std::size_t kProgScaleRoundingAt = 171 - 166;  // in TProgParamRec::further166

std::uint8_t ProgramScaleRounding(const TProgParamRec& program) {
    return program.further166[kProgScaleRoundingAt];
}

int LastCurve(const TFunktionsgrafikRec& rec) {
    return std::min<int>(rec.lastCurve, kFunktionsreihen - 1);
}

std::size_t Ring(const TFunktionsgrafikRec& rec, int index) {
    if (rec.valueCount > 0 && index > rec.valueCount) index -= rec.valueCount;
    return std::size_t(std::clamp(index, 0, kFunktionsreiheWerte - 1));
}

}  // namespace

std::function<void(TFunktionsgrafikRec&)> GraphRedrawHook;

void AllocSeries(TFunktionsreihen& series) {
    for (auto& s : series)
        if (!s) s = std::make_unique<TFunktionsreihe>();
}

TFunktionsgrafikRec::TFunktionsgrafikRec() {
    SetDefaults(8, kFunktionsreiheCapacity);
}

void InitFktPlot(std::uint8_t lastCurve, std::uint16_t capacity, TFunktionsgrafikRec& rec) {
    rec = TFunktionsgrafikRec{};
    rec.SetDefaults(lastCurve, capacity);
}

void TFunktionsgrafikRec::SetDefaults(std::uint8_t last, std::uint16_t capacity) {
    TFunktionsgrafikRec& rec = *this;
    const std::uint8_t lastCurve = last;
    rec.lastCurve = std::min<std::uint8_t>(lastCurve, kFunktionsreihen - 1);
    rec.firstIndex = rec.lastIndex = rec.lastValid = rec.valueCount = capacity;
    rec.halfRows = rec.centreRow = rec.halfFileRows = capacity / 2;
    rec.lastLoadedRow = rec.lastFileRow = capacity;
    for (int k = 0; k < kFunktionsreihen; ++k) {
        const std::size_t i = std::size_t(k);
        rec.curveMin[i] = TReal6::From(-1);
        rec.curveMax[i] = TReal6::From(1);
        rec.visible[i] = 1;
        rec.scaleGroup[i] = std::uint8_t(k);
        rec.scaleText[i] = "??";
        rec.halfScaleText[i] = "??";
        rec.curveName[i] = std::string("Funktion") + (k < 10 ? " " : "") + std::to_string(k);
        rec.curveUnit[i] = " ";
    }
    for (auto& line : rec.description) line = "U";
}

void AssignScaleGroupsByUnit(TFunktionsgrafikRec& rec) {
    const int last = LastCurve(rec);
    for (int k = 0; k <= last; ++k) rec.scaleGroup[std::size_t(k)] = std::uint8_t(k);
    for (int k = rec.firstCurve; k <= last; ++k) {
        const std::string unit = rec.curveUnit[std::size_t(k)].str();
        if (unit.empty()) continue;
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
                    rec.minIndex[c] = std::uint16_t(i);
                }
                if (v > hi) {
                    hi = v;
                    rec.maxIndex[c] = std::uint16_t(i);
                }
            }
        }
        rec.curveMin[c] = TReal6::From(lo);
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
    UnifyCurveScaleGroups(g);
    MakeCurveScales(g);
    g.rowStep = 1;
    g.firstLoadedRow = 0;
    g.halfRows = g.centreRow = (g.valueCount + 1) / 2;
    g.lastLoadedRow = g.lastFileRow = g.valueCount;
}

}  // namespace valdoran
