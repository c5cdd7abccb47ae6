/*
 * Turns row and column numbers into byte positions in a measurement file and moves headers, rows,
 * cells and columns through a TMessdateiFile. Functions that take a name open and close the file
 * themselves, except the opening ones, which leave it open for the functions that take a
 * TMessdateiFile. The row count is derived from the file size and the column count n, so callers
 * must pass the n the file was written with. Row appends and overwrites meet in
 * WriteMessdateiDatensatz, which also repairs the file length after a failed append.
 */
#include "measure/files/measurement_file.h"

#include <algorithm>
#include <cstring>

#include "foundation/text/cp1252.h"
#include "measure/files/buffered_data_file.h"
#include "foundation/time/date_text.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/real_text.h"
#include "project/model/message_shortcuts.h"

namespace valdoran {

namespace {

constexpr std::size_t kMaxNameChars = 120;

std::int64_t CellPos(std::int64_t cell) {
    return cell * kMessdateiCell;
}

// A row is cell 0, the time, followed by n value cells: n = 3 gives 4 cells, 24 bytes.
std::size_t RowBytes(int n) {
    return static_cast<std::size_t>(n + 1) * kMessdateiCell;
}

// Checked before n sizes a transfer to or from a row record. n = 0 is valid and means rows holding
// only the time.
bool ValidColumns(int n) {
    return n >= 0 && n <= kMessdateiMaxSpalten;
}

void ShowHeaderDetails(const TMessdateiHeaderRec& h, std::int64_t bytes) {
    ShowMeldung("Funktionen:" + LongToStr(h.spaltenzahl) + " Wertzahl:" + LongToStr(h.wertzahl) +
                " Abstand:" + RealToStrFmt(h.intervall.ToExtended(), 8, 2) +
                " Zeitart:" + LongToStr(h.zeitart) + " StartZeit:" + LinZeitToStr(h.startZeit) +
                " WZ:" + LongToStrWidth(h.wertzahl, 6) +
                " Headersize:" + LongToStrWidth(kMessdateiHeaderAreaBytes, 6) +
                " Filesize:" + std::to_string(bytes / kMessdateiCell * kMessdateiCell));
}

}  // namespace

bool MessdateiDiagnose = false;

bool TMessdateiFile::Open(const std::string& name) {
    Close();
    name_ = MessdateiName(name);
    // Must come before the provider opens the file: appends still held under this name have to be
    // written out first, or the new handle could measure a size without them.
    BufferedDataFile::FlushAllOf(name_);
    IDataFileProvider& provider = DataFiles();
    std::unique_ptr<IDataFile> opened = provider.Open(name_);
    if (opened) file_ = std::make_unique<BufferedDataFile>(std::move(opened), provider, name_);
    return file_ != nullptr;
}

bool TMessdateiFile::Close() {
    if (!file_) return true;
    // The result is kept before the object goes. The variable counts as closed afterwards even
    // when closing failed, so a second Close returns true.
    const bool ok = file_->Close();
    file_.reset();
    return ok;
}

std::string MessdateiName(const std::string& name) {
    return ClipText(name, kMaxNameChars);
}

bool ReadMessdateiHeader(const std::string& name, TMessdateiHeaderRec& header,
                         std::int32_t& rowCount) {
    header = TMessdateiHeaderRec{};
    rowCount = 0;
    TMessdateiFile file;
    if (!file.Open(name)) return false;
    const std::optional<std::int64_t> size = file.File().Size();
    // Read into a local first, so that a failed read leaves the caller's header zeroed instead of
    // half filled.
    TMessdateiHeaderRec read{};
    if (!size || *size < kMessdateiHeaderBytes || !file.File().ReadAt(0, &read, sizeof read)) {
        file.Close();
        return false;
    }
    header = read;
    rowCount = MessdateiRowCount(*size, header.spaltenzahl);
    if (MessdateiDiagnose) ShowHeaderDetails(header, *size);
    file.Close();
    return true;
}

bool ReadMessdateiHeaderArea(const std::string& name,
                             std::array<std::uint8_t, kMessdateiHeaderAreaBytes>& area,
                             std::int32_t& rowCount) {
    area.fill(0);
    rowCount = 0;
    TMessdateiFile file;
    if (!file.Open(name)) return false;
    const std::optional<std::int64_t> size = file.File().Size();
    std::array<std::uint8_t, kMessdateiHeaderAreaBytes> read{};
    if (!size || *size < kMessdateiHeaderAreaBytes ||
        !file.File().ReadAt(0, read.data(), read.size())) {
        file.Close();
        return false;
    }
    area = read;
    TMessdateiHeaderRec header{};
    std::memcpy(&header, area.data(), sizeof header);
    // The header's value count can exceed the rows present: 40 rows on disk and a wertzahl of 50
    // give 50. The unary plus turns the field into a plain int value, as std::max needs two
    // arguments of one type and takes them by reference.
    rowCount = std::max(MessdateiRowCount(*size, header.spaltenzahl), +header.wertzahl);
    file.Close();
    return true;
}

bool CreateMessdatei(const std::string& name, const TMessdateiHeaderRec& header) {
    // Zero-filled so the bytes behind the header are defined. The area ends at byte 1134, which is
    // cell 189, exactly where row 0 will start.
    std::array<std::uint8_t, kMessdateiHeaderAreaBytes> area{};
    std::memcpy(area.data(), &header, sizeof header);
    return DataFiles().Create(MessdateiName(name), area.data(), area.size());
}

bool WriteMessdateiHeader(const std::string& name, const TMessdateiHeaderRec& header) {
    TMessdateiFile file;
    if (!file.Open(name)) return false;
    const bool written = file.File().WriteAt(0, &header, sizeof header);
    // Close is called before written is looked at, so the file is closed after a failed write too,
    // and either failure gives false.
    return file.Close() && written;
}

// Only ever clears ok, so the caller sets it to true beforehand. The first difference ends the
// comparison, which means at most one message is shown.
void CompareMessdateiHeaders(const TMessdateiHeaderRec& a, const TMessdateiHeaderRec& b, bool& ok) {
    if (a.spaltenzahl != b.spaltenzahl) {
        ok = false;
        ShowMeldung("Unterschiedliche Funktionszahl");
        return;
    }
    // The column count comes from a file and may exceed the name table, so it is capped before it
    // indexes namen.
    const int n = std::min<int>(a.spaltenzahl, kMessdateiMaxSpalten);
    for (int k = 0; k < n; ++k) {
        if (a.namen[k].view() != b.namen[k].view()) {
            ok = false;
            ShowMeldung("Unterschiedliche Funktionsnamen");
            return;
        }
    }
}

// True says only that the file is open. When its size cannot be read the result is still true,
// with rowCount 0.
bool OpenMessdatei(const std::string& name, int n, TMessdateiFile& file, std::int32_t& rowCount) {
    if (!file.Open(name)) return false;
    bool ok = true;
    rowCount = GetMessdateiDatensatzCount(n, file, ok);
    return true;
}

bool CloseDataFile(TMessdateiFile& file) {
    return file.Close();
}

bool GetMessdateiSize(const std::string& name, TMessdateiFile& file, std::int64_t& size) {
    size = 0;
    if (!file.Open(name)) return false;
    const std::optional<std::int64_t> bytes = file.File().Size();
    if (!bytes) return false;
    size = *bytes / kMessdateiCell;
    return true;
}

// A closed variable is treated like an unreadable size. The count can be negative for a file
// shorter than the header area: 1100 bytes are 183 cells, and with n = 3 that gives (183 − 189) /
// 4 = −1. Callers therefore test for count <= 0 or compare an index against it.
std::int32_t GetMessdateiDatensatzCount(int n, TMessdateiFile& file, bool& ok) {
    const std::optional<std::int64_t> size =
        file.IsOpen() ? file.File().Size() : std::optional<std::int64_t>{};
    ok = size.has_value();
    return ok ? MessdateiRowCount(*size, n) : 0;
}

bool ReadMessdateiDatensatz(int n, std::int32_t index, TMessdateiDatensatzRec& row,
                            TMessdateiFile& file) {
    if (!ValidColumns(n)) return false;
    bool ok = true;
    const std::int32_t count = GetMessdateiDatensatzCount(n, file, ok);
    if (!ok || index < 0 || index >= count) return false;
    // Starts as a copy of row, because only the first n + 1 cells are read: the cells behind them
    // keep the caller's values when the record is assigned back.
    TMessdateiDatensatzRec read = row;
    if (!file.File().ReadAt(CellPos(MessdateiRowCell(index, n)), read.data(), RowBytes(n)))
        return false;
    row = read;
    return true;
}

bool WriteMessdateiDatensatz(std::uint16_t relMs, int n, std::int64_t fileCells,
                             TMessdateiFile& file, TMessdateiDatensatzRec& row, std::int32_t& count,
                             std::int32_t index) {
    if (!ValidColumns(n) || !file.IsOpen()) return false;
    // Uses the caller's fileCells instead of measuring again, so that value must be current. With
    // n = 3, 211 cells give (211 − 189) / 4 = 5 rows; the 2 cells left over are a partial row that
    // the next append overwrites.
    count = MessdateiRowCount(fileCells * kMessdateiCell, n);
    if (count < 0) count = 0;  // a file shorter than its header: rows begin at cell 189
    // With 5 rows, −2 becomes 4 and overwrites the last row. With none it becomes −1 and continues
    // as an append, including the time stamp below.
    if (index == -2) index = count - 1;
    if (index == -2 || index < -1) return false;
    // Stamps the caller's row as well as the file: relMs 500 with 5 rows present puts 2500 in cell
    // 0. Only −1 gets here; an append requested by an index at or beyond the count keeps the time
    // already in the row. The product is unsigned because signed overflow would be undefined.
    if (index == -1 && relMs > 0) {
        const std::int32_t product = static_cast<std::int32_t>(static_cast<std::uint32_t>(relMs) *
                                                               static_cast<std::uint32_t>(count));
        row[0] = TReal6::From(product);
    }
    // An index past the end is pulled back to the count, so no gap of unwritten rows can arise: 9
    // with 5 rows writes row 5.
    if (index == -1 || index > count) index = count;
    const std::int64_t at = CellPos(MessdateiRowCell(index, n));
    if (!file.File().WriteAt(at, row.data(), RowBytes(n))) {
        // Only whole rows stay: what reached the file of this row goes again.
        // Appends held before it may have been lost too: count what is there.
        const std::optional<std::int64_t> size = file.File().Size();
        // Never cuts below the length the file had before. For n = 3 and 5 rows the new row starts
        // at byte 1254, but with 211 cells present the file is cut to 1266.
        const std::int64_t keep = std::max<std::int64_t>(at, fileCells * kMessdateiCell);
        // Only a failed append is cut. After a failed overwrite a cut could remove valid rows
        // behind the one being written.
        if (index == count && size && *size > keep) file.File().Truncate(keep);
        if (const std::optional<std::int64_t> now = file.File().Size())
            count = std::max<std::int32_t>(0, std::min(count, MessdateiRowCount(*now, n)));
        return false;
    }
    if (index == count) ++count;
    return true;
}

// Measures the file on every call, so successive appends need no bookkeeping by the caller.
// fileState 0 says only that the size was readable; whether the row was written is in the result.
// When the size fails, count is left as it was.
bool WriteMessdateiDatensatzChecked(std::uint16_t relMs, int n, std::int32_t index,
                                    std::uint8_t& fileState, TMessdateiFile& file,
                                    TMessdateiDatensatzRec& row, std::int32_t& count) {
    const std::optional<std::int64_t> size =
        file.IsOpen() ? file.File().Size() : std::optional<std::int64_t>{};
    if (!size) {
        fileState = 2;
        return false;
    }
    fileState = 0;
    return WriteMessdateiDatensatz(relMs, n, *size / kMessdateiCell, file, row, count, index);
}

bool AppendMessdateiDatensatz(int n, std::int32_t& count, TMessdateiDatensatzRec& row,
                              std::uint8_t& fileState, TMessdateiFile& file) {
    // relMs 0 switches the stamping off, so the time the caller put in cell 0 is stored unchanged.
    return WriteMessdateiDatensatzChecked(0, n, -1, fileState, file, row, count);
}

// Trusts the caller's count, which spares a size query for each cell when a whole column is read.
// Column n is valid because cell 0 is the time. For n = 3, row 2, column 1 the cell is 189 + 8 + 1
// = 198, byte 1188.
bool ReadMessdateiWert(int n, std::int32_t index, std::int32_t count, TMessdateiFile& file,
                       TReal6& value, int column) {
    if (!ValidColumns(n) || column < 0 || column > n || index < 0 || index >= count ||
        !file.IsOpen())
        return false;
    TReal6 read;
    if (!file.File().ReadAt(CellPos(MessdateiRowCell(index, n) + column), &read, sizeof read))
        return false;
    value = read;
    return true;
}

// Measures the count itself, unlike the reading counterpart, so a write can only hit an existing
// row and never lengthens the file.
bool WriteMessdateiWert(int n, std::int32_t index, int column, TMessdateiFile& file, TReal6 value) {
    bool ok = true;
    const std::int32_t count = GetMessdateiDatensatzCount(n, file, ok);
    if (!ok || !ValidColumns(n) || column < 0 || column > n || index < 0 || index >= count)
        return false;
    return file.File().WriteAt(CellPos(MessdateiRowCell(index, n) + column), &value, sizeof value);
}

bool ReadMessdateiSpalte(int n, int column, std::vector<TReal6>& values, std::int32_t& count,
                         TMessdateiFile& file) {
    bool ok = true;
    count = GetMessdateiDatensatzCount(n, file, ok);
    values.clear();
    if (!ok || count <= 0) return false;
    // count keeps the full row number while values is capped, so callers must loop over
    // values.size(), not count.
    const auto rows = std::min<std::size_t>(static_cast<std::size_t>(count), kMessdateiMaxWerte);
    values.resize(rows);
    for (std::size_t r = 0; r < rows; ++r)
        if (!ReadMessdateiWert(n, static_cast<std::int32_t>(r), count, file, values[r], column))
            return false;
    return true;
}

bool WriteMessdateiSpalte(int n, int column, std::span<const TReal6> values, std::int32_t& count,
                          TMessdateiFile& file) {
    bool ok = true;
    count = GetMessdateiDatensatzCount(n, file, ok);
    if (!ok || count <= 0) return false;
    const std::size_t rows =
        std::min({static_cast<std::size_t>(count), values.size(), kMessdateiMaxWerte});
    // Rows are written one by one and not rolled back: after a failure the rows before r already
    // hold the new values. An empty values span writes nothing and gives true.
    for (std::size_t r = 0; r < rows; ++r)
        if (!WriteMessdateiWert(n, static_cast<std::int32_t>(r), column, file, values[r]))
            return false;
    return true;
}

bool CopyMessdatei(const std::string& source, const std::string& target) {
    TMessdateiFile file;
    if (!file.Open(source)) return false;
    const std::optional<std::int64_t> size = file.File().Size();
    std::vector<std::uint8_t> bytes(size ? static_cast<std::size_t>(*size) : 0);
    const bool read = size && file.File().ReadAt(0, bytes.data(), bytes.size());
    // Closed before Create replaces the target. The bytes are copied as they are, including a
    // partial last row, and a failed read never reaches Create.
    file.Close();
    return read && DataFiles().Create(MessdateiName(target), bytes.data(), bytes.size());
}

bool CutMessdatei(const std::string& name, int n, std::int32_t rowCount) {
    TMessdateiFile file;
    std::int32_t count = 0;
    if (!OpenMessdatei(name, n, file, count)) return false;
    // Requiring count >= rowCount keeps Truncate from lengthening the file. Equal counts are
    // useful too: they remove a partial row at the end. rowCount 0 leaves just the header area.
    bool ok = count >= rowCount && rowCount >= 0;
    if (ok) ok = file.File().Truncate(CellPos(MessdateiRowCell(rowCount, n)));
    return file.Close() && ok;
}

bool DropFirstHalf(TMessdateiFile& file, int n) {
    if (!ValidColumns(n)) return false;
    bool ok = true;
    const std::int32_t count = GetMessdateiDatensatzCount(n, file, ok);
    if (!ok) return false;
    const std::int32_t half = count / 2;
    const std::int32_t kept = count - half;
    TMessdateiDatensatzRec row{};
    // With 5 rows, half is 2 and kept is 3, so rows 2, 3, 4 move to 0, 1, 2. Going upwards is
    // essential: the target never lies ahead of the source, so no row is overwritten before it is
    // read. A failure midway leaves the length unchanged, with the rows before r already replaced.
    for (std::int32_t r = 0; r < kept; ++r) {
        if (!file.File().ReadAt(CellPos(MessdateiRowCell(half + r, n)), row.data(), RowBytes(n)) ||
            !file.File().WriteAt(CellPos(MessdateiRowCell(r, n)), row.data(), RowBytes(n)))
            return false;
    }
    return file.File().Truncate(CellPos(MessdateiRowCell(kept, n)));
}

}  // namespace valdoran
