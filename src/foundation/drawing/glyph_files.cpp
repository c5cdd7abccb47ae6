/*
 * Loads vector glyphs from fixed-size records into a slot table and works out a width and height
 * for each letter. LoadGlyphSetFile drives the work: LoadGlyphFile reads and stores the records,
 * then ComputeGlyphMetrics fetches them back by character code and measures them. The two glyph
 * sets and the number of the current one are state shared by the whole program. A set has to be
 * loaded before its size tables hold real extents.
 */
#include "foundation/drawing/glyph_files.h"

#include <algorithm>
#include <cstring>

#include "foundation/files/io_error.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/text/strings.h"

namespace valdoran {

namespace {

constexpr std::uint8_t kMetricsFill = 5;

// Built on the first call and kept in a static, so references handed out by GlyphSet stay good
// while the program runs.
std::array<TGlyphSet, 2>& Sets() {
    static std::array<TGlyphSet, 2> sets;
    return sets;
}
int currentSet = 1;

}  // namespace

void ReadGlyphRecord(TFile& file, int i, TGlyphRec& record, bool& ok) {
    record = TGlyphRec{};
    const std::int64_t records = file.Size() / std::int64_t(sizeof(TGlyphRec));
    // Both sides are cut to 16 bits, so a negative i becomes a large number: -1 turns into 65535
    // and is refused.
    ok = std::uint16_t(i) < std::uint16_t(records);
    if (!ok) return;
    file.Seek(std::int64_t(i) * std::int64_t(sizeof(TGlyphRec)));
    std::uint8_t bytes[sizeof(TGlyphRec)];
    // A short read throws instead of clearing ok, so LoadGlyphSetFile has to catch it.
    if (file.Read(bytes, sizeof bytes) != sizeof bytes)
        throw RunTimeIOError(0, "glyph record " + std::to_string(i) + " cut short");
    std::memcpy(&record, bytes, sizeof bytes);
    if (record.flags[19] != kGlyphOwnFlags) std::memset(record.flags, 1, sizeof record.flags);
}

void StoreGlyph(int c, TGlyphTable& table, const TGlyphRec& record) {
    const int slot = c - 48;
    if (slot >= 0 && slot < kGlyphSlots) table.Slot(slot) = record;
}

int LoadGlyphFile(std::string_view name, int count, TGlyphTable& table, bool& ok) {
    TFile file;
    ok = file.Open(MapPath(name), TFileMode::Read);
    if (!ok) return 0;
    int read = 0;
    // With count 220 the loop runs to i = 220, but from i = 208 on the code wraps round to 0 and
    // up, and StoreGlyph drops it because the slot is negative.
    for (int i = 0; i <= count; ++i) {
        TGlyphRec record;
        bool here = false;
        ReadGlyphRecord(file, i, record, here);
        // Past the end of a short file the slots are cleared, so no glyph of
        // a file loaded before stays behind.
        if (here) ++read;
        // The count comes from the file and may exceed the array, so the loop is held to 135
        // points.
        const int n = std::min<int>(record.pointCount, kGlyphPoints);
        for (int k = 0; k < n; ++k) record.points[k].y = std::int16_t(-record.points[k].y);
        StoreGlyph((48 + i) % 256, table, record);
    }
    file.Close();
    ok = read > 0;
    return read;
}

// Four punctuation marks lie below code 48 and would give negative slots, so they borrow slots of
// higher codes: the comma uses slot 82, which is also that of code 130. When ok is false, only the
// first two fields of the record have been reset.
void GetGlyph(char c, const TGlyphTable& table, TGlyphRec& record, bool& ok) {
    record.unused0 = 0;
    record.pointCount = 0;
    int slot = 0;
    switch (c) {
        case ',':
            slot = 82;
            break;
        case '.':
            slot = 85;
            break;
        case '-':
            slot = 125;
            break;
        case '"':
            slot = 100;
            break;
        default:
            // The cast keeps codes above 127 positive where char is signed: 200 gives slot 152.
            slot = int(std::uint8_t(c)) - 48;
    }
    ok = slot >= 0 && slot < kGlyphSlots;
    if (ok) record = table.Slot(slot);
}

// Each extent is the largest minus the smallest coordinate, so x values from 10 to 30 give 20 and
// a single point gives 0 x 0.
void GlyphExtent(const TGlyphRec& record, int& width, int& height) {
    width = height = 0;
    const int n = std::min<int>(record.pointCount, kGlyphPoints);
    if (n == 0) return;
    int minX = record.points[0].x, maxX = minX;
    int minY = record.points[0].y, maxY = minY;
    for (int k = 1; k < n; ++k) {
        minX = std::min<int>(minX, record.points[k].x);
        maxX = std::max<int>(maxX, record.points[k].x);
        minY = std::min<int>(minY, record.points[k].y);
        maxY = std::max<int>(maxY, record.points[k].y);
    }
    width = maxX - minX;
    height = maxY - minY;
}

void ComputeGlyphMetrics(std::uint8_t fill, int count, const TGlyphTable& table,
                         TGlyphSizes& widths, TGlyphSizes& heights, int& maxWidth,
                         int& maxHeight) {
    count = std::clamp(count, 1, kGlyphSizeEntries);
    // memset fills bytes, not entries: a fill of 5 leaves a 16-bit entry at 0x0505 = 1285 until a
    // glyph's extent replaces it.
    std::memset(widths.data(), fill, sizeof widths);
    std::memset(heights.data(), fill, sizeof heights);
    for (int i = 0; i < count; ++i) {
        TGlyphRec record;
        bool found = false;
        GetGlyph(char((48 + i) % 256), table, record, found);
        if (!found) continue;
        int w = 0, h = 0;
        GlyphExtent(record, w, h);
        widths[std::size_t(i)] = std::uint16_t(w);
        heights[std::size_t(i)] = std::uint16_t(h);
    }
    maxWidth = *std::max_element(widths.begin(), widths.begin() + count);
    maxHeight = *std::max_element(heights.begin(), heights.begin() + count);
}

void GetGlyphMetrics(char c, const TGlyphSizes& widths, const TGlyphSizes& heights, int& width,
                     int& height) {
    // Codes below 48 end up at entry 0, the size of the glyph for "0".
    const int i = std::clamp(int(std::uint8_t(c)) - 48, 0, kGlyphSizeEntries - 1);
    width = widths[std::size_t(i)];
    height = heights[std::size_t(i)];
}

TGlyphSet& GlyphSet(int n) {
    return Sets()[n == 2 ? 1 : 0];
}

void SelectGlyphSet(int n) {
    currentSet = n == 2 ? 2 : 1;
}

TGlyphSet& CurrentGlyphSet() {
    return GlyphSet(currentSet);
}

bool LoadGlyphSetFile(const std::string& name) {
    TGlyphSet& set = GlyphSet(UpperCaseStr(GetFileExtDot(name)) == ".C1F" ? 1 : 2);
    set.recordsRead = 0;
    try {
        set.recordsRead = LoadGlyphFile(name, kGlyphSlots, set.table, set.loaded);
    } catch (const RunTimeIOError&) {
        // LoadGlyphFile sets loaded as soon as the file opens, so after an exception it would stay
        // true without this line. recordsRead is still 0, as its assignment was never reached.
        set.loaded = false;
    }
    // Slots the file did not reach keep the fill value in the size tables.
    const int measured = set.loaded ? std::min(set.recordsRead, kGlyphSlots) : 0;
    std::memset(set.widths.data(), kMetricsFill, sizeof set.widths);
    std::memset(set.heights.data(), kMetricsFill, sizeof set.heights);
    if (measured > 0) {
        TGlyphSizes widths{}, heights{};
        ComputeGlyphMetrics(kMetricsFill, measured, set.table, widths, heights, set.maxWidth,
                            set.maxHeight);
        set.widths = widths;
        set.heights = heights;
    }
    return set.loaded;
}

}  // namespace valdoran
