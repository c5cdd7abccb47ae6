#pragma once
// Bitmap files (.BMP) read and written by our own code: uncompressed 1, 4,
// 8, 24 and 32 bits per pixel, bottom-up or top-down rows. A damaged or
// truncated file is refused with a message; nothing beyond the bytes the
// file holds is ever read.

#include <string>
#include <string_view>

#include "foundation/drawing/canvas.h"

namespace valdoran {

// The texts of a refused picture file.
inline constexpr std::string_view kPictureDamaged = "Die Bilddatei ist beschädigt";
inline constexpr std::string_view kPictureUnsupported = "Das Bildformat wird nicht unterstützt";

// True when the bytes begin as a bitmap file does.
bool LooksLikeBmp(std::string_view bytes);
// The picture into image; false with the message (Windows-1252) in error,
// and image unchanged, when the file cannot be read.
bool ReadBmp(std::string_view bytes, MemoryBitmap& image, std::string& error);
// The file of the picture: bitsPerPixel 1 (dark pixels black, light ones
// white), 8 (a palette of the picture's colours, or of 256 evenly spread
// ones when it has more) or anything else 24. Empty for an empty picture.
std::string WriteBmp(const IBitmap& image, int bitsPerPixel);

}  // namespace valdoran
