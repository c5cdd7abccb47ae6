#pragma once
// The target's pictures on a canvas and on disk: a target picture drawn
// by its extension (".PBM", ".CBM", ".DBM"), every ".DBM" of a folder
// converted into a bitmap file of the same name (scaled below 1), and a
// text rendered into a ".DBM" (black on white, pixels of brightness 128 or
// more set).

#include <array>
#include <string>
#include <string_view>

#include "foundation/drawing/canvas.h"

namespace valdoran {

// Draws the picture with its top left corner at (x, y); false (nothing
// drawn) for a file that cannot be read or another extension.
bool DrawDosBitmap(int x, int y, std::string_view path, ICanvas& canvas);

struct TFolderConversion {
    int converted = 0;
    int failed = 0;  // unreadable pictures or bitmap files not written
    std::string firstFailure;
};
// Every ".DBM" of the source folder into "<name>.BMP" in the target folder
// (created when missing), scaled by factor when it is below 1 (factor is
// held within 0.1 .. 1).
TFolderConversion ConvertDosBitmapFiles(std::string_view sourceFolder, std::string_view targetFolder,
                                        double factor);

// The steps of a rendering: measuring and sizing, clearing, drawing,
// writing; each 0 or the platform's error after the step (or 1 when the
// step failed without one).
using TRenderErrors = std::array<int, 4>;
// The bitmap sized to the text's extent in its canvas font, cleared to
// white, the text drawn in black at (0, 0), written as ".DBM" with the
// bits set for brightness 128 and more. True when all steps succeeded.
bool RenderTextToDbm(std::string_view text, IBitmap& bitmap, std::string_view path,
                     TRenderErrors& errors);

}  // namespace valdoran
