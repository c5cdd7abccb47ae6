#pragma once
// Operations on one value column of a measurement file, written into a
// target column of the same rows: scaling, smoothing, making the mean
// zero and integrating the deviation from the mean. Each
// works row by row over the open file, so files of any length are handled;
// rows that cannot be read or written are counted and the loop goes on.

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/numbers/real6.h"
#include "measure/analysis/rational_fit.h"

namespace valdoran {

enum class TColumnOperation : std::uint8_t {
    Skalieren,     // y = (x + offset) × factor
    Glaetten,      // y0 = x0; yi = (1 − k)·xi + k·y(i−1)
    Umbenennen,    // no values change
    Symmetrieren,  // y = x − mean
    MwIntegrieren, // yi = Δ·Σ(xj − mean), Δ = (t(last) − t0) / m
};

struct TColumnOperationResult {
    bool done = false;
    std::int32_t failedRows = 0;
    std::int32_t firstFailedRow = -1;
    std::string error;  // a refused operation's message
};

// source and target are value columns 1..n; a = offset, b = factor
// (Skalieren) or k (Glaetten).
TColumnOperationResult ApplyColumnOperation(const std::string& name, TColumnOperation op, int source,
                                            int target, Extended a, Extended b);

// The same with a routine per value (Mit Proc bearbeiten): false from the
// routine counts the row as failed.
TColumnOperationResult ApplyColumnRoutine(const std::string& name, int source, int target,
                                          const std::function<bool(Extended in, Extended& out)>& routine);

// One cell of an open file (ReadMessdateiWert's form).
class TMessdateiFile;
using TMessdateiCellReader =
    std::function<bool(int n, std::int32_t index, std::int32_t count, TMessdateiFile& file, TReal6& value, int column)>;
// Value column `column` (1..n) of every row := r at the row's time cell.
// Unlike the operations above, the first row that cannot be read or
// written ends the loop, so the rows after it keep their values; a value
// beyond the range of the file's cells is counted as a failed row (the
// cell keeps its value) and the loop goes on. The file is closed either
// way; done when every row was written. read defaults to ReadMessdateiWert.
TColumnOperationResult WriteRationalColumn(const std::string& name, int column, const TRationaleFunktion& r,
                                           const TMessdateiCellReader& read = {});

}  // namespace valdoran
