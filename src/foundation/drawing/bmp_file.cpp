/*
 * Converts between BMP file bytes and bitmaps in memory. Reading first reduces the headers to one
 * layout and checks that palette and pixel rows lie inside the data; the pixel loop relies on
 * those checks and does no bounds tests of its own. Writing picks 1, 8 or 24 bits, builds a
 * palette if needed, then lays out headers, palette and rows in one string. Both directions share
 * the row length calculation and the blue, green, red byte order of the format.
 */
#include "foundation/drawing/bmp_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "foundation/text/cp1252.h"
#include "foundation/drawing/palette.h"
#include "foundation/files/records.h"

namespace valdoran {

namespace {

// Packed because the headers are copied as whole blocks: with normal alignment, fileSize would
// move from byte 2 to byte 4.
VALDORAN_PACKED_BEGIN
struct VALDORAN_PACKED TBmpFileHeader {
    std::uint16_t type = 0x4D42;  // "BM"
    std::uint32_t fileSize = 0;
    std::uint32_t reserved = 0;
    std::uint32_t dataOffset = 0;
};
struct VALDORAN_PACKED TBmpInfoHeader {
    std::uint32_t size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative: rows from the top
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::int32_t xPelsPerMeter = 3780;
    std::int32_t yPelsPerMeter = 3780;
    std::uint32_t colorsUsed = 0;
    std::uint32_t colorsImportant = 0;
};
struct VALDORAN_PACKED TBmpCoreHeader {
    std::uint32_t size = 12;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
};
VALDORAN_PACKED_END
static_assert(sizeof(TBmpFileHeader) == 14);
static_assert(sizeof(TBmpInfoHeader) == 40);
static_assert(sizeof(TBmpCoreHeader) == 12);

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;
// The limit itself is still accepted: 16384 x 16384 is exactly 1 << 28 pixels.
constexpr std::int64_t kMaxPixels = 1 << 28;

template <typename Rec>
bool CopyRecord(std::string_view bytes, std::size_t offset, Rec& rec) {
    // The offset is compared first so that the unsigned subtraction cannot wrap.
    if (offset > bytes.size() || bytes.size() - offset < sizeof(Rec)) return false;
    std::memcpy(&rec, bytes.data() + offset, sizeof(Rec));
    return true;
}

// Bytes per row, rounded up to a multiple of 4. Three pixels at 24 bits need 9 bytes and take (72
// + 31) / 32 * 4 = 12.
std::size_t RowStride(std::int64_t width, int bits) {
    return std::size_t((width * bits + 31) / 32 * 4);
}

bool Refuse(std::string& error, std::string_view text) {
    error = Cp1252(text);
    return false;
}

// What both header forms are reduced to. The height is positive once ReadLayout succeeds, with the
// row direction kept in topDown.
struct TLayout {
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = kRgb;
    std::size_t paletteOffset = 0;
    std::size_t paletteEntrySize = 4;
    std::size_t paletteCount = 0;
    std::uint32_t dataOffset = 0;
};

bool ReadLayout(std::string_view bytes, TLayout& layout, std::string& error) {
    TBmpFileHeader file;
    if (!CopyRecord(bytes, 0, file) || file.type != 0x4D42) return Refuse(error, kPictureDamaged);
    layout.dataOffset = file.dataOffset;
    std::uint32_t headerSize = 0;
    // The size field alone is read first, because it decides which header form follows.
    if (!CopyRecord(bytes, sizeof file, headerSize)) return Refuse(error, kPictureDamaged);
    std::uint32_t colorsUsed = 0;
    if (headerSize == sizeof(TBmpCoreHeader)) {
        TBmpCoreHeader core;
        if (!CopyRecord(bytes, sizeof file, core)) return Refuse(error, kPictureDamaged);
        layout.width = core.width;
        layout.height = core.height;
        layout.bits = core.bitCount;
        // Palette entries after the short header have 3 bytes, without the fourth filler byte.
        layout.paletteEntrySize = 3;
    } else if (headerSize >= sizeof(TBmpInfoHeader)) {
        TBmpInfoHeader info;
        // A longer header is accepted too; its first 40 bytes are read here, and its full size
        // counts when the palette is located.
        if (!CopyRecord(bytes, sizeof file, info)) return Refuse(error, kPictureDamaged);
        layout.width = info.width;
        layout.height = info.height;
        layout.bits = info.bitCount;
        layout.compression = info.compression;
        colorsUsed = info.colorsUsed;
    } else {
        return Refuse(error, kPictureDamaged);
    }
    if (layout.height < 0) {
        layout.topDown = true;
        // The 64-bit height lets even the lowest 32-bit value be negated without overflow.
        layout.height = -layout.height;
    }
    if (layout.width <= 0 || layout.height <= 0 || layout.width * layout.height > kMaxPixels)
        return Refuse(error, kPictureDamaged);
    const bool bitFields32 = layout.compression == kBitFields && layout.bits == 32;
    if ((layout.compression != kRgb && !bitFields32) ||
        (layout.bits != 1 && layout.bits != 4 && layout.bits != 8 && layout.bits != 24 &&
         layout.bits != 32))
        return Refuse(error, kPictureUnsupported);
    layout.paletteOffset = sizeof file + headerSize;
    if (layout.bits <= 8) {
        // 4 bits allow 16 entries. A count of 0 means the full palette, and a larger count is cut
        // to what the pixels can address.
        const std::size_t most = std::size_t(1) << layout.bits;
        layout.paletteCount = colorsUsed == 0 ? most : std::min<std::size_t>(colorsUsed, most);
        if (layout.paletteOffset + layout.paletteCount * layout.paletteEntrySize > bytes.size())
            return Refuse(error, kPictureDamaged);
    }
    // The last row must be present with its padding; a file that ends earlier is refused.
    const std::size_t need = RowStride(layout.width, layout.bits) * std::size_t(layout.height);
    if (layout.dataOffset > bytes.size() || bytes.size() - layout.dataOffset < need)
        return Refuse(error, kPictureDamaged);
    return true;
}

TColorRef PaletteColor(std::string_view bytes, const TLayout& layout, unsigned index) {
    // A pixel beyond the palette shows black.
    if (index >= layout.paletteCount) return kColorRefBlack;
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data()) + layout.paletteOffset +
                    index * layout.paletteEntrySize;
    return MakeColorRef(p[2], p[1], p[0]);
}

}  // namespace

bool LooksLikeBmp(std::string_view bytes) {
    return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

// On refusal the image keeps its old content and error holds the text; on success error is
// emptied.
bool ReadBmp(std::string_view bytes, MemoryBitmap& image, std::string& error) {
    TLayout layout;
    if (!ReadLayout(bytes, layout, error)) return false;
    const int width = int(layout.width), height = int(layout.height);
    MemoryBitmap result(width, height);
    const std::size_t stride = RowStride(layout.width, layout.bits);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data()) + layout.dataOffset;
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* line = data + stride * std::size_t(row);
        // Rows normally run from the bottom up: with 10 rows, the first stored row is y = 9.
        const int y = layout.topDown ? row : height - 1 - row;
        for (int x = 0; x < width; ++x) {
            TColorRef color = kColorRefBlack;
            switch (layout.bits) {
                case 1:
                    // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
                    color = PaletteColor(bytes, layout, line[x / 8] >> (7 - x % 8) & 1);
                    break;
                case 4:
                    // An even x takes the high half of the byte, an odd x the low half.
                    color = PaletteColor(bytes, layout, line[x / 2] >> (x % 2 ? 0 : 4) & 0xF);
                    break;
                case 8:
                    color = PaletteColor(bytes, layout, line[x]);
                    break;
                case 24:
                    color = MakeColorRef(line[3 * x + 2], line[3 * x + 1], line[3 * x]);
                    break;
                default:
                    // The fourth byte of each pixel is ignored.
                    color = MakeColorRef(line[4 * x + 2], line[4 * x + 1], line[4 * x]);
                    break;
            }
            result.SetPixel(x, y, color);
        }
    }
    image = std::move(result);
    error.clear();
    return true;
}

std::string WriteBmp(const IBitmap& image, int bitsPerPixel) {
    if (image.Empty()) return {};
    const int width = image.Width(), height = image.Height();
    // Any depth other than 1 or 8 is written as 24 bits.
    const int bits = bitsPerPixel == 1 ? 1 : bitsPerPixel == 8 ? 8 : 24;

    std::vector<TColorRef> palette;
    std::map<TColorRef, unsigned> indexOf;
    bool spread = false;
    if (bits == 1) {
        palette = {kColorRefBlack, kColorRefWhite};
    } else if (bits == 8) {
        // The break below leaves only the inner loop, so the outer condition is needed to end the
        // scan.
        for (int y = 0; y < height && !spread; ++y)
            for (int x = 0; x < width; ++x) {
                const TColorRef c = image.Pixel(x, y);
                if (indexOf.count(c)) continue;
                // Up to 256 distinct colours are kept exactly; the 257th switches to the fixed
                // palette.
                if (indexOf.size() == 256) {
                    spread = true;
                    break;
                }
                indexOf[c] = unsigned(palette.size());
                palette.push_back(c);
            }
        if (spread) {
            // 8 reds, 8 greens and 4 blues.
            palette.clear();
            // The index itself encodes the colour: 3 bits red, 3 bits green, 2 bits blue. Index
            // 255 gives white.
            for (unsigned i = 0; i < 256; ++i)
                palette.push_back(MakeColorRef(std::uint8_t((i >> 5) * 255 / 7),
                                               std::uint8_t((i >> 2 & 7) * 255 / 7),
                                               std::uint8_t((i & 3) * 255 / 3)));
        }
    }
    const auto indexFor = [&](TColorRef c) -> unsigned {
        if (bits == 1) return ColorBrightness(c) >= 74 ? 1 : 0;
        // Without spread the scan has seen every pixel, so the lookup finds an existing entry.
        if (!spread) return indexOf[c];
        // Must mirror the bit layout of the fixed palette. Adding 127 rounds to the nearest step:
        // white gives 7, 7 and 3, which is index 255.
        return (ColorRefRed(c) * 7 + 127) / 255 << 5 | (ColorRefGreen(c) * 7 + 127) / 255 << 2 |
               (ColorRefBlue(c) * 3 + 127) / 255;
    };

    const std::size_t stride = RowStride(width, bits);
    TBmpFileHeader file;
    TBmpInfoHeader info;
    info.width = width;
    // A positive height declares rows from the bottom up, which the row loop below has to match.
    info.height = height;
    info.bitCount = std::uint16_t(bits);
    info.colorsUsed = std::uint32_t(palette.size());
    info.imageSize = std::uint32_t(stride * std::size_t(height));
    // With the two-colour palette this is 14 + 40 + 8 = 62; at 24 bits the palette is empty and it
    // is 54.
    file.dataOffset = std::uint32_t(sizeof file + sizeof info + palette.size() * 4);
    file.fileSize = file.dataOffset + info.imageSize;

    // Filled with zeros, so row padding and black 1-bit pixels need no writing later.
    std::string out(file.fileSize, '\0');
    std::memcpy(out.data(), &file, sizeof file);
    std::memcpy(out.data() + sizeof file, &info, sizeof info);
    std::size_t at = sizeof file + sizeof info;
    for (TColorRef c : palette) {
        out[at++] = char(ColorRefBlue(c));
        out[at++] = char(ColorRefGreen(c));
        out[at++] = char(ColorRefRed(c));
        out[at++] = 0;
    }
    for (int row = 0; row < height; ++row) {
        char* line = out.data() + file.dataOffset + stride * std::size_t(row);
        const int y = height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const TColorRef c = image.Pixel(x, y);
            if (bits == 24) {
                line[3 * x] = char(ColorRefBlue(c));
                line[3 * x + 1] = char(ColorRefGreen(c));
                line[3 * x + 2] = char(ColorRefRed(c));
            } else if (bits == 8) {
                line[x] = char(indexFor(c));
            } else if (indexFor(c)) {
                // Only white pixels set a bit, and the OR keeps those already set in the same
                // byte: x = 10 sets 0x20 in byte 1.
                line[x / 8] = char(std::uint8_t(line[x / 8]) | 0x80 >> (x % 8));
            }
        }
    }
    return out;
}

}  // namespace valdoran
