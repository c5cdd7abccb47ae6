#pragma once
// The measurement file of a fast measurement series: a new file with the
// header of the series' storage process record, then one row per sample,
// the time from the series' times and the values of its columns.

#include "engine/io/io_access.h"
#include "measure/recording/storage_files.h"

namespace valdoran {

// Rows 0..last at their indices: cell 0 from the times, cells 1..n from
// the columns (at most 10001 rows). ok when every row was written.
bool WriteArraysToMessdatei(const std::string& name, int n, std::int32_t last,
                            const std::vector<TReal6>& times,
                            const std::vector<std::vector<TReal6>>& columns);

// Creates the series' file (its name followed by ".SDT") and writes its rows.
bool WriteMessreiheFile(SpeicherprozessDateien& files, const TMessreihe& series);

}  // namespace valdoran
