// Measurement files as a run's storage processes write them (one and three
// columns, a few rows and a longer recording) and the spectrum the
// analysis makes of one.

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "foundation/files/path_map.h"
#include "measure/analysis/fourier.h"
#include "measure/recording/storage_files.h"
#include "project/model/model.h"
#include "project/recording/storage_process_run.h"
#include "project/records/storage_process.h"
#include "project/run/run_stat.h"
#include "foundation/time/system_clock.h"
#include "project/program/program_clock.h"
#include "support/fuzz_support.h"

using namespace valdoran;

VALDORAN_FUZZ_SEEDS(measurement_file) {
    // A standing clock: the seeds are the same on every day.
    SetNowHook([] { return TDateTimeValue{2026, 1, 2, 10, 0, 0, 0}; });
    // Called once the hook is set, and again after it is cleared, so that the program's clock
    // follows each change.
    RefreshProgramClock();
    struct TSeed {
        const char* label;
        int columns;
        int rows;
    };
    // One model serves all three seeds; the loop sets up its single storage process afresh for
    // each.
    auto model = std::make_unique<ProjectModel>();
    for (const TSeed& seed : {TSeed{"one-column", 1, 3}, TSeed{"three-columns", 3, 12},
                              TSeed{"recording", 2, 300}}) {
        TRunStatRec stat{};
        SpeicherprozessDateien files(*model, stat);
        files.projektFolder = [] { return WindowsPathOf(fuzz::ScratchDir()); };
        files.projektName = [] { return std::string("Anlage"); };
        model->speicherprozesse.SetCount(1);
        TSpeicherprozRec& rec = model->speicherprozesse[1];
        // Clears what the previous seed left, so the fields are filled only after it.
        InitSpeicherprozessRec(rec);
        rec.name = "seed";
        rec.spaltenzahl = static_cast<std::uint8_t>(seed.columns);
        rec.flushZahl = 0;
        SpeicherprozessRun run(rec);
        run.SetKind(kSpeichStoring);
        // Overwriting makes the first stored row start a new file, where the fuzz target appends
        // to an existing one.
        run.SetFileState(kSpeichFileClosedOverwrite);
        for (int r = 0; r < seed.rows; ++r) {
            TMessdateiDatensatzRec row{};
            row[0] = TReal6::From(r);
            // Row 2 of the three-column seed gets 2.5, 4.5 and 6.5 after its leading 2; row 0 has
            // 0.5 in every column.
            for (int c = 1; c <= seed.columns; ++c) row[c] = TReal6::From(r * c + 0.5L);
            bool ok = false;
            // Any other result means a row is missing, and the seed would be shorter than its
            // label promises.
            if (files.StoreSpeicherprozessDatensatz(1, row, ok) != srStored)
                throw std::runtime_error("the row was not stored");
        }
        // The file must be closed before it is copied, or rows still buffered could be missing
        // from the seed.
        files.CloseAllSpeicherprozessFiles();
        const std::string file = fuzz::ScratchPath("seed.SDT");
        fuzz::CopySeed(folder, seed.label, file);
        // Only the 300-row recording gets here, so the three files yield four seeds. The
        // spectrum's name comes back in Windows form, hence MapPath.
        if (seed.rows > 100) {
            std::string spectrum;
            if (!MakeSpectrumFile(WindowsPathOf(file), spectrum))
                throw std::runtime_error("no spectrum was made");
            fuzz::CopySeed(folder, "spectrum", MapPath(spectrum));
        }
        // All three seeds use the name seed.SDT, so each one starts without the file of the last.
        std::filesystem::remove(file);
    }
    // The hook is global, so the real clock is put back for whatever runs next.
    SetNowHook({});
    RefreshProgramClock();
}
