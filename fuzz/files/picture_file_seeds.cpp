// Picture files as the program writes them: bitmap files of 1, 8 and 24
// bits, a JPEG picture, and the monochrome, 8-colour and packed pictures of
// the exported programs, each of a small picture with a few colours.

#include <fstream>
#include <stdexcept>

#include "foundation/drawing/bmp_file.h"
#include "foundation/drawing/canvas.h"
#include "foundation/drawing/jpeg_file.h"
#include "foundation/drawing/picture_files.h"
#include "foundation/files/path_map.h"
#include "support/fuzz_support.h"

using namespace valdoran;

VALDORAN_FUZZ_SEEDS(picture_file) {
    MemoryBitmap picture(12, 7);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.SetPixel(x, y, TColorRef((x * 40) | ((y * 30) << 8) | (((x + y) * 20) << 16)));
    for (int bits : {1, 8, 24}) {
        const std::string bytes = WriteBmp(picture, bits);
        if (bytes.empty()) throw std::runtime_error("no bitmap file was made");
        fuzz::WriteSeed(folder, "bmp" + std::to_string(bits), bytes);
    }
    const auto jpeg = WriteJpeg(picture, 75, false);
    if (!jpeg) throw std::runtime_error("no JPEG picture was made");
    fuzz::WriteSeed(folder, "jpeg", *jpeg);
    const auto progressive = WriteJpeg(picture, 50, true);
    if (!progressive) throw std::runtime_error("no progressive JPEG picture was made");
    fuzz::WriteSeed(folder, "jpeg-progressive", *progressive);

    struct TTarget {
        const char* label;
        bool (*write)(std::string_view, const IBitmap&);
    };
    for (const TTarget& t : {TTarget{"mono", &ExportMonoPicture}, TTarget{"colour", &WriteColorPicture},
                             TTarget{"packed", &WritePackedPicture}}) {
        const std::string file = fuzz::ScratchPath(std::string("seed.") + t.label);
        if (!t.write(WindowsPathOf(file), picture)) throw std::runtime_error("the picture was not written");
        fuzz::CopySeed(folder, t.label, file);
    }
}
