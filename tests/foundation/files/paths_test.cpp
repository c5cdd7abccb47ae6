/*
 * Checks the routines that take apart, judge, join and shorten paths in Windows form. They are
 * tested as pure text work: no file, folder or drive mapping is set up, and the results follow
 * from the characters alone. Two tables pair one-argument routines with a path and the expected
 * answer, and one loop runs each table. Routines with more arguments or other results have tables
 * or checks of their own.
 */
#include "foundation/files/paths.h"

#include <gtest/gtest.h>

#include <string>

namespace valdoran {
namespace {

using TextOf = std::string (*)(std::string_view);

// One call of a routine that turns a path into a text.
struct TextCase {
    // Printed when a case fails, since a function pointer does not tell its name.
    const char* routine;
    TextOf fn;
    const char* path;
    const char* expected;
};

// The name parts of one path, as the routines take it apart.
const TextCase kNameParts[] = {
    {"GetFileName", GetFileName, "C:\\dir\\file.txt", "file.txt"},
    {"GetFileName", GetFileName, "C:NAME.TXT", "NAME.TXT"},
    {"GetFileName", GetFileName, "NAME.TXT", "NAME.TXT"},
    {"GetFileName", GetFileName, "C:\\dir\\", ""},
    {"GetFileNameBare", GetFileNameBare, "C:\\d.x\\file.tar.gz", "file.tar"},
    {"GetFileNameBare", GetFileNameBare, "C:\\d.x\\file", "file"},
    {"GetFileNameBare", GetFileNameBare, "C:\\d\\.profile", ".profile"},
    {"GetFileDir", GetFileDir, "C:\\dir\\file.txt", "C:\\dir\\"},
    {"GetFileDir", GetFileDir, "C:NAME.TXT", "C:"},
    {"GetFileDir", GetFileDir, "NAME.TXT", ""},
    {"GetFileDirNoSlash", GetFileDirNoSlash, "C:\\dir\\file.txt", "C:\\dir"},
    {"GetFileDirNoSlash", GetFileDirNoSlash, "C:NAME.TXT", "C:"},
    {"GetFileDirNoSlash", GetFileDirNoSlash, "C:\\file.txt", "C:"},
    {"GetFileDirNoSlash", GetFileDirNoSlash, "NAME.TXT", ""},
    {"GetFileExt", GetFileExt, "C:\\dir\\file.txt", "txt"},
    {"GetFileExt", GetFileExt, "C:\\A.B\\NAME", "B\\NAME"},
    {"GetFileExt", GetFileExt, "C:\\dir\\file", ""},
    {"GetFileExtDot", GetFileExtDot, "C:\\dir\\file.txt", ".txt"},
    {"GetFileExtDot", GetFileExtDot, "C:\\dir\\file", ""},
    {"StripFileExt", StripFileExt, "C:\\dir\\file.txt", "C:\\dir\\file"},
    {"StripFileExt", StripFileExt, ".txt", ".txt"},
    {"StripFileExt", StripFileExt, "C:\\A.B\\NAME", "C:\\A"},
    {"StripFileExt", StripFileExt, "NAME", "NAME"},
    {"StripFileNameExt", StripFileNameExt, "C:\\A.B\\NAME", "C:\\A.B\\NAME"},
    {"StripFileNameExt", StripFileNameExt, "C:\\A.B\\NAME.PRJ", "C:\\A.B\\NAME"},
    {"StripFileNameExt", StripFileNameExt, "C:\\A.B\\.PRJ", "C:\\A.B\\.PRJ"},
    {"StripFileNameExt", StripFileNameExt, "C:x.y.PRJ", "C:x.y"},
    {"StripFileNameExt", StripFileNameExt, "NAME.PRJ", "NAME"},
    {"StripDrive", StripDrive, "C:\\dir\\file.txt", "\\dir\\file.txt"},
    {"StripDrive", StripDrive, "\\dir", "\\dir"},
};

// GetFileExt and StripFileExt go by the last dot in the whole path, so "C:\\A.B\\NAME" gives
// "B\\NAME" and "C:\\A". StripFileNameExt looks at the name part alone and leaves that path as it
// is. A dot at the start of a name begins no extension for GetFileNameBare, StripFileExt and
// StripFileNameExt: ".profile" and ".txt" stay whole.
TEST(PathParts, TakeTheWindowsFormApart) {
    for (const TextCase& c : kNameParts)
        EXPECT_EQ(c.fn(c.path), c.expected) << c.routine << "(" << c.path << ")";
}

using TestOf = bool (*)(std::string_view);

// The same for routines that answer yes or no.
struct TestCase {
    const char* routine;
    TestOf fn;
    const char* path;
    bool expected;
};

// IsAbsolutePath accepts "C:X", while IsRootedPath wants a backslash after the colon, one at the
// start, or a doubled one anywhere, as in "X\\\\Y". IsFullPath is the strictest: drive, colon and
// backslash, with no percent sign and no doubled backslash. The DOS checks allow eight characters
// before the dot, so "PROGRAMME" and "LONGNAME1" fail with nine. Blanks are refused by the name
// checks and the DOS checks alike.
const TestCase kPathTests[] = {
    {"HasDriveColon", HasDriveColon, "C:", true},
    {"HasDriveColon", HasDriveColon, "C", false},
    {"HasDriveColon", HasDriveColon, "CC:", false},
    {"IsAbsolutePath", IsAbsolutePath, "C:X", true},
    {"IsAbsolutePath", IsAbsolutePath, "\\X", true},
    {"IsAbsolutePath", IsAbsolutePath, "X\\Y", false},
    {"IsRootedPath", IsRootedPath, "\\\\server\\share", true},
    {"IsRootedPath", IsRootedPath, "C:\\X", true},
    {"IsRootedPath", IsRootedPath, "\\X", true},
    {"IsRootedPath", IsRootedPath, "C:X", false},
    {"IsRootedPath", IsRootedPath, "X\\Y", false},
    {"IsRootedPath", IsRootedPath, "X\\\\Y", true},
    {"IsFullPath", IsFullPath, "C:\\X", true},
    {"IsFullPath", IsFullPath, "C:X", false},
    {"IsFullPath", IsFullPath, "\\X", false},
    {"IsFullPath", IsFullPath, "C:\\%TEMP%\\X", false},
    {"IsFullPath", IsFullPath, "C:\\A\\\\B", false},
    {"IsValidFileNameChars", IsValidFileNameChars, "C:\\dir\\a.txt", true},
    {"IsValidFileNameChars", IsValidFileNameChars, "a b.txt", false},
    {"IsValidFileNameChars", IsValidFileNameChars, "*.txt", false},
    {"IsValidFileNameChars", IsValidFileNameChars, "a?.txt", false},
    {"IsValidFileNameChars", IsValidFileNameChars, "a/b", false},
    {"IsValidDirName", IsValidDirName, "C:\\dir", true},
    {"IsValidDirName", IsValidDirName, "", false},
    {"IsValidDirName", IsValidDirName, "C:\\dir\\", false},
    {"IsValidDirName", IsValidDirName, "C:\\my dir", false},
    {"IsValidDirName", IsValidDirName, "C:/dir", false},
    {"IsDosName", IsDosName, "ABCDEFGH", true},
    {"IsDosName", IsDosName, "ABCDEFGHI", false},
    {"IsDosName", IsDosName, "", false},
    {"IsDosName", IsDosName, "AB CD", false},
    {"IsDosPath", IsDosPath, "C:\\DOS\\PROGRAMS\\RUN.EXE", true},
    {"IsDosPath", IsDosPath, "C:\\DOS\\", true},
    {"IsDosPath", IsDosPath, "DOS\\RUN.EXE", true},
    {"IsDosPath", IsDosPath, "C:\\", true},
    {"IsDosPath", IsDosPath, "C:\\PROGRAMME\\RUN.EXE", false},
    {"IsDosPath", IsDosPath, "C:\\DOS\\LONGNAME1.EXE", false},
    {"IsDosPath", IsDosPath, "C:\\MY DIR\\RUN.EXE", false},
    {"IsDosPath", IsDosPath, "C:\\DOS\\\\RUN.EXE", false},
    {"IsDosPath", IsDosPath, "\\\\SERVER\\SHARE", false},
};

TEST(PathTests, JudgeTheWindowsForm) {
    for (const TestCase& c : kPathTests)
        EXPECT_EQ(c.fn(c.path), c.expected) << c.routine << "(" << c.path << ")";
}

// A is 1 and Z is 26, in either case; 0 means that the path names no drive.
TEST(PathParts, DriveNumberCountsFromA) {
    EXPECT_EQ(DriveNumber("A:\\x"), 1);
    EXPECT_EQ(DriveNumber("c:x"), 3);
    EXPECT_EQ(DriveNumber("Z:"), 26);
    EXPECT_EQ(DriveNumber("\\x"), 0);
    EXPECT_EQ(DriveNumber(""), 0);
}

TEST(PathParts, SplitFileDirCutsAtTheSeparator) {
    const struct {
        const char* path;
        const char* dir;
        const char* name;
    } cases[] = {
        {"C:\\dir\\file.txt", "C:\\dir", "file.txt"},
        {"C:NAME", "C", "NAME"},
        {"NAME", "", "NAME"},
        {"\\NAME", "", "NAME"},
    };
    for (const auto& c : cases) {
        const TDirAndName parts = SplitFileDir(c.path);
        EXPECT_EQ(parts.dir, c.dir) << c.path;
        EXPECT_EQ(parts.name, c.name) << c.path;
    }
}

// Results have fixed greatest lengths, and what goes beyond is cut off without an error. The tests
// use parts longer than the limit and compare with the exact rest.
TEST(PathParts, CapacitiesCutLongParts) {
    const std::string longExt(100, 'e');
    EXPECT_EQ(GetFileExt("a." + longExt), std::string(80, 'e'));
    // The dot counts towards the 80 characters, so 79 of the extension are left.
    EXPECT_EQ(GetFileExtDot("a." + longExt), "." + std::string(79, 'e'));
    EXPECT_EQ(GetFileNameBare("C:\\" + std::string(90, 'n') + ".x"), std::string(80, 'n'));
    // Here the new extension is held to 20 characters with its dot, which leaves 19 letters.
    EXPECT_EQ(ReplaceFileExt("a.txt", "." + longExt), "a." + std::string(19, 'e'));
    // Input beyond 255 characters is not looked at: the extension is cut away.
    EXPECT_EQ(GetFileExt(std::string(255, 'x') + ".txt"), "");
    // 251 characters of folder and 8 of name would make 259; the result is exactly kMaxPathLen
    // long.
    EXPECT_EQ(ReplaceFileName(std::string(250, 'd') + "\\", "name.txt").size(), kMaxPathLen);
}

TEST(PathJoin, PutNamesTogether) {
    // The joining routines add a backslash only where one is missing. StripDirPrefix ignores case
    // but cuts at whole folder names, so "C:\\Work" is not taken off "C:\\Workshop". ExpandDir
    // leaves a path alone when it starts with a drive or a backslash, and also when the base
    // folder already stands inside it, as in "x\\c:\\proj\\y".
    const struct {
        // Holds the finished result, worked out while the table is built, so a failure shows the
        // two texts and not the call.
        std::string got;
        const char* expected;
    } cases[] = {
        {ReplaceFileExt("C:\\d\\p.PRO", ".PRJ"), "C:\\d\\p.PRJ"},
        {ReplaceFileExt("C:\\d\\p", ".PRJ"), "C:\\d\\p.PRJ"},
        {ReplaceFileName("C:\\d\\p.PRO", "q.TXT"), "C:\\d\\q.TXT"},
        {ReplaceFileName("p.PRO", "q.TXT"), "q.TXT"},
        {ChangeFileDir("C:\\d\\p.PRO", "D:\\e"), "D:\\e\\p.PRO"},
        {ChangeFileDir("C:\\d\\p.PRO", "D:\\e\\"), "D:\\e\\p.PRO"},
        {ChangeFileDir("C:\\d\\p.PRO", ""), "p.PRO"},
        {StripDirPrefix("c:\\work\\a.txt", "C:\\Work"), "a.txt"},
        {StripDirPrefix("c:\\work\\a.txt", "C:\\Work\\"), "a.txt"},
        {StripDirPrefix("C:\\Workshop\\a.txt", "C:\\Work"), "C:\\Workshop\\a.txt"},
        {StripDirPrefix("C:\\Work\\a.txt", ""), "C:\\Work\\a.txt"},
        {StripDirPrefix("C:\\Wo", "C:\\Work"), "C:\\Wo"},
        {ExpandDir("sub", "C:\\Proj"), "C:\\Proj\\sub"},
        {ExpandDir("sub\\", "C:\\Proj\\"), "C:\\Proj\\sub\\"},
        {ExpandDir("C:\\other", "C:\\Proj"), "C:\\other"},
        {ExpandDir("\\other", "C:\\Proj"), "\\other"},
        {ExpandDir("x\\c:\\proj\\y", "C:\\Proj"), "x\\c:\\proj\\y"},
        {ExpandDir("sub", ""), "sub"},
        {ExpandFileDir("sub\\a.txt", "C:\\Proj"), "C:\\Proj\\sub\\a.txt"},
        {ExpandFileDir("a.txt", "C:\\Proj"), "C:\\Proj\\a.txt"},
        {ExpandFileDir("D:\\x\\a.txt", "C:\\Proj"), "D:\\x\\a.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(PathDisplay, ShortenPathKeepsTheTailThatFits) {
    // The path has 21 characters and fits a width of 21. At 18, "...\\dir2\\file.txt" with 17 is
    // taken; at 15 that is too long, and "...\\file.txt" with 12 is used. At a width of 12 that
    // same tail is no longer taken: a shortened form has to be shorter than the width. The bare
    // "..." is given even where it is wider than asked for.
    const struct {
        const char* path;
        int width;
        const char* expected;
    } cases[] = {
        {"C:\\dir1\\dir2\\file.txt", 21, "C:\\dir1\\dir2\\file.txt"},  // fits whole
        {"C:\\dir1\\dir2\\file.txt", 15, "...\\file.txt"},
        {"C:\\dir1\\dir2\\file.txt", 18, "...\\dir2\\file.txt"},
        {"C:\\dir1\\dir2\\file.txt", 12, "..."},  // no tail fits
        {"C:\\dir1\\dir2\\file.txt", 2, "..."},
        {"averyveryverylongname.txt", 10, "averyveryverylongname.txt"},  // no backslash
        {"\\\\averyverylongserver", 10, "\\\\averyverylongserver"},      // only at 1 and 2
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortenPath(c.path, c.width), c.expected) << c.path << " in " << c.width;
}

}  // namespace
}  // namespace valdoran
