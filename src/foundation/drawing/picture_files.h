#pragma once
// Pictures: bitmap objects made, loaded, described and freed; pictures
// drawn scaled and placed in a rectangle; the small picture files of the
// exported target programs (monochrome, 8-colour, packed 3-bit and the
// container with two texts) read into bitmaps or onto a canvas, and
// bitmaps written as monochrome pictures by a brightness threshold.
//
// Numbers in the target picture files are 16-bit, low byte first. Their
// readers stop at the end of the file: pixels the file does not hold stay
// unset. Bitmap files are read from .BMP and JPEG by our own codecs.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/drawing/canvas.h"
#include "foundation/files/records.h"
#include "foundation/text/short_string.h"

namespace valdoran {

using TBitmapObject = std::unique_ptr<IBitmap>;

VALDORAN_PACKED_BEGIN
struct VALDORAN_PACKED TPicturePlacement {
    std::uint8_t unused = 0;
    std::uint8_t positionMode = 0;  // 0 by percentages, 1 centred, 2 horizontally, 3 vertically
    std::int16_t scaleMode = 0;     // 0 by percentages, 1 fit inside, 2 fill, 3 to the width
    std::int16_t zoom = 100;        // percent (modes 1..3), horizontal scale (mode 0)
    std::int16_t scaleY = 100;      // vertical scale in percent (mode 0)
    std::int16_t left = 0;          // percent of the area width (position mode 0)
    std::int16_t top = 0;
};
VALDORAN_PACKED_END
static_assert(sizeof(TPicturePlacement) == 12);
static_assert(offsetof(TPicturePlacement, zoom) == 4);
static_assert(offsetof(TPicturePlacement, top) == 10);

// ---- Bitmap objects --------------------------------------------------------------

void FreeBitmapVar(TBitmapObject& bitmap);
bool BitmapHasImage(const IBitmap* bitmap);
bool BitmapIsEmpty(const IBitmap* bitmap);
void CreateBitmapSized(int width, int height, TBitmapObject& bitmap);
void GetBitmapSize(const IBitmap& bitmap, int& width, int& height);
// error 1 unless the file (a Windows path) holds a picture; the bitmap is
// made only for a file that exists. The pixel format is that of the
// window layer's bitmaps (24 bits) whatever is asked.
void LoadBitmapFile(std::string_view file, int pixelFormat, TBitmapObject& bitmap, int& error);
// As LoadBitmapFile, but the bitmap object is always made.
void LoadBitmapFileChecked(std::string_view file, int pixelFormat, TBitmapObject& bitmap,
                           int& error);
std::string PixelFormatName(int format);
std::string PixelFormatText(int format);
std::string BitmapInfoText(std::string_view name, const IBitmap& bitmap, int pixelFormat = 6);
void ShowBitmapInfo(std::string_view name, const IBitmap& bitmap);

// ---- Brightness and monochrome export ----------------------------------------------

int AverageBrightness(const IBitmap& bitmap);
// A pixel's bit is set when its brightness is >= threshold (brighterSet)
// or < threshold (otherwise). False when the file cannot be written.
bool WriteMonoPicture(std::string_view file, bool brighterSet, int threshold,
                      const IBitmap& bitmap);
// Pixels darker than the mean get set bits.
bool ExportMonoPicture(std::string_view file, const IBitmap& bitmap);
// The colour code 0..7 of the target palette nearest to a colour.
int NearestTargetColorCode(TColorRef color);
// The bitmap as an 8-colour picture (".CBM", a code byte a pixel) or a
// packed one (".PBM", 8 pixels in 3 bytes; pixels past the last full
// group of 8 are not stored); each pixel the nearest code. False when the
// file cannot be written.
bool WriteColorPicture(std::string_view file, const IBitmap& bitmap);
bool WritePackedPicture(std::string_view file, const IBitmap& bitmap);

// ---- Target pictures (set bits white, clear bits black) -----------------------------

void LoadMonoPicture(std::string_view file, TBitmapObject& bitmap, bool& ok, Extended scale);
void LoadColorPicture(std::string_view file, TBitmapObject& bitmap, bool& ok);
void LoadPackedPicture(std::string_view file, TBitmapObject& bitmap, bool& ok);
void DrawColorPicture(std::string_view file, int x, int y, ICanvas& canvas, bool& ok, int& w,
                      int& h);
void DrawMonoPicture(std::string_view file, int x, int y, ICanvas& canvas, int& w, int& h);
void DrawMonoPictureFramed(std::string_view file, int x, int y, ICanvas& canvas);

struct TContainerHeader {
    std::uint8_t kind = 0;
    std::uint16_t value = 0;
    std::uint8_t byte3 = 0;
    std::uint8_t byte4 = 0;
    std::string text1;
    std::string text2;
};
bool ReadContainerHeader(std::string_view file, TContainerHeader& header);
// ok only when the file opened and more than 1000 bytes were read, and the
// kind is 1 unless anyKind; the picture is drawn at (0, 0).
void DrawContainerPicture(std::string_view file, ICanvas& canvas, bool anyKind, bool& ok,
                          TContainerHeader& header);

// ---- Scaled and placed drawing -------------------------------------------------------

struct TPlacedPicture {
    int left = 0;
    int top = 0;
    Extended scaleX = 1;
    Extended scaleY = 1;
};
TPlacedPicture ComputePicturePlacement(const TRect& area, const TPicturePlacement& placement,
                                       int pictureWidth, int pictureHeight);
// The drawn box: top left corner and size.
TRect DrawPicture(ICanvas& canvas, const IBitmap* bitmap, int left, int top, Extended scaleX,
                  Extended scaleY, int centreMode);
TRect DrawPictureInArea(const TRect& area, const TPicturePlacement& placement,
                        const IBitmap* bitmap);
void ScalePictureToBitmap(const IBitmap& picture, TBitmapObject& bitmap, Extended scaleX,
                          Extended scaleY);

}  // namespace valdoran
