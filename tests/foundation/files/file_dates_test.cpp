/*
 * Checks how a file's last change and size are read and turned into packed dates, seconds of the
 * day, linear time and list text. Each test makes files with a chosen UTC time in a temporary
 * folder and sets the time zone with a TzGuard where local time matters. The linear-time and text
 * functions work from a stamp that ReadFileStamp has to fill first.
 */
#include "foundation/files/file_dates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "foundation/text/cp1252.h"
#include "foundation/time/date_locale.h"
#include "foundation/support/tz_guard.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;

class FileDates : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable string.
        std::string pattern = testing::TempDir() + "filedates-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Keeps the expected date texts independent of the machine's settings.
        UseSystemDateFormat = false;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A file of `bytes` bytes last changed at the given UTC time.
    fs::path MakeFile(const std::string& name, int bytes, std::chrono::sys_seconds changed) {
        const fs::path p = dir_ / fs::path(name);
        // The temporary stream is closed at the end of this statement. The time has to be set
        // after that, since writing would renew it.
        std::ofstream(p, std::ios::binary) << std::string(static_cast<std::size_t>(bytes), 'x');
        fs::last_write_time(p, std::chrono::file_clock::from_sys(changed));
        return p;
    }

    fs::path dir_;
};

std::chrono::sys_seconds At(int y, unsigned m, unsigned d, int h, int min, int s) {
    using namespace std::chrono;
    return sys_days{year{y} / month{m} / day{d}} + hours(h) + minutes(min) + seconds(s);
}

TEST_F(FileDates, GivesTheLastChangeAsPackedDateAndSeconds) {
    TzGuard utc("UTC");
    const fs::path p = MakeFile("Prüfung.txt", 123, At(2003, 1, 15, 12, 34, 56));
    const std::string name = Cp1252(p.string());  // names are Windows-1252 texts

    TPackedDate date = 0;
    TDaySeconds secs = 0;
    ASSERT_TRUE(GetFileDateTime(name, date, secs, true));
    // With true the year counts from 1900: 103 * 10000 + 1 * 100 + 15. The seconds are 12 * 3600 +
    // 34 * 60 + 56 = 45296.
    EXPECT_EQ(date, 1030115);
    EXPECT_EQ(secs, 45296);
    ASSERT_TRUE(GetFileDateTime(name, date, secs, false));
    EXPECT_EQ(date, 20030115);  // the calendar year in the year digits
    EXPECT_EQ(secs, 45296);

    // the local time counts
    TzGuard berlin("CET-1CEST,M3.5.0,M10.5.0/3");
    ASSERT_TRUE(GetFileDateTime(name, date, secs, true));
    // January has no summer time, so the shift is one hour.
    EXPECT_EQ(secs, 45296 + 3600);
}

TEST_F(FileDates, MissingFilesAndFoldersLeaveTheOutputs) {
    // Arbitrary values that must survive all three failures; a folder and an empty name count as
    // failures too.
    TPackedDate date = 4711;
    TDaySeconds secs = 4712;
    EXPECT_FALSE(GetFileDateTime(Cp1252((dir_ / "none.txt").string()), date, secs, true));
    EXPECT_FALSE(GetFileDateTime(Cp1252(dir_.string()), date, secs, true));
    EXPECT_FALSE(GetFileDateTime("", date, secs, true));
    EXPECT_EQ(date, 4711);
    EXPECT_EQ(secs, 4712);
    TFileStamp stamp;
    EXPECT_FALSE(ReadFileStamp(dir_ / "none.txt", stamp));
}

TEST_F(FileDates, StampGivesLinearTimeSizeAndListText) {
    TzGuard utc("UTC");
    struct Row {
        std::chrono::sys_seconds changed;
        int bytes;
        TLinZeit lin;
        const char* text;
    };
    // Linear time is in seconds, and the day numbers fit a day 0 of 1.1.2000: 366 + 365 + 365 + 14
    // = 1110 for 15.1.2003. In the text, day and month have no leading zero but the time has.
    const Row rows[] = {
        {At(2003, 1, 15, 12, 34, 56), 123, 1110 * 86400 + 45296, "15.1.2003 12:34:56"},
        {At(2024, 3, 5, 9, 7, 0), 0, 8830 * 86400 + 32820, "5.3.2024 09:07:00"},
    };
    int i = 0;
    for (const Row& r : rows) {
        const fs::path p = MakeFile("f" + std::to_string(i++), r.bytes, r.changed);
        TFileStamp stamp;
        ASSERT_TRUE(ReadFileStamp(p, stamp));
        TLinZeit lin = 0;
        std::int64_t size = -1;
        FileLinZeitAndSize(stamp, lin, size);
        EXPECT_EQ(lin, r.lin);
        EXPECT_EQ(size, r.bytes);
        std::string text;
        // Reset so that FileDateTimeStr has to deliver both values itself; it takes size before
        // lin, the reverse of FileLinZeitAndSize.
        lin = 0;
        size = -1;
        FileDateTimeStr(stamp, size, lin, text);
        EXPECT_EQ(text, r.text);
        EXPECT_EQ(lin, r.lin);
        EXPECT_EQ(size, r.bytes);
    }
}

}  // namespace
}  // namespace valdoran
