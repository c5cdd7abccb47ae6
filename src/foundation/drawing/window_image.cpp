/*
 * Obtains a window's bitmap bytes through an installable hook and writes them to a mapped path,
 * reporting the outcome through a flag.
 */
#include "foundation/drawing/window_image.h"

#include <exception>

#include "foundation/files/file_io.h"
#include "foundation/files/path_map.h"

namespace valdoran {

std::function<std::optional<std::string>(TWindowRef, int)> WindowImageHook;

void SaveWindowImage(TWindowRef window, int pixelFormat, std::string_view file, bool& ok) {
    ok = false;
    try {
        if (!WindowImageHook) return;
        const std::optional<std::string> bitmap = WindowImageHook(window, pixelFormat);
        if (!bitmap) return;
        TFile out;
        if (!out.Open(MapPath(file), TFileMode::Replace)) return;
        out.Write(*bitmap);
        out.Close();
        // Set only after Close has returned, so an exception from writing or closing cannot leave
        // a success behind.
        ok = true;
    } catch (...) {
        ok = false;  // every error is reported through ok only
    }
}

void SaveFormImage(TWindowRef form, std::string_view file, bool& ok) {
    SaveWindowImage(form, 0, file, ok);
}

}  // namespace valdoran
