/*
 * Implements the canvas on QPainter, either on a borrowed painter or on an image. Setters only
 * record pen, brush, font, alignment and position; most drawing calls go through WithPainter,
 * which turns that state into Qt objects for the length of one call. Lines run through Segment,
 * which LineTo and Polyline share. Single pixels bypass WithPainter, and measuring text needs only
 * the cached Qt font.
 */
#include "platform/qt_canvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <cmath>
#include <optional>

#include "platform/bitmap.h"
#include "platform/qt_font_names.h"
#include "platform/qt_convert.h"

namespace valdoran {

namespace {

constexpr int kDefaultFontPixels = 13;

QPolygon ToQPolygon(std::span<const TPoint> points) {
    QPolygon polygon;
    polygon.reserve(qsizetype(points.size()));
    for (const TPoint& p : points) polygon << QPoint(p.x, p.y);
    return polygon;
}

Qt::PenStyle QtPenStyle(TPenStyle style) {
    switch (style) {
        case TPenStyle::Solid:
            return Qt::SolidLine;
        case TPenStyle::Dash:
            return Qt::DashLine;
        case TPenStyle::Dot:
            return Qt::DotLine;
        case TPenStyle::DashDot:
            return Qt::DashDotLine;
        case TPenStyle::DashDotDot:
            return Qt::DashDotDotLine;
        case TPenStyle::Clear:
            return Qt::NoPen;
    }
    return Qt::SolidLine;
}

// The box of a shape whose outline of the pen's width lies inside r.
QRectF OutlineBox(const TRect& r, int penWidth) {
    // Qt centres a stroke on its path, so the path moves in by half the pen. For r from 0 to 10
    // and a pen of 3, the box starts at 1.5 and is 7 wide, and its stroke covers 0 to 10.
    const qreal half = penWidth / 2.0;
    return QRectF(r.left + half, r.top + half, r.right - r.left - penWidth,
                  r.bottom - r.top - penWidth);
}

}  // namespace

QtCanvas::QtCanvas(QPainter& painter, const TRect& clip) : painter_(&painter), clip_(clip) {
    qfont_ = MakeQFont(font_);
}

QtCanvas::QtCanvas(QImage& image) : image_(&image) {
    qfont_ = MakeQFont(font_);
}

// Runs paint on the borrowed painter or on a temporary one for the image, with the canvas state
// already set. Changes that paint makes to the painter end at restore, so a borrowed painter gets
// its own state back. With no image, or a null one, paint is not called.
template <typename Paint>
void QtCanvas::WithPainter(Paint&& paint) {
    // Lives until the function returns, after restore, so the image has no open painter between
    // calls.
    std::optional<QPainter> own;
    QPainter* p = painter_;
    if (!p) {
        if (!image_ || image_->isNull()) return;
        own.emplace(image_);
        p = &*own;
    }
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setRenderHint(QPainter::TextAntialiasing, true);
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    p->setPen(MakeQPen());
    p->setBrush(MakeQBrush());
    p->setFont(qfont_);
    paint(*p);
    p->restore();
}

QFont QtCanvas::MakeQFont(const TFont& font) {
    QFont q(InstalledFontFamily(font.name));
    q.setStyleStrategy(QFont::PreferDefault);
    // Height 0 means the default size, a negative height gives the character size directly, and a
    // positive one is a cell height that is corrected below.
    const int pixels = font.height == 0 ? kDefaultFontPixels : std::abs(font.height);
    q.setPixelSize(std::max(pixels, 1));
    if (font.height > 0) {
        // A cell height: the characters get what the leading leaves.
        const int cell = QFontMetrics(q).height();
        // Scales the size by wanted over measured cell height. For a height of 20 whose font
        // measures 25, it becomes 20 * 20 / 25 = 16. The lower limit of 1 keeps the pixel size
        // valid for Qt.
        if (cell > 0 && cell != pixels)
            q.setPixelSize(std::max(1, int(std::lround(double(pixels) * pixels / cell))));
    }
    q.setBold(font.style & kFontBold);
    q.setItalic(font.style & kFontItalic);
    q.setUnderline(font.style & kFontUnderline);
    q.setStrikeOut(font.style & kFontStrikeOut);
    return q;
}

void QtCanvas::SetFont(const TFont& font) {
    // An equal font keeps the cached qfont_ and saves the family lookup and the measuring.
    if (font == font_) return;
    font_ = font;
    qfont_ = MakeQFont(font_);
}

std::uint32_t QtCanvas::SetTextAlign(std::uint32_t align) {
    // An unknown flag rejects the whole value and leaves the old alignment in force.
    if ((align & ~kTextAlignKnownFlags) != 0) return GDI_ERROR;
    const std::uint32_t old = align_;
    align_ = align;
    return old;
}

TRect QtCanvas::ClipRect() const {
    if (painter_) return clip_;
    if (!image_) return {};
    return TRect{0, 0, image_->width(), image_->height()};
}

QPen QtCanvas::MakeQPen() const {
    if (pen_.style == TPenStyle::Clear) return QPen(Qt::NoPen);
    QPen pen(ToQColor(pen_.color));
    // A width of 0 or less draws as 1, the same floor that the shape functions use for their
    // boxes.
    pen.setWidth(std::max(pen_.width, 1));
    pen.setStyle(QtPenStyle(pen_.style));
    // Lines and polylines leave out their end point.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QBrush QtCanvas::MakeQBrush() const {
    if (brush_.style == TBrushStyle::Clear) return QBrush(Qt::NoBrush);
    // A pattern with pixels wins over the colour; an empty one falls back to the colour.
    if (brush_.pattern && !brush_.pattern->Empty()) return QBrush(ImageOfBitmap(*brush_.pattern));
    return QBrush(ToQColor(brush_.color));
}

// The two points must differ: equal ones would make steps 0, and the solid branch divides by it.
// LineTo and Polyline filter such pairs out.
void QtCanvas::Segment(QPainter& p, TPoint from, TPoint to) const {
    const int x = to.x, y = to.y;
    if (std::max(pen_.width, 1) == 1) {
        // One pixel wide: every pixel of the line but the last, as a
        // line of the window system covers it.
        const int dx = x - from.x, dy = y - from.y;
        // The longer axis gives the number of pixels without the end point. From (0,0) to (10,4)
        // there are 10 steps, and the last pixel is at step 9: (9, 3.6), rounded to (9,4).
        const int steps = std::max(std::abs(dx), std::abs(dy));
        // The flat cap from MakeQPen would leave out the end pixel, but the end computed below is
        // already the last one to cover. The test spares a polyline from changing the pen for each
        // segment.
        if (p.pen().capStyle() != Qt::SquareCap) {
            QPen pen = p.pen();
            pen.setCapStyle(Qt::SquareCap);
            p.setPen(pen);
        }
        if (pen_.style == TPenStyle::Solid) {
            const double fx = double(dx) / steps, fy = double(dy) / steps;
            const QPoint first(from.x, from.y);
            const QPoint last(from.x + int(std::lround(fx * (steps - 1))),
                              from.y + int(std::lround(fy * (steps - 1))));
            // With a single step both ends fall on one pixel, which is filled directly instead of
            // drawn as a line without length.
            if (last == first)
                p.fillRect(QRect(first, QSize(1, 1)), ToQColor(pen_.color));
            else
                p.drawLine(first, last);
            return;
        }
    }
    p.drawLine(QPoint(from.x, from.y), QPoint(x, y));
}

void QtCanvas::LineTo(int x, int y) {
    const TPoint from = penPos_;
    // The position moves even when a clear pen draws nothing, so the next line starts from the
    // right point.
    penPos_ = {x, y};
    if (pen_.style == TPenStyle::Clear || (from.x == x && from.y == y)) return;
    WithPainter([&](QPainter& p) { Segment(p, from, TPoint{x, y}); });
}

void QtCanvas::Rectangle(const TRect& r) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    WithPainter([&](QPainter& p) {
        if (brush_.style != TBrushStyle::Clear) p.fillRect(ToQRect(r), p.brush());
        if (pen_.style == TPenStyle::Clear) return;
        // The fill has already covered r; without this, drawRect would fill a second time with the
        // same brush.
        p.setBrush(Qt::NoBrush);
        const int w = std::max(pen_.width, 1);
        // A stroke one pixel wide reaches one pixel beyond the size given to drawRect. For r from
        // 0 to 10 the size is 9, which covers pixels 0 to 9 and stays inside r.
        if (w == 1)
            p.drawRect(QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1));
        else
            p.drawRect(OutlineBox(r, w));
    });
}

void QtCanvas::RoundRect(const TRect& r, int cornerWidth, int cornerHeight) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    WithPainter([&](QPainter& p) {
        // A clear pen takes the box of a one pixel pen, so the shape keeps its size whether or not
        // its outline is drawn.
        const int w = pen_.style == TPenStyle::Clear ? 1 : std::max(pen_.width, 1);
        const QRectF box = w == 1
                               ? QRectF(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1)
                               : OutlineBox(r, w);
        // The corner sizes are full width and height of the corner ellipse, while Qt wants radii,
        // hence the halves.
        p.drawRoundedRect(box, cornerWidth / 2.0, cornerHeight / 2.0);
    });
}

void QtCanvas::Ellipse(const TRect& r) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    WithPainter([&](QPainter& p) {
        const int w = pen_.style == TPenStyle::Clear ? 1 : std::max(pen_.width, 1);
        if (w == 1)
            p.drawEllipse(QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1));
        else
            p.drawEllipse(OutlineBox(r, w));
    });
}

void QtCanvas::Polygon(std::span<const TPoint> points) {
    // Two points are enough here, as Qt closes the outline itself. Where the outline crosses
    // itself, the odd-even rule leaves areas enclosed twice unfilled.
    if (points.size() < 2) return;
    WithPainter([&](QPainter& p) { p.drawPolygon(ToQPolygon(points), Qt::OddEvenFill); });
}

void QtCanvas::FillRect(const TRect& r) {
    if (r.right <= r.left || r.bottom <= r.top || brush_.style == TBrushStyle::Clear) return;
    WithPainter([&](QPainter& p) { p.fillRect(ToQRect(r), p.brush()); });
}

void QtCanvas::Polyline(std::span<const TPoint> points) {
    // The segments one after the other, as LineTo draws them, under one painter.
    if (points.size() < 2 || pen_.style == TPenStyle::Clear) return;
    // The pen position is neither used nor moved, unlike with LineTo. Repeated points are skipped
    // because Segment cannot take them.
    WithPainter([&](QPainter& p) {
        for (std::size_t i = 1; i < points.size(); ++i) {
            const TPoint from = points[i - 1], to = points[i];
            if (from.x != to.x || from.y != to.y) Segment(p, from, to);
        }
    });
}

void QtCanvas::TextOut(int x, int y, std::string_view text) {
    const QString q = ToQString(text);
    const QFontMetrics metrics(qfont_);
    const int width = metrics.horizontalAdvance(q);
    // In this mode the text starts at the pen position and the caller's x and y are ignored.
    if (align_ & kTextAlignUpdatePos) {
        x = penPos_.x;
        y = penPos_.y;
    }
    int left = x;
    // TA_CENTER includes the bit of TA_RIGHT, so it serves as the mask and the result is compared
    // as a whole. With x at 100 and a width of 40, the text starts at 60 for right and at 80 for
    // centre.
    switch (align_ & TA_CENTER) {
        case TA_RIGHT:
            left = x - width;
            break;
        case TA_CENTER:
            left = x - width / 2;
            break;
        default:
            break;
    }
    int baseline = y + metrics.ascent();
    // TA_BASELINE includes the bit of TA_BOTTOM, so it must be tested first. With neither, y is
    // the top of the line and the baseline lies one ascent below it.
    if ((align_ & TA_BASELINE) == TA_BASELINE)
        baseline = y;
    else if (align_ & TA_BOTTOM)
        baseline = y - metrics.descent();
    // Right-aligned text leaves the position at its left edge, other text at its right edge, so
    // that the next piece joins on.
    if (align_ & kTextAlignUpdatePos) {
        const int right = left + width;
        penPos_.x = (align_ & TA_CENTER) == TA_RIGHT ? left : right;
    }
    if (q.isEmpty()) return;
    WithPainter([&](QPainter& p) {
        if (opaque_)
            p.fillRect(QRect(left, baseline - metrics.ascent(), width, metrics.height()),
                       ToQColor(brush_.color));
        // Qt draws text in the pen's colour, so the canvas pen is replaced here until WithPainter
        // restores the painter.
        p.setPen(ToQColor(font_.color));
        p.drawText(QPoint(left, baseline), q);
    });
}

TPoint QtCanvas::TextExtent(std::string_view text) {
    const QFontMetrics metrics(qfont_);
    // The height is that of the font's line, so an empty text measures 0 wide but not 0 high.
    return TPoint{metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void QtCanvas::SetPixel(int x, int y, TColorRef color) {
    // On an image the pixel is written directly, without opening a painter, and a point outside
    // the image is ignored.
    if (!painter_) {
        if (image_ && image_->valid(x, y)) image_->setPixel(x, y, ToQColor(color).rgb());
        return;
    }
    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->fillRect(QRect(x, y, 1, 1), ToQColor(color));
    painter_->restore();
}

TColorRef QtCanvas::Pixel(int x, int y) const {
    const QImage* image = image_;
    // Only an image device can be read back, and the type test is what makes the cast valid. On
    // other devices, such as a window, the result is kColorRefInvalid.
    if (!image && painter_ && painter_->device() &&
        painter_->device()->devType() == QInternal::Image)
        image = static_cast<const QImage*>(painter_->device());
    if (!image || !image->valid(x, y)) return kColorRefInvalid;
    return FromQColor(QColor(image->pixel(x, y)));
}

void QtCanvas::Draw(int x, int y, const IBitmap& bitmap) {
    if (bitmap.Empty()) return;
    const QImage source = ImageOfBitmap(bitmap);
    WithPainter([&](QPainter& p) { p.drawImage(QPoint(x, y), source); });
}

void QtCanvas::StretchDraw(const TRect& r, const IBitmap& bitmap) {
    // An empty or reversed target draws nothing, so swapped edges do not mirror the bitmap.
    // WithPainter turns smoothing off, so scaling repeats or drops whole pixels.
    if (bitmap.Empty() || r.right <= r.left || r.bottom <= r.top) return;
    const QImage source = ImageOfBitmap(bitmap);
    WithPainter([&](QPainter& p) { p.drawImage(ToQRect(r), source); });
}

QImage ImageOfBitmap(const IBitmap& bitmap) {
    if (const auto* ours = dynamic_cast<const TBitmap*>(&bitmap)) return ours->Image();
    // Negative sizes count as 0, which gives a null image, and the loops then do not run.
    QImage image(std::max(bitmap.Width(), 0), std::max(bitmap.Height(), 0), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, ToQColor(bitmap.Pixel(x, y)).rgb());
    return image;
}

}  // namespace valdoran
