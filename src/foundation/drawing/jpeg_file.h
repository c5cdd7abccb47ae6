#pragma once
// JPEG pictures through libjpeg: decoding with header reading, output size
// and scanlines; encoding with the library's defaults, a quality and
// optionally progressive. The library's errors come back as a refusal;
// a truncated or damaged file is never shown half decoded.

#include <optional>
#include <string>
#include <string_view>

#include "foundation/drawing/canvas.h"

namespace valdoran {

bool LooksLikeJpeg(std::string_view bytes);
// The picture into image (RGB, grey turned into RGB); false with the
// message in error, and image unchanged, when it cannot be read.
bool ReadJpeg(std::string_view bytes, MemoryBitmap& image, std::string& error);
// The JPEG file of the picture (quality 1..100); none for an empty picture
// or when the library fails.
std::optional<std::string> WriteJpeg(const IBitmap& image, int quality, bool progressive);

}  // namespace valdoran
