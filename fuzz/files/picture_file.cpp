// A picture file as the program reads it: a bitmap file (.BMP or JPEG) into
// a bitmap, the exported programs' monochrome, 8-colour and packed
// pictures, and a picture container's header and picture.

#include "files/input_scope.h"
#include "foundation/drawing/picture_files.h"
#include "foundation/drawing/recording_canvas.h"
#include "foundation/files/path_map.h"
#include "support/fuzz_support.h"

using namespace valdoran;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::TInputScope scope;
    const std::string name = WindowsPathOf(fuzz::WriteScratchFile("fuzz.BMP", data, size));
    TBitmapObject bitmap;
    int error = 0;
    LoadBitmapFile(name, 6, bitmap, error);
    bool ok = false;
    LoadMonoPicture(name, bitmap, ok, 1);
    LoadMonoPicture(name, bitmap, ok, 0.5L);
    LoadColorPicture(name, bitmap, ok);
    LoadPackedPicture(name, bitmap, ok);
    TContainerHeader header;
    ReadContainerHeader(name, header);
    RecordingCanvas canvas(64, 64);
    DrawContainerPicture(name, canvas, true, ok, header);
    return 0;
}
