#pragma once
// Reading and writing measurement files: the header, the rows, single
// cells and whole columns. Row r starts at cell 189 + r·(n+1); the row count
// is ((bytes div 6) − 189) div (n+1), so a trailing partial row does not
// count and is overwritten by the next append.
//
// Every routine reports through its result; a failing read or write inside
// an open file gives false and leaves the file with whole rows only (a row
// that could not be written whole is cut off again).

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "measure/files/buffered_data_file.h"
#include "measure/files/data_file.h"
#include "measure/files/measurement_file_records.h"

namespace valdoran {

// A file variable: one open measurement file, or none.
class TMessdateiFile {
  public:
    bool IsOpen() const { return file_ != nullptr; }
    IDataFile& File() { return *file_; }
    const std::string& Name() const { return name_; }
    // Appended bytes the file does not hold yet (they still need room on the drive).
    std::int64_t HeldBytes() const { return file_ ? file_->HeldBytes() : 0; }
    // Opens the existing file by name; false when it cannot be opened.
    bool Open(const std::string& name);
    // Closes it; false when closing failed. Nothing for a closed variable.
    bool Close();

  private:
    std::unique_ptr<BufferedDataFile> file_;
    std::string name_;
};

// The program-wide diagnostic switch: every header read shows its details.
extern bool MessdateiDiagnose;

// File names are cut to 120 characters.
std::string MessdateiName(const std::string& name);

// ---- header

// The 1094 header bytes of a file of at least that size; false (zeroed
// header, rowCount 0) otherwise.
bool ReadMessdateiHeader(const std::string& name, TMessdateiHeaderRec& header,
                         std::int32_t& rowCount);
// The whole 1134-byte header area of a file of at least that size;
// rowCount is the larger of the computed count and the header's value count.
bool ReadMessdateiHeaderArea(const std::string& name,
                             std::array<std::uint8_t, kMessdateiHeaderAreaBytes>& area,
                             std::int32_t& rowCount);
// A new file (or a replaced one) of the header area alone: the header, then
// zeros up to byte 1134.
bool CreateMessdatei(const std::string& name, const TMessdateiHeaderRec& header);
// Writes the 1094 header bytes of an existing file; its rows stay.
bool WriteMessdateiHeader(const std::string& name, const TMessdateiHeaderRec& header);
// ok := false with "Unterschiedliche Funktionszahl" or "Unterschiedliche
// Funktionsnamen" (an information message) when the files do not match;
// ok stays otherwise.
void CompareMessdateiHeaders(const TMessdateiHeaderRec& a, const TMessdateiHeaderRec& b, bool& ok);

// ---- opening and counting

// Opens the file for reading and writing and counts its rows for n columns.
bool OpenMessdatei(const std::string& name, int n, TMessdateiFile& file, std::int32_t& rowCount);
// Closes a file variable; ok when closing succeeded (or nothing was open).
bool CloseDataFile(TMessdateiFile& file);
// The row count of an open file; 0 with ok false when the size cannot be read.
std::int32_t GetMessdateiDatensatzCount(int n, TMessdateiFile& file, bool& ok);
// Opens the file and gives its size in 6-byte cells (a partial cell does
// not count); the file stays open. False (size 0) when it cannot be opened
// or its size cannot be read.
bool GetMessdateiSize(const std::string& name, TMessdateiFile& file, std::int64_t& size);

// ---- rows

// Row index (0 <= index < count) into row; false and row unchanged otherwise.
bool ReadMessdateiDatensatz(int n, std::int32_t index, TMessdateiDatensatzRec& row,
                            TMessdateiFile& file);
// The central writer (fileCells: the file size in cells). index −1
// appends, −2 overwrites the last row (an empty file appends), 0..count−1
// overwrites that row, beyond the count appends. When appending with
// relMs > 0, cell 0 becomes relMs × the new row's index. count is the row
// count afterwards. False when the row could not be written whole.
bool WriteMessdateiDatensatz(std::uint16_t relMs, int n, std::int64_t fileCells,
                             TMessdateiFile& file, TMessdateiDatensatzRec& row, std::int32_t& count,
                             std::int32_t index);
// Reads the size first: when that fails fileState := 2 and nothing is
// written; otherwise fileState := 0 and the writer runs. True when the row
// was written.
bool WriteMessdateiDatensatzChecked(std::uint16_t relMs, int n, std::int32_t index,
                                    std::uint8_t& fileState, TMessdateiFile& file,
                                    TMessdateiDatensatzRec& row, std::int32_t& count);
// Appends with relMs 0.
bool AppendMessdateiDatensatz(int n, std::int32_t& count, TMessdateiDatensatzRec& row,
                              std::uint8_t& fileState, TMessdateiFile& file);

// ---- cells and columns

bool ReadMessdateiWert(int n, std::int32_t index, std::int32_t count, TMessdateiFile& file,
                       TReal6& value, int column);
bool WriteMessdateiWert(int n, std::int32_t index, int column, TMessdateiFile& file, TReal6 value);
// Cell `column` of rows 0.. (at most 10001); count is the row count; false
// when the file has no rows.
bool ReadMessdateiSpalte(int n, int column, std::vector<TReal6>& values, std::int32_t& count,
                         TMessdateiFile& file);
// Writes values[r] into cell `column` of row r for the rows the file and
// the values have (at most 10001).
bool WriteMessdateiSpalte(int n, int column, std::span<const TReal6> values, std::int32_t& count,
                          TMessdateiFile& file);

// ---- whole files

// A copy of the whole file (an existing target is replaced).
bool CopyMessdatei(const std::string& source, const std::string& target);
// Truncates the named file after row rowCount − 1 when it holds that many.
bool CutMessdatei(const std::string& name, int n, std::int32_t rowCount);
// Keeps the newer half of an open file: rows h..count−1 (h = count div 2)
// move to rows 0..count−h−1 and the file is cut after them.
bool DropFirstHalf(TMessdateiFile& file, int n);

}  // namespace valdoran
