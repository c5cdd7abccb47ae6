// File names derived from the project's names and folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/support/temp_folder.h"
#include "foundation/files/path_map.h"
#include "foundation/text/program_language.h"
#include "project/files/derived_file_names.h"

namespace valdoran {
namespace {

using testing_support::TempFolder;

// Builds the name table from a project path without extension; the folder part of that path serves
// as the project folder in the tests below.
TProjektFileNameTable Names(const std::string& base) {
    TProjektFileNameTable t;
    SetProjektFileNames(t, base);
    return t;
}

TEST(DerivedFileNames, ProcessAndMeasurementFiles) {
    EXPECT_EQ(MakeProzessFileName("C:\\P\\DEMO", 3), "C:\\P\\DEMO.P3");
    EXPECT_EQ(MakeProzessFileName("C:\\P\\DEMO", 12), "C:\\P\\DEMO.P12");
    // Names are limited to 120 characters, and the suffix falls beyond the cut, so a name this
    // long loses its process number.
    EXPECT_EQ(MakeProzessFileName(std::string(130, 'b'), 3), std::string(120, 'b'));
    EXPECT_EQ(GetProzessFileName(Names("C:\\Projekte\\Anlage"), 7), "C:\\Projekte\\Anlage.P7");
    TSpeicherprozRec sp{};
    sp.name = "C:\\Mess\\Lauf1";
    EXPECT_EQ(MakeSpeicherDateiName(sp), "C:\\Mess\\Lauf1.SDT");
}

struct NameCase {
    const char* in;
    const char* out;
};

TEST(DerivedFileNames, DriverVariants) {
    // A final d, w or p before the extension becomes a small p, whatever its case; other letters
    // stay. "C:\\D.DIR\\KARTE" shows that a dot in a folder name does not start an extension:
    // otherwise the D before ".DIR" would be replaced. ".DLL" has no letter to replace.
    const std::vector<NameCase> normalize = {
        {"C:\\T\\IOKARTD.DLL", "C:\\T\\IOKARTp.DLL"},
        {"iokartw.dll", "iokartp.dll"},
        {"IOKARTP.DLL", "IOKARTp.DLL"},
        {"IOKART.DLL", "IOKART.DLL"},
        {"C:\\D.DIR\\KARTE", "C:\\D.DIR\\KARTE"},
        {"KARTW", "KARTp"},
        {".DLL", ".DLL"},
    };
    for (const NameCase& c : normalize) EXPECT_EQ(NormalizeDriverName(c.in), c.out) << c.in;
    // Only small d, p and w are removed, so "kartW" stays whole, unlike in NormalizeDriverName,
    // which accepts capitals.
    const std::vector<NameCase> strip = {
        {"kartd", "kart"}, {"kartp", "kart"}, {"kartw", "kart"}, {"kartW", "kartW"},
        {"ab", "ab"},      {"abd", "ab"},     {"kart", "kart"},
    };
    for (const NameCase& c : strip) EXPECT_EQ(StripVariantLetter(c.in), c.out) << c.in;
}

TEST(DerivedFileNames, PathsRelativeToTheProjectFolder) {
    const TProjektFileNameTable names = Names("C:\\Projekte\\Anlage");
    EXPECT_EQ(ProjektDirOf(names), "C:\\Projekte");
    // The folder is compared without regard to case, and what remains keeps its own spelling.
    std::string p = "c:\\projekte\\daten\\a.txt";
    MakeProjektRelativePath(names, p);
    EXPECT_EQ(p, "daten\\a.txt");
    // This folder merely begins with the same letters as the project folder. The match has to end
    // at a backslash, so the path stays absolute.
    p = "C:\\ProjekteAlt\\a.txt";
    MakeProjektRelativePath(names, p);
    EXPECT_EQ(p, "C:\\ProjekteAlt\\a.txt");

    // A relative path is taken from the project folder and a path with a drive keeps its own. The
    // result has no backslash at the end.
    EXPECT_EQ(GetAbsoluteFileDir(names, "daten\\a.txt"), "C:\\Projekte\\daten");
    EXPECT_EQ(GetAbsoluteFileDir(names, "D:\\x\\a.txt"), "D:\\x");
    EXPECT_EQ(GetAbsoluteFileDir(names, "a.txt"), "C:\\Projekte");

    p = "daten\\a.txt";
    ExpandProjektDir(names, p);
    EXPECT_EQ(p, "C:\\Projekte\\daten\\a.txt");
    p = "D:\\x\\a.txt";
    ExpandProjektDir(names, p);
    EXPECT_EQ(p, "D:\\x\\a.txt");
}

class FilesOnDisk : public ::testing::Test {
  protected:
    // ProgramLanguage is global, so it goes back to 0 even when a check in the test fails.
    void TearDown() override { ProgramLanguage = 0; }
    TempFolder dir;
};

TEST_F(FilesOnDisk, StateFileAndLanguageVariants) {
    const std::string base = WindowsPathOf(dir / "DEMO");
    const TProjektFileNameTable names = Names(base);
    // The same table gives false and then true, so the answer comes from the disk at each call and
    // not from when the names were set.
    EXPECT_FALSE(ZustandsdateiExists(names));
    dir.Write("DEMO.ZST");
    EXPECT_TRUE(ZustandsdateiExists(names));

    dir.Write("HILFE1.TXT");
    const std::string hilfe = WindowsPathOf(dir / "HILFE");
    // HILFE1.TXT exists, but language 0 still uses the plain name. With language 1 the given
    // character is added only if that file is there, so '1' finds its variant and '2' falls back.
    ProgramLanguage = 0;
    EXPECT_EQ(MakeLanguageFileName(hilfe, ".TXT", '1'), hilfe + ".TXT");
    ProgramLanguage = 1;
    EXPECT_EQ(MakeLanguageFileName(hilfe, ".TXT", '1'), hilfe + "1.TXT");
    EXPECT_EQ(MakeLanguageFileName(hilfe, ".TXT", '2'), hilfe + ".TXT");  // no such file
}

}  // namespace
}  // namespace valdoran
