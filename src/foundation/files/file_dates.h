#pragma once
// The last-change time and size of files, as dates, linear time and text.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/time/dates.h"

namespace valdoran {

// What a file search knows of a file it found: its last change (local time)
// and its size in bytes.
struct TFileStamp {
    TDateTimeValue changed;
    std::int64_t size = 0;
};

// Reads the stamp of a file of the host file system; false when it is
// missing or not a regular file.
bool ReadFileStamp(const std::filesystem::path& file, TFileStamp& stamp);

// The last change of a named file (a Windows-1252 name of the host file
// system) as a packed date and seconds of the day. With packYear the year is
// the packed year (2003 -> 103), otherwise the calendar year stands in the
// year digits (20030115 for 15 January 2003). False (outputs unchanged)
// when the file cannot be read.
bool GetFileDateTime(std::string_view name, TPackedDate& date, TDaySeconds& secs, bool packYear);

// Linear time and size of a found file.
void FileLinZeitAndSize(const TFileStamp& stamp, TLinZeit& lin, std::int64_t& size);
// The same and a text for file lists: day, month and four-digit year without
// leading zeros joined by ".", a blank and the time with seconds
// ("5.3.2024 09:07:00").
void FileDateTimeStr(const TFileStamp& stamp, std::int64_t& size, TLinZeit& lin, std::string& text);

}  // namespace valdoran
