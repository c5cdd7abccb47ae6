// A measurement file as the program's readers take it: the header, the
// rows and columns, the ranges and times, the graph load, the text export,
// the spectrum, a column operation and a copied range, then the file as a
// storage process's file that a run appends to.

#include <memory>
#include <vector>

#include "files/input_scope.h"
#include "foundation/files/path_map.h"
#include "measure/analysis/fourier.h"
#include "measure/export/text_export.h"
#include "measure/files/column_operations.h"
#include "measure/files/measurement_file.h"
#include "measure/files/measurement_file_ranges.h"
#include "measure/graphs/function_set.h"
#include "measure/graphs/measurement_graph.h"
#include "measure/recording/storage_files.h"
#include "project/model/model.h"
#include "project/recording/storage_process_run.h"
#include "project/records/storage_process.h"
#include "project/run/run_stat.h"
#include "support/fuzz_support.h"

using namespace valdoran;

namespace {

// The readers that leave the file as it is.
void ReadAll(const std::string& name) {
    TMessdateiHeaderRec header{};
    std::int32_t rows = 0;
    ReadMessdateiHeader(name, header, rows);
    std::array<std::uint8_t, kMessdateiHeaderAreaBytes> area{};
    ReadMessdateiHeaderArea(name, area, rows);
    std::int32_t openCount = 0;
    GetMessdateiInfo(name, rows, openCount);

    // The column count is whatever the input's header gave, and the calls below work with it only
    // if OpenMessdatei accepts the file.
    const int n = header.spaltenzahl;
    TMessdateiFile file;
    std::int32_t count = 0;
    if (OpenMessdatei(name, n, file, count)) {
        TMessdateiDatensatzRec row{};
        // First, middle, last and one past the end: 0, 5, 9 and 10 for 10 rows. An empty file
        // makes count - 1 a -1, so an index below the range is tried too.
        for (std::int32_t index : {std::int32_t{0}, count / 2, count - 1, count})
            ReadMessdateiDatensatz(n, index, row, file);
        std::vector<TReal6> values;
        // Runs from column 0, which comes before the n counted columns, to n + 1, one more than
        // the file has.
        for (int column = 0; column <= n + 1; ++column) {
            ReadMessdateiSpalte(n, column, values, count, file);
            TReal6 cell;
            ReadMessdateiWert(n, count - 1, count, file, cell, column);
        }
        // -1 and count are the indexes just outside the rows on either side.
        GetMessdateiZeit(file, n, -1);
        GetMessdateiMaxZeit(file, n, count);
        std::int32_t index = 0, time = 0;
        FindMessdateiZeit(file, n, 1, index, time, count);
        // Closed here because the readers that follow take the file by its name and open it
        // themselves.
        file.Close();
    }
    std::vector<Extended> minimum, maximum;
    int columns = 0;
    bool ok = false;
    ReadMessdateiRange(name, columns, minimum, maximum, ok);

    auto graph = std::make_unique<TFunktionsgrafikRec>();
    TFunktionsreihen series{};
    LoadMessdateiIntoFunktionsgrafik(name, *graph, ok);
    if (ok) PrepareGraphData(*graph, series, ok);
    // Runs even when the load failed and nothing was prepared; series was value-initialised, so it
    // then holds no data.
    FreeSeries(series);

    ExportMessdateiText(true, 10, name, WindowsPathOf(fuzz::ScratchPath("export.txt")));
    std::vector<TReal6> amplitudes;
    std::uint16_t h = 0;
    int spectrumColumns = 0;
    ColumnSpectrum(1, name, amplitudes, count, h, spectrumColumns);
}

// A run's storage process whose file (fuzz.SDT in the scratch folder) is
// the input: opened to append, one row stored.
void StoreInto(int columns) {
    // Built on the first call and kept for all later inputs, so the count and the record are set
    // up again each time.
    static ProjectModel* const model = new ProjectModel;
    TRunStatRec stat{};
    SpeicherprozessDateien files(*model, stat);
    files.projektFolder = [] { return WindowsPathOf(fuzz::ScratchDir()); };
    model->speicherprozesse.SetCount(1);
    TSpeicherprozRec& rec = model->speicherprozesse[1];
    // Resets what the previous input left in the shared model, so it has to come before the name
    // and the column count are set.
    InitSpeicherprozessRec(rec);
    rec.name = "fuzz";
    rec.spaltenzahl = static_cast<std::uint8_t>(columns);
    SpeicherprozessRun run(rec);
    run.SetKind(kSpeichStoring);
    // The process counts as storing with its file closed for appending, so the store has to open
    // the existing input instead of starting a new file.
    run.SetFileState(kSpeichFileClosedAppend);
    TMessdateiDatensatzRec row{};
    row[0] = TReal6::From(1);
    row[1] = TReal6::From(2);
    // The result is not looked at: an input that cannot be appended to is an ordinary outcome
    // here.
    bool ok = false;
    files.StoreSpeicherprozessDatensatz(1, row, ok);
    // The next input is written to the same path, so no file may stay open.
    files.CloseAllSpeicherprozessFiles();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Declared first so that the fixed clock and the cleared boxes cover every call below; its
    // destructor undoes them on return.
    const fuzz::TInputScope scope;
    const std::string name = WindowsPathOf(fuzz::WriteScratchFile("fuzz.SDT", data, size));
    ReadAll(name);

    TMessdateiHeaderRec header{};
    std::int32_t rows = 0;
    // Read before the column operations, so that StoreInto gets the column count of the input
    // itself.
    ReadMessdateiHeader(name, header, rows);
    // rows starts at 0, so a header that yields no rows gives the range 0 to 0.
    CopyMessdateiRange(0, rows / 2, name, WindowsPathOf(fuzz::ScratchPath("range.SDT")));
    ApplyColumnOperation(name, TColumnOperation::Skalieren, 1, 2, 1, 2);
    ApplyColumnOperation(name, TColumnOperation::MwIntegrieren, 1, 1, 0, 0);

    // The column operations were given this same file, so the input's bytes are written again for
    // the append to start from.
    fuzz::WriteScratchFile("fuzz.SDT", data, size);
    // A count outside 1 to kMessdateiMaxSpalten, such as 0, is replaced by 2, so the storage
    // process has a valid number of columns whatever the header says.
    StoreInto(header.spaltenzahl >= 1 && header.spaltenzahl <= kMessdateiMaxSpalten
                  ? header.spaltenzahl
                  : 2);
    return 0;
}
