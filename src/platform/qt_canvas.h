#pragma once
// The canvas over QPainter: on a window during its paint event, or on an
// image (a bitmap), where every call opens its own painter so that the
// image can be read and drawn elsewhere between calls.
//
// Shapes are drawn without smoothing, so that they cover whole pixels;
// texts are smoothed.

#include <QFont>
#include <QImage>
#include <QPainter>

#include "foundation/drawing/canvas.h"

namespace valdoran {

class QtCanvas : public ICanvas {
  public:
    // Draws with a painter that is active for the canvas's whole life.
    QtCanvas(QPainter& painter, const TRect& clip);
    // Draws into the image.
    explicit QtCanvas(QImage& image);

    void SetPen(const TPen& pen) override { pen_ = pen; }
    const TPen& Pen() const override { return pen_; }
    void SetBrush(const TBrush& brush) override {
        brush_ = brush;
        opaque_ = brush.style == TBrushStyle::Solid;
    }
    const TBrush& Brush() const override { return brush_; }
    void SetFont(const TFont& font) override;
    const TFont& Font() const override { return font_; }
    std::uint32_t SetTextAlign(std::uint32_t align) override;
    std::uint32_t TextAlign() const override { return align_; }
    TRect ClipRect() const override;

    void MoveTo(int x, int y) override { penPos_ = {x, y}; }
    TPoint PenPos() const override { return penPos_; }
    void LineTo(int x, int y) override;
    void Rectangle(const TRect& r) override;
    void RoundRect(const TRect& r, int cornerWidth, int cornerHeight) override;
    void Ellipse(const TRect& r) override;
    void Polygon(std::span<const TPoint> points) override;
    void FillRect(const TRect& r) override;
    void Polyline(std::span<const TPoint> points) override;
    void SetBackgroundOpaque() override { opaque_ = true; }
    bool BackgroundOpaque() const override { return opaque_; }
    void TextOut(int x, int y, std::string_view text) override;
    TPoint TextExtent(std::string_view text) override;
    void SetPixel(int x, int y, TColorRef color) override;
    TColorRef Pixel(int x, int y) const override;
    void Draw(int x, int y, const IBitmap& bitmap) override;
    void StretchDraw(const TRect& r, const IBitmap& bitmap) override;

    // The Qt font of one of our fonts.
    static QFont MakeQFont(const TFont& font);

  private:
    template <typename Paint>
    void WithPainter(Paint&& paint);
    // One line from `from` to `to` without its end point, as LineTo draws it.
    void Segment(QPainter& p, TPoint from, TPoint to) const;
    QPen MakeQPen() const;
    QBrush MakeQBrush() const;

    QPainter* painter_ = nullptr;  // borrowed, or none when drawing into image_
    QImage* image_ = nullptr;
    TRect clip_;
    TPen pen_;
    TBrush brush_;
    TFont font_;
    QFont qfont_;
    std::uint32_t align_ = TA_LEFT | TA_TOP;
    TPoint penPos_;
    bool opaque_ = true;
};

// The image of any bitmap: a copy of the pixels unless it is one of ours.
QImage ImageOfBitmap(const IBitmap& bitmap);

}  // namespace valdoran
