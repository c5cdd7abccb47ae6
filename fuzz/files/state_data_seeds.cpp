// State data files as a run records them: a few records of three values a
// second apart, and one record of the longest state list.

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "files/state_list.h"
#include "foundation/files/path_map.h"
#include "foundation/time/system_clock.h"
#include "project/program/program_clock.h"
#include "support/fuzz_support.h"

using namespace valdoran;

// Records one state file per table entry over a shared model and copies each out as a seed. A
// round sets up the state list, opens the file, appends records under a stepped clock and closes
// the file before the copy reads it.
VALDORAN_FUZZ_SEEDS(state_data) {
    auto model = std::make_unique<ProjectModel>();
    struct TSeed {
        const char* label;
        int listSize;
        int records;
    };
    for (const TSeed& seed : {TSeed{"three-values", 3, 5}, TSeed{"longest-list", kMaxZustandsWerte, 2}}) {
        const std::string file = fuzz::ScratchPath("seed.ZST");
        // Both rounds use the same scratch name, so the first round's file is removed before the
        // second one records.
        std::remove(file.c_str());
        {
            ZustandsDaten z;
            z.fileName = WindowsPathOf(file);
            fuzz::UseStateList(z, *model, seed.listSize);
            for (int k = 1; k <= seed.listSize; ++k)
                model->variablen[static_cast<std::size_t>(k)].wert = TReal6::From(k * 1.5L);
            z.Save(*model, true);
            if (!z.IsOpen()) throw std::runtime_error("the state file was not opened");
            for (int r = 0; r < seed.records; ++r) {
                // The hook holds r by value, and the program clock is refreshed before each
                // Append: five records run from 10:00:00 to 10:00:04.
                SetNowHook([r] { return TDateTimeValue{2026, 1, 2, 10, 0, r, 0}; });
                RefreshProgramClock();
                z.Append(*model);
            }
            z.Close();
        }
        SetNowHook({});
        fuzz::CopySeed(folder, seed.label, file);
    }
}
