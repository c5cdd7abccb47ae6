/*
 * Checks the basic file functions on Windows paths: matching names against masks, searching,
 * existence, size, erasing, making and changing folders, and copying. The fixture maps drive D to
 * a temporary folder with names in mixed case, so that the tests can use other spellings and
 * compare with the real names on disk. Both the drive mapping and the current directory outlast a
 * single call, so the tests put them back.
 */
#include "foundation/files/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "foundation/text/cp1252.h"
#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;
using testing_support::CurrentDirScope;
using testing_support::ReadAll;
using testing_support::TempFolder;

TEST(FileMask, MatchesLikeWindowsWithoutRegardToCase) {
    // "*.*" and "demo.*" also match names without a dot, and "*." matches just such names. "?"
    // stands for exactly one character, and an empty mask matches nothing. Case is ignored for
    // umlauts as well, but "ß" is not the same as "SS".
    const struct {
        std::string name;
        std::string mask;
        bool matches;
    } cases[] = {
        {"demo.prj", "*.PRJ", true},
        {"demo.prjx", "*.PRJ", false},
        {"demo.prj", "DEMO.PRJ", true},
        {"demo.prj", "demo.pr", false},
        {"a.b.c", "*.c", true},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"abc", "*b*", true},
        {"abc", "*", true},
        {"demo", "*.*", true},
        {"demo", "demo.*", true},
        {"demo.x", "demo.*", true},
        {"readme", "*.", true},
        {"read.me", "*.", false},
        {"x", "", false},
        {"Größe.txt"_cp, "GRÖ*.TXT"_cp, true},
        {"Größe.txt"_cp, "GROSSE.TXT", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesFileMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

// Gives the tests a fresh folder as drive D. It holds files whose extensions differ in case, and a
// folder named like a project file to show where folders are left out.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetPathMapping();
        SetDriveRoot('D', dir.path());
        // The odd size is what the size test looks for.
        dir.Write("demo.prj", std::string(1234, 'p'));
        dir.Write("Alpha.PRJ");
        dir.Write("beta.txt", "beta");
        dir.Write("Sub.prj/inner.txt", "inner");
        dir.Write("\xE4\xB8\xAD.prj");  // no Windows-1252 form
    }
    void TearDown() override { ResetPathMapping(); }

    // Gathers the names of one search in the order they are delivered. FindFirstFileName fills the
    // search object, and FindNextFileName takes the next name from it until it returns false.
    std::vector<std::string> Search(const std::string& path, bool withDirs) {
        std::vector<std::string> names;
        TFileSearch search;
        std::string name;
        for (bool found = FindFirstFileName(path, withDirs, search, name); found;
             found = FindNextFileName(search, name))
            names.push_back(name);
        // When the search ends, or finds nothing at all, the name must come back empty rather than
        // keep the last match.
        EXPECT_TRUE(name.empty());
        return names;
    }

    TempFolder dir;
};

TEST_F(FilesTest, SearchFindsCaseVariantsInSortedOrder) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(Search("D:\\*.PRJ", false), (Names{"Alpha.PRJ", "demo.prj"}));
    // The order ignores case: in byte order "Sub.prj" would come before "demo.prj". The file with
    // the Chinese character fits the mask but is left out, as its name cannot be given to the
    // caller.
    EXPECT_EQ(Search("D:\\*.prj", true), (Names{"Alpha.PRJ", "demo.prj", "Sub.prj"}));
    EXPECT_EQ(Search("d:\\SUB.PRJ\\*", false), (Names{"inner.txt"}));
    EXPECT_EQ(Search("D:\\*.xyz", true), Names{});
    EXPECT_EQ(Search("D:\\missing\\*", true), Names{});
    // A search started again forgets the names of the one before.
    TFileSearch search;
    std::string name;
    // Three names match here and one is taken. If the second start did not clear the rest,
    // FindNextFileName would still deliver one of them.
    ASSERT_TRUE(FindFirstFileName("D:\\*.prj", true, search, name));
    ASSERT_TRUE(FindFirstFileName("D:\\BETA.*", false, search, name));
    EXPECT_EQ(name, "beta.txt");
    EXPECT_FALSE(FindNextFileName(search, name));
}

TEST_F(FilesTest, FileExistsForFilesOnly) {
    // A mask counts as existing when some file matches it. Folders and drive roots do not count,
    // and a missing folder on the way gives false rather than an error.
    const struct {
        const char* path;
        bool exists;
    } cases[] = {
        {"D:\\DEMO.PRJ", true},
        {"D:/demo.prj", true},
        {"D:\\*.TXT", true},
        {"D:\\sub.prj\\INNER.TXT", true},
        {"D:\\Sub.prj", false},
        {"D:\\", false},
        {"D:\\nothing*", false},
        {"D:\\nothing\\demo.prj", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(FileExists(c.path), c.exists) << c.path;
}

TEST_F(FilesTest, SizeOfFilesThatCanBeOpened) {
    EXPECT_EQ(GetFileSizeBytes("D:\\DEMO.PRJ"), 1234);
    // Missing files and folders both give 0, so a size of 0 does not prove that the file is there.
    EXPECT_EQ(GetFileSizeBytes("D:\\missing.prj"), 0);
    EXPECT_EQ(GetFileSizeBytes("D:\\Sub.prj"), 0);
}

TEST_F(FilesTest, EraseMakeAndChangeDirectories) {
    EXPECT_TRUE(EraseFile("D:\\BETA.TXT"));
    EXPECT_FALSE(fs::exists(dir / "beta.txt"));
    EXPECT_FALSE(EraseFile("D:\\BETA.TXT"));
    EXPECT_FALSE(EraseFile("D:\\SUB.PRJ"));  // a directory is no file
    EXPECT_TRUE(fs::exists(dir / "Sub.prj/inner.txt"));
    EXPECT_FALSE(EraseFile(""));

    // The trailing backslash is accepted and does not become part of the name.
    EXPECT_TRUE(MakeDir("D:\\Neu\\"));
    EXPECT_TRUE(fs::is_directory(dir / "Neu"));
    EXPECT_FALSE(MakeDir("D:\\NEU"));   // exists already
    EXPECT_FALSE(MakeDir("D:\\a\\b"));  // parent missing
    EXPECT_FALSE(MakeDir(""));

    // The current directory belongs to the whole process. The scope is opened before the first
    // ChangeDir, so the old one is back when the test ends.
    const CurrentDirScope keep(fs::current_path());
    EXPECT_TRUE(ChangeDir("D:\\SUB.PRJ"));
    EXPECT_EQ(fs::current_path(), fs::path(dir / "Sub.prj"));
    EXPECT_TRUE(FileExists("inner.TXT"));  // relative to the new current directory
    EXPECT_FALSE(ChangeDir("D:\\missing"));
    // A change that fails leaves the current directory where it was.
    EXPECT_EQ(fs::current_path(), fs::path(dir / "Sub.prj"));
    EXPECT_FALSE(ChangeDir(""));
}

TEST_F(FilesTest, CopyReplacesTheTargetWhole) {
    // Starts at a value that is no success, so the 0 below must have been written by the call.
    int error = -1;
    EXPECT_EQ(CopyFileChecked("D:\\BETA.TXT", "D:\\copy.txt", error), kCopyDone);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(ReadAll(dir / "copy.txt"), "beta");
    // The copy also takes over the source's time of last change.
    EXPECT_EQ(fs::last_write_time(dir / "copy.txt"), fs::last_write_time(dir / "beta.txt"));

    // Onto an existing, longer target: nothing of the old content is left.
    EXPECT_EQ(CopyFileChecked("D:\\beta.txt", "D:\\DEMO.PRJ", error), kCopyDone);
    EXPECT_EQ(ReadAll(dir / "demo.prj"), "beta");
    // Onto itself: the content stays.
    EXPECT_EQ(CopyFileChecked("D:\\beta.txt", "D:\\BETA.TXT", error), kCopyDone);
    EXPECT_EQ(ReadAll(dir / "beta.txt"), "beta");
    // A copy onto itself must not leave a helper file beside the target.
    EXPECT_FALSE(fs::exists(dir / "beta.txt.valdoran-copy~"));
}

TEST_F(FilesTest, FailedCopyReportsTheSystemErrorAndKeepsTheTarget) {
    // The error is the system's errno value. A folder is refused with EISDIR both as source and as
    // target.
    const struct {
        const char* source;
        const char* target;
        int error;
    } cases[] = {
        {"D:\\missing.txt", "D:\\beta.txt", ENOENT},
        {"D:\\Sub.prj", "D:\\beta.txt", EISDIR},
        {"D:\\demo.prj", "D:\\Sub.prj", EISDIR},
        {"D:\\demo.prj", "D:\\nofolder\\x.txt", ENOENT},
    };
    for (const auto& c : cases) {
        // Set back for each case, so that an error from the case before cannot pass for this one.
        int error = 0;
        EXPECT_EQ(CopyFileChecked(c.source, c.target, error), kCopyFailed) << c.source;
        EXPECT_EQ(error, c.error) << c.source << " -> " << c.target;
    }
    // The first two cases name beta.txt as target, and the third names the folder; both must come
    // out unharmed.
    EXPECT_EQ(ReadAll(dir / "beta.txt"), "beta");
    EXPECT_EQ(ReadAll(dir / "Sub.prj/inner.txt"), "inner");
}

TEST_F(FilesTest, CopyBetweenDirectories) {
    dir.MakeFolder("Ziel");
    // The two names share their first ten characters, and the contents tell which file was copied.
    dir.Write("Quelle/ABCDEFGHIJ", "short");
    dir.Write("Quelle/ABCDEFGHIJK.TXT", "long");
    int error = -1;
    EXPECT_EQ(CopyFileBetweenDirs("D:\\quelle\\", "D:\\ziel\\", "abcdefghijk.txt", error),
              kCopyDone);
    // The copy is named as the caller spelled it, in small letters, although the source has
    // capitals on disk.
    EXPECT_EQ(ReadAll(dir / "Ziel/abcdefghijk.txt"), "long");
    EXPECT_EQ(CopyFileBetweenDirs("D:\\quelle", "D:\\ziel", "ABCDEFGHIJK.TXT", error), kCopyDone);
    // The short form cuts the name to ten characters: "ABCDEFGHIJK.TXT" becomes "ABCDEFGHIJ", for
    // the source as well as for the target.
    EXPECT_EQ(CopyShortFileBetweenDirs("D:\\quelle\\", "D:\\ziel\\", "ABCDEFGHIJK.TXT", error),
              kCopyDone);
    EXPECT_EQ(ReadAll(dir / "Ziel/ABCDEFGHIJ"), "short");
    EXPECT_EQ(CopyFileBetweenDirs("D:\\quelle\\", "D:\\ziel\\", "none.txt", error), kCopyFailed);
    EXPECT_EQ(error, ENOENT);
}

}  // namespace
}  // namespace valdoran
