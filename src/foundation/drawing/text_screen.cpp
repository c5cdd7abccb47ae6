/*
 * Draws text and filled rows on a grid of character cells by turning cells into pixels for the
 * current canvas. Two globals carry the state: Output says where to draw, TextScreen holds
 * metrics, switches, alignment and colour indexes. Set the target first, then refresh the metrics
 * from its font, because changing the target does not recompute them. Text output ends in
 * DrawTextAt, whether it starts from cells or pixels. The aligned calls either set the canvas's
 * alignment around the draw or shift the start point, depending on DeviceTextAlign.
 */
#include "foundation/drawing/text_screen.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/drawing/drawing_primitives.h"
#include "foundation/drawing/palette.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_hooks.h"

namespace valdoran {

TTextScreen TextScreen;
TOutputTarget Output;

namespace {

constexpr std::size_t kFieldTextCap = 80;

// Follows the TranslateDrawnTexts switch, whereas TranslateUiText follows TranslationActive; the
// two are independent.
std::string Translated(std::string_view text) {
    if (!TextScreen.TranslateDrawnTexts) return std::string(text);
    return ApplyTranslateHook(text);
}

int FontCharHeight(const TFont* font) {
    if (!font || font->height == 0) return 10;
    // A font height may be negative, so only its size counts.
    return std::abs(font->height);
}

// The 6-byte factors: each a little below its decimal value.
Extended LineFactor() {
    static const Extended f = TReal6::From(1.4L);
    return f;
}
Extended ColumnFactor() {
    static const Extended f = TReal6::From(0.7L);
    return f;
}

std::uint16_t Round16(Extended x) {
    // Factors just below the decimal value decide the halves: h = 25 gives a little under 17.5,
    // hence a column of 17.
    return std::uint16_t(RealToLong(x));
}

std::uint32_t DeviceAlignOf(int h, int v) {
    // Horizontal and vertical flags use separate bits, so adding them works like combining them:
    // right and bottom is 2 + 8 = 10. Other values of h leave the text at the left.
    std::uint32_t flags = TA_LEFT;
    if (h == 0) flags = TA_CENTER;
    if (h == 1) flags = TA_RIGHT;
    if (v == 1) flags += TA_TOP;
    if (v == -1) flags += TA_BOTTOM;
    if (v == 0) flags += TA_BASELINE;
    return flags;
}

int WindowClientRight() {
    if (OutputWindow().clientRight >= 0) return OutputWindow().clientRight;
    return Output.canvas ? Output.canvas->ClipRect().right : 0;
}

// Callers must have checked the canvas and set the brush, which supplies the colour.
void FillPixelRect(int x1, int y1, int x2, int y2) {
    Output.canvas->FillRect(TRect{x1, y1, x2, y2});
}

}  // namespace

void SetOutputTarget(ICanvas* canvas, int controlClientWidth, int windowClientRight) {
    Output.canvas = canvas;
    Output.controlClientWidth = controlClientWidth;
    // Omitted widths arrive as -1, so those of the previous target do not linger.
    Output.window.clientRight = windowClientRight;
    DrawState.PenCacheInvalid = 1;
}

void SetOutputControl(ICursorControl* control) {
    Output.control = control;
}

int OutputClientWidth() {
    if (Output.controlClientWidth >= 0) return Output.controlClientWidth;
    return Output.canvas ? Output.canvas->ClipRect().right : 0;
}

void InitTextScreen() {
    // Resets the switches, origin and row count too; the output target is left alone.
    TextScreen = TTextScreen{};
}

TCharMetrics GetCharMetrics(const TFont* font) {
    const int h = FontCharHeight(font);
    return TCharMetrics{std::uint16_t(h), Round16(LineFactor() * h), Round16(ColumnFactor() * h)};
}

void SetCharMetrics(const TFont* font) {
    const TCharMetrics m = GetCharMetrics(font);
    TextScreen.CharHeight = m.charHeight;
    TextScreen.LineHeight = m.lineHeight;
    TextScreen.CharWidth = m.charWidth;
}

void UseFontMetrics(const TFont* font) {
    SetCharMetrics(font);
    // SetCharMetrics alone leaves the halves at their old values. They round down: h = 15 gives 7.
    TextScreen.HalfCharHeight = TextScreen.CharHeight / 2;
    TextScreen.HalfLineHeight = TextScreen.LineHeight / 2;
}

void UseCanvasFontMetrics() {
    UseFontMetrics(Output.canvas ? &Output.canvas->Font() : nullptr);
}

int CharWidthOfFont(const TFont* font) {
    // Height 0 counts as 1 here and gives a width of 1, while GetCharMetrics takes it as 10 and
    // gives 7.
    const int h = !font ? 10 : font->height == 0 ? 1 : std::abs(font->height);
    return Round16(ColumnFactor() * h);
}

TPoint GetTextExtentWH(std::string_view text) {
    if (!Output.canvas) return {};
    return Output.canvas->TextExtent(text);
}

TPoint CellToPixel(int col, int row) {
    // Coordinates are kept in 16 signed bits, so 32768 wraps to -32768. With 10 by 20 cells and
    // origin 0, cell (3, 2) starts at (20, 20).
    const int x = std::int16_t((col - 1) * TextScreen.CharWidth + TextScreen.TextOriginX);
    const int y = std::int16_t((row - 1) * TextScreen.LineHeight + TextScreen.TextOriginY);
    return {x, y};
}

void PixelToTextCell(int x, int y, int& col, int& row) {
    // Expects pixels measured from the corner of cell (1, 1): at width 10, x = 25 falls in column
    // 3. A negative x turns into a large column through the unsigned cast, and the lower bound of
    // 1 prevents a division by zero.
    col = std::uint16_t(x) / std::max<int>(TextScreen.CharWidth, 1) + 1;
    row = std::uint16_t(y) / std::max<int>(TextScreen.LineHeight, 1) + 1;
}

int DrawTextAt(int x, int y, std::string_view text) {
    ICanvas* canvas = Output.canvas;
    if (!canvas) return 1;
    if (!TextScreen.FixedPitchText) {
        canvas->TextOut(x, y, text);
        return 1;
    }
    if (text.empty()) return 1;
    // Digits stay in their columns: a decimal point takes no column of its
    // own and sits three quarters into the column of the digit before it.
    SetBrushClear();
    const int w = GetCharMetrics(&canvas->Font()).charWidth;
    // Starts one column to the left because each character advances before it is drawn. With x =
    // 100 and w = 10, "1.5" puts 1 at 100, the point at 107 and 5 at 110.
    int pos = x - w;
    for (char c : text) {
        if (c == '.') {
            canvas->TextOut(pos + (3 * w) / 4, y, std::string_view(&c, 1));
            continue;
        }
        pos += w;
        canvas->TextOut(pos, y, std::string_view(&c, 1));
    }
    return 1;
}

int DrawTextAtTranslated(int x, int y, std::string_view text) {
    return DrawTextAt(x, y, Translated(text));
}

int DrawTextAtColor(int colorIndex, int x, int y, std::string_view text) {
    // The colour stays in force after the draw, both in TextScreen and in the canvas font.
    SetTextColorIndex(colorIndex);
    return DrawTextAtTranslated(x, y, text);
}

void WriteTextAtPen(std::string_view text) {
    if (!Output.canvas) return;
    const TPoint p = Output.canvas->PenPos();
    DrawTextAt(p.x, p.y, text);
}

void WriteTextAtRaw(int col, int row, std::string_view text) {
    // Rows outside the grid are dropped silently, which lets callers run past the last row.
    if (row < 1 || row > TextScreen.TextRowCount) return;
    const TPoint p = CellToPixel(col, row);
    DrawTextAt(p.x, p.y, text);
}

void WriteTextAt(int col, int row, std::string_view text) {
    WriteTextAtRaw(col, row, Translated(text));
}

void WriteTextAtAdvance(std::uint8_t& col, std::uint8_t row, std::string_view text,
                        std::uint8_t step) {
    WriteTextAt(col, row, text);
    // The step is the caller's and has nothing to do with the text's length; the column wraps at
    // 256, so 250 + 10 becomes 4.
    col = std::uint8_t(col + step);
}

void WriteTextNextRow(int col, int& row, std::string_view text) {
    // The row advances even when the new one is outside the grid and nothing is drawn.
    ++row;
    WriteTextAt(col, row, text);
}

void WriteTextRightInField(int width, int col, int row, std::string_view text) {
    // Padding comes before translation, so the hook receives the padded text. WriteTextPadded
    // skips the hook.
    WriteTextAt(col, row,
                PadStrLeft(std::size_t(std::max(width, 0)), text.substr(0, kFieldTextCap)));
}

void WriteTextPadded(int width, int col, int row, std::string_view text) {
    WriteTextAtRaw(col, row,
                   PadStrRight(std::size_t(std::max(width, 0)), text.substr(0, kFieldTextCap)));
}

void WriteTextPairAt(int col1, int col2, int row, std::string_view text1, std::string_view text2) {
    WriteTextAt(col1, row, text1.substr(0, kFieldTextCap));
    WriteTextAt(col2, row, text2);
}

void WriteTextThenText(int col, int row, bool translateCell, bool translateFollow,
                       std::string_view cellText, std::string_view followText) {
    if (row <= 0 || !Output.canvas) return;
    // Both texts are translated up front and then written raw: the width measured below must be
    // that of the text drawn, and the hook must not run twice.
    const std::string cell = translateCell ? Translated(cellText) : std::string(cellText);
    const std::string follow = translateFollow ? Translated(followText) : std::string(followText);
    WriteTextAtRaw(col, row, cell);
    const TPoint p = CellToPixel(col, row);
    // Puts the pen at the end of the first text, where WriteTextAtPen picks it up.
    Output.canvas->MoveTo(p.x + Output.canvas->TextExtent(cell).x, p.y);
    WriteTextAtPen(follow);
}

void SetTextAlignment(ICanvas* canvas, int h, int v) {
    // The request is recorded even when device alignment is off, so DrawTextRightAligned can
    // restore it later.
    TextScreen.alignH = std::int16_t(h);
    TextScreen.alignV = std::int16_t(v);
    if (TextScreen.DeviceTextAlign && canvas &&
        canvas->SetTextAlign(DeviceAlignOf(h, v)) == GDI_ERROR)
        ShowMessageText("SetTextAlign-Error");
}

void SetOutputAlignment(int h, int v) {
    if (TextScreen.DeviceTextAlign) SetTextAlignment(OutputDC(), h, v);
}

void SetHorizontalAlignment(ICanvas* canvas, int h) {
    if (!TextScreen.DeviceTextAlign || !canvas || h < -1 || h > 1) return;
    // Does not update alignH and alignV, and sets the vertical alignment to top.
    canvas->SetTextAlign(DeviceAlignOf(h, 1));
}

void AlignTextLeftBottom() {
    SetOutputAlignment(-1, -1);
}
void AlignTextRightBottom() {
    SetOutputAlignment(1, -1);
}
void AlignTextRightTop() {
    SetOutputAlignment(1, 1);
}
void AlignTextCenterBottom() {
    SetOutputAlignment(0, -1);
}
void AlignTextCenterTop() {
    SetOutputAlignment(0, 1);
}
void AlignTextLeftTop() {
    SetOutputAlignment(-1, 1);
}
void AlignTextLeftBaseline() {
    SetOutputAlignment(-1, 0);
}

void DrawTextRightAligned(int x, int y, std::string_view text) {
    if (TextScreen.DeviceTextAlign) {
        // Saved first, because SetOutputAlignment overwrites both fields.
        const int h = TextScreen.alignH, v = TextScreen.alignV;
        SetOutputAlignment(1, 1);
        DrawTextAtTranslated(x, y, text);
        SetOutputAlignment(h, v);
        return;
    }
    const int n = int(text.size());
    // Without device alignment the start moves left by whole columns, but not past 0: x = 200 with
    // five characters of width 7 starts at 165. The top position y moves down by one character
    // height.
    DrawTextAtTranslated(std::max(x - TextScreen.CharWidth * n, 0), y + TextScreen.CharHeight,
                         text);
}

void DrawTextTopLeft(int x, int y, std::string_view text) {
    if (TextScreen.DeviceTextAlign) {
        SetOutputAlignment(-1, 1);
        DrawTextAtTranslated(x, y, text);
        // Leaves left and bottom behind, not the alignment that was set before.
        SetOutputAlignment(-1, -1);
        return;
    }
    DrawTextAtTranslated(x, y + TextScreen.CharHeight, text);
}

void DrawTextCentered(int x, int y, int v, std::string_view text) {
    if (TextScreen.DeviceTextAlign) {
        SetOutputAlignment(0, v);
        DrawTextAtTranslated(x, y, text);
        SetOutputAlignment(-1, v);
        return;
    }
    const int n = int(text.size());
    // Moves y down from the requested reference line: a full character for top, half for the base
    // line, nothing for bottom.
    const int dy = v == 1 ? TextScreen.CharHeight : v == 0 ? TextScreen.HalfCharHeight : 0;
    DrawTextAtTranslated(std::max(x - TextScreen.CharWidth * (n / 2), 0), y + dy, text);
}

void DrawTextCenteredInWindow(int y, std::string_view text) {
    if (!Output.canvas) return;
    const int right = WindowClientRight();
    if (TextScreen.DeviceTextAlign) {
        SetHorizontalAlignment(OutputDC(), 0);
        DrawTextAtTranslated(right / 2, y, text);
        SetHorizontalAlignment(OutputDC(), -1);
        return;
    }
    // The free room is split evenly: 300 pixels with a text of 100 starts at 100. Text that leaves
    // 2 pixels or fewer starts at 1.
    const int d = right - Output.canvas->TextExtent(text).x;
    DrawTextAtTranslated(d > 2 ? d / 2 : 1, y, text);
}

void SetTextColorIndex(int index) {
    // The index is remembered even without a canvas, when no font can be changed.
    TextScreen.TextColorIndex = index;
    SetFontColorIndex(index);
}

void SetBackColorIndex(int index) {
    TextScreen.BackColorIndex = index;
    if (!Output.canvas) return;
    // Only the colour changes; a brush that was clear stays clear.
    TBrush brush = Output.canvas->Brush();
    brush.color = GetIndexColor(index);
    SetOutputBrush(brush);
}

void SetTextColors(int text, int back) {
    SetTextColorIndex(text);
    SetBackColorIndex(back);
}

TColorRef SetFontColorIndex(int index) {
    if (!Output.canvas) return kColorRefBlack;
    TFont font = Output.canvas->Font();
    const TColorRef old = font.color;
    font.color = GetIndexColor(index);
    Output.canvas->SetFont(font);
    // This is a colour value, not an index, so it cannot be passed back to this function.
    return old;
}

void SetOutputBrush(const TBrush& brush) {
    if (Output.canvas && !(Output.canvas->Brush() == brush)) Output.canvas->SetBrush(brush);
}

void SetBrushSolidColor(TColorRef color) {
    if (!Output.canvas) return;
    SetOutputBrush(TBrush{color, TBrushStyle::Solid, nullptr});
}

void SetBrushClear() {
    if (!Output.canvas) return;
    TBrush brush = Output.canvas->Brush();
    brush.style = TBrushStyle::Clear;
    brush.pattern = nullptr;
    SetOutputBrush(brush);
}

void SetOpaqueBackground() {
    if (Output.canvas) Output.canvas->SetBackgroundOpaque();
}

void FillCells(int col1, int row1, int col2, int row2, TColorRef color) {
    if (!Output.canvas) return;
    const TPoint a = CellToPixel(col1, row1);
    const TPoint b = CellToPixel(col2, row2);
    SetBrushSolidColor(color);
    // The second point is the corner of the last cell, so one cell is added to include it: cells
    // (1, 1) to (3, 2) at 10 by 20 fill 0, 0 to 30, 40.
    FillPixelRect(a.x, a.y, b.x + TextScreen.CharWidth, b.y + TextScreen.LineHeight);
    SetOutputBrush(TBrush{kColorRefWhite, TBrushStyle::Clear, nullptr});
}

void FillCellsIndex(int col1, int row1, int col2, int row2, int index) {
    FillCells(col1, row1, col2, row2, GetIndexColor(index));
}

void FillTextRows(int from, int to, int index) {
    // The extra column covers a partial one at the right edge: 805 pixels at width 10 give column
    // 81.
    const int lastCol = OutputClientWidth() / std::max<int>(TextScreen.CharWidth, 1) + 1;
    FillCellsIndex(1, from, lastCol, to, index);
}

void ClearTextRows(int from, int to, TColorRef color) {
    const int beyond = OutputClientWidth() / std::max<int>(TextScreen.CharWidth, 1) + 2;
    FillCells(1, from, beyond, to, color);
}

void ShadeAlternateRows(int from, int to, int index) {
    // Counts from the first row given, whatever its parity: 3 to 8 shades 4, 6 and 8.
    for (int row = from + 1; row <= to; row += 2) FillTextRows(row, row, index);
    SetBrushClear();
}

void ShadeOddRows(int from, int to, TColorRef color) {
    if (!Output.canvas) return;
    SetBrushSolidColor(color);
    const int width = OutputClientWidth();
    for (int row = from; row <= to; ++row) {
        // Parity belongs to the row number, so 4 to 7 shades 5 and 7 and the stripes stay put when
        // the range starts elsewhere.
        if (row % 2 == 0) continue;
        const int y = CellToPixel(1, row).y;
        FillPixelRect(1, y, width, y + TextScreen.LineHeight);
    }
    SetBrushClear();
}

void ShadeOddRowsToEnd(int from, TColorRef color) {
    ShadeOddRows(from, TextScreen.TextRowCount, color);
}

std::string TranslateUiText(std::string_view text) {
    if (!TranslationActive) return std::string(text);
    return ApplyTranslateHook(text);
}

char* TranslateToPChar(std::span<char> buffer, std::string_view text) {
    if (buffer.empty()) return buffer.data();
    const std::string t = TranslateUiText(text);
    // One byte is kept for the terminator: a buffer of 8 takes 7 characters. The empty case had to
    // leave earlier, as its size minus 1 would wrap.
    const std::size_t n = std::min(t.size(), buffer.size() - 1);
    std::copy_n(t.data(), n, buffer.data());
    buffer[n] = '\0';
    return buffer.data();
}

}  // namespace valdoran
