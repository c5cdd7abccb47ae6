#pragma once
// The frame every element list shares: a title line, a highlighted
// column-header line, shaded alternate lines and the selected element in the
// highlight colour, on the text-cell grid of the current output target
// (foundation/drawing/text_screen.h); and the list-view form of a list, a
// column definition and one row record per element.
//
// Captions, column headers and fixed words pass the translation of drawn
// texts; element data (names, values, descriptions, code) never do: the
// builders switch it off for the element lines (ElementDataScope).

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "foundation/drawing/colours.h"
#include "foundation/text/short_string.h"

namespace valdoran {

// The display settings the lists read (the display page of the program
// settings).
struct TListDisplay {
    // 0 none, 1 alternate lines in a palette colour, 2 in a free RGB band.
    std::uint8_t shadingMode = 1;
    // Title and header lines: 0 none, 1 palette colour, 2 free RGB colour.
    std::uint8_t highlightMode = 1;
    int lineIndex = 7;
    int headerIndex = 11;
    int titleIndex = 14;
    TColorRef lineColor = 0xF0F0F0;
    TColorRef headerColor = 0xFFE0D0;
    TColorRef titleColor = 0xFFC8B0;
    int listTextIndex = 0;
    int highlightIndex = 12;
    // Printing switches shading, highlighting and the selection mark off.
    bool printing = false;
};
TListDisplay& ListDisplay();

// The list-view column definition: captions 1..40 (cell 0 stays empty), a
// column count and widths in characters.
struct TListColumnsRec {
    std::array<TShortStr<80>, 41> captions{};
    int count = 0;
    std::array<std::uint16_t, 41> widths{};  // 1..count
    void Add(std::string_view caption, std::uint16_t width);
    // The columns anew, in order.
    struct TColumn {
        const char* caption;
        std::uint16_t width;
    };
    void Set(std::initializer_list<TColumn> columns);
};

// One row of at most 13 cells, cell 0 the first column.
inline constexpr int kListRowCells = 13;
struct TListRowRec {
    std::array<TShortStr<80>, 41> cells{};
    void Clear() { cells.fill({}); }
};

// A caption as the text screen draws it: translated while the translation
// of drawn texts is on (for a caption joined with element data).
std::string ListCaption(std::string_view caption);

// Switches the translation of drawn texts off for element data and back to
// what it was on leaving.
class ElementDataScope {
  public:
    ElementDataScope();
    ~ElementDataScope();
    ElementDataScope(const ElementDataScope&) = delete;
    ElementDataScope& operator=(const ElementDataScope&) = delete;

  private:
    bool saved_;
};

// The row highlighted in the title colour and the text at column 30
// (translated); the column argument is not used.
void WriteListTitle(int col, int row, std::string_view text);
void HighlightTitleRows(int firstRow, int lastRow);
void HighlightHeaderRows(int firstRow, int lastRow);
// Mode 1: every second row from the row after firstRow; mode 2: the
// odd-numbered rows (counted from the window top) from firstRow on, as
// full-width bands.
void ShadeListLines(int firstRow);
// The text colour of an element line: the highlight colour for the selected
// element (not while printing), else the list text colour.
void UseElementLineColor(bool selected);

// Header captions of columns 1..n and then secondFirst..last, each at the
// next column position: the first at col + 1, each following one the width
// of the previous column further right.
void WriteListHeader(int col, int row, int n, std::span<const std::uint16_t> widths,
                     const TListColumnsRec& header, int last, int secondFirst);
// The cells of a row record the same way (cell k in column k + 1), each cut
// to its column's width, untranslated.
void WriteListRowCells(int col, int row, int n, std::span<const std::uint16_t> widths,
                       const TListRowRec& cells, int last, int secondFirst);

// The outer frame of a table of rowCount rows (the header included) from
// startRow, a line under the header and a vertical line at each column
// border (cumulative widths from startCol); with clip the columns end at the
// window edge, with innerLines a line runs under every row.
void DrawListGrid(int rowCount, int columnCount, int startCol, bool clip, bool innerLines,
                  std::span<const std::uint16_t> widths, int startRow);

// A centred title page of up to five lines in "ARIAL": the first line in the
// largest size from sizes[0] down (not below 9) whose text is narrower than
// 90 percent of the window width, each further line in its own size and
// colour one line height of its own font below the previous; the fifth
// only when it is not empty. y is the top of the first line.
struct TTitlePage {
    std::array<std::string, 5> texts;
    std::array<int, 5> sizes{};
    std::array<int, 5> colours{};
};
void DrawTitlePage(const TTitlePage& page, int y);
// The sizes from the window height: the title size is height / factor x
// (1.8 + 0.25 k), k 2 when the first line is not empty and 1 otherwise; the
// further lines take 0.5, 0.3 and 0.25 of it; every line the colour index,
// but above 15 the title takes 12 and the others 0.
TTitlePage ScaledTitlePage(const std::array<std::string, 5>& texts, int windowHeight,
                           double factor, int colourIndex);

// The display format byte of a list or table column: digit count, the
// fixed-point bit and the pulse bit 7 (UnpackColumnFormat).
using TColumnFormat = std::uint8_t;

// The text of a column format byte: "Standard" for 0 digits,
// "Festkomma," + digits + " NK-Stellen" with the fixed-point bit, else
// "Gleitkomma," + digits + " Stellen". pulse gets bit 7.
std::string ValueFormatText(TColumnFormat format, bool& pulse);

// The use cell: reading uses right-aligned in 4, "/", writing uses; empty
// when both are 0.
std::string UseCellText(int reads, int writes);
// A counter cell: a blank and the number, or two blanks for 0.
std::string CounterCellText(std::int32_t count);

}  // namespace valdoran
