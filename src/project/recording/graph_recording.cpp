/*
 * Sizes, fills and shifts the sample buffer of the function graph and keeps its table view in
 * step. CalcGraphRecordFigures derives the record spacing and count from the settings;
 * RecordGraphValues then reads one row of variables, appends it and updates the table. Both sides
 * share writePos, the next free slot, and shownCount, which after an append is the index of the
 * newest sample.
 */
#include "project/recording/graph_recording.h"

#include <algorithm>
#include <cmath>

#include "project/variables/variable_reads.h"

namespace valdoran {

TGraphDataSet::TGraphDataSet()
    : values(
          std::make_unique<std::array<std::array<TReal6, kMaxGraphRecords + 1>, kGraphCurves>>()) {}

namespace {

// Rounded to the nearest whole number within the int32 range.
std::int32_t RoundCount(Extended x) {
    // NaN and values at or below the int32 minimum give 0, which the caller's tick check turns
    // into 1.
    if (!(x > -2147483648.0L)) return 0;
    if (x >= 2147483647.0L) return 2147483647;
    return static_cast<std::int32_t>(std::nearbyint(x));
}

}  // namespace

void CalcGraphRecordFigures(TProjektParamRec& param, TGraphDataSet& graph) {
    const Extended cycle = param.basistaktMs.ToExtended();
    if (!(cycle > 0)) return;
    const Extended duration = param.grafikDauerMs.ToExtended();
    graph.scrollFlag = duration == 0 ? 0 : 1;
    std::int32_t ticks = RoundCount(param.grafikIntervallMs.ToExtended() / cycle);
    if (ticks <= 0) ticks = 1;
    if (duration > 0) {
        std::int32_t count = RoundCount(duration / (cycle * ticks));
        if (count > kMaxGraphRecords) {
            // Spreads the records until they fit; the added 1 outweighs any rounding down. With
            // cycle 10, 1 tick and duration 600000, the count would be 60000, so ticks become 6 +
            // 1 = 7 and the count 8571.
            ticks = RoundCount(duration / (cycle * kMaxGraphRecords)) + 1;
            count = RoundCount(duration / (cycle * ticks));
        }
        param.grafikDatensaetze = std::max(count, 10);
    }
    param.grafikTakte = ticks;
}

int GraphRecordCount(const TProjektParamRec& param) {
    return std::clamp<std::int32_t>(param.grafikDatensaetze, 0, kMaxGraphRecords);
}

void ShiftGraphBuffer(TGraphDataSet& graph, int recordCount) {
    const int n = std::clamp(recordCount, 0, kMaxGraphRecords);
    const int h = n / 2;
    // With n = 10, h is 5 and slots 5..10 move to 0..5. The newest sample, at 9, lands at 4, and
    // the next one is written at 5.
    for (auto& curve : *graph.values)
        std::copy(curve.begin() + (n - h), curve.begin() + n + 1, curve.begin());
    graph.writePos = static_cast<std::uint16_t>(h);
    graph.shownCount = static_cast<std::uint16_t>(h);
    graph.xStart = TReal6::From(graph.xStart.ToExtended() + graph.xStep.ToExtended() * h);
    graph.scrollOffset = 0;
}

void AppendGraphValues(TGraphDataSet& graph, int recordCount, std::span<const TReal6> values) {
    const int n = std::clamp(recordCount, 0, kMaxGraphRecords);
    // Handled before the room test, so a restart also reopens a buffer that was full.
    if (graph.restartRequest != 0) {
        graph.restartRequest = 0;
        graph.writePos = 1;
    }
    bool room = graph.writePos < n;
    if (!room && graph.scrollFlag != 0 && n >= 2) {
        ShiftGraphBuffer(graph, n);
        room = graph.writePos < n;
    }
    if (!room) return;  // the recording stops at the end of the buffer
    graph.repaintRequest = 1;
    // Taken before writePos moves on, since UpdateGraphTable adds the row at this index.
    graph.shownCount = graph.writePos;
    const int curves = std::clamp(graph.curveCount, 0, kGraphCurves);
    for (int c = 0; c < curves; ++c) {
        // A curve without a supplied value gets a default real, so nothing old from before a shift
        // stays in the slot.
        const TReal6 v = static_cast<std::size_t>(c) < values.size() ? values[c] : TReal6{};
        (*graph.values)[c][graph.writePos] = v;
    }
    ++graph.writePos;
}

void GetGraphRow(const TGraphDataSet& graph, int sample, std::span<TReal6> out) {
    // The upper bound itself is allowed, because a curve has kMaxGraphRecords + 1 slots.
    if (sample < 0 || sample > kMaxGraphRecords) return;
    const int curves = std::clamp(graph.curveCount, 0, kGraphCurves);
    for (int c = 0; c < curves && static_cast<std::size_t>(c) < out.size(); ++c)
        out[c] = (*graph.values)[c][sample];
}

void RecordGraphSample(ProjectModel& m, TGraphDataSet& graph, int pvarProzess) {
    // Must precede the read, which resolves unqualified variables through this process.
    m.varAccessProzess = pvarProzess;
    std::array<TReal6, kGraphCurves> row{};
    GetGraphicVarValues(m, row);
    const int count = std::min<int>(m.param.grafikVarZahl, kGraphCurves);
    AppendGraphValues(graph, GraphRecordCount(m.param), std::span<const TReal6>(row.data(), count));
    m.varAccessProzess = 1;
}

void RecordGraphValues(ProjectModel& m, TGraphDataSet& graph, int pvarProzess,
                       IGraphTableView* table, std::uint8_t displayKind) {
    RecordGraphSample(m, graph, pvarProzess);
    if (table && displayKind == kDisplayKindGraphTable) UpdateGraphTable(graph, *table);
}

void FillGraphTable(const TGraphDataSet& graph, IGraphTableView& view) {
    view.Clear();
    for (int i = 0; i <= graph.shownCount; ++i) view.AddRow(graph, i);
}

void UpdateGraphTable(const TGraphDataSet& graph, IGraphTableView& view) {
    const int mode = view.Mode();
    if (mode >= 2) {
        view.CreateColumns();
        FillGraphTable(graph, view);
    } else if (mode == 1) {
        // Lowered before the refill, so later samples are appended singly instead of refilling the
        // table again.
        view.SetMode(0);
        view.SetBusyCursor(true);
        FillGraphTable(graph, view);
        view.SetBusyCursor(false);
    } else {
        // A list that has reached its row limit starts again with this row.
        if (view.RowCount() >= kGraphTableRowLimit) view.Clear();
        view.AddRow(graph, graph.shownCount);
    }
}

}  // namespace valdoran
