/*
 * Changes one value column of a measurement file in place. OpenColumns checks the column numbers
 * and opens the file, then a loop reads a row, computes the new value and stores it in the target
 * column. Row failures are gathered in the result through Failed, and done is set only after the
 * file has closed. Operations that need the mean read the whole file once before the writing loop.
 */
#include "measure/files/column_operations.h"

#include <cmath>
#include <optional>
#include <vector>

#include "measure/files/measurement_file.h"

namespace valdoran {

namespace {

struct TOpenColumns {
    TMessdateiFile file;
    int n = 0;
    std::int32_t count = 0;
};

bool OpenColumns(const std::string& name, int source, int target, TOpenColumns& f) {
    TMessdateiHeaderRec header{};
    std::int32_t rows = 0;
    if (!ReadMessdateiHeader(name, header, rows)) return false;
    f.n = header.spaltenzahl;
    // source and target later index the row record directly, so they are checked here. Cell 0 is
    // the time, hence the range from 1. A refusal leaves done false without an error text.
    if (f.n < 1 || f.n > kMessdateiMaxSpalten || source < 1 || source > f.n || target < 1 || target > f.n)
        return false;
    return OpenMessdatei(name, f.n, f.file, f.count);
}

void Failed(TColumnOperationResult& r, std::int32_t row) {
    // The old value is compared, so only the first failure sets the row number.
    if (r.failedRows++ == 0) r.firstFailedRow = row;
}

// y into the target cell of row i of the open file; a value beyond the
// range of the file's cells or a failed write counts the row as failed.
void WriteCell(TOpenColumns& f, std::int32_t i, TMessdateiDatensatzRec& row, int target, Extended y,
               TColumnOperationResult& r) {
    const std::optional<TReal6> value = TReal6::TryFrom(y);
    if (!value) {
        Failed(r, i);
        return;
    }
    row[std::size_t(target)] = *value;
    // A copy, so that the loops' bound f.count stays as it is whatever the call does with it.
    std::int32_t count = f.count;
    std::uint8_t state = 0;
    if (!WriteMessdateiDatensatzChecked(0, f.n, i, state, f.file, row, count)) Failed(r, i);
}

}  // namespace

TColumnOperationResult ApplyColumnOperation(const std::string& name, TColumnOperation op, int source,
                                            int target, Extended a, Extended b) {
    TColumnOperationResult r;
    // Refused before the file is opened: a factor of 0 would turn every value into 0, beyond
    // recovery when source and target are the same column.
    if (op == TColumnOperation::Skalieren && b == 0) {
        r.error = "Faktor muss <>0 sein!";
        return r;
    }
    TOpenColumns f;
    if (!OpenColumns(name, source, target, f)) return r;
    if (op == TColumnOperation::Umbenennen) {
        r.done = f.file.Close();
        return r;
    }
    const std::int32_t m = f.count;
    TMessdateiDatensatzRec row{};
    // The mean (and the times of the first and last row) first.
    long double sum = 0;
    Extended t0 = 0, tLast = 0;
    // This needs a pass of its own, because the second one may overwrite the source column.
    if (op == TColumnOperation::Symmetrieren || op == TColumnOperation::MwIntegrieren) {
        for (std::int32_t i = 0; i < m; ++i) {
            // Not counted here; the second pass reads the row again and counts it there.
            if (!ReadMessdateiDatensatz(f.n, i, row, f.file)) continue;
            sum += row[std::size_t(source)].ToExtended();
            if (i == 0) t0 = row[0].ToExtended();
            if (i == m - 1) tLast = row[0].ToExtended();
        }
    }
    const Extended mean = m > 0 ? Extended(sum / m) : 0;
    const Extended delta = m > 0 ? (tLast - t0) / m : 0;
    long double integral = 0;
    Extended previous = 0;
    for (std::int32_t i = 0; i < m; ++i) {
        if (!ReadMessdateiDatensatz(f.n, i, row, f.file)) {
            Failed(r, i);
            continue;
        }
        const Extended x = row[std::size_t(source)].ToExtended();
        Extended y = x;
        bool write = true;
        switch (op) {
            case TColumnOperation::Skalieren:
                y = (x + a) * b;
                break;
            case TColumnOperation::Glaetten:
                // With b = 0.5 the values 4, 8, 8 become 4, 6, 7. previous is the unrounded
                // result, not the cell read back.
                y = i == 0 ? x : (1 - b) * x + b * previous;
                // Row 0 keeps its value, so writing it is needed only when it goes to another
                // column.
                write = i > 0 || target != source;
                break;
            case TColumnOperation::Symmetrieren:
                y = x - mean;
                break;
            case TColumnOperation::MwIntegrieren:
                integral += static_cast<long double>(x) - mean;
                // Values 1, 2, 3 at times 0, 3, 6 have mean 2 and delta 2, and give −2, −2, 0.
                y = Extended(delta * integral);
                break;
            default:
                break;
        }
        previous = y;
        if (write) WriteCell(f, i, row, target, y, r);
    }
    // Close stands first so that the file is closed even when rows have failed.
    r.done = f.file.Close() && r.failedRows == 0;
    return r;
}

TColumnOperationResult ApplyColumnRoutine(const std::string& name, int source, int target,
                                          const std::function<bool(Extended, Extended&)>& routine) {
    TColumnOperationResult r;
    TOpenColumns f;
    if (!OpenColumns(name, source, target, f)) return r;
    TMessdateiDatensatzRec row{};
    for (std::int32_t i = 0; i < f.count; ++i) {
        Extended y = 0;
        // The routine is not called for a row that could not be read; if either fails, the target
        // cell keeps its value.
        if (!ReadMessdateiDatensatz(f.n, i, row, f.file) || !routine(row[std::size_t(source)].ToExtended(), y)) {
            Failed(r, i);
            continue;
        }
        WriteCell(f, i, row, target, y, r);
    }
    r.done = f.file.Close() && r.failedRows == 0;
    return r;
}

TColumnOperationResult WriteRationalColumn(const std::string& name, int column, const TRationaleFunktion& r,
                                           const TMessdateiCellReader& read) {
    TColumnOperationResult result;
    TOpenColumns f;
    // The column is passed twice only to have its number checked; the input is the time in cell 0.
    if (!OpenColumns(name, column, column, f)) return result;
    bool ok = true;
    for (std::int32_t i = 0; i < f.count && ok; ++i) {
        TReal6 x;
        ok = read ? read(f.n, i, f.count, f.file, x, 0) : ReadMessdateiWert(f.n, i, f.count, f.file, x, 0);
        if (!ok) break;
        // A zero of the denominator yields 0 from RationalValue and is written like any other
        // value. Only a result too large for a cell is counted and skipped.
        const std::optional<TReal6> y = TReal6::TryFrom(RationalValue(r, x.ToExtended()));
        if (!y) {
            Failed(result, i);
            continue;
        }
        // A failed write ends the loop without being counted in failedRows, which is why done also
        // depends on ok.
        ok = WriteMessdateiWert(f.n, i, column, f.file, *y);
    }
    result.done = f.file.Close() && ok && result.failedRows == 0;
    return result;
}

}  // namespace valdoran
