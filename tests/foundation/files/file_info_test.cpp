/*
 * Checks what a lookup by mask reports about a file: whether one was found, its size and its
 * change time as a linear value. The test maps drive D to a temporary folder, gives two files
 * known local times and expects the data of the first match in name order. The mapping outlives
 * the test, so it is reset before and after.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "foundation/time/dates.h"
#include "foundation/files/files.h"
#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// Sets the last change of a file to a local date and time.
void SetLocalChangeTime(const std::string& file, const TDateTimeValue& v) {
    std::tm tm{};
    // tm counts years from 1900 and months from 0: March 2024 goes in as 124 and 2.
    tm.tm_year = v.year - 1900;
    tm.tm_mon = v.month - 1;
    tm.tm_mday = v.day;
    tm.tm_hour = v.hour;
    tm.tm_min = v.minute;
    tm.tm_sec = v.second;
    // A negative value lets mktime work out whether daylight saving time holds on that date; a
    // fixed 0 would shift summer times by an hour.
    tm.tm_isdst = -1;
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&tm));
    fs::last_write_time(file, std::chrono::file_clock::from_sys(when));
}

TEST(FileInfo, FirstMatchGivesLinearTimeAndSize) {
    ResetPathMapping();
    const TempFolder dir;
    SetDriveRoot('D', dir.path());
    const TDateTimeValue changed{2024, 3, 5, 9, 7, 0, 0};
    SetLocalChangeTime(dir.Write("Mess/b.SDT", std::string(10, 'b')), {2023, 1, 1, 0, 0, 0, 0});
    // Written second but first by name; size and date both differ from b.SDT, so a wrong pick
    // shows.
    SetLocalChangeTime(dir.Write("Mess/A.sdt", std::string(700, 'a')), changed);
    dir.MakeFolder("Mess/0.sdt");  // a directory, first in order but no file

    const TFileInfo info = GetFileInfo("d:\\MESS\\*.SDT");
    EXPECT_TRUE(info.found);
    EXPECT_EQ(info.size, 700);
    EXPECT_EQ(info.time, DateTimeToLinZeit(changed));

    EXPECT_FALSE(GetFileInfo("D:\\mess\\*.txt").found);
    EXPECT_FALSE(GetFileInfo("D:\\mess\\0.sdt").found);
    EXPECT_FALSE(GetFileInfo("").found);
    ResetPathMapping();
}

}  // namespace
}  // namespace valdoran
