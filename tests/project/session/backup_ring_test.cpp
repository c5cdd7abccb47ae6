// The ring of backups keeps its place in the project folder: a program that
// starts again goes on where the last one stopped, and without a sound ring
// file the backup folders' file times tell where it stands.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "project/session/backup_ring.h"
#include "project/session/project_io.h"
#include "project/support/file_set_support.h"
#include "project/support/project_io_support.h"

namespace valdoran {
namespace {

using testing_support::ProgramUnderTest;
using testing_support::ProjectFolderTest;

class BackupRingTest : public ProjectFolderTest {
  protected:
    // A program with the project "demo" open (a new one the first time).
    std::unique_ptr<ProgramUnderTest> Start() {
        auto p = std::make_unique<ProgramUnderTest>();
        EXPECT_TRUE(OpenProjektChecked(p->session, true, Base()));
        return p;
    }
    std::filesystem::path Bak(int n) const { return dir / ("bak" + std::to_string(n)); }
    std::filesystem::path RingFile() const { return dir / "bakring_demo.dat"; }
    // Gives every file of backup n the time base + hours.
    void SetBackupTime(int n, std::chrono::hours hours) const {
        const auto when = std::filesystem::file_time_type::clock::now() + hours;
        for (const auto& e : std::filesystem::directory_iterator(Bak(n)))
            std::filesystem::last_write_time(e.path(), when);
    }
};

TEST_F(BackupRingTest, TheRingGoesOnWhereTheLastProgramLeftIt) {
    {
        auto p = Start();
        for (int k = 0; k < 3; ++k) ASSERT_TRUE(MakeProjektBackup(p->session));
    }
    ASSERT_TRUE(std::filesystem::exists(RingFile()));
    auto p = Start();
    const TBackupRing& ring = BackupRingOf(p->session);
    EXPECT_EQ(ring.count, 3);
    EXPECT_EQ(ring.last, 2);
    EXPECT_EQ(ring.next, 3);
    EXPECT_FALSE(ring.existsSinceLoad);
    ASSERT_TRUE(MakeProjektBackup(p->session));
    EXPECT_TRUE(std::filesystem::exists(Bak(3) / "demo.PRJ")) << "not the first folder again";
    EXPECT_EQ(BackupRingOf(p->session).last, 3);
}

// Without a sound ring file: the next backup replaces the oldest one, and
// the newest counts as the last.
TEST_F(BackupRingTest, AMissingOrDamagedRingFileFallsBackToTheBackupsFileTimes) {
    const struct {
        const char* what;
        const char* content;  // nullptr: the file is removed
    } cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"foreign", "irgendwas\n"},
        {"cut short", "Valdoran-Sicherungsring 1\ncount=10\nlast="},
        {"out of range", "Valdoran-Sicherungsring 1\ncount=10\nlast=12\nnext=3\n"},
        {"not a number", "Valdoran-Sicherungsring 1\ncount=x\nlast=1\nnext=2\n"},
    };
    {
        auto p = Start();
        for (int k = 0; k < kBackupRingSize; ++k) ASSERT_TRUE(MakeProjektBackup(p->session));
    }
    for (int n = 0; n < kBackupRingSize; ++n) SetBackupTime(n, std::chrono::hours(-50 + n));
    SetBackupTime(4, std::chrono::hours(-100));  // the oldest
    SetBackupTime(7, std::chrono::hours(-1));    // the newest
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.content) dir.Write("bakring_demo.dat", c.content);
        else std::filesystem::remove(RingFile());
        auto p = Start();
        const TBackupRing& ring = BackupRingOf(p->session);
        EXPECT_EQ(ring.count, kBackupRingSize);
        EXPECT_EQ(ring.next, 4);
        EXPECT_EQ(ring.last, 7);
    }
}

TEST_F(BackupRingTest, WithoutRingFileOrBackupsTheRingStartsAtTheFirstFolder) {
    auto p = Start();
    std::filesystem::create_directories(Bak(0));  // a folder without the project's files
    const TBackupRing& ring = BackupRingOf(p->session);
    EXPECT_EQ(ring.count, 0);
    EXPECT_EQ(ring.last, -1);
    EXPECT_EQ(ring.next, 0);
}

}  // namespace
}  // namespace valdoran
