#include "platform/bitmap.h"

#include <QBuffer>
#include <QPainter>
#include <algorithm>

#include "foundation/pathmap.h"
#include "platform/qtconvert.h"

namespace valdoran {

namespace {

QImage WhiteImage(int width, int height) {
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace

TBitmap::TBitmap(int width, int height) : image_(WhiteImage(width, height)) {}

TBitmap::TBitmap(const QImage& image) : image_(image.convertToFormat(QImage::Format_RGB32)) {}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this != &other) image_ = other.image_;
    return *this;
}

void TBitmap::SetSize(int width, int height) {
    if (width == Width() && height == Height()) return;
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

bool TBitmap::LoadFromFile(std::string_view windowsPath) {
    QImage loaded;
    if (!loaded.load(QString::fromStdString(MapPath(windowsPath))) || loaded.isNull()) return false;
    image_ = loaded.convertToFormat(QImage::Format_RGB32);
    return true;
}

std::optional<std::string> TBitmap::BmpFileBytes(int pixelFormat) const {
    if (Empty()) return std::nullopt;
    QImage::Format format = QImage::Format_RGB888;
    if ((pixelFormat & 0x7F) == 1) format = QImage::Format_Mono;
    if ((pixelFormat & 0x7F) == 3) format = QImage::Format_Indexed8;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image_.convertToFormat(format).save(&buffer, "BMP")) return std::nullopt;
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

}  // namespace valdoran
