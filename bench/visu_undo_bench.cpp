// The undo states and data-set switches of the visualisation editor on a
// full data set of 171 elements: microseconds per undo state saved, per
// state restored, and per switch between two data sets with the element
// list rebuilt around it, each against a plain copy of the 130720 bytes
// measured in the same run (the ratio is what counts).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "lists/visu/visu_element_rows.h"
#include "project/model/model.h"
#include "project/visu/undo_store.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_props.h"
#include "visu/editing/visu_dataset_commands.h"
#include "visu/editing/visu_element_commands.h"

namespace {

using namespace valdoran;

struct TFixture {
    ProjectModel m;
    UndoStore undo;
    VisuDatasets sets{m, undo};
    TVisuDatasetHooks hooks;
    TVisuDatasetWindow window;
    std::vector<int> shown;
    TFixture() {
        m.param.visuDatensaetze = 2;
        for (std::size_t s = 0; s < 2; ++s) {
            VisuDatensatzSlot& set = (*m.visu.sets)[s];
            set.fill(0);
            for (std::size_t i = 1; i <= kMaxVisuElemente; ++i) {
                auto rec = VisuRecord(set, i);
                rec[0] = 11;
                SetVisuObjectOwnName(rec, "E" + std::to_string(i));
                SetPropValue(rec, kPropX, static_cast<Extended>(i % 90));
            }
            SetVisuHeadCount(VisuRecord(set, 0), kMaxVisuElemente);
            m.visu.counts[s] = kMaxVisuElemente;
        }
        sets.SelectDatensatzAndSaveHeader(1, 1);
        window.displayView = true;
        // The display's rebuild: the element list of the new current set.
        hooks.openDisplay = [this](int group) {
            shown = MakeVisuObjectList(*sets.Current(group), sets.ElementCount(group), 0, 0);
            benchmark::DoNotOptimize(shown.data());
        };
        hooks.closeDisplay = [this](int) { shown.clear(); };
    }
};

TFixture& Fixture() {
    static auto f = std::make_unique<TFixture>();
    return *f;
}

void BM_PlainCopyOfADataSet(benchmark::State& state) {
    auto from = std::make_unique<VisuDatensatzSlot>();
    auto to = std::make_unique<VisuDatensatzSlot>();
    from->fill(7);
    for (auto _ : state) {
        std::memcpy(to->data(), from->data(), to->size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainCopyOfADataSet)->Unit(benchmark::kMicrosecond);

void BM_SaveUndoState(benchmark::State& state) {
    TFixture& f = Fixture();
    for (auto _ : state) f.sets.SaveUndoState(1, true, "Neukopie mehrfach");
}
BENCHMARK(BM_SaveUndoState)->Unit(benchmark::kMicrosecond);

void BM_RestoreUndoState(benchmark::State& state) {
    TFixture& f = Fixture();
    for (int i = 0; i < 10; ++i) f.sets.SaveUndoState(1, true, "Zustand");
    int position = 1;
    for (auto _ : state) {
        f.sets.RestoreUndoState(1, position);
        f.sets.SaveHeaderAndPanelRect(1);
        position = position % 10 + 1;
    }
}
BENCHMARK(BM_RestoreUndoState)->Unit(benchmark::kMicrosecond);

void BM_SwitchDataSetWithDisplayRebuild(benchmark::State& state) {
    TFixture& f = Fixture();
    int next = 2;
    for (auto _ : state) {
        GotoVisuDatensatz(f.sets, f.hooks, f.window, next);
        next = 3 - next;
    }
}
BENCHMARK(BM_SwitchDataSetWithDisplayRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
