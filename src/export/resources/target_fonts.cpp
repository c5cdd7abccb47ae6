/*
 * Builds, writes, reads and draws the target's raster fonts, and keeps the project's table that
 * assigns them to screen fonts. A font file is a row of equal cells of width times height bytes,
 * one byte per pixel: the header sits in cell 0, and the first byte of each character's cell holds
 * its advance instead of a pixel. CanvasCharRaster supplies the cells, BuildTargetFont lays them
 * out, and ReadTargetFontHeader must come before ReadTargetFontCell, which needs the width and
 * height. The assignment functions work on fixed offsets inside the settings record.
 */
#include "export/resources/target_fonts.h"

#include <algorithm>
#include <cstring>

#include "foundation/files/file_io.h"
#include "foundation/files/files.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/files/text_file.h"
#include "foundation/text/record_text.h"
#include "foundation/text/strings.h"

namespace valdoran {

namespace {

constexpr std::size_t kHeaderFixed = 10;  // bytes 0..8 and the name's length byte

}  // namespace

// The result covers only the size checks. Characters without a raster are counted in failedChars
// and leave the result Ok, so callers must look at the counters too.
TFontWrite BuildTargetFont(const TTargetFontHeader& header, int lastCode, const TCharRaster& raster,
                           std::vector<std::uint8_t>& bytes) {
    TFontWrite r;
    bytes.clear();
    const int w = header.width, h = header.height;
    if (w < 1 || h < 1 || w > kFontMaxWidth || h > kFontMaxHeight) {
        r.result = TFontWriteResult::TooBig;
        return r;
    }
    const std::size_t cell = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const std::string name = header.name.substr(0, 255);
    // The header must lie inside cell 0: the cell of code 30 follows it.
    if (kHeaderFixed + name.size() > cell) {
        r.result = TFontWriteResult::HeaderTooBig;
        return r;
    }
    lastCode = std::clamp(lastCode, kFontFirstCode, 255);
    // The offset of the cell after the last one is the file's length. Zero filling leaves a failed
    // character blank with advance 0.
    bytes.assign(TargetFontCellOffset(w, h, lastCode + 1), 0);
    bytes[0] = static_cast<std::uint8_t>(w);
    bytes[1] = static_cast<std::uint8_t>(h);
    bytes[2] = static_cast<std::uint8_t>(header.ascent);
    bytes[3] = static_cast<std::uint8_t>(header.lineHeight);
    bytes[4] = static_cast<std::uint8_t>(header.averageWidth);
    // ReadTargetFontHeader takes a file only when this byte is 0.
    bytes[5] = 0;
    // Size and weight keep their low byte only, so values above 255 do not come back on reading.
    bytes[6] = static_cast<std::uint8_t>(header.size & 0xFF);
    bytes[7] = header.italic ? 1 : 0;
    bytes[8] = static_cast<std::uint8_t>(header.weight & 0xFF);
    bytes[9] = static_cast<std::uint8_t>(name.size());
    std::memcpy(&bytes[10], name.data(), name.size());
    for (int c = kFontFirstCode; c <= lastCode; ++c) {
        std::vector<std::uint8_t> cells(cell, 0);
        int advance = 0;
        // The raster gets the vector by reference and could resize it; the check protects the copy
        // of exactly cell bytes below.
        if (!raster || !raster(c, cells, advance) || cells.size() != cell) {
            ++r.failedChars;
            continue;
        }
        bool any = false;
        for (std::uint8_t& b : cells) {
            b = b != 0 ? 1 : 0;
            any = any || b != 0;
        }
        // Counted before the advance goes into cell 0, which would make a blank character look
        // filled. A space counts here and is still stored with its advance.
        if (!any) ++r.emptyChars;
        // Replaces the top left pixel, which is lost; advances above 255 are cut to 255.
        cells[0] = static_cast<std::uint8_t>(std::clamp(advance, 0, 255));
        std::memcpy(&bytes[TargetFontCellOffset(w, h, c)], cells.data(), cell);
    }
    return r;
}

TFontWrite WriteTargetFont(std::string_view path, const TTargetFontHeader& header, int lastCode,
                           const TCharRaster& raster) {
    std::vector<std::uint8_t> bytes;
    TFontWrite r = BuildTargetFont(header, lastCode, raster, bytes);
    // Nothing is written for a font that was refused, so an existing file stays.
    if (r.result != TFontWriteResult::Ok) return r;
    if (!ReplaceFileContent(MapPath(path), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        r.result = TFontWriteResult::NotWritten;
    return r;
}

bool ReadTargetFontHeader(std::string_view path, TTargetFontHeader& header, std::size_t& fileSize) {
    TFile file;
    if (!file.Open(MapPath(path), TFileMode::Read)) return false;
    const std::int64_t size = file.Size();
    // Room for the ten fixed bytes and the longest name of 255. Zeroed, so that fields missing
    // from a short file read as 0.
    std::uint8_t b[266] = {};
    const std::size_t got = file.Read(b, sizeof b);
    file.Close();
    fileSize = size > 0 ? static_cast<std::size_t>(size) : 0;
    // On this return fileSize is already set, but header is unchanged.
    if (got <= 4 || fileSize <= 4 || b[5] != 0) return false;
    header.width = b[0];
    header.height = b[1];
    header.ascent = b[2];
    header.lineHeight = b[3];
    header.averageWidth = b[4];
    header.size = b[6];
    header.italic = b[7] != 0;
    header.weight = b[8];
    // Only the bytes really read are passed, so a name length beyond the file's end meets the
    // span's limit.
    header.name = ShortStrAt(std::span<const std::uint8_t>(b, got), 9, 255);
    return true;
}

bool ReadTargetFontCell(const std::vector<std::uint8_t>& file, int code, int w, int h,
                        std::vector<std::uint8_t>& raster, int& advance) {
    if (code < kFontFirstCode || w < 1 || h < 1) return false;
    const std::size_t at = TargetFontCellOffset(w, h, code);
    const std::size_t cell = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // A cell that starts past the end is an error; one cut off by the end is accepted and its
    // missing pixels stay 0.
    if (at >= file.size()) return false;
    raster.assign(cell, 0);
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), std::min(cell, file.size() - at),
                raster.begin());
    // The advance is taken out and its place cleared, or it would be drawn as a pixel at the top
    // left.
    advance = raster[0];
    raster[0] = 0;
    return true;
}

// Two letters of the name, charset, style and size: "Sans" with charset 0, weight 7, upright, size
// 12 gives "Sa0F12". Style is X for bold italic, F bold, K italic, N neither, with bold meaning a
// weight above 3. Fonts that agree in all of these get the same file name.
std::string TargetFontFileName(const TTargetFontHeader& header, int charset) {
    if (header.name.empty()) return "xxxx";
    const bool bold = header.weight > 3;
    const char style = bold && header.italic ? 'X' : bold ? 'F' : header.italic ? 'K' : 'N';
    return header.name.substr(0, 2) + std::to_string(charset) + style + std::to_string(header.size);
}

// fonts and counts run in parallel and must grow together. The search comes first, so a listed
// font is still counted when the table is full; overflow counts the calls turned away, not
// different fonts.
void TFontTally::Add(const std::string& font) {
    const auto it = std::find(fonts.begin(), fonts.end(), font);
    if (it != fonts.end()) {
        ++counts[static_cast<std::size_t>(it - fonts.begin())];
        return;
    }
    if (static_cast<int>(fonts.size()) >= kFontMaxAssigned) {
        ++overflow;
        return;
    }
    fonts.push_back(font);
    counts.push_back(1);
}

int WidestCharWidth(ICanvas& canvas, int charset) {
    // Charsets 0 and 1 are measured up to "z" (122), others up to 254.
    const int last = charset > 1 ? 254 : 122;
    int widest = 0;
    for (int c = 32; c <= last; ++c) {
        const char ch = static_cast<char>(c);
        widest = std::max(widest, canvas.TextExtent(std::string_view(&ch, 1)).x);
    }
    return widest;
}

// The returned function keeps a reference to work, which must outlive it. The w and h must equal
// the font header's, since BuildTargetFont sizes the cells from the header and this code indexes
// them unchecked. Characters appear in whatever font the canvas holds at the call.
TCharRaster CanvasCharRaster(IBitmap& work, int w, int h) {
    return [&work, w, h](int code, std::vector<std::uint8_t>& cells, int& advance) {
        ICanvas* canvas = work.Canvas();
        if (canvas == nullptr) return false;
        const char ch = static_cast<char>(code);
        const std::string_view text(&ch, 1);
        canvas->SetBrush(TBrush{kColorRefWhite});
        // The bitmap serves every character, so the previous one has to be wiped.
        canvas->FillRect(TRect{0, 0, work.Width(), work.Height()});
        canvas->TextOut(0, 0, text);
        advance = canvas->TextExtent(text).x;
        for (int i = 0; i < h; ++i)
            for (int j = 0; j < w; ++j)
                cells[static_cast<std::size_t>(i) * static_cast<std::size_t>(w) + static_cast<std::size_t>(j)] =
                    work.Pixel(j, i) != kColorRefWhite ? 1 : 0;
        return true;
    };
}

// y is the baseline: the cell's top row lands at y minus ascent. Only set pixels are drawn, so the
// background shows through. Failures are written on the canvas itself as "openerr" or "zeigerr="
// with the count.
bool DrawTargetFontText(ICanvas& canvas, int x, int y, std::string_view text, std::string_view path) {
    TTargetFontHeader header;
    std::size_t size = 0;
    std::string bytes;
    const bool opened = ReadTargetFontHeader(path, header, size) && ReadWholeFile(MapPath(path), bytes);
    const std::vector<std::uint8_t> file(bytes.begin(), bytes.end());
    if (!opened) {
        canvas.TextOut(x, y, "openerr");
        return false;
    }
    int failed = 0;
    std::vector<std::uint8_t> raster;
    for (const char ch : text) {
        int advance = 0;
        if (!ReadTargetFontCell(file, static_cast<unsigned char>(ch), header.width, header.height, raster,
                                advance)) {
            // A character without a cell takes no space, and the next one is drawn in its place.
            ++failed;
            continue;
        }
        for (int i = 0; i < header.height; ++i)
            for (int j = 0; j < header.width; ++j)
                if (raster[static_cast<std::size_t>(i) * static_cast<std::size_t>(header.width) +
                           static_cast<std::size_t>(j)] != 0)
                    canvas.SetPixel(x + j, y - header.ascent + i, kColorRefBlack);
        x += advance;
    }
    if (failed > 0) canvas.TextOut(2, y + 40, "zeigerr=" + std::to_string(failed));
    return failed == 0;
}

TFontDesc TargetFontDesc(const TTargetFontHeader& header) {
    TFontDesc desc;
    desc.name = header.name.substr(0, 37);
    desc.size = static_cast<std::int16_t>(header.size);
    desc.weight = static_cast<std::int16_t>(header.weight);
    desc.italic = header.italic ? 1 : 0;
    return desc;
}

// Numbers run from 1 in the order the search returns the files. A file with an unreadable header
// takes no number and does not count in overflow, so adding or removing files can shift the
// numbers of others.
std::vector<TTargetFontFile> FindTargetFontFiles(std::string_view folder, int* overflow) {
    std::vector<TTargetFontFile> files;
    if (overflow != nullptr) *overflow = 0;
    const std::string dir = AddBackslash(std::string(folder));
    TFileSearch search;
    std::string name;
    for (bool found = FindFirstFileName(dir + "*.FNT", false, search, name); found;
         found = FindNextFileName(search, name)) {
        TTargetFontFile f;
        std::size_t size = 0;
        if (!ReadTargetFontHeader(dir + name, f.header, size)) continue;
        if (static_cast<int>(files.size()) >= kFontMaxAssigned) {
            if (overflow != nullptr) ++*overflow;
            continue;
        }
        f.number = static_cast<int>(files.size()) + 1;
        f.name = name;
        files.push_back(std::move(f));
    }
    return files;
}

// Lists names without opening the files, so it can show ones that FindTargetFontFiles leaves out.
std::string FontFilesListText(std::string_view folder) {
    const std::string dir = AddBackslash(std::string(folder));
    std::string text = std::string(folder) + ":\r\n";
    TFileSearch search;
    std::string name;
    for (bool found = FindFirstFileName(dir + "*.FNT", false, search, name); found;
         found = FindNextFileName(search, name))
        text += name + "\r\n";
    return text;
}

bool ReadFontListFile(std::string_view path, TFontListFile& list) {
    list = {};
    TTextFile file;
    if (!file.OpenRead(MapPath(path))) return false;
    std::string line;
    if (file.ReadLine(line)) {
        const std::size_t blank = line.find(' ');
        // Without a blank, find returns the largest value and the limit of 20 applies.
        list.fontName = line.substr(0, std::min<std::size_t>(blank, 20));
        TrimStr(list.fontName);
        // Up to five further lines become entries: after a first line "Sans x", the line "12"
        // gives "Sans12". An empty file still returns true, with no entries.
        while (list.entries.size() < 5 && file.ReadLine(line)) {
            TrimStr(line);
            list.entries.push_back((list.fontName + line).substr(0, 20));
        }
    }
    file.Close();
    return true;
}

namespace {

// In the settings record: the target font number of entry i at 2954 + i,
// the 47-byte fonts from 2965, the count at 3435.
constexpr std::size_t kAssignTargetsAt = 2954;
constexpr std::size_t kAssignFontsAt = 2965;

std::uint8_t* ParamBytes(TProjektParamRec& param) { return reinterpret_cast<std::uint8_t*>(&param); }
const std::uint8_t* ParamBytes(const TProjektParamRec& param) {
    return reinterpret_cast<const std::uint8_t*>(&param);
}

}  // namespace

TDosFontAssignment ReadDosFontAssignment(const TProjektParamRec& param) {
    // Breaks the build if the font table would grow into the count field behind it.
    static_assert(kAssignFontsAt + kFontMaxAssigned * sizeof(TFontDesc) <= offsetof(TProjektParamRec, codeExportFeld));
    TDosFontAssignment a;
    // A stored count outside the table is held to its limits before it is used as an index.
    const int count = std::clamp<int>(param.codeExportFeld, 0, kFontMaxAssigned);
    const std::uint8_t* bytes = ParamBytes(param);
    for (int i = 1; i <= count; ++i) {
        TFontDesc desc;
        // Copied by bytes because the table starts at an odd offset, where a TFontDesc pointer
        // might be misaligned.
        std::memcpy(&desc, bytes + kAssignFontsAt + static_cast<std::size_t>(i - 1) * sizeof(TFontDesc), sizeof desc);
        a.fonts.push_back(desc);
        a.targets.push_back(bytes[kAssignTargetsAt + static_cast<std::size_t>(i)]);
    }
    return a;
}

// Fonts beyond kFontMaxAssigned are dropped, and a font without a target number gets 1. Old
// entries behind the new count stay in the record; ReadDosFontAssignment stops at the count and
// does not see them.
void WriteDosFontAssignment(const TDosFontAssignment& a, TProjektParamRec& param) {
    const std::size_t count = std::min<std::size_t>(a.fonts.size(), kFontMaxAssigned);
    std::uint8_t* bytes = ParamBytes(param);
    for (std::size_t i = 1; i <= count; ++i) {
        std::memcpy(bytes + kAssignFontsAt + (i - 1) * sizeof(TFontDesc), &a.fonts[i - 1], sizeof(TFontDesc));
        bytes[kAssignTargetsAt + i] =
            static_cast<std::uint8_t>(i - 1 < a.targets.size() ? std::clamp(a.targets[i - 1], 0, 255) : 1);
    }
    param.codeExportFeld = static_cast<std::int16_t>(count);
}

// Returns the position from 1, or 0 when the font is not assigned. The loop runs to the end, so
// the last of several equal entries wins. Copies are compared, which leaves the table and the
// caller's font unchanged.
int FindDosFontAssignment(const TDosFontAssignment& a, const TFontDesc& font) {
    int found = 0;
    TFontDesc wanted = font;
    for (std::size_t i = 0; i < a.fonts.size(); ++i) {
        TFontDesc entry = a.fonts[i];
        if (SameFontDesc(entry, wanted)) found = static_cast<int>(i) + 1;
    }
    return found;
}

}  // namespace valdoran
