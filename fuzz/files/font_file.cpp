// The font files the program reads: a pixel character file (.FNT) with its
// header and every character's matrix (and drawn as the character table
// view draws it), and a vector glyph file (.C1F)
// loaded as the main window's set-up loads it, with every glyph's extent;
// both from one input split into the two files.

#include <array>
#include <string_view>

#include "export/resources/target_fonts.h"
#include "files/file_set.h"
#include "files/input_scope.h"
#include "foundation/drawing/char_files.h"
#include "foundation/drawing/fonts.h"
#include "foundation/drawing/glyph_files.h"
#include "foundation/drawing/recording_canvas.h"
#include "foundation/files/file_io.h"
#include "foundation/files/io_error.h"
#include "foundation/files/path_map.h"
#include "support/fuzz_support.h"

using namespace valdoran;

namespace {
constexpr std::array<std::string_view, 2> kFontFiles = {".FNT", ".C1F"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string base = fuzz::WriteInputFiles("fonts", "ZEICHEN", data, size, kFontFiles).base;
    const fuzz::TInputScope scope;

    TCharFileHeader header;
    TFontDesc font;
    bool ok = false;
    ReadCharFileHeader(base + ".FNT", header, font, ok);
    TFile file;
    std::int64_t fileSize = 0;
    OpenCharFile(base + ".FNT", file, header, fileSize, ok);
    if (ok) {
        try {
            TCharMatrix matrix{};
            int advance = 0;
            for (int c = 30; c <= 256; ++c) {
                ReadCharMatrix(file, c, fileSize, header.w, header.h, advance, matrix, ok);
                if (!ok) break;
            }
            file.Close();
        } catch (const RunTimeIOError&) {
            file.Discard();
        }
    }

    // The same file as the character table view draws it.
    TTargetFontHeader target;
    std::size_t targetSize = 0;
    ReadTargetFontHeader(base + ".FNT", target, targetSize);
    {
        RecordingCanvas canvas(320, 200);
        std::string text;
        for (int c = 30; c < 256; c += 7) text += static_cast<char>(c);
        DrawTargetFontText(canvas, 2, 20, text, base + ".FNT");
    }

    // The glyph set starts empty for every input, as at the program's start.
    GlyphSet(1) = TGlyphSet{};
    if (LoadGlyphSetFile(base + ".C1F")) {
        TGlyphRec record;
        for (int c = 0; c < 256; ++c) {
            GetGlyph(static_cast<char>(c), CurrentGlyphSet().table, record, ok);
            int w = 0, h = 0;
            if (ok) GlyphExtent(record, w, h);
            GetGlyphMetrics(static_cast<char>(c), GlyphSet(1).widths, GlyphSet(1).heights, w, h);
        }
    }
    GlyphSet(1) = TGlyphSet{};
    return 0;
}
