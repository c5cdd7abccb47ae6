#pragma once
// Vector glyph files (".C1F", ".C2F"): one 584-byte record of 16-bit points
// per glyph, and the glyph sizes the 3D view writes its letters with.
//
// A glyph table holds 220 slots in two blocks of 111 records (slot s is
// record s mod 110 of block s div 110); slots 0..207 are the character
// codes 48..255, and ",", ".", "-" and the double quote take slots 82, 85,
// 125 and 100. The program keeps two glyph sets, one per file.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/files/file_io.h"
#include "foundation/files/records.h"

namespace valdoran {

inline constexpr int kGlyphPoints = 135;
inline constexpr int kGlyphSlots = 220;
inline constexpr int kGlyphSizeEntries = 221;
inline constexpr int kGlyphBlockRecords = 111;
inline constexpr std::uint8_t kGlyphOwnFlags = 255;

VALDORAN_PACKED_BEGIN
struct VALDORAN_PACKED TGlyphPoint {
    std::int16_t x = 0;
    std::int16_t y = 0;
};
struct VALDORAN_PACKED TGlyphRec {
    std::uint16_t unused0 = 0;
    std::uint16_t pointCount = 0;  // at most 135
    std::uint8_t unused4[20] = {};
    TGlyphPoint points[kGlyphPoints];
    std::uint8_t flags[20] = {};  // the last is 255 when the record carries its own
};
VALDORAN_PACKED_END
static_assert(sizeof(TGlyphRec) == 584);
static_assert(offsetof(TGlyphRec, pointCount) == 2);
static_assert(offsetof(TGlyphRec, points) == 24);
static_assert(offsetof(TGlyphRec, flags) == 564);

using TGlyphBlock = std::array<TGlyphRec, kGlyphBlockRecords>;
struct TGlyphTable {
    std::unique_ptr<TGlyphBlock> blocks[2] = {std::make_unique<TGlyphBlock>(),
                                              std::make_unique<TGlyphBlock>()};
    TGlyphRec& Slot(int s) { return (*blocks[s / 110])[std::size_t(s % 110)]; }
    const TGlyphRec& Slot(int s) const { return (*blocks[s / 110])[std::size_t(s % 110)]; }
};
using TGlyphSizes = std::array<std::uint16_t, kGlyphSizeEntries>;

// Record i into the record (cleared first); ok := i < the number of
// records. A record whose last flag byte is not 255 gets all 20 flags 1.
void ReadGlyphRecord(TFile& file, int i, TGlyphRec& record, bool& ok);
// Into slot c - 48 when that is 0..219; else nothing.
void StoreGlyph(int c, TGlyphTable& table, const TGlyphRec& record);
// Records 0..count of the file (y negated) into the slots of the codes
// (48 + i) mod 256; records past the end of the file are not read and
// their slots stay as they were. ok := the file opened and held at least
// one record; returns the number of records read.
int LoadGlyphFile(std::string_view name, int count, TGlyphTable& table, bool& ok);
// The slot of a character code; ok := 0 <= slot < 220.
void GetGlyph(char c, const TGlyphTable& table, TGlyphRec& record, bool& ok);
// Width and height of the first pointCount points (0 x 0 for none).
void GlyphExtent(const TGlyphRec& record, int& width, int& height);
// Every byte of both tables := fill; then the extents of slots 0..count-1
// (count 1..221); the largest entries of the first count.
void ComputeGlyphMetrics(std::uint8_t fill, int count, const TGlyphTable& table,
                         TGlyphSizes& widths, TGlyphSizes& heights, int& maxWidth,
                         int& maxHeight);
// c at least "0".
void GetGlyphMetrics(char c, const TGlyphSizes& widths, const TGlyphSizes& heights, int& width,
                     int& height);

struct TGlyphSet {
    TGlyphTable table;
    TGlyphSizes widths{};
    TGlyphSizes heights{};
    int maxWidth = 0;
    int maxHeight = 0;
    bool loaded = false;
    int recordsRead = 0;
};
// The program's two glyph sets (1 and 2) and the current one.
TGlyphSet& GlyphSet(int n);
void SelectGlyphSet(int n);
TGlyphSet& CurrentGlyphSet();

// What the main window's set-up does with one glyph file: loads it into
// the set (1 for ".C1F", 2 for any other name), all 220 slots, and fills
// the size tables (bytes of 5, then the extents of the slots read).
// Returns whether the file could be read.
bool LoadGlyphSetFile(const std::string& name);

}  // namespace valdoran
