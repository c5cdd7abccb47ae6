// Pixel character files as the code export writes them: the header of a
// font and a few characters' matrices. (The vector glyph files come with
// the program; the program writes none.)

#include <array>
#include <stdexcept>
#include <string_view>

#include "files/file_set.h"
#include "foundation/drawing/char_files.h"
#include "foundation/drawing/fonts.h"
#include "foundation/files/file_io.h"
#include "foundation/files/path_map.h"
#include "support/fuzz_support.h"

using namespace valdoran;

VALDORAN_FUZZ_SEEDS(font_file) {
    const std::string dir = fuzz::ScratchPath("seed-fonts");
    fuzz::WriteFileSet(dir, "ZEICHEN", {});
    struct TSeed {
        const char* label;
        TCharFileHeader header;
        int characters;
    };
    for (const TSeed& seed : {TSeed{"small", {5, 4, 9, 14, 6}, 3}, TSeed{"large", {12, 16, 13, 18, 9}, 40}}) {
        TFontDesc font;
        MakeFontDesc("Courier", 12, true, 0, font);
        TFile file;
        bool ok = false;
        CreateCharFile(WindowsPathOf(dir) + "\\ZEICHEN.FNT", file, seed.header, font, ok);
        if (!ok) throw std::runtime_error("the character file was not created");
        for (int c = 30; c < 30 + seed.characters; ++c) {
            TCharMatrix matrix{};
            for (int k = 0; k < seed.header.h; ++k)
                matrix[std::size_t(k * kCharMatrixSize + (c + k) % seed.header.w)] = 1;
            WriteCharMatrix(file, c, seed.header.w - 1, matrix, ok);
            if (!ok) throw std::runtime_error("a character was not written");
        }
        file.Close();
        fuzz::WriteSeed(folder, seed.label,
                        fuzz::PackFileSet(dir, "ZEICHEN", std::array<std::string_view, 1>{".FNT"}));
    }
}
