#pragma once
// Pixel character files (".FNT", the target fonts of the code export): one
// matrix of w x h pixel bytes per character code 30..255, after a header
// slot with the matrix size, the metrics and the descriptor of the font
// they were made from.
//
// Slot c begins at (c - 29) x w x h; its top left byte holds the
// character's advance width instead of a pixel. Reads and writes after a
// successful opening throw RunTimeIOError when they fail.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/drawing/fonts.h"
#include "foundation/files/file_io.h"

namespace valdoran {

inline constexpr int kCharMatrixSize = 81;
using TCharMatrix = std::array<std::uint8_t, kCharMatrixSize * kCharMatrixSize>;

struct TCharFileHeader {
    int w = 0;
    int h = 0;
    int ascent = 0;
    int lineHeight = 0;
    int averageWidth = 0;
};

void ClearCharMatrix(TCharMatrix& matrix);
void WriteMatrixRows(TFile& file, int w, int h, const TCharMatrix& matrix);
void ReadMatrixRows(TFile& file, int w, int h, TCharMatrix& matrix);
void WriteShortStrBytes(TFile& file, std::string_view text);
void ReadShortStrBytes(TFile& file, std::string& text);

// Creates the file (it replaces an old one when closed) with a zero slot
// and the header; it stays open for WriteCharMatrix. w and h are limited
// to 1..81; a slot too small for the header (w x h below 10 + the name's
// length) is refused.
void CreateCharFile(std::string_view name, TFile& file, const TCharFileHeader& header,
                    const TFontDesc& font, bool& ok);
// ok := opened, more than 4 bytes, marker 0, w and h within 1..81 (the file
// is closed again when not ok); size := the file's size.
void OpenCharFile(std::string_view name, TFile& file, TCharFileHeader& header,
                  std::int64_t& size, bool& ok);
// OpenCharFile; when ok the font's size, italic, weight and name from the
// header, its other fields kept.
void OpenCharFileWithFont(std::string_view name, TFile& file, TCharFileHeader& header,
                          TFontDesc& font, bool& ok);
// OpenCharFileWithFont on a file of its own, closed again.
void ReadCharFileHeader(std::string_view name, TCharFileHeader& header, TFontDesc& font,
                        bool& ok);
// ok := size >= 2, c >= 30 and the slot begins at or before the end of the
// file; then the matrix (its top left cell := advance) is written there.
void WriteCharMatrix(TFile& file, int c, int advance, TCharMatrix& matrix, bool& ok);
// The slot of c into the matrix (cleared first); advance := its top left
// cell, which becomes 0; ok := c >= 30 and the slot begins inside the file.
void ReadCharMatrix(TFile& file, int c, std::int64_t size, int w, int h, int& advance,
                    TCharMatrix& matrix, bool& ok);

}  // namespace valdoran
