/*
 * Checks the operations on folders and files that take paths in Windows form: testing for and
 * making folders, reading attributes, searching the program path, renaming, comparing, deleting
 * and copying. Each test builds its own temporary folder, passes names through Win and then looks
 * at the result on disk through the real path. Outcomes come back as return values or state codes,
 * and the copy states are also checked to raise no message box.
 */
#include "foundation/files/file_operations.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "foundation/support/file_test_support.h"
#include "foundation/messages/messages.h"

namespace valdoran {
namespace {

using testing_support::CurrentDirScope;
using testing_support::FolderEntries;
using testing_support::ReadAll;
using testing_support::TempFolder;
using testing_support::Win;

TEST(DirExists, FoldersWithOrWithoutBackslashAndFilesCount) {
    TempFolder dir;
    dir.MakeFolder("Sub");
    dir.Write("file.txt");
    const std::string base = Win(dir.path());
    // The check ignores case and a trailing backslash, and accepts a plain file too. A lone
    // backslash does not count as existing, while "C:\\" does.
    const struct {
        std::string path;
        bool exists;
    } cases[] = {
        {base + "\\Sub", true},
        {base + "\\Sub\\", true},
        {base + "\\SUB", true},
        {base + "\\file.txt", true},
        {base + "\\none", false},
        {base + "\\none\\", false},
        {"", false},
        {"\\", false},
        {"C:\\", true},
        {base + "\\Sub\\..", true},
    };
    for (const auto& c : cases) EXPECT_EQ(DirExists(c.path), c.exists) << c.path;
}

TEST(ForceDirectory, ExistingCreatedOrFailed) {
    TempFolder dir;
    const std::string base = Win(dir.path());
    EXPECT_EQ(ForceDirectory(base), kDirExisted);
    // The return value tells a folder made by this call from one that was there: the same name
    // gives kDirCreated first and kDirExisted on the second call, even with a backslash added.
    EXPECT_EQ(ForceDirectory(base + "\\neu"), kDirCreated);
    EXPECT_EQ(ForceDirectory(base + "\\neu\\"), kDirExisted);
    // Every missing level is made, the outermost first.
    EXPECT_EQ(ForceDirectory(base + "\\a\\b\\c\\"), kDirCreated);
    EXPECT_TRUE(DirExists(base + "\\a\\b\\c"));
    // Below a file no folder can be made: the level that failed is named.
    dir.Write("datei");
    // "datei" is a file, so making "x" below it fails; the name reported is that of "x", not of
    // the deeper "y" that was asked for.
    std::string failed;
    EXPECT_EQ(ForceDirectory(base + "\\datei\\x\\y", &failed), kDirFailed);
    EXPECT_EQ(failed, base + "\\datei\\x");
    EXPECT_FALSE(DirExists(base + "\\datei\\x\\y"));
}

TEST(GetFileAttr, FilesOnlyWithTheirAttributes) {
    TempFolder dir;
    const std::string base = Win(dir.path()) + "\\";
    dir.Write("plain.txt");
    dir.Write(".hidden");
    dir.MakeFolder("folder");
    std::uint8_t attr = 99;
    EXPECT_TRUE(GetFileAttr(base + "PLAIN.TXT", attr));
    // Just these two bits are compared, as others may be set as well: the archive bit must be on
    // and the hidden bit off.
    EXPECT_EQ(attr & (kAttrArchive | kAttrHidden), kAttrArchive);
    EXPECT_TRUE(GetFileAttr(base + "*.txt", attr));
    // A leading dot in the name is what makes the file count as hidden.
    EXPECT_TRUE(GetFileAttr(base + ".hidden", attr));
    EXPECT_TRUE(attr & kAttrHidden);
    EXPECT_FALSE(GetFileAttr(base + "folder", attr));
    // The call before left the hidden bit set, so 0 here shows that a failed lookup clears the
    // output.
    EXPECT_EQ(attr, 0);
    EXPECT_FALSE(GetFileAttr("", attr));
}

TEST(FindOnSearchPath, CurrentFolderThenPath) {
    TempFolder dir;
    dir.Write("here.exe");
    // Makes the temporary folder the current one, so that the bare name below is found without any
    // folder.
    CurrentDirScope cd(dir.path());
    EXPECT_TRUE(FindOnSearchPath("here.exe"));
    EXPECT_TRUE(FindOnSearchPath("sh"));  // in /bin or /usr/bin of the PATH
    EXPECT_FALSE(FindOnSearchPath("no-such-program-here"));
    // A name that brings its own folder is looked up right there.
    EXPECT_TRUE(FindOnSearchPath(Win(dir / "here.exe")));
    EXPECT_FALSE(FindOnSearchPath(""));
}

TEST(RenameFile, NeverReplacesAnotherFile) {
    TempFolder dir;
    const std::string base = Win(dir.path()) + "\\";
    dir.Write("a.txt", "A");
    dir.Write("b.txt", "B");
    EXPECT_FALSE(RenameFile(base + "none.txt", base + "c.txt"));
    // The system's own rename would silently replace b.txt, so an existing target has to be
    // detected beforehand.
    EXPECT_FALSE(RenameFile(base + "a.txt", base + "b.txt"));
    EXPECT_EQ(ReadAll(dir / "b.txt"), "B");
    EXPECT_TRUE(RenameFile(base + "a.txt", base + "c.txt"));
    EXPECT_EQ(ReadAll(dir / "c.txt"), "A");
    // Without regard to case the target name already exists, as the source itself. The check
    // against replacing must let this one through.
    EXPECT_TRUE(RenameFile(base + "c.txt", base + "C.TXT"));  // a change of case
    // The listing is in byte order, where capital letters come before small ones.
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"C.TXT", "b.txt"}));
}

TEST(IsSameFile, AnySpellingOfOneFileAndNoOther) {
    TempFolder dir;
    dir.MakeFolder("sub");
    dir.Write("sub/a.sdt", "A");
    dir.Write("b.sdt", "B");
    // The link has another name and path but leads to the same file, so comparing the texts of the
    // paths would not be enough.
    std::filesystem::create_symlink(dir / "sub/a.sdt", dir / "link.sdt");
    const std::string a = Win(dir / "sub/a.sdt");
    struct TCase {
        std::string other;
        bool same;
    } cases[] = {
        {a, true},
        {Win(dir / "sub/../sub/./a.sdt"), true},
        {Win(dir / "link.sdt"), true},
        {Win(dir / "b.sdt"), false},
        {Win(dir / "sub/none.sdt"), false},
        {"", false},
    };
    for (const TCase& c : cases) EXPECT_EQ(IsSameFile(a, c.other), c.same) << c.other;
    // Names of files that do not exist: the same path once made normal.
    EXPECT_TRUE(IsSameFile(Win(dir / "x/../none.sdt"), Win(dir / "none.sdt")));
    EXPECT_FALSE(IsSameFile(Win(dir / "none.sdt"), Win(dir / "other.sdt")));
}

TEST(DeleteFileIfExists, ReportsExistenceAndSuccess) {
    TempFolder dir;
    dir.Write("a.txt");
    bool existed = false;
    EXPECT_TRUE(DeleteFileIfExists(Win(dir / "a.txt"), existed));
    EXPECT_TRUE(existed);
    // Both false means there was nothing to delete; existed is what lets a caller tell this from a
    // file that could not be removed.
    EXPECT_FALSE(DeleteFileIfExists(Win(dir / "a.txt"), existed));
    EXPECT_FALSE(existed);
}

TEST(CopyFileBlocks, CopiesAcrossBlockBoundaries) {
    TempFolder dir;
    // The sizes are an empty file, a single byte, one below, at and above 65527, and 200000, which
    // is three times 65527 with 3419 bytes left over.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65526},
                                   std::size_t{65527}, std::size_t{65528}, std::size_t{200000}}) {
        std::string content(size, '\0');
        // The bytes run from 0 to 252 and start again, so zeros and line ends occur and must come
        // through unchanged.
        for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>(i % 253);
        const std::string source = Win(dir.Write("s.bin", content));
        // The target is the same file in each round and the sizes grow, so from the second round
        // on an existing, shorter file is overwritten.
        EXPECT_EQ(CopyFileBlocks(source, Win(dir / "d.bin")), kCopyRan);
        EXPECT_EQ(ReadAll(dir / "d.bin"), content) << size;
    }
}

TEST(CopyFileBlocks, States) {
    TempFolder dir;
    // Messages and recorded boxes are cleared first, so that the check at the end sees just what
    // these copies raised.
    ResetMessageService();
    HeadlessBoxes().Clear();
    const std::string source = Win(dir.Write("s.bin", "data"));
    EXPECT_EQ(CopyFileBlocks("", Win(dir / "d.bin")), kCopyNothing);
    EXPECT_EQ(CopyFileBlocks(source, ""), kCopyNothing);
    // The same text for source and target is answered with nothing to do; a different spelling of
    // the name is not caught this way and runs as a copy.
    EXPECT_EQ(CopyFileBlocks(source, source), kCopyNothing);
    EXPECT_EQ(CopyFileBlocks(Win(dir / "none"), Win(dir / "d.bin")), kCopyNothing);
    EXPECT_EQ(CopyFileBlocks(source, Win(dir / "nofolder/d.bin")), kCopyNoTarget);
    // Another spelling of the source's own name copies it onto itself intact.
    EXPECT_EQ(CopyFileBlocks(source, Win(dir / "S.BIN")), kCopyRan);
    EXPECT_EQ(ReadAll(dir / "s.bin"), "data");
    // Failures are reported through the state alone; showing a message is left to the caller.
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
}

}  // namespace
}  // namespace valdoran
