#pragma once
// Saving the image of a window as a bitmap file.
//
// Hook: WindowImageHook gives the bitmap file (the bytes of a .BMP) of a
// window's image, with the pixel format set first when it is not 0; it may
// throw. Until the UI installs it there is no window to take an image of,
// and saving fails.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/messages/ui_hooks.h"

namespace valdoran {

extern std::function<std::optional<std::string>(TWindowRef window, int pixelFormat)>
    WindowImageHook;

// ok = the image was taken and written (the file replaces an old one only
// when written whole); false when anything fails on the way.
void SaveFormImage(TWindowRef form, std::string_view file, bool& ok);
void SaveWindowImage(TWindowRef window, int pixelFormat, std::string_view file, bool& ok);

}  // namespace valdoran
