#pragma once
// The text export of a measurement file: a tab-separated text file with
// CR LF line ends for spreadsheet programs. Heading lines begin with ";":
// the project and its version, the interval, the start of the measurement,
// the column names, the units (";ms" first for relative times) and, when
// there is one, the remark; then one data line per group of rows, the time
// of the group's last row and the means of its values.

#include <cstdint>
#include <string>

namespace valdoran {

// outputRows: the number of data lines wanted (0: one per row); the group
// size is round(rows / outputRows), at least 1, and rows left over at the
// end are not written. decimalComma writes every number of the data lines
// with a decimal comma. False, and nothing written, when the source header
// cannot be read or the target cannot be written.
bool ExportMessdateiText(bool decimalComma, std::uint16_t outputRows, const std::string& source,
                         const std::string& target);

}  // namespace valdoran
