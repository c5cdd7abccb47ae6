#pragma once
// Drawing surfaces: the canvas of a window being painted or of a bitmap, with
// its pen, brush and font, as the painters and the foundation's drawing
// helpers use it. The window layer implements both interfaces; the
// foundation only declares them.
//
// Coordinates are pixels of the surface, x to the right and y downwards.
// Rectangles take in left..right-1 and top..bottom-1 (the right and bottom
// edges are outside), and a line drawn by LineTo leaves out its end point:
// shapes cover exactly the pixels the window system of stored projects
// covered.
//
// Hook: NewBitmapHook makes bitmaps. Until the window layer installs its
// own, NewBitmap gives a bitmap in memory that keeps its pixels but has no
// canvas (a program without windows cannot draw).

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/drawing/colours.h"
#include "foundation/drawing/geometry.h"

namespace valdoran {

// What Pixel gives for a pixel outside the surface or one that cannot be read.
inline constexpr TColorRef kColorRefInvalid = 0xFFFFFFFF;

enum class TPenStyle : std::uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Clear };
enum class TBrushStyle : std::uint8_t { Solid, Clear };

class IBitmap;

struct TPen {
    TColorRef color = kColorRefBlack;
    int width = 1;
    TPenStyle style = TPenStyle::Solid;
    friend bool operator==(const TPen&, const TPen&) = default;
};

// A brush with a pattern bitmap fills with that bitmap, tiled from the
// surface's origin; the bitmap must outlive its use on the canvas.
struct TBrush {
    TColorRef color = kColorRefWhite;
    TBrushStyle style = TBrushStyle::Solid;
    const IBitmap* pattern = nullptr;
    friend bool operator==(const TBrush&, const TBrush&) = default;
};

// Font style bits.
inline constexpr std::uint8_t kFontBold = 1;
inline constexpr std::uint8_t kFontItalic = 2;
inline constexpr std::uint8_t kFontUnderline = 4;
inline constexpr std::uint8_t kFontStrikeOut = 8;

// Pixels per inch of the screen; font sizes in points are turned into pixel
// heights with it.
inline constexpr int kScreenPixelsPerInch = 96;

struct TFont {
    std::string name = "Arial";  // Windows-1252
    // Pixels: negative for the height of the characters alone, positive for
    // the height of the character cell (characters plus leading); 0 for the
    // default height.
    int height = -13;
    std::uint8_t style = 0;
    TColorRef color = kColorRefBlack;
    std::uint8_t charset = 1;  // 1: the font's default character set
    friend bool operator==(const TFont&, const TFont&) = default;
};

// -round(points * 96 / 72), and back: round(|height| * 72 / 96).
int FontHeightForSize(int points);
int FontSizeForHeight(int height);

// Text alignment: which point of the text TextOut puts at (x, y). One
// horizontal and one vertical flag are combined; with kTextAlignUpdatePos
// the text starts at the pen position, (x, y) is not used, and the pen
// moves to the end of the text.
inline constexpr std::uint32_t TA_LEFT = 0;
inline constexpr std::uint32_t kTextAlignUpdatePos = 1;
inline constexpr std::uint32_t TA_RIGHT = 2;
inline constexpr std::uint32_t TA_CENTER = 6;
inline constexpr std::uint32_t TA_TOP = 0;
inline constexpr std::uint32_t TA_BOTTOM = 8;
inline constexpr std::uint32_t TA_BASELINE = 24;
// What SetTextAlign answers for an alignment it refuses (flags it does not
// know); the alignment in force stays.
inline constexpr std::uint32_t GDI_ERROR = 0xFFFFFFFFu;
inline constexpr std::uint32_t kTextAlignKnownFlags =
    kTextAlignUpdatePos | TA_RIGHT | TA_CENTER | TA_BOTTOM | TA_BASELINE;

class ICanvas {
  public:
    virtual ~ICanvas() = default;

    virtual void SetPen(const TPen& pen) = 0;
    virtual const TPen& Pen() const = 0;
    virtual void SetBrush(const TBrush& brush) = 0;
    virtual const TBrush& Brush() const = 0;
    virtual void SetFont(const TFont& font) = 0;
    virtual const TFont& Font() const = 0;
    // Returns the alignment that was set before, or GDI_ERROR (nothing
    // changed) for flags outside kTextAlignKnownFlags.
    virtual std::uint32_t SetTextAlign(std::uint32_t align) = 0;
    virtual std::uint32_t TextAlign() const = 0;

    // The part of the surface that drawing reaches (a paint event's area, or
    // the whole bitmap).
    virtual TRect ClipRect() const = 0;

    virtual void MoveTo(int x, int y) = 0;
    virtual TPoint PenPos() const = 0;
    // A line from the pen position with the pen, leaving out (x, y); the pen
    // position becomes (x, y).
    virtual void LineTo(int x, int y) = 0;
    // Outlined with the pen and filled with the brush.
    virtual void Rectangle(const TRect& r) = 0;
    virtual void RoundRect(const TRect& r, int cornerWidth, int cornerHeight) = 0;
    virtual void Ellipse(const TRect& r) = 0;
    virtual void Polygon(std::span<const TPoint> points) = 0;
    // Filled with the brush only.
    virtual void FillRect(const TRect& r) = 0;
    // Open, with the pen only.
    virtual void Polyline(std::span<const TPoint> points) = 0;

    // The background mode of texts: opaque fills a text's cell with the
    // brush colour first, transparent lets the surface show through. Every
    // SetBrush sets it (solid: opaque, clear: transparent);
    // SetBackgroundOpaque makes it opaque until the next SetBrush.
    virtual void SetBackgroundOpaque() = 0;
    virtual bool BackgroundOpaque() const = 0;
    // The text (Windows-1252) in the font, placed by the alignment, on the
    // background of the background mode.
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // Width (x) and height (y) of the text's cell in the font.
    virtual TPoint TextExtent(std::string_view text) = 0;

    virtual void SetPixel(int x, int y, TColorRef color) = 0;
    // kColorRefInvalid outside the surface or where the surface cannot be read.
    virtual TColorRef Pixel(int x, int y) const = 0;

    // The bitmap at its own size with its top left corner at (x, y).
    virtual void Draw(int x, int y, const IBitmap& bitmap) = 0;
    // The bitmap stretched into the rectangle.
    virtual void StretchDraw(const TRect& r, const IBitmap& bitmap) = 0;
};

class IBitmap {
  public:
    virtual ~IBitmap() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
    // A new size; the pixels that stay inside keep their colour, new ones are white.
    virtual void SetSize(int width, int height) = 0;
    // kColorRefInvalid outside the bitmap.
    virtual TColorRef Pixel(int x, int y) const = 0;
    // Nothing outside the bitmap.
    virtual void SetPixel(int x, int y, TColorRef color) = 0;
    // nullptr when the bitmap cannot be drawn on.
    virtual ICanvas* Canvas() = 0;
};

// A bitmap of pixels in memory, without a canvas.
class MemoryBitmap : public IBitmap {
  public:
    MemoryBitmap(int width, int height);
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetSize(int width, int height) override;
    TColorRef Pixel(int x, int y) const override;
    void SetPixel(int x, int y, TColorRef color) override;
    ICanvas* Canvas() override { return nullptr; }
    // Row by row from the top, Width() pixels a row.
    const std::vector<TColorRef>& Pixels() const { return pixels_; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<TColorRef> pixels_;
};

// Makes a white bitmap of the size (negative sizes count as 0); empty: MemoryBitmap.
extern std::function<std::unique_ptr<IBitmap>(int width, int height)> NewBitmapHook;
std::unique_ptr<IBitmap> NewBitmap(int width, int height);

}  // namespace valdoran
