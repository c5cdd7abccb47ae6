#pragma once
// A canvas that draws nothing and writes down every call with its
// arguments, one line each: what a painter would draw, for a preview of a
// printout and for tests that compare call sequences.
//
// Texts are measured at the font's character height: 0.7 h wide per
// character (as a text column) and 1.4 h high.

#include <string>
#include <vector>

#include "foundation/drawing/canvas.h"

namespace valdoran {

class RecordingCanvas : public ICanvas {
  public:
    // A drawing area of the size.
    explicit RecordingCanvas(int width = 640, int height = 480);

    std::vector<std::string> calls;
    // A device that refuses every text alignment (SetTextAlign answers
    // GDI_ERROR).
    bool refuseTextAlign = false;

    void SetPen(const TPen& pen) override;
    const TPen& Pen() const override { return pen_; }
    void SetBrush(const TBrush& brush) override;
    const TBrush& Brush() const override { return brush_; }
    void SetFont(const TFont& font) override;
    const TFont& Font() const override { return font_; }
    std::uint32_t SetTextAlign(std::uint32_t align) override;
    std::uint32_t TextAlign() const override { return align_; }
    TRect ClipRect() const override { return clip_; }

    void MoveTo(int x, int y) override;
    TPoint PenPos() const override { return penPos_; }
    void LineTo(int x, int y) override;
    void Rectangle(const TRect& r) override;
    void RoundRect(const TRect& r, int cornerWidth, int cornerHeight) override;
    void Ellipse(const TRect& r) override;
    void Polygon(std::span<const TPoint> points) override;
    void FillRect(const TRect& r) override;
    void Polyline(std::span<const TPoint> points) override;
    void SetBackgroundOpaque() override;
    bool BackgroundOpaque() const override { return opaque_; }
    void TextOut(int x, int y, std::string_view text) override;
    TPoint TextExtent(std::string_view text) override;
    void SetPixel(int x, int y, TColorRef color) override;
    TColorRef Pixel(int, int) const override { return kColorRefInvalid; }
    void Draw(int x, int y, const IBitmap& bitmap) override;
    void StretchDraw(const TRect& r, const IBitmap& bitmap) override;

    // The calls whose lines begin with the word ("TextOut", "SetPen" ...).
    std::vector<std::string> CallsOf(std::string_view name) const;

  private:
    TPen pen_;
    TBrush brush_;
    TFont font_;
    std::uint32_t align_ = TA_LEFT | TA_TOP;
    TRect clip_;
    TPoint penPos_;
    bool opaque_ = true;
};

}  // namespace valdoran
