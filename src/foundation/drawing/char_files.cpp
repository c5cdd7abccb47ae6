/*
 * Keeps the characters of a font as byte matrices in a file of equal slots of w * h bytes. The
 * first slot holds the header and font description, and the characters follow by code from 30.
 * CreateCharFile lays down the first slot, WriteCharMatrix then fills or appends characters, and
 * OpenCharFile delivers the sizes that ReadCharMatrix needs. Refused input is reported through ok,
 * whereas data ending in the middle of a checked read throws RunTimeIOError.
 */
#include "foundation/drawing/char_files.h"

#include <algorithm>
#include <vector>

#include "foundation/files/io_error.h"
#include "foundation/files/path_map.h"

namespace valdoran {

namespace {

constexpr int kNameCapacity = 37;

std::uint8_t ReadByteChecked(TFile& file) {
    const int b = file.ReadByte();
    if (b < 0) throw RunTimeIOError(0, "character file " + file.Path() + " cut short");
    return std::uint8_t(b);
}

void ReadExactly(TFile& file, std::uint8_t* target, std::size_t n) {
    if (file.Read(target, n) != n)
        throw RunTimeIOError(0, "character file " + file.Path() + " cut short");
}

bool MatrixFits(int w, int h) {
    return w >= 1 && w <= kCharMatrixSize && h >= 1 && h <= kCharMatrixSize;
}

// Code 30 lands directly behind the header slot: with 8 x 16 characters it starts at 128, and code
// 65 at 36 * 128 = 4608.
std::int64_t SlotOf(int c, int w, int h) {
    return std::int64_t(c - 29) * w * h;
}

}  // namespace

void ClearCharMatrix(TCharMatrix& matrix) {
    matrix.fill(0);
}

// The matrix in memory has rows of kCharMatrixSize bytes, while the file holds only the first w of
// each, packed without gaps.
void WriteMatrixRows(TFile& file, int w, int h, const TCharMatrix& matrix) {
    for (int row = 0; row < h; ++row) file.Write(&matrix[std::size_t(row * kCharMatrixSize)], std::size_t(w));
}

void ReadMatrixRows(TFile& file, int w, int h, TCharMatrix& matrix) {
    for (int row = 0; row < h; ++row)
        ReadExactly(file, &matrix[std::size_t(row * kCharMatrixSize)], std::size_t(w));
}

// The length takes one byte, so text beyond 255 characters is cut off.
void WriteShortStrBytes(TFile& file, std::string_view text) {
    const std::uint8_t length = std::uint8_t(std::min<std::size_t>(text.size(), 255));
    file.Write(&length, 1);
    file.Write(text.substr(0, length));
}

void ReadShortStrBytes(TFile& file, std::string& text) {
    const std::uint8_t length = ReadByteChecked(file);
    text.resize(length);
    if (length) ReadExactly(file, reinterpret_cast<std::uint8_t*>(text.data()), length);
}

void CreateCharFile(std::string_view name, TFile& file, const TCharFileHeader& header,
                    const TFontDesc& font, bool& ok) {
    const int w = std::clamp(header.w, 1, kCharMatrixSize);
    const int h = std::clamp(header.h, 1, kCharMatrixSize);
    const std::string_view fontName = font.name.view().substr(0, kNameCapacity);
    // A header longer than one slot would overlap the slot of code 30.
    ok = std::size_t(w * h) >= 10 + fontName.size() && file.Open(MapPath(name), TFileMode::Replace);
    if (!ok) return;
    // Fills the whole slot first, so that the file is already long enough for WriteCharMatrix to
    // append code 30.
    file.Write(std::string(std::size_t(w * h), '\0'));
    file.Seek(0);
    const std::int16_t size = font.size;
    const std::int16_t weight = font.weight;
    const std::uint8_t bytes[9] = {std::uint8_t(w),
                                   std::uint8_t(h),
                                   std::uint8_t(header.ascent),
                                   std::uint8_t(header.lineHeight),
                                   std::uint8_t(header.averageWidth),
                                   0,
                                   std::uint8_t(size),
                                   std::uint8_t(font.italic),
                                   std::uint8_t(weight)};
    file.Write(bytes, sizeof bytes);
    WriteShortStrBytes(file, fontName);
}

void OpenCharFile(std::string_view name, TFile& file, TCharFileHeader& header,
                  std::int64_t& size, bool& ok) {
    size = 0;
    // Falls back to reading alone, so a file that may not be written can still be opened.
    ok = file.Open(MapPath(name), TFileMode::ReadWrite) ||
         file.Open(MapPath(name), TFileMode::Read);
    if (!ok) return;
    size = file.Size();
    ok = size > 4;
    if (ok) {
        std::uint8_t bytes[6] = {};
        const std::size_t got = file.Read(bytes, sizeof bytes);
        header = TCharFileHeader{bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]};
        // The sixth byte is written as 0 by CreateCharFile and serves here as a check of the
        // format, along with the size limits.
        ok = got == sizeof bytes && bytes[5] == 0 && MatrixFits(header.w, header.h);
    }
    // On refusal the file is given up here, so the caller has nothing to close.
    if (!ok) file.Discard();
}

void OpenCharFileWithFont(std::string_view name, TFile& file, TCharFileHeader& header,
                          TFontDesc& font, bool& ok) {
    std::int64_t size = 0;
    OpenCharFile(name, file, header, size, ok);
    if (!ok) return;
    std::uint8_t bytes[3] = {};
    // OpenCharFile has checked only the first six bytes; the font description follows them.
    file.Seek(6);
    if (file.Read(bytes, sizeof bytes) != sizeof bytes) {
        file.Discard();
        ok = false;
        return;
    }
    font.size = bytes[0];
    font.italic = bytes[1];
    font.weight = bytes[2];
    const int length = file.ReadByte();
    std::string text;
    if (length > 0) {
        text.resize(std::size_t(length));
        // A name cut short by the end of the file is kept as far as it goes, and a missing length
        // byte leaves it empty; neither is refused.
        text.resize(file.Read(text.data(), text.size()));
    }
    font.name = text.substr(0, kNameCapacity);
}

void ReadCharFileHeader(std::string_view name, TCharFileHeader& header, TFontDesc& font,
                        bool& ok) {
    TFile file;
    OpenCharFileWithFont(name, file, header, font, ok);
    if (ok) file.Close();
}

void WriteCharMatrix(TFile& file, int c, int advance, TCharMatrix& matrix, bool& ok) {
    const std::int64_t size = file.Size();
    ok = size >= 2 && c >= 30;
    if (!ok) return;
    file.Seek(0);
    // The size of a character comes from the file itself, so the caller cannot write with a
    // different slot size.
    const int w = ReadByteChecked(file);
    const int h = ReadByteChecked(file);
    const std::int64_t slot = SlotOf(c, w, h);
    // A slot may start exactly at the end of the file but not beyond it, so new characters have to
    // be added in code order without gaps.
    ok = MatrixFits(w, h) && size >= slot;
    if (!ok) return;
    // The advance travels in the top left byte of the matrix, which therefore cannot hold a pixel.
    // The caller's matrix keeps this value after the call.
    matrix[0] = std::uint8_t(advance);
    file.Seek(slot);
    WriteMatrixRows(file, w, h, matrix);
}

void ReadCharMatrix(TFile& file, int c, std::int64_t size, int w, int h, int& advance,
                    TCharMatrix& matrix, bool& ok) {
    // Set before the checks, so a refused character leaves an advance of 0 and an empty matrix.
    advance = 0;
    ClearCharMatrix(matrix);
    // Only the start of the slot is checked against size; a slot that breaks off later makes
    // ReadMatrixRows throw.
    ok = c >= 30 && MatrixFits(w, h) && SlotOf(c, w, h) < size;
    if (!ok) return;
    file.Seek(SlotOf(c, w, h));
    ReadMatrixRows(file, w, h, matrix);
    advance = matrix[0];
    // Removes the advance again, so that it is not taken for a pixel.
    matrix[0] = 0;
}

}  // namespace valdoran
