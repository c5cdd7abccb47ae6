#pragma once
// Text record files: records of 81 bytes, each a TShortStr<80>, and the
// conversions between them and text files.
//
// Paths are in the Windows form. Every file written here replaces its old
// content only when it was written whole.

#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/files/record_file.h"
#include "foundation/text/short_string.h"

namespace valdoran {

using TText80 = TShortStr<80>;
static_assert(sizeof(TText80) == 81);

inline constexpr std::size_t kMaxSettingLines = 2001;

bool OpenText80File(TRecordFile& file, std::string_view path);

// Record k (from 0) of a text record file; false when the file cannot be
// opened or k is not below its record count.
bool ReadText80Record(std::string_view path, std::size_t k, TText80& record);

// Each line of the text (cut to 80 characters, then trimmed) as one record,
// to the end of the text; an empty text gives one empty record. False when
// either file cannot be opened.
bool TextToText80File(std::string_view textPath, std::string_view recordPath);

struct TSettingRecordsResult {
    bool ok = false;
    std::string header;     // the first line, as it went into record 0
    std::size_t count = 0;  // records after the header
    std::size_t bad = 0;    // bad character codes in the values
};
// At most 2001 lines: the first as the header record unchanged, each
// following one reduced to its value (ParseSettingValue).
TSettingRecordsResult TextToSettingRecords(std::string_view textPath, std::string_view recordPath);

// Copies a text file; every line after the first (cut to 80 characters,
// trimmed) gets its number, counted from 1 after the first line,
// right-justified in 3 places and "=" in front: "  1=value".
bool NumberTextLines(std::string_view sourcePath, std::string_view targetPath);
// Copies a text file keeping of each line (cut to 80 characters) only the
// text after its first "=".
bool StripTextLineKeys(std::string_view sourcePath, std::string_view targetPath);

}  // namespace valdoran
