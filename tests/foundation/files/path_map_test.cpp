/*
 * Checks the translation between paths in Windows form and the real paths of this machine, in both
 * directions. Drive letters and network names stand for root folders set at run time, and the
 * components below them are matched with the names on disk without regard to case. Further tests
 * cover the forms that are shown to the user, typed by the user and stored. The roots are shared
 * state, so the fixture resets them around each test.
 */
#include "foundation/files/path_map.h"

#include <gtest/gtest.h>

#include "foundation/text/cp1252.h"
#include "foundation/support/temp_folder.h"

namespace valdoran {
namespace {

using testing_support::CurrentDirScope;
using testing_support::TempFolder;

// Holds two files whose names differ in case alone, which needs a file system that keeps them
// apart.
class PathMapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetPathMapping();
        dir.Write("Projekte/Demo.PRJ");
        dir.Write("Projekte/ABC.txt");
        dir.Write("Projekte/abc.TXT");
        dir.Write("Projekte/Größe.txt");
        dir.Write("server/Share/f.dat");
        // The small letter sets the same drive that the tests address as "D:" and "d:".
        SetDriveRoot('d', dir.path());
    }
    void TearDown() override { ResetPathMapping(); }
    TempFolder dir;
};

TEST_F(PathMapTest, ComponentsMatchWithoutRegardToCase) {
    const std::string d = dir.path();
    // "." and ".." are resolved in the text before the disk is asked: "x" does not exist, yet
    // "x\\.." simply drops out. For "Abc.Txt" there is no exact name, so "ABC.txt" wins over
    // "abc.TXT", as "A" comes before "a" in byte order.
    const struct {
        std::string windows;
        std::string onDisk;
    } cases[] = {
        {"D:\\PROJEKTE\\DEMO.PRJ", d + "/Projekte/Demo.PRJ"},
        {"d:/projekte//demo.prj", d + "/Projekte/Demo.PRJ"},
        {"D:\\Projekte\\abc.TXT", d + "/Projekte/abc.TXT"},  // the exact name wins
        {"D:\\Projekte\\Abc.Txt", d + "/Projekte/ABC.txt"},  // first variant in byte order
        {"D:\\projekte\\" + "GRÖßE.TXT"_cp, d + "/Projekte/Größe.txt"},
        {"D:\\projekte\\neu\\Datei.txt", d + "/Projekte/neu/Datei.txt"},  // kept as given
        {"D:\\projekte\\*.prj", d + "/Projekte/*.prj"},                   // pattern kept
        {"D:\\projekte\\.\\x\\..\\demo.prj", d + "/Projekte/Demo.PRJ"},
        {"D:\\..\\..\\projekte", d + "/Projekte"},  // never above the root
        {"D:\\projekte\\", d + "/Projekte"},
        {"D:\\", d},
    };
    for (const auto& c : cases) EXPECT_EQ(MapPath(c.windows), c.onDisk) << c.windows;
}

TEST_F(PathMapTest, RootsOfDrivesNetworkAndBackslash) {
    const std::string d = dir.path();
    // The root is given with a slash at its end; the result below still has just one there.
    SetNetworkRoot(d + "/");
    EXPECT_EQ(MapPath("\\\\SERVER\\share\\F.DAT"), d + "/server/Share/f.dat");
    SetDriveRoot('C', d);
    // A path that starts with a single backslash belongs to drive C.
    EXPECT_EQ(MapPath("\\projekte\\demo.prj"), d + "/Projekte/Demo.PRJ");
    EXPECT_FALSE(SetDriveRoot('1', d));
    ResetPathMapping();
    // After the reset, the drives C and X both stand for "/" and the network for "/mnt". No such
    // names exist there, so they keep the spelling given.
    EXPECT_EQ(MapPath("C:\\home\\valdoran-nobody\\p.PRJ"), "/home/valdoran-nobody/p.PRJ");
    EXPECT_EQ(MapPath("X:\\valdoran-nobody"), "/valdoran-nobody");
    EXPECT_EQ(MapPath("\\\\srv-nobody\\share"), "/mnt/srv-nobody/share");
}

TEST_F(PathMapTest, RelativePathsStayRelativeToTheCurrentDirectory) {
    CurrentDirScope inside(dir.path());
    EXPECT_EQ(MapPath("projekte\\demo.prj"), "Projekte/Demo.PRJ");
    // Without a backslash after the colon the path is relative. The root of C, "/", holds the
    // current directory, so the result stays relative as well.
    EXPECT_EQ(MapPath("C:projekte\\demo.prj"), "Projekte/Demo.PRJ");
    // Unlike below a drive root, a ".." that leads out of a relative path is kept.
    EXPECT_EQ(MapPath("projekte\\..\\..\\x"), "../x");
    EXPECT_EQ(MapPath(""), ".");
    // A drive whose root does not hold the current directory: under its root.
    const TempFolder other;
    other.Write("Sub/a.txt");
    // The current directory lies outside this root, so "E:sub" cannot be relative to it and is
    // taken from the root instead.
    SetDriveRoot('E', other.path());
    EXPECT_EQ(MapPath("E:sub\\A.TXT"), other.path() + "/Sub/a.txt");
}

TEST_F(PathMapTest, NamesWithoutAWindowsFormNeverMatch) {
    dir.Write("Projekte/\xE4\xB8\xAD.txt");  // a CJK character
    dir.Write("Projekte/a\\b.txt");
    // A lossy conversion would turn the character into "?" and make the name match this text. The
    // question mark must come back as it was given.
    EXPECT_EQ(MapPath("D:\\projekte\\?.txt"), dir.path() + "/Projekte/?.txt");
    EXPECT_FALSE(WindowsEntryName("\xE4\xB8\xAD.txt"));
    EXPECT_FALSE(WindowsEntryName("a\\b.txt"));
    // The byte FF cannot occur in UTF-8, so the name is refused instead of being converted in
    // part.
    EXPECT_FALSE(WindowsEntryName("bad\xFF"));
    EXPECT_EQ(WindowsEntryName("Größe"), "Größe"_cp);
}

// Builds the expected text for paths below the temporary folder, whose name is known only at run
// time. It works on its own copy of the argument.
std::string Backslashed(std::string s) {
    for (char& c : s)
        if (c == '/') c = '\\';
    return s;
}

TEST_F(PathMapTest, WindowsFormOfLinuxPaths) {
    const std::string d = dir.path();
    // The roots of both C and D hold the file in "Projekte", and D wins as the longer one. The
    // path d + "x/y" starts with the same characters as D's root but goes on within the name, so
    // it falls to C. Doubled slashes become one, and a slash at the end stays.
    const struct {
        std::string onDisk;
        std::string windows;
    } cases[] = {
        {"/home/u/p.PRJ", "C:\\home\\u\\p.PRJ"},
        {"/", "C:\\"},
        {"/var//log/", "C:\\var\\log\\"},
        {d + "/Projekte/Größe.txt", "D:\\Projekte\\" + "Größe.txt"_cp},  // the longest root
        {d + "x/y", "C:" + Backslashed(d + "x/y")},                      // not under D's root
        {"rel/a.txt", "rel\\a.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(WindowsPathOf(c.onDisk), c.windows) << c.onDisk;

    // With every letter on the same folder, no drive stands for "/" any more, which is what leaves
    // "/elsewhere" without a Windows form.
    for (int drive = 0; drive < 26; ++drive) SetDriveRoot(static_cast<char>('A' + drive), d);
    EXPECT_EQ(WindowsPathOf(d + "/a"), "C:\\a");  // C: first among equal roots
    EXPECT_EQ(WindowsPathOf("/elsewhere"), "");   // no root holds it
    SetNetworkRoot("/net");
    // A path below the network root gets two backslashes in place of a drive letter.
    EXPECT_EQ(WindowsPathOf("/net/srv/share/a"), "\\\\srv\\share\\a");
}

TEST_F(PathMapTest, StoredFormMapsBackToTheSameFile) {
    // A path put into Windows form and mapped back must name the same file, also with umlauts and
    // inside the folder "server".
    for (const std::string& onDisk :
         {dir / "Projekte/Demo.PRJ", dir / "Projekte/Größe.txt", dir / "server/Share/f.dat"})
        EXPECT_EQ(MapPath(WindowsPathOf(onDisk)), onDisk);
}

// What the user reads and types is this machine's path (in the program's
// Windows-1252 texts); the stored form keeps drives and "\\".
TEST_F(PathMapTest, ShownAndTypedPathsAreThisMachinesPaths) {
    const std::string d = dir.path();
    const struct {
        std::string stored;
        std::string shown;
    } shown[] = {
        {"C:\\home\\u\\p.PRJ", "/home/u/p.PRJ"},
        {"D:\\projekte\\demo.prj", d + "/Projekte/Demo.PRJ"},  // as the name lies on disk
        {"D:\\Projekte\\" + "Größe.txt"_cp, Cp1252(d + "/Projekte/Größe.txt")},
        {"drivers\\simcard.so", "drivers/simcard.so"},
        {"", ""},
    };
    for (const auto& c : shown) EXPECT_EQ(ShownPath(c.stored), c.shown) << c.stored;

    // A typed text that already starts with a drive or two backslashes is kept; others are turned
    // into the stored form.
    const struct {
        std::string typed;
        std::string stored;
    } typed[] = {
        {"/home/u/p.PRJ", "C:\\home\\u\\p.PRJ"},
        {Cp1252(d + "/Projekte/Größe.txt"), "D:\\Projekte\\" + "Größe.txt"_cp},
        {"drivers/simcard.so", "drivers\\simcard.so"},
        {"C:\\alt\\x.EXE", "C:\\alt\\x.EXE"},  // the stored form stays as typed
        {"\\\\srv\\share\\a", "\\\\srv\\share\\a"},
        {"", ""},
    };
    for (const auto& c : typed) EXPECT_EQ(StoredPath(c.typed), c.stored) << c.typed;
    // Showing a path can change its spelling, as "projekte" becomes "Projekte". The way there and
    // back is therefore compared by the file it maps to, not by its text.
    for (const auto& c : shown)
        if (!c.stored.empty()) EXPECT_EQ(MapPath(StoredPath(ShownPath(c.stored))), MapPath(c.stored));
}

}  // namespace
}  // namespace valdoran
