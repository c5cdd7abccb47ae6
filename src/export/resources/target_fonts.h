#pragma once
// The target's pixel fonts (".FNT"): cells of W x H bytes, cell 0 the
// header (W, H, ascent, line height, average width, 0, size, italic,
// weight, the name with its length byte), the cell of character code c
// (30 .. last) at byte W x H x (c - 29); in a cell each byte is 1 for a
// set pixel, except the first, which holds the character's advance width.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/drawing/canvas.h"
#include "foundation/drawing/fonts.h"
#include "project/settings/project_param.h"

namespace valdoran {

inline constexpr int kFontFirstCode = 30;
inline constexpr int kFontMaxWidth = 81;
inline constexpr int kFontMaxHeight = 80;
inline constexpr int kFontMaxAssigned = 10;

struct TTargetFontHeader {
    int width = 0;   // W: the widest character's width minus 1
    int height = 0;  // H
    int ascent = 0;
    int lineHeight = 0;
    int averageWidth = 0;
    int size = 0;
    bool italic = false;
    int weight = 0;
    std::string name;
};

// The raster of one character: H rows of W bytes (0 or 1) and its advance
// width; false when the character could not be drawn.
using TCharRaster = std::function<bool(int code, std::vector<std::uint8_t>& cells, int& advance)>;

inline std::size_t TargetFontCellOffset(int w, int h, int code) {
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) *
           static_cast<std::size_t>(code - (kFontFirstCode - 1));
}

enum class TFontWriteResult {
    Ok,
    TooBig,         // a cell over 81 x 80
    HeaderTooBig,   // the header does not fit into cell 0
    NotWritten,     // the file could not be written
};

struct TFontWrite {
    TFontWriteResult result = TFontWriteResult::Ok;
    int emptyChars = 0;   // characters without a set pixel
    int failedChars = 0;  // characters that could not be drawn
};

// The file's bytes: the header cell, then the cells of codes 30 .. last.
TFontWrite BuildTargetFont(const TTargetFontHeader& header, int lastCode, const TCharRaster& raster,
                           std::vector<std::uint8_t>& bytes);
// The same written to a file (temporary file, then rename).
TFontWrite WriteTargetFont(std::string_view path, const TTargetFontHeader& header, int lastCode,
                           const TCharRaster& raster);

// The header of a font file; false when the file does not open, is 4
// bytes or shorter, or byte 5 is not 0.
bool ReadTargetFontHeader(std::string_view path, TTargetFontHeader& header, std::size_t& fileSize);
// The raster of code c from the file's bytes; false for a code below 30 or
// a cell that does not start inside the file.
bool ReadTargetFontCell(const std::vector<std::uint8_t>& file, int code, int w, int h,
                        std::vector<std::uint8_t>& raster, int& advance);

// The proposed file name: "xxxx" without a name, else two letters of the
// name, the character set, a style letter (N, F bold, K italic, X both)
// and the size.
std::string TargetFontFileName(const TTargetFontHeader& header, int charset);

// The distinct fonts among elements, at most 10: an eleventh is neither
// counted nor added, and says so (overflow).
struct TFontTally {
    std::vector<std::string> fonts;
    std::vector<int> counts;
    int overflow = 0;
    void Add(const std::string& font);
};

// ---- Making and drawing ------------------------------------------------------

// The widest single character of 32 .. 122 ("z"), or 32 .. 254 for a
// character set above 1, in the canvas font.
int WidestCharWidth(ICanvas& canvas, int charset);
// The rasters of a font drawn on a working bitmap with a canvas (its font
// set): the bitmap cleared to white, the character drawn at (0, 0), a cell
// byte 1 where the pixel is not white; the advance is the text width.
TCharRaster CanvasCharRaster(IBitmap& work, int w, int h);

// Draws a text with a font file: each character's set pixels black at
// (x + column, y - ascent + row), x advancing by its advance width. Fails
// draw "zeigerr=" and their number at (2, y + 40); a file that does not
// open draws "openerr". False when anything failed.
bool DrawTargetFontText(ICanvas& canvas, int x, int y, std::string_view text, std::string_view path);

// The descriptor a font file was made from.
TFontDesc TargetFontDesc(const TTargetFontHeader& header);

// ---- Font files of a folder and the font list file ----------------------------

struct TTargetFontFile {
    int number = 0;  // 1..10 in the order found
    std::string name;
    TTargetFontHeader header;
};
// The usable ".FNT" files of the folder, at most 10; overflow counts the
// usable ones beyond.
std::vector<TTargetFontFile> FindTargetFontFiles(std::string_view folder, int* overflow = nullptr);
// The folder, ":" and one line per ".FNT" file found (CR LF lines).
std::string FontFilesListText(std::string_view folder);

// "FONTS.TXT": line 1 a font name (the text before its first blank, at
// most 20 characters, trimmed); each of at most 5 further lines (trimmed)
// an entry: the font name followed by the line, cut to 20 characters,
// naming the file entry + ".FNT".
struct TFontListFile {
    std::string fontName;
    std::vector<std::string> entries;
};
bool ReadFontListFile(std::string_view path, TFontListFile& list);

// ---- The project's DOS font assignment ------------------------------------------

// At most 10 entries: a Windows font and the target font number drawn for it.
struct TDosFontAssignment {
    std::vector<TFontDesc> fonts;
    std::vector<int> targets;
};
TDosFontAssignment ReadDosFontAssignment(const TProjektParamRec& param);
void WriteDosFontAssignment(const TDosFontAssignment& assignment, TProjektParamRec& param);
// The index (from 1) of the last entry equal to the font; 0 when none.
int FindDosFontAssignment(const TDosFontAssignment& assignment, const TFontDesc& font);

}  // namespace valdoran
