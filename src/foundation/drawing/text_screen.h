#pragma once
// Text in a grid of character cells on the current output target: lists,
// definitions, reports, run views and printouts are drawn through it.
//
// The output target is whatever canvas the painter that draws next put
// there (a child window, a graph window, the printer); every operation
// here draws on the target set last and does nothing without one. Cell
// metrics follow the current font: a character height h gives rows of
// 1.4 h and columns of 0.7 h pixels (h = 10 without a font).

#include <cstdint>
#include <string>
#include <span>
#include <string_view>

#include "foundation/drawing/canvas.h"
#include "foundation/drawing/cursors.h"

namespace valdoran {

// The window whose client rectangle centred texts use, by the right edge
// of that rectangle; below 0 the canvas's own drawing area serves.
struct TOutputWindow {
    int clientRight = -1;
};

// Where text and drawing go. The control's client width stands for the
// rectangle grids and rows fill; below 0 the canvas's own drawing area
// serves, so that output stops at its edge.
struct TOutputTarget {
    ICanvas* canvas = nullptr;
    int controlClientWidth = -1;
    TOutputWindow window;
    // The control whose cursor the cursor helpers set (the current output
    // window); it stays when a painter changes the canvas.
    ICursorControl* control = nullptr;
};

struct TTextScreen {
    // Cell metrics in pixels.
    std::uint16_t CharHeight = 10;
    std::uint16_t LineHeight = 20;
    std::uint16_t CharWidth = 10;
    std::uint16_t HalfCharHeight = 5;
    std::uint16_t HalfLineHeight = 10;
    std::int16_t TextOriginX = 0;  // pixel position of cell (1, 1)
    std::int16_t TextOriginY = 0;
    std::uint16_t TextRowCount = 25;     // rows that cell output accepts
    std::uint16_t TextColumnCount = 80;  // columns that fit in the area
    // On: alignment is set on the canvas; off: computed by moving the text.
    bool DeviceTextAlign = false;
    // On: texts are drawn character by character in the column width.
    bool FixedPitchText = false;
    // On: the translating operations pass their texts through the
    // translate hook.
    bool TranslateDrawnTexts = false;
    std::int16_t alignH = 0;  // the last alignment requested
    std::int16_t alignV = 0;
    int TextColorIndex = 0;
    int BackColorIndex = 15;
    // The colour pairs and marking colours of the list views.
    int listTextIndex = 0;
    int listBackIndex = 15;
    int secondTextIndex = 0;
    int secondBackIndex = 15;
    int markIndex1 = 12;
    int markIndex2 = 12;
    int markIndex3 = 4;
};

extern TTextScreen TextScreen;
extern TOutputTarget Output;

// Makes the canvas the output target; the pen cache of the drawing
// primitives is invalidated, as every change of target must.
void SetOutputTarget(ICanvas* canvas, int controlClientWidth = -1, int windowClientRight = -1);
inline ICanvas* OutputCanvas() {
    return Output.canvas;
}
// The device that text alignment is set on: the canvas itself, which
// carries its alignment.
inline ICanvas* OutputDC() {
    return Output.canvas;
}
inline const TOutputWindow& OutputWindow() {
    return Output.window;
}
inline ICursorControl* OutputControl() {
    return Output.control;
}
// The control that SetOutputCursor and SetSystemCursor work on.
void SetOutputControl(ICursorControl* control);
// The width that grids and rows fill: the control's client width, else the
// canvas's drawing area.
int OutputClientWidth();

// The start-up state: the metrics above, the list colours.
void InitTextScreen();

// ---- Metrics -------------------------------------------------------------------

struct TCharMetrics {
    std::uint16_t charHeight = 10;
    std::uint16_t lineHeight = 14;
    std::uint16_t charWidth = 7;
};
// From the font's height (none: h = 10); the factors are 6-byte reals that
// lie a little below 1.4 and 0.7, so h = 15 gives a column of 10.
TCharMetrics GetCharMetrics(const TFont* font);
void SetCharMetrics(const TFont* font);
// SetCharMetrics and the halves.
void UseFontMetrics(const TFont* font);
void UseCanvasFontMetrics();
// 0.7 h rounded; h = 10 without a font, 1 for the height 0.
int CharWidthOfFont(const TFont* font);
// The size of the text in the canvas font (0, 0 without a canvas).
TPoint GetTextExtentWH(std::string_view text);

// ---- Cells and pixels ----------------------------------------------------------

TPoint CellToPixel(int col, int row);
void PixelToTextCell(int x, int y, int& col, int& row);

// ---- Texts at pixels and at cells (columns and rows from 1) --------------------

int DrawTextAt(int x, int y, std::string_view text);
int DrawTextAtTranslated(int x, int y, std::string_view text);
int DrawTextAtColor(int colorIndex, int x, int y, std::string_view text);
void WriteTextAtPen(std::string_view text);
// Rows 1..TextRowCount only; columns are not limited.
void WriteTextAtRaw(int col, int row, std::string_view text);
void WriteTextAt(int col, int row, std::string_view text);
void WriteTextAtAdvance(std::uint8_t& col, std::uint8_t row, std::string_view text,
                        std::uint8_t step);
void WriteTextNextRow(int col, int& row, std::string_view text);
void WriteTextRightInField(int width, int col, int row, std::string_view text);
void WriteTextPadded(int width, int col, int row, std::string_view text);
void WriteTextPairAt(int col1, int col2, int row, std::string_view text1, std::string_view text2);
void WriteTextThenText(int col, int row, bool translateCell, bool translateFollow,
                       std::string_view cellText, std::string_view followText);

// ---- Alignment (h: -1 left, 0 centre, 1 right; v: -1 bottom, 0 base line, 1 top)

void SetTextAlignment(ICanvas* canvas, int h, int v);
void SetOutputAlignment(int h, int v);
void SetHorizontalAlignment(ICanvas* canvas, int h);
void AlignTextLeftBottom();
void AlignTextRightBottom();
void AlignTextRightTop();
void AlignTextCenterBottom();
void AlignTextCenterTop();
void AlignTextLeftTop();
void AlignTextLeftBaseline();

void DrawTextRightAligned(int x, int y, std::string_view text);
void DrawTextTopLeft(int x, int y, std::string_view text);
void DrawTextCentered(int x, int y, int v, std::string_view text);
void DrawTextCenteredInWindow(int y, std::string_view text);

// ---- Colours -------------------------------------------------------------------

void SetTextColorIndex(int index);
void SetBackColorIndex(int index);
void SetTextColors(int text, int back);
// Returns the font colour it replaced.
TColorRef SetFontColorIndex(int index);
// The brush of the output target, set only when it differs from the one
// the canvas has.
void SetOutputBrush(const TBrush& brush);
void SetBrushSolidColor(TColorRef color);
void SetBrushClear();
// Texts fill their cells with the brush colour until the next brush change.
void SetOpaqueBackground();

// ---- Rows ----------------------------------------------------------------------

// Afterwards the brush is white and clear.
void FillCells(int col1, int row1, int col2, int row2, TColorRef color);
void FillCellsIndex(int col1, int row1, int col2, int row2, int index);
void FillTextRows(int from, int to, int index);
void ClearTextRows(int from, int to, TColorRef color);
// Rows from + 1, from + 3, ... up to to.
void ShadeAlternateRows(int from, int to, int index);
// The odd-numbered rows of from..to.
void ShadeOddRows(int from, int to, TColorRef color);
void ShadeOddRowsToEnd(int from, TColorRef color);

// The text through the translate hook while translation is active.
std::string TranslateUiText(std::string_view text);
// TranslateUiText into a zero-terminated buffer, for interfaces that take
// one; what does not fit before the terminator is cut. Returns the buffer
// (an empty buffer gets nothing).
char* TranslateToPChar(std::span<char> buffer, std::string_view text);

}  // namespace valdoran
