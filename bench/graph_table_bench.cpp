// Filling the table list of a graph window with 100 000 rows (the number,
// the X value and four curve values of each row, as the table builder
// formats them, added to the program's list control) against putting the
// same strings into a plain Qt table model, in one run. Each benchmark
// reports rows per second; run_graph_table_bench prints their ratio.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardItemModel>
#include <string>
#include <vector>

#include "foundation/numbers/real_text.h"
#include "measure/graphs/value_table.h"
#include "platform/window.h"
#include "ui/framework/controls/list_views.h"

namespace valdoran {
namespace {

constexpr int kRows = 100000;
constexpr int kCurves = 4;

// The texts of the rows: the series of a set hold 10 001 values, so the
// rows go over them ten times with the file's row numbers.
const std::vector<std::vector<std::string>>& RowTexts() {
    static const std::vector<std::vector<std::string>> rows = [] {
        TFunktionsgrafikRec rec;
        TFunktionsreihen series;
        AllocSeries(series);
        InitFktPlot(kCurves, kFunktionsreiheCapacity, rec);
        rec.firstCurve = 1;
        rec.firstIndex = 0;
        for (int k = 0; k <= kCurves; ++k) rec.visible[std::size_t(k)] = 1;
        for (int i = 0; i < kFunktionsreiheWerte; ++i)
            for (int k = 0; k <= kCurves; ++k)
                (*series[std::size_t(k)])[std::size_t(i)] = TReal6::From(k == 0 ? i * 0.25L : (k * i) / 7.0L);
        std::vector<std::vector<std::string>> out;
        out.reserve(kRows);
        for (int r = 0; r < kRows; ++r) {
            std::vector<std::string> texts =
                ListRowTexts(r % kFunktionsreiheWerte, rec, series, -1, DefaultNumberFormat.width);
            texts[0] = std::to_string(r);
            out.push_back(std::move(texts));
        }
        return out;
    }();
    return rows;
}

TListViewColumns Columns() {
    TListViewColumns c;
    c.titles = {"Nr", "Zeit[ms]", "A", "B", "C", "D"};
    c.widths = {48, 136, 80, 80, 80, 80};
    c.alignments = {1, 0, 1, 1, 1, 1};
    return c;
}

void TableList(benchmark::State& state) {
    const auto& rows = RowTexts();
    TWindow window(nullptr);
    TListViewPtr list;
    for (auto _ : state) {
        CreateListViewCols(window, 325, false, nullptr, Columns(), {}, {}, {}, list);
        for (int r = 0; r < kRows; ++r) AddListViewRow(list.get(), std::uint32_t(r), rows[std::size_t(r)]);
        benchmark::DoNotOptimize(list->control.RowCount());
    }
    FreeListView(list);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void PlainTableModel(benchmark::State& state) {
    const auto& rows = RowTexts();
    for (auto _ : state) {
        QStandardItemModel model(0, kCurves + 2);
        for (int r = 0; r < kRows; ++r) {
            QList<QStandardItem*> items;
            for (const std::string& t : rows[std::size_t(r)]) items.append(new QStandardItem(QString::fromStdString(t)));
            model.appendRow(items);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(TableList)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainTableModel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace valdoran

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
