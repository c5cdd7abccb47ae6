#include "export/resources/target_fonts.h"

#include <algorithm>
#include <cstring>

#include "foundation/files/file_io.h"
#include "foundation/files/path_map.h"

namespace valdoran {

namespace {

constexpr std::size_t kHeaderFixed = 10;  // bytes 0..8 and the name's length byte

}  // namespace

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
    bytes.assign(TargetFontCellOffset(w, h, lastCode + 1), 0);
    bytes[0] = static_cast<std::uint8_t>(w);
    bytes[1] = static_cast<std::uint8_t>(h);
    bytes[2] = static_cast<std::uint8_t>(header.ascent);
    bytes[3] = static_cast<std::uint8_t>(header.lineHeight);
    bytes[4] = static_cast<std::uint8_t>(header.averageWidth);
    bytes[5] = 0;
    bytes[6] = static_cast<std::uint8_t>(header.size & 0xFF);
    bytes[7] = header.italic ? 1 : 0;
    bytes[8] = static_cast<std::uint8_t>(header.weight & 0xFF);
    bytes[9] = static_cast<std::uint8_t>(name.size());
    std::memcpy(&bytes[10], name.data(), name.size());
    for (int c = kFontFirstCode; c <= lastCode; ++c) {
        std::vector<std::uint8_t> cells(cell, 0);
        int advance = 0;
        if (!raster || !raster(c, cells, advance) || cells.size() != cell) {
            ++r.failedChars;
            continue;
        }
        bool any = false;
        for (std::uint8_t& b : cells) {
            b = b != 0 ? 1 : 0;
            any = any || b != 0;
        }
        if (!any) ++r.emptyChars;
        cells[0] = static_cast<std::uint8_t>(std::clamp(advance, 0, 255));
        std::memcpy(&bytes[TargetFontCellOffset(w, h, c)], cells.data(), cell);
    }
    return r;
}

TFontWrite WriteTargetFont(std::string_view path, const TTargetFontHeader& header, int lastCode,
                           const TCharRaster& raster) {
    std::vector<std::uint8_t> bytes;
    TFontWrite r = BuildTargetFont(header, lastCode, raster, bytes);
    if (r.result != TFontWriteResult::Ok) return r;
    TFile file;
    if (!file.Open(MapPath(path), TFileMode::Replace)) {
        r.result = TFontWriteResult::NotWritten;
        return r;
    }
    file.Write(bytes.data(), bytes.size());
    file.Close();
    return r;
}

bool ReadTargetFontHeader(std::string_view path, TTargetFontHeader& header, std::size_t& fileSize) {
    TFile file;
    if (!file.Open(MapPath(path), TFileMode::Read)) return false;
    const std::int64_t size = file.Size();
    std::uint8_t b[266] = {};
    const std::size_t got = file.Read(b, sizeof b);
    file.Close();
    fileSize = size > 0 ? static_cast<std::size_t>(size) : 0;
    if (got <= 4 || fileSize <= 4 || b[5] != 0) return false;
    header.width = b[0];
    header.height = b[1];
    header.ascent = b[2];
    header.lineHeight = b[3];
    header.averageWidth = b[4];
    header.size = b[6];
    header.italic = b[7] != 0;
    header.weight = b[8];
    const std::size_t n = std::min<std::size_t>(b[9], got > 10 ? got - 10 : 0);
    header.name.assign(reinterpret_cast<const char*>(b + 10), n);
    return true;
}

bool ReadTargetFontCell(const std::vector<std::uint8_t>& file, int code, int w, int h,
                        std::vector<std::uint8_t>& raster, int& advance) {
    if (code < kFontFirstCode || w < 1 || h < 1) return false;
    const std::size_t at = TargetFontCellOffset(w, h, code);
    const std::size_t cell = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (at >= file.size()) return false;
    raster.assign(cell, 0);
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), std::min(cell, file.size() - at),
                raster.begin());
    advance = raster[0];
    raster[0] = 0;
    return true;
}

std::string TargetFontFileName(const TTargetFontHeader& header, int charset) {
    if (header.name.empty()) return "xxxx";
    const bool bold = header.weight > 3;
    const char style = bold && header.italic ? 'X' : bold ? 'F' : header.italic ? 'K' : 'N';
    return header.name.substr(0, 2) + std::to_string(charset) + style + std::to_string(header.size);
}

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

}  // namespace valdoran
