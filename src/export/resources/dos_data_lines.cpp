/*
 * Turns target pictures into assembler text for a full screen and builds lines of character codes.
 * Both picture functions check the size, then hand WriteScreen a callback that delivers one byte
 * of a picture row; WriteScreen does the centring and the reversal for both formats, so the
 * formats differ only in row length and callback. The text is cleared first and stays empty unless
 * the result is Ok.
 */
#include "export/resources/dos_data_lines.h"

#include <algorithm>
#include <functional>

namespace valdoran {

namespace {

constexpr std::size_t kMaxFileBytes = 10000;
constexpr int kValuesPerLine = 20;

// A row of 40 values becomes two ".DB " lines, one of 120 becomes six. Padding to 3 places keeps
// the columns aligned: 7 is written as "  7".
void WriteScreenRow(const std::vector<int>& values, std::string& text) {
    for (std::size_t k = 0; k < values.size(); k += kValuesPerLine) {
        std::string line = ".DB ";
        for (std::size_t j = k; j < std::min(values.size(), k + kValuesPerLine); ++j) {
            std::string v = std::to_string(values[j]);
            if (v.size() < 3) v = std::string(3 - v.size(), ' ') + v;
            if (j > k) line += ",";
            line += v;
        }
        text += line + "\r\n";
    }
    text += "\r\n";
}

// The screen: blank rows, the picture's rows from the last to the first
// (each row's bytes from its last to its first, centred), blank rows.
void WriteScreen(int screenBytes, int h, int row, const std::function<int(int y, int b)>& byteAt,
                 std::string& text) {
    // Callers must have checked that row and h fit the screen; a negative left would become a huge
    // vector size. With h 101, blank is 69, and the 70 rows written first take the odd one.
    const int left = (screenBytes - row) / 2;
    const int blank = (kDataLineScreenRows - h) / 2;
    const std::vector<int> empty(static_cast<std::size_t>(screenBytes), 0);
    for (int k = 0; k < kDataLineScreenRows - h - blank; ++k) WriteScreenRow(empty, text);
    for (int y = h - 1; y >= 0; --y) {
        std::vector<int> values(static_cast<std::size_t>(left), 0);
        for (int b = row - 1; b >= 0; --b) values.push_back(byteAt(y, b));
        // Fills up the right side: a row of 13 bytes on 40 gets 13 zeros before it and 14 after
        // it.
        values.resize(static_cast<std::size_t>(screenBytes), 0);
        WriteScreenRow(values, text);
    }
    for (int k = 0; k < blank; ++k) WriteScreenRow(empty, text);
}

}  // namespace

TDataLinesResult DbmToDataLines(const std::vector<std::uint8_t>& file, std::string& text) {
    text.clear();
    const std::size_t size = std::min(file.size(), kMaxFileBytes);
    if (size < 4) return TDataLinesResult::Empty;
    // The file starts with width and height, each 16 bits with the low byte first; pixels begin at
    // byte 4.
    const int w = file[0] | (file[1] << 8);
    const int h = file[2] | (file[3] << 8);
    // One byte is added even when the width is a multiple of 8: 100 pixels take 13 bytes, 16 take
    // 3.
    const int row = w / 8 + 1;
    if (row > kDataLineScreenBytes || h > kDataLineScreenRows) return TDataLinesResult::TooLarge;
    WriteScreen(kDataLineScreenBytes, h, row, [&](int y, int b) {
        const std::size_t at = 4 + static_cast<std::size_t>(y) * row + static_cast<std::size_t>(b);
        // Bytes beyond the end of a short file, or beyond the 10000 taken, read as 0.
        return at < size ? int(file[at]) : 0;
    }, text);
    return TDataLinesResult::Ok;
}

TDataLinesResult CbmToDataLines(const std::vector<std::uint8_t>& file, std::string& text) {
    text.clear();
    if (file.size() <= 10) return TDataLinesResult::Empty;
    const int w = file[0] | (file[1] << 8);
    const int h = file[2] | (file[3] << 8);
    if (w > 8 * kDataLineScreenBytes || h > kDataLineScreenRows) return TDataLinesResult::TooLarge;
    const int groups = (w + 7) / 8;
    const int row = groups * 3;
    // Each byte asked for packs its whole group of 8 pixels into 24 bits and cuts one byte out.
    // For b 4 this is group 1, pixels 8 to 15, bits 8 to 15. Pixel 2 of a group lies in bits 6 to
    // 8 and so spans two bytes, which is why the group is built as one value.
    WriteScreen(kColourDataLineScreenBytes, h, row, [&](int y, int b) {
        const int g = b / 3;
        std::uint32_t value = 0;
        for (int k = 0; k < 8; ++k) {
            const int x = g * 8 + k;
            const std::size_t at = 4 + static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x);
            if (x < w && at < file.size()) value |= std::uint32_t(file[at] & 7) << (3 * k);
        }
        return int(value >> (8 * (b % 3)) & 0xFF);
    }, text);
    return TDataLinesResult::Ok;
}

std::vector<std::string> BuildCharTableLines(int first, int perLine, int prefix) {
    std::vector<std::string> lines;
    // With no codes per line, next would not advance and the loop below would not end.
    if (perLine < 1) return lines;
    int next = first;  // counted on past 255; the character wraps
    do {
        std::string line;
        for (int k = 0; k < perLine; ++k, ++next) {
            if (prefix != 0) line += static_cast<char>(prefix);
            line += static_cast<char>(next & 0xFF);
        }
        // Codes cut off here are not carried to the next line, as next has already passed them.
        // With a prefix, 80 characters hold 40 codes.
        lines.push_back(line.substr(0, 80));
    } while (next < 255);
    return lines;
}

}  // namespace valdoran
