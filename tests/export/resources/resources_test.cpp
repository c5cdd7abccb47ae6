// The target resources: a monochrome picture as data lines on the 320 x 240
// screen (a picture too large for it refused), the character table lines,
// and the target font file with its cells.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "export/resources/dos_data_lines.h"
#include "export/resources/target_fonts.h"
#include "foundation/drawing/bmp_file.h"
#include "foundation/drawing/canvas.h"
#include "foundation/drawing/colours.h"
#include "foundation/drawing/picture_files.h"
#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"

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

}  // namespace
}  // namespace valdoran
