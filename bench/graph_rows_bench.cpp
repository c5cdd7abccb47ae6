// The row window of a graph window over a measurement file of 10^6 rows
// (4 value columns): every 101st row into the nine series, against a plain
// loop that reads the same rows with fread, in one run. Each benchmark
// reports rows per second; run_graph_bench prints their ratio.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "measure/files/measurement_file.h"
#include "measure/graphs/measurement_graph.h"

namespace valdoran {
namespace {

constexpr int kColumns = 4;
constexpr std::int32_t kRows = 1000000;
// One cell for the X value and four for the columns.
constexpr std::size_t kRowBytes = (kColumns + 1) * kMessdateiCell;

// The static is initialised on the first call only, so the million rows are written once and both
// benchmarks read the same file.
const std::string& File() {
    static const std::string name = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "valdoran-graph-bench";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / "rows.sdt").string();
        TMessdateiHeaderRec header{};
        header.spaltenzahl = kColumns;
        CreateMessdatei(path, header);
        TMessdateiFile file;
        std::int32_t count = 0;
        OpenMessdatei(path, kColumns, file, count);
        // state and count are handed to every append and must last across the whole loop.
        std::uint8_t state = 0;
        TMessdateiDatensatzRec row{};
        for (std::int32_t r = 0; r < kRows; ++r) {
            row[0] = TReal6::From(Extended(r));
            // Column k of row r holds r * 0.25 + k, so row 4 has 3 in column 2.
            for (int k = 1; k <= kColumns; ++k) row[std::size_t(k)] = TReal6::From(r * 0.25L + k);
            AppendMessdateiDatensatz(kColumns, count, row, state, file);
        }
        // Closed before the path is handed out, so readers find the complete file.
        file.Close();
        return path;
    }();
    return name;
}

void RowWindow(benchmark::State& state) {
    TFunktionsgrafikRec fs;
    TFunktionsreihen series;
    bool ok = false;
    LoadMessdateiIntoFunktionsgrafik(File(), fs, ok);
    std::int64_t rows = 0;
    for (auto _ : state) {
        // The window is set to the full file before each load, so a pass does not depend on what
        // the previous one left in fs.
        fs.firstLoadedRow = 0;
        fs.lastLoadedRow = kRows - 1;
        LoadRowsCallback(fs, series, ok);
        // valueCount is taken as the last index, hence the 1 added to get the number of rows.
        rows += fs.valueCount + 1;
        benchmark::DoNotOptimize(series[1]->data());
    }
    state.SetItemsProcessed(rows);
}

void PlainFread(benchmark::State& state) {
    // 1000000 / 10000 + 1 = 101. The added 1 keeps the pass below 10000 rows: it reads rows 0, 101
    // and so on to 999900, which makes 9901.
    const std::int32_t step = kRows / 10000 + 1;
    std::vector<unsigned char> row(kRowBytes);
    std::vector<TReal6> x(10001), y(10001);
    std::int64_t rows = 0;
    for (auto _ : state) {
        std::FILE* f = std::fopen(File().c_str(), "rb");
        int i = 0;
        for (std::int32_t r = 0; r < kRows && i < 10000; r += step, ++i) {
            // The offset skips the header area and r whole rows, and is worked out in 64 bits
            // before the cast.
            std::fseek(f, long(kMessdateiHeaderAreaBytes + std::int64_t(r) * std::int64_t(kRowBytes)), SEEK_SET);
            // A short read ends the pass before i is raised, so only complete rows are counted.
            if (std::fread(row.data(), 1, kRowBytes, f) != kRowBytes) break;
            // Whole rows are read, but only the X cell and the first value column are kept. memcpy
            // avoids reading a TReal6 from a byte buffer through a cast pointer.
            std::memcpy(&x[std::size_t(i)], row.data(), sizeof(TReal6));
            std::memcpy(&y[std::size_t(i)], row.data() + sizeof(TReal6), sizeof(TReal6));
        }
        std::fclose(f);
        rows += i;
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(rows);
}

BENCHMARK(RowWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainFread)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace valdoran
