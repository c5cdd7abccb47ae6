/*
 * Keeps a picture as a 32-bit RGB QImage that the pixel methods, the canvas and the file codecs
 * share. Files are decoded into a MemoryBitmap, which FromPixels copies into such an image;
 * writing hands the bitmap itself to the BMP writer. The constructors bring each image to the one
 * pixel format, which FromPixels relies on.
 */
#include "platform/bitmap.h"

#include <QPainter>
#include <algorithm>
#include <fstream>
#include <iterator>

#include "foundation/drawing/bmp_file.h"
#include "foundation/drawing/jpeg_file.h"
#include "foundation/files/path_map.h"
#include "platform/qt_convert.h"

namespace valdoran {

namespace {

QImage WhiteImage(int width, int height) {
    // Negative sizes become 0, and a zero width or height gives a null image.
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace

TBitmap::TBitmap(int width, int height) : image_(WhiteImage(width, height)) {}

TBitmap::TBitmap(const QImage& image) : image_(image.convertToFormat(QImage::Format_RGB32)) {}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    // Only the image is assigned; canvas_ was set up with this object's own image_ and stays as it
    // is.
    if (this != &other) image_ = other.image_;
    return *this;
}

void TBitmap::SetSize(int width, int height) {
    if (width == Width() && height == Height()) return;
    // The old picture stays at the top left: going from 10x10 to 20x5 keeps its upper five rows
    // and leaves the right half white.
    QImage resized = WhiteImage(width, height);
    if (!image_.isNull() && !resized.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(QPoint(0, 0), image_);
    }
    image_ = resized;
}

TColorRef TBitmap::Pixel(int x, int y) const {
    if (!image_.valid(x, y)) return kColorRefInvalid;
    return FromQColor(QColor(image_.pixel(x, y)));
}

void TBitmap::SetPixel(int x, int y, TColorRef color) {
    if (image_.valid(x, y)) image_.setPixel(x, y, ToQColor(color).rgb());
}

TBitmap TBitmap::FromPixels(const MemoryBitmap& pixels) {
    TBitmap bitmap(pixels.Width(), pixels.Height());
    const std::vector<TColorRef>& source = pixels.Pixels();
    for (int y = 0; y < pixels.Height(); ++y) {
        // Each pixel is one QRgb in this format, so a scan line can be written directly. The
        // source lies row by row: at width 4, pixel (1, 2) is entry 2 * 4 + 1 = 9.
        auto* line = reinterpret_cast<QRgb*>(bitmap.image_.scanLine(y));
        for (int x = 0; x < pixels.Width(); ++x) {
            const TColorRef c = source[std::size_t(y) * std::size_t(pixels.Width()) + x];
            line[x] = qRgb(ColorRefRed(c), ColorRefGreen(c), ColorRefBlue(c));
        }
    }
    return bitmap;
}

bool TBitmap::LoadFromFile(std::string_view windowsPath) {
    std::ifstream in(MapPath(windowsPath), std::ios::binary);
    if (!in) return false;
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    MemoryBitmap decoded(0, 0);
    std::string error;
    // The content decides the format, not the file's extension. Decoding goes into a separate
    // picture, so a failure leaves image_ untouched.
    const bool ok = LooksLikeBmp(bytes)    ? ReadBmp(bytes, decoded, error)
                    : LooksLikeJpeg(bytes) ? ReadJpeg(bytes, decoded, error)
                                           : false;
    if (!ok) return false;
    image_ = FromPixels(decoded).image_;
    return true;
}

std::optional<std::string> TBitmap::BmpFileBytes(int pixelFormat) const {
    if (Empty()) return std::nullopt;
    // Drops bit 7 before the comparison, so 0x81 counts as 1 and 0x83 as 3.
    const int format = pixelFormat & 0x7F;
    return WriteBmp(*this, format == 1 ? 1 : format == 3 ? 8 : 24);
}

}  // namespace valdoran
