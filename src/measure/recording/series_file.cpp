/*
 * Writes a finished series to a measurement file in one go. WriteMessreiheFile first creates the
 * file with its header, then WriteArraysToMessdatei opens it by the same path and fills the rows.
 */
#include "measure/recording/series_file.h"

#include <algorithm>

namespace valdoran {

// The file must already exist with n columns. A last of -1 writes no rows and still succeeds if
// the file closes properly.
bool WriteArraysToMessdatei(const std::string& name, int n, std::int32_t last,
                            const std::vector<TReal6>& times,
                            const std::vector<std::vector<TReal6>>& columns) {
    TMessdateiFile file;
    std::int32_t count = 0;
    if (n < 1 || n > kMessdateiMaxSpalten || !OpenMessdatei(name, n, file, count)) return false;
    bool ok = true;
    const std::int32_t rows =
        std::min<std::int32_t>(last + 1, static_cast<std::int32_t>(kMessdateiMaxWerte));
    for (std::int32_t r = 0; ok && r < rows; ++r) {
        const auto at = static_cast<std::size_t>(r);
        // Zeroed for each row, so a times or value array that ends early leaves 0 in its cells.
        TMessdateiDatensatzRec row{};
        if (at < times.size()) row[0] = times[at];
        for (std::size_t c = 0; c < columns.size() && c < static_cast<std::size_t>(n); ++c)
            if (at < columns[c].size()) row[c + 1] = columns[c][at];
        std::uint8_t state = 0;
        ok = WriteMessdateiDatensatzChecked(0, n, r, state, file, row, count);
    }
    // Close stands first so that the file is closed even after a failed write.
    return file.Close() && ok;
}

bool WriteMessreiheFile(SpeicherprozessDateien& files, const TMessreihe& series) {
    // Works on a copy: creating the file resets run-time fields, which must not reach the series'
    // own record.
    TSpeicherprozRec rec = series.rec;
    rec.run225 = kZeitRelativ;
    if (!files.CreateSpeicherprozessFile(true, rec)) return false;
    const auto last = static_cast<std::int32_t>(series.times.size()) - 1;
    return WriteArraysToMessdatei(files.FilePath(rec), rec.spaltenzahl, last,
                                  series.times, series.values);
}

}  // namespace valdoran
