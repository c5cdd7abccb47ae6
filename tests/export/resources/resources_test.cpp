// The target resources: a monochrome picture as data lines on the 320 x 240
// screen (a picture too large for it refused), the character table lines,
// and the target font file with its cells.
#include <gtest/gtest.h>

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
#include "foundation/drawing/canvas.h"
#include "foundation/drawing/colours.h"
#include "foundation/drawing/palette.h"
#include "foundation/drawing/picture_files.h"
#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"
#include "foundation/text/cp1252.h"
#include "project/model/model.h"

#include <filesystem>
#include <fstream>

namespace valdoran {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A 16 x 8 picture (rows of 3 bytes): 18 zero bytes on the left, 19 on the
// right, 116 blank screen rows before and after, rows last to first, bytes
// last to first.
TEST(DataLines, ASmallPictureIsCentredOnTheScreen) {
    std::vector<std::uint8_t> file = {16, 0, 8, 0};
    for (int y = 0; y < 8; ++y)
        for (int b = 0; b < 3; ++b) file.push_back(static_cast<std::uint8_t>(10 * y + b + 1));
    std::string text;
    ASSERT_EQ(DbmToDataLines(file, text), TDataLinesResult::Ok);
    const std::vector<std::string> lines = Lines(text);
    // Each screen row: 40 values in two lines of 20, then an empty line.
    ASSERT_EQ(lines.size(), 240u * 3);
    const std::string zero20 = ".DB   0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0";
    EXPECT_EQ(lines[0], zero20);
    EXPECT_EQ(lines[2], "");
    // Screen row 116 holds picture row 7 (the last): values 18..20 are its
    // bytes 3, 2, 1.
    const std::string first = lines[116 * 3] + "," + lines[116 * 3 + 1].substr(4);
    std::vector<int> values;
    std::istringstream in(first.substr(4));
    for (std::string v; std::getline(in, v, ',');) values.push_back(std::stoi(v));
    ASSERT_EQ(values.size(), 40u);
    for (int k = 0; k < 18; ++k) EXPECT_EQ(values[k], 0) << k;
    EXPECT_EQ(values[18], 73);
    EXPECT_EQ(values[19], 72);
    EXPECT_EQ(values[20], 71);
    for (int k = 21; k < 40; ++k) EXPECT_EQ(values[k], 0) << k;
    EXPECT_EQ(lines[123 * 3 + 1].substr(0, 4), ".DB ");
    EXPECT_EQ(lines[124 * 3], zero20);
    EXPECT_EQ(lines[239 * 3], zero20);
}

TEST(DataLines, TooLargeAndEmptyPicturesAreRefused) {
    std::string text;
    EXPECT_EQ(DbmToDataLines({}, text), TDataLinesResult::Empty);
    EXPECT_EQ(DbmToDataLines({0x48, 1, 10, 0}, text), TDataLinesResult::TooLarge);  // 328 wide
    EXPECT_EQ(DbmToDataLines({16, 0, 241, 0}, text), TDataLinesResult::TooLarge);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(DbmToDataLines({0x38, 1, 240, 0}, text), TDataLinesResult::Ok);  // 312: 40 bytes
}

TEST(CharTable, LinesOfCodes) {
    const std::vector<std::string> lines = BuildCharTableLines(1, 40, 0);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0].size(), 40u);
    EXPECT_EQ(static_cast<unsigned char>(lines[0][0]), 1);
    EXPECT_EQ(static_cast<unsigned char>(lines[6][14]), 255);
    EXPECT_EQ(static_cast<unsigned char>(lines[6][15]), 0);  // wrapped
    const std::vector<std::string> prefixed = BuildCharTableLines(1, 40, 129);
    EXPECT_EQ(prefixed[0].size(), 80u);
    EXPECT_EQ(static_cast<unsigned char>(prefixed[0][0]), 129);
    EXPECT_EQ(static_cast<unsigned char>(prefixed[0][1]), 1);
}

// A font 12 high whose widest character is 9 wide: W = 8, H = 12, the cell
// of "A" at byte 8 x 12 x 36 = 3456 with its advance width first.
TEST(TargetFont, TheCellOfAIsAtByte3456) {
    TTargetFontHeader h;
    h.width = 9 - 1;
    h.height = 12;
    h.ascent = 10;
    h.lineHeight = 14;
    h.averageWidth = 6;
    h.size = 9;
    h.weight = 4;
    h.name = "Sans";
    const auto raster = [&h](int code, std::vector<std::uint8_t>& cells, int& advance) {
        if (code == ' ') return true;  // empty
        cells[static_cast<std::size_t>(h.width) + 1] = 1;  // row 1, column 1
        advance = code == 'A' ? 7 : 5;
        return true;
    };
    std::vector<std::uint8_t> bytes;
    const TFontWrite r = BuildTargetFont(h, 'Z', raster, bytes);
    ASSERT_EQ(r.result, TFontWriteResult::Ok);
    EXPECT_EQ(r.emptyChars, 1);
    EXPECT_EQ(TargetFontCellOffset(8, 12, 'A'), 3456u);
    EXPECT_EQ(bytes.size(), TargetFontCellOffset(8, 12, 'Z' + 1));
    EXPECT_EQ(bytes[3456], 7);
    EXPECT_EQ(bytes[3456 + 9], 1);
    EXPECT_EQ(bytes[5], 0);
    EXPECT_EQ(bytes[9], 4);
    EXPECT_EQ(std::string(bytes.begin() + 10, bytes.begin() + 14), "Sans");
    std::vector<std::uint8_t> cell;
    int advance = 0;
    ASSERT_TRUE(ReadTargetFontCell(bytes, 'A', 8, 12, cell, advance));
    EXPECT_EQ(advance, 7);
    EXPECT_EQ(cell[0], 0);
    EXPECT_TRUE(ReadTargetFontCell(bytes, 30, 8, 12, cell, advance));
    EXPECT_FALSE(ReadTargetFontCell(bytes, 29, 8, 12, cell, advance));
    EXPECT_FALSE(ReadTargetFontCell(bytes, 'Z' + 1, 8, 12, cell, advance));
    EXPECT_EQ(TargetFontFileName(h, 0), "Sa0F9");
}

// A header that does not fit into cell 0 would be overwritten by the cell
// of code 30: refused. A cell over 81 x 80: refused.
TEST(TargetFont, HeaderAndCellLimits) {
    TTargetFontHeader h;
    h.width = 3;
    h.height = 4;
    h.name = "Courier";  // 10 + 7 bytes > 12
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(BuildTargetFont(h, 40, {}, bytes).result, TFontWriteResult::HeaderTooBig);
    h.width = 82;
    h.height = 12;
    EXPECT_EQ(BuildTargetFont(h, 40, {}, bytes).result, TFontWriteResult::TooBig);
}

TEST(TargetFont, AnEleventhFontIsCountedAsOverflow) {
    TFontTally t;
    for (int k = 0; k < 12; ++k) t.Add("F" + std::to_string(k));
    t.Add("F0");
    EXPECT_EQ(t.fonts.size(), 10u);
    EXPECT_EQ(t.overflow, 2);
    EXPECT_EQ(t.counts[0], 2);
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

namespace fs = std::filesystem;

// A bitmap to a monochrome target picture and back: with the inverted rule
// (bright pixels set, drawn white) the picture comes back as it was; 16
// pixels give rows of 3 bytes, the last one 0.
TEST(DosBitmapRoundTrip, BmpToDbmToBmp) {
    MemoryBitmap source(16, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 16; ++x)
            source.SetPixel(x, y, (x + y) % 3 == 0 ? kColorRefWhite : kColorRefBlack);
    testing_support::TempFolder dir;
    const std::string bmp = WindowsPathOf(dir / "a.bmp");
    std::ofstream(dir / "a.bmp", std::ios::binary) << WriteBmp(source, 24);
    TBitmapObject loaded;
    int error = 0;
    LoadBitmapFile(bmp, 6, loaded, error);
    ASSERT_EQ(error, 0);
    const std::string dbm = WindowsPathOf(dir / "a.dbm");
    ASSERT_TRUE(WriteMonoPicture(dbm, true, 74, *loaded));
    EXPECT_EQ(fs::file_size(dir / "a.dbm"), 4u + 3u * 5u);
    std::ifstream in(dir / "a.dbm", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    for (int y = 0; y < 5; ++y) EXPECT_EQ(bytes[4 + 3 * y + 2], 0) << y;
    TBitmapObject back;
    bool ok = false;
    LoadMonoPicture(dbm, back, ok, 1);
    ASSERT_TRUE(ok);
    MemoryBitmap again(0, 0);
    std::string message;
    ASSERT_TRUE(ReadBmp(WriteBmp(*back, 24), again, message)) << message;
    ASSERT_EQ(again.Width(), 16);
    ASSERT_EQ(again.Height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(again.Pixel(x, y), source.Pixel(x, y)) << x << "," << y;
}

// The colour target pictures and their data lines, the folder conversion,
// the font list file and the project's DOS font assignment; the source
// converter over a whole file, the assembler source tool and the limits of
// an R-Edozev project.
using testing_support::ReadAll;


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
