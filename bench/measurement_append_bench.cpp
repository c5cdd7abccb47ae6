// Appending rows of 16 value columns to a measurement file, against a plain
// buffered fwrite of the same bytes to a file beside it, in one run. Each
// benchmark reports rows per second; run_append_bench prints their ratio.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "measure/files/measurement_file.h"

namespace valdoran {
namespace {

constexpr int kColumns = 16;
constexpr int kRowsPerRound = 10000;
// The X cell and the 16 value cells, which is what one row takes in the plain file.
constexpr std::size_t kRowBytes = (kColumns + 1) * kMessdateiCell;

// Created once on the first call. Both files lie in this folder, so they are written to the same
// file system.
std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path p = std::filesystem::temp_directory_path() / "valdoran-append-bench";
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

// Row(7) holds 7 as X, 4.5 in column 1 and 19.5 in column 16. Cells beyond kColumns keep their
// initial value.
TMessdateiDatensatzRec Row(int r) {
    TMessdateiDatensatzRec row{};
    row[0] = TReal6::From(static_cast<Extended>(r));
    for (int k = 1; k <= kColumns; ++k) row[k] = TReal6::From(r * 0.5L + k);
    return row;
}

void AppendRows(benchmark::State& state) {
    const std::string name = (Folder() / "append.sdt").string();
    TMessdateiHeaderRec header{};
    header.spaltenzahl = kColumns;
    // Built once and appended again and again, so converting numbers to TReal6 is not part of the
    // measured time.
    TMessdateiDatensatzRec row = Row(7);
    for (auto _ : state) {
        // Creating and opening the file is left out of the timing, and each round starts with a
        // new file, a new count and a new fileState.
        state.PauseTiming();
        CreateMessdatei(name, header);
        TMessdateiFile file;
        std::int32_t count = 0;
        OpenMessdatei(name, kColumns, file, count);
        std::uint8_t fileState = 0;
        state.ResumeTiming();
        for (int r = 0; r < kRowsPerRound; ++r)
            AppendMessdateiDatensatz(kColumns, count, row, fileState, file);
        // Closing lies within the timed span, as fclose does in the plain benchmark, so both pay
        // for writing out what is still buffered.
        file.Close();
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * kRowsPerRound);
}

void PlainFwrite(benchmark::State& state) {
    const std::string name = (Folder() / "plain.bin").string();
    const TMessdateiDatensatzRec row = Row(7);
    // As large as the measurement file's header area, so the rows start at the same offset in both
    // files. It is written while the timing is paused.
    std::uint8_t zeros[kMessdateiHeaderAreaBytes] = {};
    for (auto _ : state) {
        state.PauseTiming();
        FILE* f = std::fopen(name.c_str(), "wb");
        std::fwrite(zeros, 1, sizeof zeros, f);
        state.ResumeTiming();
        // Takes the first 17 cells straight from the record's memory, with one fwrite per row to
        // match one append per row.
        for (int r = 0; r < kRowsPerRound; ++r) std::fwrite(row.data(), 1, kRowBytes, f);
        std::fclose(f);
    }
    state.SetItemsProcessed(state.iterations() * kRowsPerRound);
}

BENCHMARK(AppendRows)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainFwrite)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace valdoran
