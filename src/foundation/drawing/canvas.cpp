/*
 * Converts font sizes between points and pixels and provides the bitmap in memory that NewBitmap
 * falls back on without a hook. Its pixels lie in one vector whose row length is width_, so the
 * vector and both sizes must change together.
 */
#include "foundation/drawing/canvas.h"

#include <algorithm>
#include <cstdlib>

namespace valdoran {

int FontHeightForSize(int points) {
    // Adding half the divisor rounds to nearest: 10 points give (960 + 36) / 72 = 13, returned as
    // -13, and FontSizeForHeight turns that back into 10.
    const int pixels = (std::abs(points) * kScreenPixelsPerInch + 36) / 72;
    return -pixels;
}

int FontSizeForHeight(int height) {
    return (std::abs(height) * 72 + kScreenPixelsPerInch / 2) / kScreenPixelsPerInch;
}

MemoryBitmap::MemoryBitmap(int width, int height) {
    SetSize(width, height);
}

void MemoryBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::vector<TColorRef> pixels(std::size_t(width) * std::size_t(height), kColorRefWhite);
    // Copies only the area common to both sizes; width_ is still the old row length here, so the
    // members are replaced afterwards.
    for (int y = 0; y < std::min(height, height_); ++y)
        for (int x = 0; x < std::min(width, width_); ++x)
            pixels[std::size_t(y) * width + x] = pixels_[std::size_t(y) * width_ + x];
    pixels_ = std::move(pixels);
    width_ = width;
    height_ = height;
}

TColorRef MemoryBitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kColorRefInvalid;
    return pixels_[std::size_t(y) * width_ + x];
}

void MemoryBitmap::SetPixel(int x, int y, TColorRef color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // The mask keeps a stored colour from ever equalling kColorRefInvalid.
    pixels_[std::size_t(y) * width_ + x] = color & 0xFFFFFF;
}

std::function<std::unique_ptr<IBitmap>(int width, int height)> NewBitmapHook;

std::unique_ptr<IBitmap> NewBitmap(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (NewBitmapHook) return NewBitmapHook(width, height);
    return std::make_unique<MemoryBitmap>(width, height);
}

}  // namespace valdoran
