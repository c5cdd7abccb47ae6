#pragma once
// Operations over the rows of whole measurement files: copying a range,
// appending one file to another in time order, the times of rows and the
// value range of every column.

#include <cstdint>
#include <string>
#include <vector>

#include "measure/files/measurement_file.h"

namespace valdoran {

// The header of the named file, then its rows counted with the header's n
// on the open file (openCount).
bool GetMessdateiInfo(const std::string& name, std::int32_t& rowCount, std::int32_t& openCount);

// A new target with the source's header and the source rows first..last as
// rows 0..last − first. An existing target is replaced only by the whole
// copy; when a row cannot be read or the file cannot be written it stays.
bool CopyMessdateiRange(std::int32_t first, std::int32_t last, const std::string& source,
                        const std::string& target);

// Appends every row of the source to the target after asking; refused
// ("Chronologie falsch: ...") when the source does not begin after the
// target's last time, and when the headers differ. Shows how many rows
// were appended; their number.
std::int32_t AppendMessdatei(const std::string& target, const std::string& source);

// The time (cell 0) of row index rounded to 32 bits; index −1 or out of
// range means the last row; −1 when the file has no rows.
std::int32_t GetMessdateiZeit(TMessdateiFile& file, int n, std::int32_t index);
// The largest time over all rows, from 0, rounded to 32 bits.
std::int32_t GetMessdateiMaxZeit(TMessdateiFile& file, int n, std::int32_t count);
// The first row whose time is above the threshold: its index (−1 when
// none) and time (then that of the last row read).
void FindMessdateiZeit(TMessdateiFile& file, int n, std::int32_t threshold, std::int32_t& index,
                       std::int32_t& time, std::int32_t count);
// The smallest and largest value of every column 0..n over all rows
// (minima from +2147483647, maxima from −2147483647); n from the header.
bool GetMessdateiMinMax(const std::string& name, std::vector<Extended>& minimum,
                        std::vector<Extended>& maximum, int& n);
// The column count and the range of every column 0..n (time column
// included) of the named file, as GetMessdateiMinMax reads them; ok false
// when the file cannot be read.
void ReadMessdateiRange(const std::string& name, int& n, std::vector<Extended>& minimum,
                        std::vector<Extended>& maximum, bool& ok);

}  // namespace valdoran
