#include "foundation/drawing/glyph_files.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"

namespace valdoran {
namespace {

// A glyph file of n records; record i has i % 5 + 1 points from (0, 0) to
// (i % 7, i % 11 + 1), and every third record carries its own flags.
std::string GlyphFile(int n) {
    std::string bytes;
    for (int i = 0; i < n; ++i) {
        TGlyphRec r;
        r.pointCount = std::uint16_t(i % 5 + 1);
        r.points[0] = TGlyphPoint{0, 0};
        for (int k = 1; k < r.pointCount; ++k)
            r.points[k] = TGlyphPoint{std::int16_t(i % 7), std::int16_t(i % 11 + 1)};
        r.flags[0] = 9;
        r.flags[19] = i % 3 == 0 ? kGlyphOwnFlags : 7;
        bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    }
    return bytes;
}

class GlyphFilesTest : public ::testing::Test {
  protected:
    std::string Write(const std::string& name, int records) {
        return WindowsPathOf(dir.Write(name, GlyphFile(records)));
    }
    testing_support::TempFolder dir;
    TGlyphTable table;
};

TEST_F(GlyphFilesTest, RecordsLandInTheSlotsOfTheirCharacterCodes) {
    bool ok = false;
    EXPECT_EQ(LoadGlyphFile(Write("A.C1F", 221), 220, table, ok), 221);
    EXPECT_TRUE(ok);
    // Record 17 is "A" (48 + 17), y negated; its flags were not its own.
    TGlyphRec rec;
    GetGlyph('A', table, rec, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(rec.pointCount, 3);
    EXPECT_EQ(rec.points[1].y, -(17 % 11 + 1));
    EXPECT_EQ(rec.flags[0], 1);
    EXPECT_EQ(rec.flags[19], 1);
    GetGlyph('0', table, rec, ok);  // record 0 keeps its own flags
    EXPECT_EQ(rec.flags[0], 9);
    EXPECT_EQ(rec.flags[19], kGlyphOwnFlags);
    // The characters below "0" take slots of their own.
    struct Case {
        char c;
        int slot;
    };
    for (const Case& c : {Case{',', 82}, Case{'.', 85}, Case{'-', 125}, Case{'"', 100}}) {
        GetGlyph(c.c, table, rec, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(std::memcmp(&rec, &table.Slot(c.slot), sizeof rec), 0) << c.c;
    }
    GetGlyph('/', table, rec, ok);
    EXPECT_FALSE(ok);
    // Slot 110 lies in the second block.
    EXPECT_EQ(&table.Slot(110), &(*table.blocks[1])[0]);
}

TEST_F(GlyphFilesTest, ShortAndExactFilesCountWhatTheyReadAndKeepTheFillValue) {
    bool ok = false;
    EXPECT_EQ(LoadGlyphFile(Write("B.C1F", 220), 220, table, ok), 220);
    EXPECT_TRUE(ok);  // a file of exactly 220 glyphs is whole

    const std::string shortFile = Write("KURZ.C1F", 40);
    EXPECT_TRUE(LoadGlyphSetFile(shortFile));
    const TGlyphSet& set = GlyphSet(1);
    EXPECT_EQ(set.recordsRead, 40);
    int w = 0, h = 0;
    GetGlyphMetrics('0' + 39, set.widths, set.heights, w, h);
    EXPECT_EQ(w, 39 % 7);
    EXPECT_EQ(h, 39 % 11 + 1);
    GetGlyphMetrics('U', set.widths, set.heights, w, h);  // slot 37, read
    EXPECT_EQ(w, 37 % 7);
    GetGlyphMetrics('0' + 40, set.widths, set.heights, w, h);  // not in the file
    EXPECT_EQ(w, 5 * 257);
    EXPECT_EQ(h, 5 * 257);

    // A short file loaded over a whole one leaves no glyph of the earlier
    // file behind.
    ASSERT_TRUE(LoadGlyphSetFile(Write("LANG.C1F", 221)));
    ASSERT_TRUE(LoadGlyphSetFile(Write("KURZ.C1F", 40)));
    TGlyphRec rec;
    GetGlyph('0' + 41, GlyphSet(1).table, rec, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(rec.pointCount, 0);
    GetGlyph('0' + 39, GlyphSet(1).table, rec, ok);
    EXPECT_EQ(rec.pointCount, 39 % 5 + 1);

    EXPECT_FALSE(LoadGlyphSetFile(WindowsPathOf(dir / "FEHLT.C2F")));
    EXPECT_FALSE(GlyphSet(2).loaded);
    EXPECT_EQ(GlyphSet(2).widths[0], 5 * 257);
    dir.Write("LEER.C2F", "");
    EXPECT_FALSE(LoadGlyphSetFile(WindowsPathOf(dir / "LEER.C2F")));
    SelectGlyphSet(2);
    EXPECT_EQ(&CurrentGlyphSet(), &GlyphSet(2));
    SelectGlyphSet(1);
}

TEST_F(GlyphFilesTest, MetricsFillEveryByteAndTakeTheLargestEntries) {
    bool ok = false;
    LoadGlyphFile(Write("C.C1F", 10), 220, table, ok);
    TGlyphSizes widths{}, heights{};
    int maxW = 0, maxH = 0;
    ComputeGlyphMetrics(5, 221, table, widths, heights, maxW, maxH);
    EXPECT_EQ(widths[220], 1285);  // slot 220 has no glyph
    EXPECT_EQ(maxW, 1285);  // slots 208..220 keep the fill value, and it counts
    ComputeGlyphMetrics(5, 3, table, widths, heights, maxW, maxH);
    EXPECT_EQ(widths[3], 1285);
    EXPECT_EQ(maxH, 3);

    TGlyphRec one;
    one.pointCount = 1;
    one.points[0] = TGlyphPoint{4, 4};
    int w = 9, h = 9;
    GlyphExtent(one, w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST_F(GlyphFilesTest, ReadingPastTheLastRecordGivesACleanRecord) {
    const std::string name = Write("D.C1F", 2);
    TFile file;
    ASSERT_TRUE(file.Open(MapPath(name), TFileMode::Read));
    TGlyphRec rec;
    rec.pointCount = 7;
    bool ok = true;
    ReadGlyphRecord(file, 2, rec, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(rec.pointCount, 0);
    ReadGlyphRecord(file, 1, rec, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(rec.pointCount, 2);
    StoreGlyph(47, table, rec);   // below "0": nothing
    StoreGlyph(268, table, rec);  // slot 220: nothing
    StoreGlyph(48 + 219, table, rec);
    EXPECT_EQ(table.Slot(219).pointCount, 2);
}

}  // namespace
}  // namespace valdoran
