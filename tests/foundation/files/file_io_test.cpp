/*
 * Exercises the file class in its open modes, against real files in a temporary folder. In Replace
 * mode the new content is gathered in a temporary file beside the target and takes the target's
 * place on Close; a discard or an exception leaves the old file as it was. The other tests cover
 * permission bits, error numbers after a failed Open, exceptions on misuse, and writing in place
 * or at the end.
 */
#include "foundation/files/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <stdexcept>

#include "foundation/support/file_test_support.h"
#include "foundation/files/io_error.h"

namespace valdoran {
namespace {

using testing_support::FolderEntries;
using testing_support::ReadAll;
using testing_support::TempFolder;

TEST(ReplacingFile, TargetChangesOnlyWhenClosed) {
    TempFolder dir;
    const std::string target = dir.Write("data.bin", "old content");
    TFile f;
    ASSERT_TRUE(f.Open(target, TFileMode::Replace));
    f.Write("new");
    EXPECT_EQ(ReadAll(target), "old content");
    f.Close();
    EXPECT_EQ(ReadAll(target), "new");
    // The listing holds just the target, so the temporary file is gone once Close has returned.
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"data.bin"});
}

TEST(ReplacingFile, FailedWritesLeaveTheOldFileAndNoTemporary) {
    TempFolder dir;
    const std::string target = dir.Write("data.bin", "good");
    // Discarded explicitly, and dropped by an exception on the way.
    {
        TFile f;
        ASSERT_TRUE(f.Open(target, TFileMode::Replace));
        f.Write("half");
        f.Discard();
    }
    try {
        // No Close is reached here: unwinding destroys f before the handler runs, so the
        // destructor has to drop the half-written content.
        TFile f;
        ASSERT_TRUE(f.Open(target, TFileMode::Replace));
        f.Write("half");
        throw std::runtime_error("writer failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ReadAll(target), "good");
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"data.bin"});
}

TEST(ReplacingFile, KeepsThePermissionsOfTheReplacedFile) {
    TempFolder dir;
    const std::string target = dir.Write("data.bin", "x");
    // 0640 is unlikely to be the default mode of a new file, so finding it again after Close shows
    // it was carried over from the old one.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    TFile f;
    ASSERT_TRUE(f.Open(target, TFileMode::Replace));
    f.Write("y");
    f.Close();
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask 07777 cuts off the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A file that holds a secret is the owner's from the start: the temporary
// file already has the given mode, whatever the replaced file had.
TEST(ReplacingFile, GivenPermissionsHoldFromTheStart) {
    TempFolder dir;
    const std::string target = dir.Write("secret.bin", "old");
    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
    TFile f;
    ASSERT_TRUE(f.Open(target, TFileMode::Replace, 0600));
    f.Write("new");
    // The temporary file's name is not assumed: whatever lies beside the target while f is still
    // open must have mode 0600.
    for (const std::string& name : FolderEntries(dir.path())) {
        if (name == "secret.bin") continue;
        struct stat temp {};
        ASSERT_EQ(::stat((dir.path() + "/" + name).c_str(), &temp), 0);
        EXPECT_EQ(temp.st_mode & 07777, 0600u) << name;
    }
    f.Close();
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(ReadAll(target), "new");
    // The target has mode 0600 by now, so 0640 afterwards shows that a given mode wins over that
    // of the replaced file.
    ASSERT_TRUE(ReplaceFileContent(target, "newer", 0640));
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadAll(target), "newer");
}

TEST(OpeningFiles, FailuresAreReportedNotThrown) {
    TempFolder dir;
    dir.MakeFolder("sub");
    // On Linux a plain open() for reading accepts a folder, so EISDIR in Read mode needs a check
    // of its own.
    const struct {
        std::string path;
        TFileMode mode;
        int error;
    } cases[] = {
        {dir / "missing.bin", TFileMode::Read, ENOENT},
        {dir / "missing.bin", TFileMode::ReadWrite, ENOENT},
        {dir / "sub", TFileMode::Read, EISDIR},
        {dir / "sub", TFileMode::Replace, EISDIR},
        {dir / "nofolder/x.bin", TFileMode::Replace, ENOENT},
        {"", TFileMode::Read, ENOENT},
    };
    for (const auto& c : cases) {
        // A fresh object per case keeps an error or open state from carrying over.
        TFile f;
        EXPECT_FALSE(f.Open(c.path, c.mode)) << c.path;
        EXPECT_EQ(f.LastError(), c.error) << c.path;
        EXPECT_FALSE(f.IsOpen());
    }
}

TEST(OpenFiles, MisuseThrowsTheRunTimeIOError) {
    TempFolder dir;
    const std::string path = dir.Write("a.bin", "abc");
    TFile f;
    EXPECT_THROW(f.Write("x"), RunTimeIOError);  // not open
    ASSERT_TRUE(f.Open(path, TFileMode::Read));
    EXPECT_THROW(f.Write("x"), RunTimeIOError);
    EXPECT_THROW(f.Seek(-1), RunTimeIOError);
    // The refused calls leave the file open and usable, with its 3 bytes unchanged.
    EXPECT_EQ(f.Size(), 3);
    EXPECT_EQ(ReadAll(path), "abc");
}

TEST(OpenFiles, ReadWriteInPlaceAndAppend) {
    TempFolder dir;
    const std::string path = dir.Write("a.bin", "abcdef");
    TFile f;
    ASSERT_TRUE(f.Open(path, TFileMode::ReadWrite));
    // "XY" overwrites bytes 2 and 3, giving "abXYef"; cutting to 5 bytes leaves "abXYe".
    f.Seek(2);
    f.Write("XY");
    f.Truncate(5);
    f.Close();
    EXPECT_EQ(ReadAll(path), "abXYe");
    // After Close the same object can be opened again in another mode; Append writes behind the
    // fifth byte without a Seek.
    ASSERT_TRUE(f.Open(path, TFileMode::Append));
    f.Write("!");
    f.Close();
    EXPECT_EQ(ReadAll(path), "abXYe!");
}

}  // namespace
}  // namespace valdoran
