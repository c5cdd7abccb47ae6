/*
 * Reads a file's last change and size into a TFileStamp and turns the stamp into packed date,
 * linear time or text. ReadFileStamp asks the file system; the two functions that take a stamp
 * work from it without touching the disk again.
 */
#include "foundation/files/file_dates.h"

#include <chrono>
#include <system_error>

#include "foundation/files/path_map.h"
#include "foundation/time/date_text.h"
#include "foundation/time/system_clock.h"

namespace valdoran {

bool ReadFileStamp(const std::filesystem::path& file, TFileStamp& stamp) {
    // The error_code overloads report a missing or unreadable file through ec instead of throwing.
    // The stamp is filled only after both queries succeeded.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return false;
    const auto changed = std::filesystem::last_write_time(file, ec);
    if (ec) return false;
    // The file clock may have another epoch and tick than the system clock, so the time is
    // converted and then cast to the system clock's resolution.
    const auto sys = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(changed));
    stamp.changed = LocalDateTimeOf(sys);
    stamp.size = static_cast<std::int64_t>(size);
    return true;
}

bool GetFileDateTime(std::string_view name, TPackedDate& date, TDaySeconds& secs, bool packYear) {
    TFileStamp stamp;
    if (name.empty() || !ReadFileStamp(std::filesystem::path(MapPath(name)), stamp)) return false;
    const TDateTimeValue& c = stamp.changed;
    const int year = packYear ? YearToPacked(c.year) : c.year;
    date = PackDate(static_cast<std::uint16_t>(c.day), static_cast<std::uint16_t>(c.month),
                    static_cast<std::uint16_t>(year));
    // 09:07:00 gives 9 * 3600 + 7 * 60 = 32820.
    secs = c.hour * 3600 + c.minute * 60 + c.second;
    return true;
}

void FileLinZeitAndSize(const TFileStamp& stamp, TLinZeit& lin, std::int64_t& size) {
    lin = DateTimeToLinZeit(stamp.changed);
    size = stamp.size;
}

void FileDateTimeStr(const TFileStamp& stamp, std::int64_t& size, TLinZeit& lin,
                     std::string& text) {
    FileLinZeitAndSize(stamp, lin, size);
    const TDateTimeValue& c = stamp.changed;
    text = std::to_string(c.day) + "." + std::to_string(c.month) + "." + std::to_string(c.year) +
           " " + TimePartsToStr(c.hour, c.minute, c.second, true);
}

}  // namespace valdoran
