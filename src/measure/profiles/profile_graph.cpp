/*
 * Turns a profile into a function graph in two steps. The first fills the function set from the
 * definition: texts, units, scale groups and an index range equal to the table's rows. The second
 * evaluates the table at evenly spaced selectors, writes the curves, and replaces the index range
 * and X step in the set by those of the samples. Curve numbers start at 0 while value columns
 * start at 2, and this shift runs through both.
 */
#include "measure/profiles/profile_graph.h"

#include <algorithm>
#include <vector>

#include "foundation/text/strings.h"
#include "measure/profiles/profile_table.h"
#include "project/names/operand_texts.h"
#include "project/variables/variable_reads.h"

namespace valdoran {

namespace {

constexpr int kSamples = 9900;  // the last sample index

}  // namespace

void MakeProfilGrafik(const ProjectModel& m, const TProgParamRec& program,
                      const TProfilparamRec& d, TFunktionsgrafikRec& set, Extended xStep) {
    const int count = std::clamp<int>(d.spaltenzahl, 0, kProfilMaxSpalten);
    set.scaleRounding = program.further166[171 - 166];
    set.xStep = TReal6::From(xStep);
    set.xUnit = "s";
    set.firstCurve = 0;
    set.description[0] = "Profil " + d.name.str();
    for (std::size_t k = 1; k < set.description.size(); ++k) set.description[k] = "";
    // 5 columns give curves 0..3. With 0 or 1 column the clamp still yields curve 0, which is why
    // the loop also tests k + 2 against the count.
    set.lastCurve = std::uint8_t(std::clamp(count - 2, 0, kFunktionsreihen - 1));
    for (int k = 0; k <= set.lastCurve && k + 2 <= count; ++k) {
        // quellen counts from 0, so curve 0 takes entry 1, which is column 2.
        const TProfilSpaltenQuelle q = d.quellen[k + 1];
        set.curveName[std::size_t(k)] = ClipText(GetOperandLongText(m, q.operandClass, q.number), 40);
        set.curveUnit[std::size_t(k)] = ClipText(GetVarUnitByClass(m, q.operandClass, q.number), 10);
    }
    set.curveUnit[0] = "*";
    set.visible.fill(1);
    // Must follow the units, including the "*" of curve 0, since the grouping goes by them.
    AssignScaleGroupsByUnit(set);
    const std::uint16_t last = std::uint16_t(std::clamp<std::int32_t>(d.letzterDs, 0, kFunktionsreiheCapacity));
    set.valueCount = set.lastIndex = set.lastValid = last;
    set.lastLoadedRow = last;
    set.firstIndex = 0;
    set.firstLoadedRow = 0;
    set.rowStep = 1;
    set.xStart = TReal6::From(0);
    set.xLabelKind = 0;
    set.yUnit = "?";
    set.xName = "Zeit";
}

void SampleProfilGrafik(const TProfilparamRec& d, const TProfilDaten& t,
                        const std::array<bool, kProfilMaxSpalten + 1>& selected, int lastRow,
                        TFunktionsreihen& series, TFunktionsgrafikRec& set) {
    const int count = std::clamp<int>(d.spaltenzahl, 0, kProfilMaxSpalten);
    std::vector<int> columns;
    for (int c = 2; c <= kProfilMaxSpalten && int(columns.size()) < kFunktionsreihen - 1; ++c)
        if (selected[std::size_t(c)] && c <= count) columns.push_back(c);
    // An empty profile has last row -1; the inner max keeps the upper bound from falling below 0.
    lastRow = std::clamp(lastRow, 0, std::max(0, int(d.letzterDs)));
    const Extended x0 = GetProfilValue(0, 1, count, t);
    const Extended x1 = GetProfilValue(lastRow, 1, count, t);
    set.valueCount = set.lastIndex = set.lastValid = kSamples;
    set.lastLoadedRow = kSamples;
    set.firstIndex = 0;
    set.firstLoadedRow = 0;
    // Selectors from 0 to 99 give a step of 0.01. Both ends are sampled, so there is one point
    // more than there are steps.
    const Extended step = (x1 - x0) / kSamples;
    set.xStep = TReal6::From(step);
    set.lastCurve = std::uint8_t(std::max<int>(int(columns.size()) - 1, 0));
    AllocSeries(series);
    TProfilDatensatz rec{};
    for (int k = 0; k <= kSamples; ++k) {
        // The selector is computed from k each time and not summed up, so rounding does not build
        // up along the curve. One lookup serves all the curves, as rec holds the whole row by
        // column number.
        LookupProfil(d.interpolation, d, t, x0 + k * step, rec);
        for (std::size_t s = 0; s < columns.size(); ++s)
            (*series[s])[std::size_t(k)] = rec[std::size_t(columns[s])];
    }
}

}  // namespace valdoran
