/*
 * Draws target pictures on a canvas, converts a folder of them into bitmap files and renders text
 * into a new one. The picture formats are read and written by the drawing library; the code here
 * chooses the routine by extension, walks the folder and keeps account of failures. Conversion
 * carries on after a bad file, whereas rendering stops early only when the bitmap offers no
 * canvas.
 */
#include "export/resources/dos_pictures.h"

#include <algorithm>
#include <cerrno>

#include "foundation/drawing/bmp_file.h"
#include "foundation/drawing/picture_files.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_operations.h"
#include "foundation/files/files.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/text/strings.h"

namespace valdoran {

namespace {

// A step can fail without setting errno; 1 then keeps the failure from looking like success.
// Callers clear errno before the step, or an older error would be reported.
int LastError() { return errno != 0 ? errno : 1; }

}  // namespace

bool DrawDosBitmap(int x, int y, std::string_view path, ICanvas& canvas) {
    const std::string ext = UpperCaseStr(GetFileExtDot(std::string(path)));
    if (!FileExists(path)) return false;
    // The packed picture is loaded into a bitmap of its own first, so a failed load leaves the
    // canvas untouched.
    if (ext == ".PBM") {
        TBitmapObject bitmap;
        bool ok = false;
        LoadPackedPicture(path, bitmap, ok);
        if (!ok || !bitmap) return false;
        canvas.Draw(x, y, *bitmap);
        return true;
    }
    int w = 0, h = 0;
    if (ext == ".CBM") {
        bool ok = false;
        DrawColorPicture(path, x, y, canvas, ok, w, h);
        return ok;
    }
    if (ext == ".DBM") {
        DrawMonoPicture(path, x, y, canvas, w, h);
        return true;
    }
    return false;
}

TFolderConversion ConvertDosBitmapFiles(std::string_view sourceFolder, std::string_view targetFolder,
                                        double factor) {
    TFolderConversion r;
    factor = std::clamp(factor, 0.1, 1.0);
    const std::string source = AddBackslash(std::string(sourceFolder));
    const std::string target = AddBackslash(std::string(targetFolder));
    ForceDirectory(target);
    TFileSearch search;
    std::string name;
    for (bool found = FindFirstFileName(source + "*.DBM", false, search, name); found;
         found = FindNextFileName(search, name)) {
        TBitmapObject bitmap;
        bool ok = false;
        LoadMonoPicture(source + name, bitmap, ok, factor < 1 ? factor : 1);
        std::string bytes;
        if (ok && bitmap) bytes = WriteBmp(*bitmap, 24);
        // Empty bytes stand for a picture that was not loaded or not encoded; both count as
        // failed, together with a file that could not be written.
        if (!bytes.empty() && ReplaceFileContent(MapPath(target + GetFileNameBare(name) + ".BMP"), bytes)) {
            ++r.converted;
        } else {
            // The path is kept before failed is raised, since a count of 0 is what marks the first
            // failure.
            if (r.failed == 0) r.firstFailure = source + name;
            ++r.failed;
        }
    }
    return r;
}

bool RenderTextToDbm(std::string_view text, IBitmap& bitmap, std::string_view path,
                     TRenderErrors& errors) {
    errors = {};
    ICanvas* canvas = bitmap.Canvas();
    errno = 0;
    if (canvas == nullptr) {
        errors[0] = 1;
        return false;
    }
    const TPoint extent = canvas->TextExtent(text);
    // An empty text can have no extent, so each side is held to at least one pixel.
    bitmap.SetSize(std::max(extent.x, 1), std::max(extent.y, 1));
    // SetSize is judged by the resulting size. A mismatch is noted but does not stop the run, so a
    // file may be written although the function returns false.
    if (bitmap.Width() != std::max(extent.x, 1) || bitmap.Height() != std::max(extent.y, 1))
        errors[0] = LastError();
    // Asked for again after the resize instead of relying on the pointer from before it.
    canvas = bitmap.Canvas();
    if (canvas == nullptr) {
        errors[1] = 1;
        return false;
    }
    canvas->SetBrush(TBrush{kColorRefWhite});
    canvas->FillRect(TRect{0, 0, bitmap.Width(), bitmap.Height()});
    // One pixel is read back to see whether the fill reached the bitmap.
    if (bitmap.Pixel(0, 0) != kColorRefWhite) errors[1] = 1;
    // Only the colour changes; name and size must stay those the extent was measured with, or the
    // text would not fit the bitmap.
    TFont font = canvas->Font();
    font.color = kColorRefBlack;
    canvas->SetFont(font);
    canvas->TextOut(0, 0, text);
    errno = 0;
    // Entry 2 stays 0 throughout, as no result is taken from the text output.
    if (!WriteMonoPicture(path, true, 128, bitmap)) errors[3] = LastError();
    return std::all_of(errors.begin(), errors.end(), [](int e) { return e == 0; });
}

}  // namespace valdoran
