// Profile files as the program saves them: two columns, a few rows and the
// largest table.

#include "measure/profiles/profile_files.h"
#include "measure/profiles/profile_table.h"
#include "project/model/model.h"
#include <stdexcept>
#include <string>

#include "support/fuzz_support.h"

using namespace valdoran;

VALDORAN_FUZZ_SEEDS(profile_file) {
    ProjectModel m;
    for (int rows : {2, 5, 200}) {
        TProfilparamRec d;
        d.name = "P1";
        d.spaltenzahl = 2;
        d.interpolation = kInterpolLinear;
        // The index of the last row, not the number of rows: 5 rows give 4.
        d.letzterDs = rows - 1;
        d.selektorAbstand = TReal6::From(2);
        static TProfilDaten t;
        // The table is static and keeps its values between rounds, so it is emptied before each
        // fill.
        t = {};
        // Each cell tells its place: row 3, column 2 holds 32. Rows count from 0, columns from 1.
        for (int r = 0; r < rows; ++r)
            for (int c = 1; c <= 2; ++c) SetProfilValue(r, c, 2, t, Extended(r * 10 + c));
        const std::string file = fuzz::ScratchPath("seed.P1");
        if (!SaveProfilDaten(m, file, d, t)) throw std::runtime_error("the profile was not saved");
        fuzz::CopySeed(folder, "rows" + std::to_string(rows), file);
    }
}
