/*
 * Loads, writes, scales and places pictures: BMP and JPEG files, and simple monochrome, 8-colour,
 * packed and container layouts. The first three of those simple layouts start with width and
 * height as 16-bit words, with the pixels from byte 4. A file is read into one string, and
 * TPictureBytes answers -1 beyond its end, so a short file gives a partly filled picture. Colours
 * travel as codes 0..7 that kCodeColors turns into palette indexes, so InitPalette must have run
 * before. For drawing, ComputePicturePlacement finds scale and corner, and DrawPicture uses them.
 */
#include "foundation/drawing/picture_files.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "foundation/text/cp1252.h"
#include "foundation/drawing/bmp_file.h"
#include "foundation/drawing/drawing_primitives.h"
#include "foundation/drawing/environment.h"
#include "foundation/drawing/jpeg_file.h"
#include "foundation/drawing/palette.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/file_io.h"
#include "foundation/files/files.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/files/path_map.h"

namespace valdoran {

namespace {

constexpr std::size_t kMaxPictureFile = std::size_t(256) << 20;
// Only this much of a container file is read, so at most 10000 - 171 = 9829 bytes of pixel rows
// can be drawn.
constexpr std::size_t kContainerBlock = 10000;
constexpr std::size_t kContainerPictureOffset = 171;
constexpr std::size_t kContainerMinBytes = 1000;
// Side of the square that DrawPicture returns when there is no picture to draw.
constexpr int kEmptyPictureSize = 20;
// Colour codes of the 8-colour and packed pictures as palette indexes.
constexpr std::array<int, 8> kCodeColors{0, 1, 2, 5, 4, 3, 14, 15};

// The file's bytes, at most limit of them; false when it does not open.
bool ReadPictureFile(std::string_view file, std::string& bytes,
                     std::size_t limit = kMaxPictureFile) {
    TFile in;
    if (!in.Open(MapPath(file), TFileMode::Read)) return false;
    const std::int64_t size = in.Size();
    // A negative size counts as 0. The second resize drops what the read did not deliver, so the
    // length of bytes is the true count.
    bytes.resize(std::size_t(std::clamp<std::int64_t>(size, 0, std::int64_t(limit))));
    bytes.resize(in.Read(bytes.data(), bytes.size()));
    return true;
}

int Nearest(Extended x) {
    return RealToLong(x);
}

// The picture's bytes from an offset: what the file does not hold is -1.
struct TPictureBytes {
    std::string_view bytes;
    int At(std::size_t i) const { return i < bytes.size() ? std::uint8_t(bytes[i]) : -1; }
    int Word(std::size_t i) const {
        const int lo = At(i), hi = At(i + 1);
        // Low byte first: 0x40 0x01 gives 320. A word cut off by the end of the file counts as 0.
        return lo < 0 || hi < 0 ? 0 : lo | hi << 8;
    }
};

// A target picture file: its bytes and the size its header gives. The
// exported programs' screens are far smaller than the largest picture
// here; a header beyond it is damage, and no bitmap is made of it.
constexpr long kMaxTargetPicturePixels = 1L << 24;

struct TTargetPicture {
    std::string bytes;
    bool opened = false;
    int w = 0;
    int h = 0;
    // The view points into bytes, so it must not outlive the picture it was taken from.
    TPictureBytes Bytes() const { return TPictureBytes{bytes}; }
};

// A file whose header announces a picture beyond the limit is
// refused: opened false, w and h 0.
TTargetPicture ReadTargetPicture(std::string_view file) {
    TTargetPicture picture;
    picture.opened = ReadPictureFile(file, picture.bytes);
    // A file that did not open has no bytes, so both words come out as 0 and the pixel loops do
    // nothing.
    picture.w = picture.Bytes().Word(0);
    picture.h = picture.Bytes().Word(2);
    // 5000 x 4000 = 20000000 is above 16777216 and refused; 4096 x 4096 just passes.
    if (long(picture.w) * picture.h > kMaxTargetPicturePixels) {
        picture.opened = false;
        picture.w = picture.h = 0;
    }
    return picture;
}

// Calls put(x, y, white) for every pixel the monochrome rows hold.
template <typename Put>
void ForMonoPixels(const TPictureBytes& pic, std::size_t offset, int w, int h, Put&& put) {
    // A row has one byte more than w / 8 even when 8 divides the width: 16 pixels take 3 bytes,
    // the last one unused. WriteMonoPicture uses the same formula, and the two must agree.
    const std::size_t rowBytes = std::size_t(w / 8 + 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int b = pic.At(offset + std::size_t(y) * rowBytes + std::size_t(x / 8));
            // Later pixels lie further on in the file, so the first missing byte ends the picture
            // and not just the row.
            if (b < 0) return;
            // The lowest bit is the leftmost pixel: x = 10 is bit 2 of byte 1 in its row.
            put(x, y, (b >> (x % 8) & 1) != 0);
        }
}

TColorRef MonoColor(bool white) {
    return white ? kColorRefWhite : kColorRefBlack;
}

// Calls put(x, y, colour) for every pixel of the 8-colour rows.
template <typename Put>
void ForColorPixels(const TPictureBytes& pic, int w, int h, Put&& put) {
    // Declared outside the loops because a code of 8 or more repeats the colour of the pixel
    // before it, even across the end of a row. Until the first valid code it is palette colour 0.
    TColorRef color = GetIndexColor(0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int code = pic.At(4 + std::size_t(y) * std::size_t(w) + std::size_t(x));
            if (code < 0) return;
            if (code < int(kCodeColors.size()))
                color = GetIndexColor(kCodeColors[std::size_t(code)]);
            put(x, y, color);
        }
}

// Tells the format by the first bytes, not by the file name. Null means an unknown format or a
// failed decoding; the decoder's message is dropped.
std::unique_ptr<IBitmap> DecodeBitmapFile(std::string_view bytes) {
    MemoryBitmap decoded(0, 0);
    std::string error;
    bool ok = false;
    if (LooksLikeBmp(bytes))
        ok = ReadBmp(bytes, decoded, error);
    else if (LooksLikeJpeg(bytes))
        ok = ReadJpeg(bytes, decoded, error);
    if (!ok) return nullptr;
    // The decoders fill a MemoryBitmap, while callers hold what NewBitmap makes, so the pixels are
    // copied across one by one.
    std::unique_ptr<IBitmap> bitmap = NewBitmap(decoded.Width(), decoded.Height());
    for (int y = 0; y < decoded.Height(); ++y)
        for (int x = 0; x < decoded.Width(); ++x) bitmap->SetPixel(x, y, decoded.Pixel(x, y));
    return bitmap;
}

}  // namespace

void FreeBitmapVar(TBitmapObject& bitmap) {
    bitmap.reset();
}

// Null and a bitmap without pixels count as the same.
bool BitmapHasImage(const IBitmap* bitmap) {
    return bitmap && !bitmap->Empty();
}

bool BitmapIsEmpty(const IBitmap* bitmap) {
    return !BitmapHasImage(bitmap);
}

void CreateBitmapSized(int width, int height, TBitmapObject& bitmap) {
    bitmap = NewBitmap(width, height);
}

void GetBitmapSize(const IBitmap& bitmap, int& width, int& height) {
    width = bitmap.Width();
    height = bitmap.Height();
}

// error drops to 0 only for a picture that has pixels. A file that does not open leaves bitmap as
// it was, while one that opens but cannot be decoded replaces it with a 0 x 0 bitmap.
void LoadBitmapFile(std::string_view file, int /*pixelFormat*/, TBitmapObject& bitmap, int& error) {
    error = 1;
    std::string bytes;
    if (!ReadPictureFile(file, bytes)) return;
    bitmap = DecodeBitmapFile(bytes);
    if (!bitmap) bitmap = NewBitmap(0, 0);
    if (!bitmap->Empty()) error = 0;
}

void LoadBitmapFileChecked(std::string_view file, int pixelFormat, TBitmapObject& bitmap,
                           int& error) {
    // Drops the old picture first, so a file that does not open leaves an empty bitmap and not the
    // previous picture.
    bitmap = NewBitmap(0, 0);
    LoadBitmapFile(file, pixelFormat, bitmap, error);
}

std::string PixelFormatName(int format) {
    static constexpr std::array<std::string_view, 9> kNames{
        "Device", "1bit", "4bit", "8bit", "15bit", "16bit", "24bit", "32bit", "Custom"};
    // Keeps the low seven bits, so the index cannot be negative: 134 becomes 6, "24bit", while -1
    // becomes 127 and gives the question marks.
    const int i = format & 0x7F;
    return i < int(kNames.size()) ? std::string(kNames[std::size_t(i)]) : "???????";
}

// The number is shown unmasked: 134 gives "134:24bit;".
std::string PixelFormatText(int format) {
    return std::to_string(format) + ":" + PixelFormatName(format) + ";";
}

std::string BitmapInfoText(std::string_view name, const IBitmap& bitmap, int pixelFormat) {
    return std::string(name) + "\r" + " Höhe="_cp + std::to_string(bitmap.Height()) +
           " Breite=" + std::to_string(bitmap.Width()) +
           " PixelFormat=" + PixelFormatText(pixelFormat);
}

void ShowBitmapInfo(std::string_view name, const IBitmap& bitmap) {
    ShowMessageText(BitmapInfoText(name, bitmap));
}

int AverageBrightness(const IBitmap& bitmap) {
    Extended sum = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) sum += ColorBrightness(bitmap.Pixel(x, y));
    // Held at 1 or more, so an empty picture gives 0 instead of a division by zero.
    const Extended pixels = std::max<Extended>(Extended(bitmap.Width()) * bitmap.Height(), 1);
    return Nearest(sum / pixels);
}

// With brighterSet the bits mark pixels at or above the threshold, otherwise those below it. The
// loaders here show a set bit as white, so without brighterSet the dark pixels come back white.
bool WriteMonoPicture(std::string_view file, bool brighterSet, int threshold,
                      const IBitmap& bitmap) {
    const int w = std::max(bitmap.Width(), 0), h = std::max(bitmap.Height(), 0);
    const std::size_t rowBytes = std::size_t(w / 8 + 1);
    std::string out(4 + rowBytes * std::size_t(h), '\0');
    out[0] = char(w & 0xFF);
    out[1] = char(w >> 8 & 0xFF);
    out[2] = char(h & 0xFF);
    out[3] = char(h >> 8 & 0xFF);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int b = ColorBrightness(bitmap.Pixel(x, y));
            if (brighterSet ? b >= threshold : b < threshold) {
                char& byte = out[4 + std::size_t(y) * rowBytes + std::size_t(x / 8)];
                // The OR keeps the bits already set for the other pixels that share this byte.
                byte = char(std::uint8_t(byte) | 1 << (x % 8));
            }
        }
    return ReplaceFileContent(MapPath(file), out);
}

// The average serves as the threshold: half black (0) and half white (147) gives 74, so the black
// pixels get the set bits. In a picture of a single brightness nothing lies below the average, and
// no bit is set.
bool ExportMonoPicture(std::string_view file, const IBitmap& bitmap) {
    return WriteMonoPicture(file, false, AverageBrightness(bitmap), bitmap);
}

void LoadMonoPicture(std::string_view file, TBitmapObject& bitmap, bool& ok, Extended scale) {
    const TTargetPicture picture = ReadTargetPicture(file);
    ok = picture.opened;
    const TPictureBytes pic = picture.Bytes();
    const int w = picture.w, h = picture.h;
    // Scales of 1 and above load the picture at its own size; this function only reduces.
    if (scale >= 1) {
        bitmap = NewBitmap(w, h);
        ForMonoPixels(pic, 4, w, h,
                      [&](int x, int y, bool white) { bitmap->SetPixel(x, y, MonoColor(white)); });
        return;
    }
    bitmap = NewBitmap(Nearest(w * scale), Nearest(h * scale));
    ForMonoPixels(pic, 4, w, h, [&](int x, int y, bool white) {
        // Several source pixels can meet in one target pixel, and the last one written stays: at
        // 0.25 the columns 3, 4 and 5 all go to column 1.
        bitmap->SetPixel(Nearest(x * scale), Nearest(y * scale), MonoColor(white));
    });
}

namespace {

// 320 x 200 gives the bytes 64, 1, 200, 0, which TPictureBytes::Word reads back.
std::string TargetPictureHeader(int w, int h) {
    std::string out(4, '\0');
    out[0] = char(w & 0xFF);
    out[1] = char(w >> 8 & 0xFF);
    out[2] = char(h & 0xFF);
    out[3] = char(h >> 8 & 0xFF);
    return out;
}

bool WritePictureBytes(std::string_view file, const std::string& out) {
    return ReplaceFileContent(MapPath(file), out);
}

}  // namespace

// Compares squared distances in red, green and blue, and the lower code wins a tie. Pure red (255,
// 0, 0) gives code 4, whose colour 128, 0, 0 is 127 * 127 = 16129 away. The lookups go through
// GetIndexColor and so leave LastColorFromPalette at 1.
int NearestTargetColorCode(TColorRef color) {
    const int r = int(color & 0xFF), g = int(color >> 8 & 0xFF), b = int(color >> 16 & 0xFF);
    int best = 0;
    // -1 means no candidate yet, since 0 is a real distance, that of an exact match.
    long bestDistance = -1;
    for (int code = 0; code < int(kCodeColors.size()); ++code) {
        const TColorRef c = GetIndexColor(kCodeColors[std::size_t(code)]);
        const long dr = r - long(c & 0xFF), dg = g - long(c >> 8 & 0xFF), db = b - long(c >> 16 & 0xFF);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = code;
        }
    }
    return best;
}

// One byte per pixel after the header, so 320 x 200 makes 64004 bytes.
bool WriteColorPicture(std::string_view file, const IBitmap& bitmap) {
    const int w = std::max(bitmap.Width(), 0), h = std::max(bitmap.Height(), 0);
    std::string out = TargetPictureHeader(w, h);
    out.reserve(out.size() + std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out += char(NearestTargetColorCode(bitmap.Pixel(x, y)));
    return WritePictureBytes(file, out);
}

// Eight 3-bit codes make one group of three bytes, the first pixel in the lowest bits: codes 1 and
// 2 followed by six zeros give 1 + 2 * 8 = 17 and the bytes 17, 0, 0. Only whole groups are
// written, so a width of 20 stores 16 columns while the header still says 20. LoadPackedPicture
// counts its groups the same way.
bool WritePackedPicture(std::string_view file, const IBitmap& bitmap) {
    const int w = std::max(bitmap.Width(), 0), h = std::max(bitmap.Height(), 0);
    std::string out = TargetPictureHeader(w, h);
    for (int y = 0; y < h; ++y)
        for (int g = 0; g < w / 8; ++g) {
            std::uint32_t value = 0;
            for (int k = 0; k < 8; ++k)
                value |= std::uint32_t(NearestTargetColorCode(bitmap.Pixel(g * 8 + k, y))) << (3 * k);
            out += char(value & 0xFF);
            out += char(value >> 8 & 0xFF);
            out += char(value >> 16 & 0xFF);
        }
    return WritePictureBytes(file, out);
}

// A refused file gives a 0 x 0 bitmap and ok false. A file that merely ends early still gives ok
// true, and its missing pixels stay as NewBitmap made them.
void LoadColorPicture(std::string_view file, TBitmapObject& bitmap, bool& ok) {
    const TTargetPicture picture = ReadTargetPicture(file);
    ok = picture.opened;
    const TPictureBytes pic = picture.Bytes();
    const int w = picture.w, h = picture.h;
    bitmap = NewBitmap(w, h);
    ForColorPixels(pic, w, h, [&](int x, int y, TColorRef c) { bitmap->SetPixel(x, y, c); });
}

void LoadPackedPicture(std::string_view file, TBitmapObject& bitmap, bool& ok) {
    const TTargetPicture picture = ReadTargetPicture(file);
    ok = picture.opened;
    const TPictureBytes pic = picture.Bytes();
    const int w = picture.w, h = picture.h;
    bitmap = NewBitmap(w, h);
    const int groups = w / 8;
    std::size_t at = 4;
    for (int y = 0; y < h; ++y)
        for (int g = 0; g < groups; ++g, at += 3) {
            const int b0 = pic.At(at), b1 = pic.At(at + 1), b2 = pic.At(at + 2);
            // An incomplete group is dropped whole, and loading ends there.
            if (b0 < 0 || b1 < 0 || b2 < 0) return;
            const std::uint32_t value = std::uint32_t(b0 | b1 << 8 | b2 << 16);
            // Three bits cannot exceed 7, so each code fits kCodeColors without the range test
            // ForColorPixels needs.
            for (int k = 0; k < 8; ++k)
                bitmap->SetPixel(g * 8 + k, y,
                                 GetIndexColor(kCodeColors[std::size_t(value >> (3 * k) & 7)]));
        }
}

void DrawColorPicture(std::string_view file, int x, int y, ICanvas& canvas, bool& ok, int& w,
                      int& h) {
    const TTargetPicture picture = ReadTargetPicture(file);
    ok = picture.opened;
    const TPictureBytes pic = picture.Bytes();
    // Taken from the header, so they give the announced size even when the file ends early and
    // fewer pixels are drawn.
    w = picture.w;
    h = picture.h;
    ForColorPixels(pic, w, h,
                   [&](int px, int py, TColorRef c) { canvas.SetPixel(x + px, y + py, c); });
}

// Has no ok result: a file that cannot be read shows only as w and h of 0.
void DrawMonoPicture(std::string_view file, int x, int y, ICanvas& canvas, int& w, int& h) {
    const TTargetPicture picture = ReadTargetPicture(file);
    const TPictureBytes pic = picture.Bytes();
    w = picture.w;
    h = picture.h;
    ForMonoPixels(pic, 4, w, h, [&](int px, int py, bool white) {
        canvas.SetPixel(x + px, y + py, MonoColor(white));
    });
}

void DrawMonoPictureFramed(std::string_view file, int x, int y, ICanvas& canvas) {
    int w = 0, h = 0;
    DrawMonoPicture(file, x, y, canvas, w, h);
    // DrawFrameRect takes no canvas and draws on the shared output target. That target is
    // therefore copied, pointed at this canvas, and put back afterwards so later drawing goes
    // where it did before.
    const TOutputTarget saved = Output;
    SetOutputTarget(&canvas);
    DrawFrameRect(x - 1, y - 1, x + w + 1, y + h + 1, 0, 1);
    SetOutputTarget(saved.canvas, saved.controlClientWidth, saved.window.clientRight);
}

namespace {

// Bytes the file lacks count as 0 in the numeric fields. When the file does not open, header keeps
// its old contents.
bool ReadContainer(std::string_view file, std::string& bytes, TContainerHeader& header) {
    if (!ReadPictureFile(file, bytes, kContainerBlock)) return false;
    const TPictureBytes pic{bytes};
    header.kind = std::uint8_t(std::max(pic.At(0), 0));
    header.value = std::uint16_t(pic.Word(1));
    header.byte3 = std::uint8_t(std::max(pic.At(3), 0));
    header.byte4 = std::uint8_t(std::max(pic.At(4), 0));
    TShortStr<80> text1, text2;
    // Start and length are both held to the bytes present: a file of 50 bytes gives 45 to the
    // first text, from offset 5, and none to the second, from offset 86.
    std::memcpy(&text1, bytes.data() + std::min<std::size_t>(5, bytes.size()),
                std::min<std::size_t>(sizeof text1, bytes.size() > 5 ? bytes.size() - 5 : 0));
    std::memcpy(&text2, bytes.data() + std::min<std::size_t>(86, bytes.size()),
                std::min<std::size_t>(sizeof text2, bytes.size() > 86 ? bytes.size() - 86 : 0));
    header.text1 = text1.str();
    header.text2 = text2.str();
    return true;
}

}  // namespace

bool ReadContainerHeader(std::string_view file, TContainerHeader& header) {
    std::string bytes;
    return ReadContainer(file, bytes, header);
}

void DrawContainerPicture(std::string_view file, ICanvas& canvas, bool anyKind, bool& ok,
                          TContainerHeader& header) {
    std::string bytes;
    // The header is filled even when the picture is then refused for its length or kind. At least
    // 1001 bytes are required.
    ok = ReadContainer(file, bytes, header) && bytes.size() > kContainerMinBytes &&
         (anyKind || header.kind == 1);
    if (!ok) return;
    const TPictureBytes pic{bytes};
    const int w = pic.Word(167), h = pic.Word(169);
    // The size words are not checked against a pixel limit here; the end of the 10000-byte block
    // stops the loop.
    ForMonoPixels(pic, kContainerPictureOffset, w, h,
                  [&](int x, int y, bool white) { canvas.SetPixel(x, y, MonoColor(white)); });
}

// Works out scale and corner without drawing; the corner is relative to the area, and
// DrawPictureInArea adds the area's own position.
TPlacedPicture ComputePicturePlacement(const TRect& area, const TPicturePlacement& placement,
                                       int pictureWidth, int pictureHeight) {
    TPlacedPicture r;
    const int areaW = area.right - area.left, areaH = area.bottom - area.top;
    // At least 1, because the scale factors below divide by them.
    const int w = std::max(pictureWidth, 1), h = std::max(pictureHeight, 1);
    const int scaleMode = placement.scaleMode, zoom = placement.zoom;
    int sizeW = 0, sizeH = 0;
    if (scaleMode == 0) {
        // In mode 0 the area plays no part in the scale: zoom is the width percentage and scaleY
        // the height percentage.
        r.scaleX = zoom / 100.0L;
        r.scaleY = placement.scaleY / 100.0L;
        sizeW = Nearest(w * r.scaleX);
        sizeH = Nearest(h * r.scaleY);
    } else {
        const Extended sx = Extended(areaW) / w, sy = Extended(areaH) / h;
        // A 100 x 100 picture in a 400 x 200 area has sx = 4 and sy = 2. Mode 1 takes 2 and fits
        // it inside, mode 2 takes 4 and covers the area, and other nonzero modes follow the width
        // alone. zoom then scales the result as a percentage.
        Extended factor = sx;
        if (scaleMode == 1) factor = std::min(sx, sy);
        if (scaleMode == 2) factor = std::max(sx, sy);
        factor *= zoom / 100.0L;
        r.scaleX = r.scaleY = factor;
        // The screen limit affects only the size used for centring; the scale handed back is not
        // reduced.
        sizeW = std::min(Nearest(w * factor), int(Environment.ScreenWidth));
        sizeH = std::min(Nearest(h * factor), int(Environment.ScreenHeight));
    }
    // A size larger than the room gives 0 and not a negative offset: room 400 and size 200 give
    // 100, size 500 gives 0.
    const auto centred = [](int room, int size) { return std::max(room - size, 0) / 2; };
    switch (placement.positionMode) {
        case 0:
            // The position is a percentage of the area: left 25 in a width of 400 gives 100.
            r.left = Nearest(areaW * Extended(placement.left) / 100);
            r.top = Nearest(areaH * Extended(placement.top) / 100);
            break;
        case 1:
            r.left = centred(areaW, sizeW);
            r.top = centred(areaH, sizeH);
            break;
        case 2:
            r.left = centred(areaW, sizeW);
            break;
        case 3:
            r.top = centred(areaH, sizeH);
            break;
        default:
            break;
    }
    return r;
}

// Returns the rectangle the picture covers. centreMode 2 and 3 take left and top as the centre,
// larger values centre across only, and 0 and 1 take them as the corner. An empty picture draws
// nothing and is not centred.
TRect DrawPicture(ICanvas& canvas, const IBitmap* bitmap, int left, int top, Extended scaleX,
                  Extended scaleY, int centreMode) {
    if (BitmapIsEmpty(bitmap))
        return TRect{left, top, left + kEmptyPictureSize, top + kEmptyPictureSize};
    int width = bitmap->Width(), height = bitmap->Height();
    const bool stretched = scaleX != 1 || scaleY != 1;
    if (stretched) {
        width = Nearest(width * scaleX);
        height = Nearest(height * scaleY);
    }
    int x = left, y = top;
    if (centreMode > 1) {
        // Uses the scaled width, so the centring has to come after the stretching: 100 wide at
        // left 50 starts at 0.
        x -= width / 2;
        if (centreMode <= 3) y -= height / 2;
    }
    if (stretched)
        canvas.StretchDraw(TRect{x, y, x + width, y + height}, *bitmap);
    else
        canvas.Draw(x, y, *bitmap);
    return TRect{x, y, x + width, y + height};
}

TRect DrawPictureInArea(const TRect& area, const TPicturePlacement& placement,
                        const IBitmap* bitmap) {
    // Without an output canvas nothing is drawn and the rectangle is all zeros.
    if (!OutputCanvas()) return {};
    const int w = bitmap ? bitmap->Width() : 0, h = bitmap ? bitmap->Height() : 0;
    const TPlacedPicture p = ComputePicturePlacement(area, placement, w, h);
    // Mode 0, because the placement has already found the corner and centring again would shift
    // it.
    return DrawPicture(*OutputCanvas(), bitmap, area.left + p.left, area.top + p.top, p.scaleX,
                       p.scaleY, 0);
}

void ScalePictureToBitmap(const IBitmap& picture, TBitmapObject& bitmap, Extended scaleX,
                          Extended scaleY) {
    const int w = Nearest(picture.Width() * scaleX), h = Nearest(picture.Height() * scaleY);
    bitmap = NewBitmap(w, h);
    // A bitmap that offers a canvas is filled by one stretch call; the loop below serves those
    // that return null.
    if (ICanvas* canvas = bitmap->Canvas()) {
        canvas->StretchDraw(TRect{0, 0, w, h}, picture);
        return;
    }
    // Goes back from each target pixel to its source, so no gaps appear when enlarging: at scale 2
    // the columns 2 and 3 both read column 1. A scale of 0 gives no columns or rows, and so no
    // division.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bitmap->SetPixel(x, y, picture.Pixel(int(x / scaleX), int(y / scaleY)));
}

}  // namespace valdoran
