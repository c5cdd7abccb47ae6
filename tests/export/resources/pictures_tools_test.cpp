// The colour target pictures and their data lines, the folder conversion,
// the font list file and the project's DOS font assignment; the source
// converter over a whole file, the assembler source tool and the limits of
// an R-Edozev project.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "export/html/html_images.h"
#include "export/html/source_tools.h"
#include "export/program/cengine_project.h"
#include "export/resources/dos_data_lines.h"
#include "export/resources/dos_pictures.h"
#include "export/resources/target_fonts.h"
#include "foundation/drawing/bmp_file.h"
#include "foundation/drawing/colours.h"
#include "foundation/drawing/palette.h"
#include "foundation/drawing/picture_files.h"
#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"
#include "foundation/text/cp1252.h"
#include "project/model/model.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The eight colours go to their codes and come back; a 10-pixel packed
// picture keeps one group of 8 pixels a row.
TEST(ColourPictures, WrittenAndReadBack) {
    InitPalette();
    const std::array<int, 8> palette{0, 1, 2, 5, 4, 3, 14, 15};
    MemoryBitmap source(10, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 10; ++x) source.SetPixel(x, y, GetIndexColor(palette[std::size_t((x + y) % 8)]));
    testing_support::TempFolder dir;
    const std::string cbm = WindowsPathOf(dir / "c.cbm"), pbm = WindowsPathOf(dir / "p.pbm");
    ASSERT_TRUE(WriteColorPicture(cbm, source));
    ASSERT_TRUE(WritePackedPicture(pbm, source));
    const std::string c = ReadAll(dir / "c.cbm");
    ASSERT_EQ(c.size(), 4u + 20u);
    EXPECT_EQ(c[4 + 3], 3);
    EXPECT_EQ(ReadAll(dir / "p.pbm").size(), 4u + 2u * 3u);
    for (const auto& [path, width] : {std::pair{cbm, 10}, std::pair{pbm, 8}}) {
        TBitmapObject back;
        bool ok = false;
        if (path == cbm) {
            LoadColorPicture(path, back, ok);
        } else {
            LoadPackedPicture(path, back, ok);
        }
        ASSERT_TRUE(ok && back);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < width; ++x) EXPECT_EQ(back->Pixel(x, y), source.Pixel(x, y)) << path << x << y;
    }
    EXPECT_EQ(NearestTargetColorCode(MakeColorRef(250, 250, 240)), 7);
}

// A 16 x 2 colour picture: rows of 2 groups (6 bytes) centred in 120
// bytes, 119 blank rows first; too large and too short files refused.
TEST(ColourPictures, DataLinesOnTheColourScreen) {
    std::vector<std::uint8_t> file{16, 0, 2, 0};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 16; ++x) file.push_back(static_cast<std::uint8_t>(x == 0 ? 7 : 0));
    std::string text;
    ASSERT_EQ(CbmToDataLines(file, text), TDataLinesResult::Ok);
    const std::vector<std::string> lines = Lines(text);
    // 240 screen rows of 6 lines of 20 values and an empty line.
    ASSERT_EQ(lines.size(), 240u * 7u);
    const std::size_t row = 119 * 7;  // the picture's last row comes first
    // Left margin (120 - 6) / 2 = 57: values 58..63 hold the row's bytes
    // from the last to the first; the first group's first byte holds 7.
    std::string values;
    for (int k = 0; k < 6; ++k) values += lines[row + std::size_t(k)].substr(4) + (k < 5 ? "," : "");
    std::vector<int> numbers;
    std::istringstream in(values);
    for (std::string v; std::getline(in, v, ',');) numbers.push_back(std::stoi(v));
    ASSERT_EQ(numbers.size(), 120u);
    EXPECT_EQ(numbers[57 + 5], 7);
    for (int k = 0; k < 120; ++k) EXPECT_EQ(numbers[std::size_t(k)], k == 62 ? 7 : 0) << k;
    std::vector<std::uint8_t> wide{0x41, 0x01, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // 321 pixels
    EXPECT_EQ(CbmToDataLines(wide, text), TDataLinesResult::TooLarge);
    EXPECT_EQ(CbmToDataLines({1, 0, 1, 0, 5}, text), TDataLinesResult::Empty);
    std::vector<std::uint8_t> tall{8, 0, 241, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(DbmToDataLines(tall, text), TDataLinesResult::TooLarge);
}

// Every monochrome picture of a folder becomes a bitmap file; with factor
// 0.5 a 16 x 8 picture gives 8 x 4; an unreadable picture is counted.
TEST(DosBitmapFolder, ConvertedScaled) {
    testing_support::TempFolder dir;
    fs::create_directories(dir / "src");
    MemoryBitmap source(16, 8);
    ASSERT_TRUE(WriteMonoPicture(WindowsPathOf(dir / "src/A.DBM"), true, 74, source));
    ASSERT_TRUE(WriteMonoPicture(WindowsPathOf(dir / "src/B.DBM"), true, 74, source));
    const TFolderConversion r =
        ConvertDosBitmapFiles(WindowsPathOf(dir / "src"), WindowsPathOf(dir / "out"), 0.5);
    EXPECT_EQ(r.converted, 2);
    EXPECT_EQ(r.failed, 0);
    MemoryBitmap back(0, 0);
    std::string error;
    ASSERT_TRUE(ReadBmp(ReadAll(dir / "out/A.BMP"), back, error)) << error;
    EXPECT_EQ(back.Width(), 8);
    EXPECT_EQ(back.Height(), 4);
    EXPECT_EQ(back.Pixel(0, 0), kColorRefWhite);
}

TEST(FontListFile, NameAndEntries) {
    testing_support::TempFolder dir;
    std::ofstream(dir / "FONTS.TXT") << "  Ar ial\r\n 12N \r\n14F\r\n1\r\n2\r\n3\r\n4\r\n";
    TFontListFile list;
    ASSERT_TRUE(ReadFontListFile(WindowsPathOf(dir / "FONTS.TXT"), list));
    EXPECT_EQ(list.fontName, "");  // the text before the first blank
    std::ofstream(dir / "FONTS.TXT") << "Arial x\r\n 12N \r\n14F\r\n1\r\n2\r\n3\r\n4\r\n";
    ASSERT_TRUE(ReadFontListFile(WindowsPathOf(dir / "FONTS.TXT"), list));
    EXPECT_EQ(list.fontName, "Arial");
    EXPECT_EQ(list.entries, (std::vector<std::string>{"Arial12N", "Arial14F", "Arial1", "Arial2", "Arial3"}));
    EXPECT_FALSE(ReadFontListFile(WindowsPathOf(dir / "none.txt"), list));
}

// The count at 3435, the fonts from 2965, the target of entry i at 2954 + i.
TEST(DosFontAssignment, StoredInTheSettingsRecord) {
    TProjektParamRec param{};
    TDosFontAssignment a;
    for (int i = 0; i < 2; ++i) {
        TFontDesc d;
        MakeFontDesc(i == 0 ? "Arial" : "Courier", 10 + i, false, 0, d);
        a.fonts.push_back(d);
        a.targets.push_back(3 + i);
    }
    WriteDosFontAssignment(a, param);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&param);
    EXPECT_EQ(bytes[3435], 2);
    EXPECT_EQ(bytes[2955], 3);
    EXPECT_EQ(bytes[2956], 4);
    EXPECT_EQ(bytes[2965], 5);  // the length of "Arial"
    EXPECT_EQ(bytes[2965 + 47], 7);
    const TDosFontAssignment back = ReadDosFontAssignment(param);
    ASSERT_EQ(back.fonts.size(), 2u);
    EXPECT_EQ(back.targets, (std::vector<int>{3, 4}));
    EXPECT_EQ(FindDosFontAssignment(back, a.fonts[1]), 2);
    TFontDesc other;
    MakeFontDesc("Verdana", 10, false, 0, other);
    EXPECT_EQ(FindDosFontAssignment(back, other), 0);
}

TEST(HtmlParams, Filled) {
    THtmlParams p;
    p.unit = "x";
    TFontDesc font;
    MakeFontDesc("Arial", 12, true, 0, font);
    InitHtmlParams("eins", std::string(300, 'z'), font, 150, p);
    EXPECT_DOUBLE_EQ(p.scale, 1.5);
    EXPECT_EQ(p.unit, "px");
    EXPECT_EQ(p.text1, "eins");
    EXPECT_EQ(p.text2.size(), 255u);
    EXPECT_EQ(p.font.size, 12);
    EXPECT_EQ(p.field1[0], 0);
}

struct SourceFixture : ::testing::Test {
    testing_support::TempFolder dir;
    TSourceVarLookup lookup = [](const std::string& name) -> std::optional<TSourceVar> {
        if (name == "TEMP") return TSourceVar{1, 3};
        if (name == "DRUCK") return TSourceVar{1, 4};
        return std::nullopt;
    };
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return WindowsPathOf(dir / name);
    }
};

// The file converted, headers collected outside comments, each external
// routine checked against its header.
TEST_F(SourceFixture, ConvertedAndDefinitionsChecked) {
    const std::string source = Write("ext.src",
        "{ #Temp in a comment }\r\n"
        "export procedure Mittel(VAR a, b: REAL; VAR c: REAL);\r\n"
        "export function Halb(x: REAL): REAL;\r\n"
        "begin\r\n"
        "#Temp := #Druck * 2;\r\n"
        "end;\r\n");
    const std::string target = WindowsPathOf(dir / "PROJ.PAS");
    const std::vector<TExternalRoutine> routines{
        {false, "Mittel", 3}, {true, "Halb", 1}, {false, "Fehlt", 0}, {false, "MITTEL", 2}};
    const TSourceConversion r = ConvertSourceFile(source, target, lookup, routines);
    EXPECT_EQ(r.result, 0);
    const std::vector<std::string> out = Lines(ReadAll(dir / "PROJ.PAS"));
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[0], "{ #Temp in a comment }");
    EXPECT_EQ(out[4], "Put(ptr1,1,3, Get(ptr1,1,4) * 2);");
    // Halb: no VAR; Fehlt: not found; MITTEL with 2: wrong count.
    EXPECT_EQ(r.definitionErrors, 3);
    const auto has = [&r](const std::string& text) {
        return std::find(r.notes.begin(), r.notes.end(), text) != r.notes.end();
    };
    EXPECT_TRUE(has("Funktion Halb : Alle Parameter müssen VAR-Parameter sein!"_cp));
    EXPECT_TRUE(has("Prozedur Fehlt :Definition nicht gefunden!"));
    EXPECT_TRUE(has("Prozedur MITTEL: falsche Parameterzahl: 2 3"));
    EXPECT_TRUE(has("Mittel :(VAR a, b: REAL; VAR c: REAL);*"));
}

// A name that is no variable stops with its line; an old target stays.
TEST_F(SourceFixture, FailuresLeaveTheTarget) {
    const std::string target = Write("PROJ.PAS", "old");
    const TSourceConversion bad = ConvertSourceFile(Write("a.src", "x\r\ny := #Nix;\r\n"), target, lookup, {});
    EXPECT_EQ(bad.result, 4);
    EXPECT_EQ(bad.line, 2);
    EXPECT_EQ(bad.failing, "Nix");
    EXPECT_EQ(ReadAll(dir / "PROJ.PAS"), "old");
    EXPECT_EQ(ConvertSourceFile(WindowsPathOf(dir / "none.src"), target, lookup, {}).result, 1);
    EXPECT_EQ(ConvertSourceFile(Write("e.src", ""), target, lookup, {}).result, 2);
}

TEST_F(SourceFixture, AssemblerSourceAdapted) {
    const std::string asmPath = Write("prog.asm",
        ".include \"m103def.inc\"\r\n"
        "intvekt1_:\r\n"
        "   nop\r\n"
        "RESET:\r\n"
        "loop1: rjmp loop1\r\n");
    const TAsmAdaption missing = AdaptAsmSource(asmPath);
    EXPECT_FALSE(missing.ok);
    ASSERT_EQ(missing.messages.size(), 2u);
    EXPECT_EQ(missing.messages[0], "Labels:3");
    EXPECT_EQ(missing.messages[1], WindowsPathOf(dir / "intvekt1.txt") + " nicht gefunden");
    EXPECT_NE(ReadAll(dir / "prog.asm").find("m103def.inc"), std::string::npos);  // untouched
    Write("intvekt1.txt", "; vectors 1\r\n");
    Write("intvekt2.txt", "; vectors 2\r\n");
    const TAsmAdaption r = AdaptAsmSource(asmPath);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(ReadAll(dir / "prog.asm"),
              ".include \"m128defn.inc\"\r\nintvekt1_:\r\n; vectors 1\r\n   nop\r\nRESET:\r\n; vectors 2\r\n"
              "loop1: rjmp loop1\r\n");
    Write("dup.asm", "abc1:\r\nabc1:\r\n");
    EXPECT_EQ(AdaptAsmSource(WindowsPathOf(dir / "dup.asm")).messages[0], "Dupli:abc1");
    EXPECT_EQ(AdaptAsmSource(WindowsPathOf(dir / "none.asm")).messages[0],
              "not found:" + WindowsPathOf(dir / "none.asm"));
}

// Two processes and 11 variables: both texts in one; within the limits
// the seven files are written.
TEST(CEngineProject, LimitsAndFiles) {
    ProjectModel m;
    m.param.prozessZahl = 2;
    m.variablen.SetCount(11);
    EXPECT_EQ(CEngineProjectViolations(m), "Nur 1 Prozess zulässig! Max. 10 Variable zulässig!"_cp);
    m.param.prozessZahl = 1;
    m.variablen.SetCount(2);
    EXPECT_EQ(CEngineProjectViolations(m), "");
    testing_support::TempFolder dir;
    std::string failed;
    ASSERT_TRUE(WriteCEngineProject(m, WindowsPathOf(dir / "ce"), failed)) << failed;
    for (const char* ext : {".prj", ".prz", ".RAV", ".BE2", ".AN2", ".FN2", ".PR2"})
        EXPECT_TRUE(fs::exists(dir / (std::string("ce") + ext))) << ext;
}

}  // namespace
}  // namespace valdoran
