/*
 * Turns drawing calls into lines of text, appended to calls in the order they arrive. The setters
 * also keep their values, because later calls depend on them: FillRect writes the current brush
 * colour and TextExtent measures with the current font. Measuring and refused text alignments
 * leave no line. CallsOf relies on each line starting with the method's name, followed by a space
 * or the end.
 */
#include "foundation/drawing/recording_canvas.h"

#include <cstdio>
#include <cstdlib>

namespace valdoran {

namespace {

// Only the low 24 bits are written, as six digits with leading zeros: 0x010000FF becomes 0000FF.
std::string Hex(TColorRef c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%06X", unsigned(c & 0xFFFFFF));
    return buffer;
}

std::string RectText(const TRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// Pairs are separated by one space, as in "0,0 10,5"; no points give an empty text.
std::string PointsText(std::span<const TPoint> points) {
    std::string text;
    for (const TPoint& p : points)
        text += (text.empty() ? "" : " ") + std::to_string(p.x) + "," + std::to_string(p.y);
    return text;
}

// Negative font heights count by their size, and 0 falls back to 10 so that text never measures as
// nothing for want of a height.
int CharHeightOf(const TFont& font) {
    return font.height == 0 ? 10 : std::abs(font.height);
}

}  // namespace

RecordingCanvas::RecordingCanvas(int width, int height) : clip_{0, 0, width, height} {}

void RecordingCanvas::SetPen(const TPen& pen) {
    pen_ = pen;
    calls.push_back("SetPen " + Hex(pen.color) + " " + std::to_string(pen.width) + " " +
                    std::to_string(int(pen.style)));
}

void RecordingCanvas::SetBrush(const TBrush& brush) {
    brush_ = brush;
    // A solid brush makes the background opaque and any other style makes it transparent, so
    // SetBackgroundOpaque only has an effect that lasts when called after SetBrush.
    opaque_ = brush.style == TBrushStyle::Solid;
    calls.push_back("SetBrush " + Hex(brush.color) + " " +
                    (brush.style == TBrushStyle::Clear ? "clear" : "solid") +
                    (brush.pattern ? " pattern" : ""));
}

void RecordingCanvas::SetBackgroundOpaque() {
    opaque_ = true;
    calls.push_back("SetBackgroundOpaque");
}

void RecordingCanvas::SetFont(const TFont& font) {
    font_ = font;
    calls.push_back("SetFont " + font.name + " " + std::to_string(font.height) + " " +
                    std::to_string(int(font.style)) + " " + Hex(font.color));
}

std::uint32_t RecordingCanvas::SetTextAlign(std::uint32_t align) {
    // A refusal comes before any change: the old alignment stays in force. On success the previous
    // value is returned, which lets the caller put it back.
    if (refuseTextAlign || (align & ~kTextAlignKnownFlags) != 0) return GDI_ERROR;
    const std::uint32_t old = align_;
    align_ = align;
    calls.push_back("SetTextAlign " + std::to_string(align));
    return old;
}

void RecordingCanvas::MoveTo(int x, int y) {
    penPos_ = {x, y};
    calls.push_back("MoveTo " + std::to_string(x) + "," + std::to_string(y));
}

void RecordingCanvas::LineTo(int x, int y) {
    penPos_ = {x, y};
    calls.push_back("LineTo " + std::to_string(x) + "," + std::to_string(y));
}

void RecordingCanvas::Rectangle(const TRect& r) {
    calls.push_back("Rectangle " + RectText(r));
}

void RecordingCanvas::RoundRect(const TRect& r, int cornerWidth, int cornerHeight) {
    calls.push_back("RoundRect " + RectText(r) + " " + std::to_string(cornerWidth) + "," +
                    std::to_string(cornerHeight));
}

void RecordingCanvas::Ellipse(const TRect& r) {
    calls.push_back("Ellipse " + RectText(r));
}

void RecordingCanvas::Polygon(std::span<const TPoint> points) {
    calls.push_back("Polygon " + PointsText(points));
}

void RecordingCanvas::FillRect(const TRect& r) {
    // The colour is part of the line here, whereas for Rectangle or Ellipse it has to be found in
    // the SetPen and SetBrush lines before.
    calls.push_back("FillRect " + RectText(r) + " " + Hex(brush_.color));
}

void RecordingCanvas::Polyline(std::span<const TPoint> points) {
    calls.push_back("Polyline " + PointsText(points));
}

void RecordingCanvas::TextOut(int x, int y, std::string_view text) {
    calls.push_back("TextOut " + std::to_string(x) + "," + std::to_string(y) + " " +
                    std::string(text));
}

// Integer division rounds the character width down before it is multiplied by the number of bytes.
// For font height -13, h is 13, a character is 91 / 10 = 9 wide, "abc" 27, and the height is 182 /
// 10 = 18.
TPoint RecordingCanvas::TextExtent(std::string_view text) {
    const int h = CharHeightOf(font_);
    return TPoint{int(text.size()) * (h * 7 / 10), h * 14 / 10};
}

void RecordingCanvas::SetPixel(int x, int y, TColorRef color) {
    calls.push_back("SetPixel " + std::to_string(x) + "," + std::to_string(y) + " " + Hex(color));
}

// Only the bitmap's size is written, so two different pictures of equal size at the same place
// give equal lines.
void RecordingCanvas::Draw(int x, int y, const IBitmap& bitmap) {
    calls.push_back("Draw " + std::to_string(x) + "," + std::to_string(y) + " " +
                    std::to_string(bitmap.Width()) + "x" + std::to_string(bitmap.Height()));
}

void RecordingCanvas::StretchDraw(const TRect& r, const IBitmap& bitmap) {
    calls.push_back("StretchDraw " + RectText(r) + " " + std::to_string(bitmap.Width()) + "x" +
                    std::to_string(bitmap.Height()));
}

// The name must match the whole first word: "SetText" does not find "SetTextAlign 0". The length
// test admits lines without arguments, such as SetBackgroundOpaque, and keeps the index within the
// line.
std::vector<std::string> RecordingCanvas::CallsOf(std::string_view name) const {
    std::vector<std::string> found;
    for (const std::string& call : calls)
        if (call.compare(0, name.size(), name) == 0 &&
            (call.size() == name.size() || call[name.size()] == ' '))
            found.push_back(call);
    return found;
}

}  // namespace valdoran
