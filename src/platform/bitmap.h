#pragma once
// The window layer's bitmap: an image of 24-bit colours with a canvas, read
// from bitmap files (.BMP) and JPEG pictures and written to bitmap files by
// the foundation's codecs.

#include <QImage>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/drawing/canvas.h"
#include "platform/qt_canvas.h"

namespace valdoran {

class TBitmap : public IBitmap {
  public:
    TBitmap() : TBitmap(0, 0) {}
    // White.
    TBitmap(int width, int height);
    explicit TBitmap(const QImage& image);
    TBitmap(const TBitmap& other) : TBitmap(other.image_) {}
    TBitmap& operator=(const TBitmap& other);

    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    void SetSize(int width, int height) override;
    TColorRef Pixel(int x, int y) const override;
    void SetPixel(int x, int y, TColorRef color) override;
    ICanvas* Canvas() override { return &canvas_; }

    const QImage& Image() const { return image_; }

    // Reads a .BMP or JPEG file (a path in the Windows form, mapped to the
    // file system); false, and the bitmap unchanged, when it cannot be read.
    bool LoadFromFile(std::string_view windowsPath);
    // The picture in memory as a bitmap.
    static TBitmap FromPixels(const MemoryBitmap& pixels);
    // The bytes of a .BMP file of the bitmap in the pixel format (1 one
    // bit, 3 eight bits with a palette, any other 24 bits); none for an
    // empty bitmap.
    std::optional<std::string> BmpFileBytes(int pixelFormat = 0) const;

  private:
    QImage image_;
    QtCanvas canvas_{image_};
};

}  // namespace valdoran
