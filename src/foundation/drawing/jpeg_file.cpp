/*
 * Converts between JPEG bytes in memory and the program's bitmaps, by way of a plain array of
 * three bytes per pixel in the order red, green, blue. ReadJpeg and WriteJpeg own the vectors and
 * strings, while Decode and Encode do the library work and hold the jump points. A library error
 * leaves through ErrorExit and lands at the setjmp of the running call, which destroys the library
 * object and reports failure. Warnings do not jump; Decode judges them at its end.
 */
#include "foundation/drawing/jpeg_file.h"

// libjpeg reports errors through a handler that must not return; it jumps
// back to the call that started the work. The functions that set the jump
// point hold only plain values, so nothing is left unwound.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "foundation/text/cp1252.h"
#include "foundation/drawing/bmp_file.h"

namespace valdoran {

namespace {

// 268435456 pixels, which 16384 x 16384 just reaches; at three bytes each that is 805306368 bytes.
constexpr long kMaxPixels = 1L << 28;

// The manager must stay the first member: libjpeg hands back only a pointer to it, and the
// handlers cast that pointer to the whole struct.
struct TJpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool warned;
};

[[noreturn]] void ErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<TJpegError*>(info->err)->jump, 1);
}

// Takes the place of the library's own handler, which would print to stderr. Levels from 0 up are
// trace messages and are dropped.
void EmitMessage(j_common_ptr info, int level) {
    // Level -1 is a warning about the data (a truncated file among them).
    if (level < 0) reinterpret_cast<TJpegError*>(info->err)->warned = true;
}

void SetUpErrors(TJpegError& error) {
    jpeg_std_error(&error.manager);
    // jpeg_std_error fills in the whole set of handlers, so the replacements have to follow it.
    error.manager.error_exit = ErrorExit;
    error.manager.emit_message = EmitMessage;
    error.warned = false;
}

// 0: decoded; 1: damaged; 2: too large.
int Decode(const unsigned char* data, unsigned long size, std::vector<unsigned char>& rgb,
           int& width, int& height) {
    jpeg_decompress_struct info;
    TJpegError error;
    info.err = &error.manager;
    SetUpErrors(error);
    // Gives 0 at first and 1 after a jump from ErrorExit. It must stand before
    // jpeg_create_decompress, because that call may already fail.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return 1;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    // Belongs between header and start: jpeg_read_header chooses a default colour space, and
    // jpeg_start_decompress fixes the output format from the one set here.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = int(info.output_width);
    height = int(info.output_height);
    if (width <= 0 || height <= 0 || long(width) * height > kMaxPixels ||
        info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return 2;
    }
    // The vector belongs to ReadJpeg, so a jump out of the loop below skips no destructor.
    rgb.resize(std::size_t(width) * std::size_t(height) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb.data() + std::size_t(info.output_scanline) * std::size_t(width) * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    // Read after the finish call, which may itself still warn about the end of the data. One
    // warning is enough to count the picture as damaged.
    const bool warned = error.warned;
    jpeg_destroy_decompress(&info);
    return warned ? 1 : 0;
}

// On success out points to outSize bytes that the caller must free; both values are final only
// once the compression has finished.
bool Encode(const std::vector<unsigned char>& rgb, int width, int height, int quality,
            bool progressive, unsigned char*& out, unsigned long& outSize) {
    jpeg_compress_struct info;
    TJpegError error;
    info.err = &error.manager;
    SetUpErrors(error);
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs the input colour space already set, and resets quality and scan order, so the quality
    // and progression calls come after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(rgb.data()) +
                       std::size_t(info.next_scanline) * std::size_t(width) * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

bool LooksLikeJpeg(std::string_view bytes) {
    // 0xFF 0xD8 opens a JPEG stream, and the third byte starts the next marker.
    return bytes.size() >= 3 && std::uint8_t(bytes[0]) == 0xFF && std::uint8_t(bytes[1]) == 0xD8 &&
           std::uint8_t(bytes[2]) == 0xFF;
}

bool ReadJpeg(std::string_view bytes, MemoryBitmap& image, std::string& error) {
    if (!LooksLikeJpeg(bytes)) {
        error = Cp1252(kPictureDamaged);
        return false;
    }
    std::vector<unsigned char> rgb;
    int width = 0, height = 0;
    const int result = Decode(reinterpret_cast<const unsigned char*>(bytes.data()),
                              static_cast<unsigned long>(bytes.size()), rgb, width, height);
    if (result != 0) {
        error = Cp1252(result == 2 ? kPictureUnsupported : kPictureDamaged);
        return false;
    }
    // Filled apart, so image is replaced only when the whole picture is there.
    MemoryBitmap decoded(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = rgb.data() + (std::size_t(y) * std::size_t(width) + x) * 3;
            decoded.SetPixel(x, y, MakeColorRef(p[0], p[1], p[2]));
        }
    image = std::move(decoded);
    error.clear();
    return true;
}

std::optional<std::string> WriteJpeg(const IBitmap& image, int quality, bool progressive) {
    if (image.Empty()) return std::nullopt;
    const int width = image.Width(), height = image.Height();
    std::vector<unsigned char> rgb(std::size_t(width) * std::size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const TColorRef c = image.Pixel(x, y);
            unsigned char* p = rgb.data() + (std::size_t(y) * std::size_t(width) + x) * 3;
            p[0] = ColorRefRed(c);
            p[1] = ColorRefGreen(c);
            p[2] = ColorRefBlue(c);
        }
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    const bool ok =
        Encode(rgb, width, height, std::clamp(quality, 1, 100), progressive, out, outSize);
    std::optional<std::string> file;
    // The string takes a copy, so the buffer can go right after. The library allocated it with
    // malloc, hence free and not delete.
    if (ok && out) file = std::string(reinterpret_cast<const char*>(out), outSize);
    std::free(out);
    return file;
}

}  // namespace valdoran
