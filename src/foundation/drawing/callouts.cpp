/*
 * Builds a bubble in two passes over the same lines: the first breaks and measures the text to
 * size the frame, the second draws it part by part. The "#" marks travel inside the text from
 * MarkCalloutWord through the line breaking, so LineWidth leaves them out when measuring and
 * Segments turns them into underline changes when drawing. The outline is collected point by point
 * in one polygon, pointer included, and filled before the text goes on top.
 */
#include "foundation/drawing/callouts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/drawing/drawing_primitives.h"
#include "foundation/drawing/palette.h"
#include "foundation/drawing/polygons.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/text/text_buffer.h"

namespace valdoran {

namespace {

constexpr int kArcPoints = 6;  // segments of a rounded corner
constexpr Extended kPi = 3.14159265358979323846264338327950288L;

struct TSegment {
    std::string text;
    bool underlined = false;
};

// The line cut at "#" into parts; the underline state runs on across lines.
std::vector<TSegment> Segments(std::string_view line, bool& underlined) {
    std::vector<TSegment> parts(1, TSegment{"", underlined});
    for (const char c : line) {
        if (c == '#') {
            underlined = !underlined;
            parts.push_back(TSegment{"", underlined});
        } else {
            parts.back().text += c;
        }
    }
    return parts;
}

// Measures without the marks, since they are never drawn and would make the frame too wide.
int LineWidth(ICanvas& canvas, std::string_view line) {
    std::string plain;
    for (const char c : line)
        if (c != '#') plain += c;
    return canvas.TextExtent(plain).x;
}

// Points beyond the polygon's capacity are dropped silently.
void AddPoint(TPolygonRec& poly, int x, int y) {
    if (poly.count >= kPolygonPoints) return;
    poly.points[poly.count] = TPolygonPoint{std::int16_t(x), std::int16_t(y)};
    ++poly.count;
}

// A quarter circle about (cx, cy) from the angle `from` (in quarter turns,
// counter-clockwise from the right, y downwards on the screen).
void AddQuarter(TPolygonRec& poly, int cx, int cy, int r, int from, int direction) {
    // Both ends are included, giving kArcPoints + 1 points, so the straight edges between corners
    // arise by joining the end of one arc to the start of the next.
    for (int i = 0; i <= kArcPoints; ++i) {
        // For the top left corner (from 2, direction -1) the angle runs from pi to pi/2, that is
        // from (cx - r, cy) to (cx, cy - r): clockwise on the screen.
        const Extended a = (from + direction * Extended(i) / kArcPoints) * kPi / 2;
        AddPoint(poly, cx + int(RealToLong(r * cosl(a))), cy - int(RealToLong(r * sinl(a))));
    }
}

}  // namespace

std::string MarkCalloutWord(std::string_view text, int wordNumber) {
    if (wordNumber <= 0) return std::string(text);
    int word = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size()) break;
        std::size_t end = text.find(' ', i);
        if (end == std::string_view::npos) end = text.size();
        // "Guten Tag Welt" with word 2 becomes "Guten #Tag# Welt"; the blanks around the word stay
        // outside the marks.
        if (++word == wordNumber) {
            return std::string(text.substr(0, i)) + "#" + std::string(text.substr(i, end - i)) +
                   "#" + std::string(text.substr(end));
        }
        i = end;
    }
    return std::string(text);
}

void DrawCallout(int x, int y, const TFont* font, int fillIndex, int style, std::string_view text,
                 int wordNumber) {
    ICanvas* canvas = OutputCanvas();
    if (!canvas || text.empty()) return;
    // A copy, because Font() returns a reference and the canvas font is changed several times
    // before it is set back.
    const TFont before = canvas->Font();
    TFont textFont = font ? *font : before;
    textFont.color = GetIndexColor(0);
    canvas->SetFont(textFont);

    std::string rest = MarkCalloutWord(text, wordNumber);
    std::vector<std::string> lines;
    while (!rest.empty()) lines.push_back(SplitFirstLine(kCalloutLineWidth, rest));
    const int lineHeight = std::max(canvas->TextExtent("Xg").y, 1);
    int textWidth = 0;
    for (const std::string& line : lines) textWidth = std::max(textWidth, LineWidth(*canvas, line));

    // The frame: padding of half a line, corners of a quarter line, the
    // pointer two lines high from the bottom edge near the speaking side.
    const int pad = lineHeight / 2;
    const int r = std::max(lineHeight / 2, 2);
    const int width = textWidth + 2 * pad;
    const int height = int(lines.size()) * lineHeight + 2 * pad;
    const bool left = (style & kCalloutLeft) != 0;
    // With lineHeight 16, textWidth 100, two lines and the point (200, 200): pad and r are 8,
    // width 116, height 48. To the right the box spans x 216 to 332, to the left 68 to 184; in
    // both cases y 120 to 168, leaving 32 pixels for the pointer.
    const int boxLeft = left ? x - 2 * r - width : x + 2 * r;
    const int boxRight = boxLeft + width;
    const int boxBottom = y - 2 * lineHeight;
    const int boxTop = boxBottom - height;
    const int pointerBase = std::max(lineHeight, 4);

    // The corners and the pointer must be added in this clockwise order, or the outline would
    // cross itself.
    TPolygonRec poly;
    AddQuarter(poly, boxLeft + r, boxTop + r, r, 2, -1);     // top left
    AddQuarter(poly, boxRight - r, boxTop + r, r, 1, -1);    // top right
    AddQuarter(poly, boxRight - r, boxBottom - r, r, 0, -1);  // bottom right
    // The pointer's base starts where the rounding of the corner nearest to the point ends.
    const int pointerAt = left ? boxRight - r - pointerBase : boxLeft + r;
    AddPoint(poly, pointerAt + pointerBase, boxBottom);
    AddPoint(poly, x, y);
    AddPoint(poly, pointerAt, boxBottom);
    AddQuarter(poly, boxLeft + r, boxBottom - r, r, 3, -1);  // bottom left
    FillPolygonStyled(poly, fillIndex, 0, 1);

    SetBrushStyleClear();
    const std::uint32_t align = canvas->SetTextAlign(TA_LEFT | TA_TOP);
    bool underlined = false;
    int lineY = boxTop + pad;
    for (const std::string& line : lines) {
        int partX = boxLeft + pad;
        for (const TSegment& part : Segments(line, underlined)) {
            if (part.text.empty()) continue;
            TFont partFont = textFont;
            // Starts from textFont for each part, so the underline does not leak into the next
            // one.
            if (part.underlined) partFont.style |= kFontUnderline;
            canvas->SetFont(partFont);
            canvas->TextOut(partX, lineY, part.text);
            partX += canvas->TextExtent(part.text).x;
        }
        lineY += lineHeight;
    }
    canvas->SetTextAlign(align);
    canvas->SetFont(before);
}

}  // namespace valdoran
