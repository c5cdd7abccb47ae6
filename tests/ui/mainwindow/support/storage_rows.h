/*
 * Prepares a storage file for tests in two stages: the installed measurement files create it and
 * close it, then it is opened again by name and filled row by row.
 */
#pragma once
// Writes the file of storage process 1 of the model afresh with one value
// column: each row (seconds from midnight, value).

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/time/dates.h"
#include "measure/files/measurement_file.h"
#include "measure/install_measurement_files.h"
#include "measure/recording/storage_files.h"
#include "project/model/model.h"

namespace valdoran::testing_support {

// A failed ASSERT returns from this function only; the calling test goes on.
inline void WriteStorageRows(ProjectModel& m, TLinZeit midnight,
                             const std::vector<std::pair<TLinZeit, double>>& rows) {
    SpeicherprozessDateien* files = InstalledMeasurementFiles();
    ASSERT_NE(files, nullptr);
    ASSERT_TRUE(files->OpenSpeicherprozessFile(true, 1));
    // Closed here because the same file is opened directly below.
    files->CloseAllSpeicherprozessFiles();
    TMessdateiFile file;
    std::int32_t count = 0;
    ASSERT_TRUE(OpenMessdatei(GetSpeicherprozessFilename(m.speicherprozesse[1]), 1, file, count));
    for (const auto& [t, value] : rows) {
        TMessdateiDatensatzRec row{};
        // Column 0 holds the sum: midnight 86400 and t 60 give 86460.
        row[0] = TReal6::From(Extended(midnight + t));
        row[1] = TReal6::From(Extended(value));
        std::uint8_t state = 0;
        ASSERT_TRUE(AppendMessdateiDatensatz(1, count, row, state, file));
    }
    CloseDataFile(file);
}

}  // namespace valdoran::testing_support
