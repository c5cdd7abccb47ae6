/*
 * Draws the shared frame of the element lists on the text screen, plus a centred title page, and
 * formats a few cell texts. Colours and modes come from one settings object that the drawing
 * functions read on each call, so a change shows at the next draw. Header and row writers use the
 * same column walk, which keeps captions and cells aligned as long as both get the same column
 * arguments. Translation of texts is a switch on the shared text screen, turned off for a block by
 * ElementDataScope.
 */
#include "lists/text/list_text.h"

#include <algorithm>
#include <vector>

#include "foundation/drawing/drawing_primitives.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_hooks.h"

namespace valdoran {

TListDisplay& ListDisplay() {
    static TListDisplay display;
    return display;
}

void TListColumnsRec::Add(std::string_view caption, std::uint16_t width) {
    // A 41st column is dropped silently. Since count is raised before it is used as index, entry 0
    // stays empty and column k sits at index k.
    if (count >= 40) return;
    ++count;
    captions[std::size_t(count)] = caption;
    widths[std::size_t(count)] = width;
}

void TListColumnsRec::Set(std::initializer_list<TColumn> columns) {
    *this = TListColumnsRec{};
    for (const TColumn& c : columns) Add(c.caption, c.width);
}

// Inside an ElementDataScope the caption comes back untranslated, so a translated one must be
// fetched before the scope opens.
std::string ListCaption(std::string_view caption) {
    return TextScreen.TranslateDrawnTexts ? ApplyTranslateHook(caption) : std::string(caption);
}

// Saving the previous state instead of assuming it was on lets scopes nest: an inner one leaves
// translation off for the outer.
ElementDataScope::ElementDataScope() : saved_(TextScreen.TranslateDrawnTexts) {
    TextScreen.TranslateDrawnTexts = false;
}

ElementDataScope::~ElementDataScope() {
    TextScreen.TranslateDrawnTexts = saved_;
}

namespace {

void HighlightRows(int firstRow, int lastRow, int index, TColorRef color) {
    const TListDisplay& d = ListDisplay();
    // Leaves before the brush is touched; on screen the brush is cleared even in mode 0.
    if (d.printing) return;
    if (d.highlightMode == 1) FillTextRows(firstRow, lastRow, index);
    if (d.highlightMode == 2) ClearTextRows(firstRow, lastRow, color);
    SetBrushClear();
}

}  // namespace

void HighlightTitleRows(int firstRow, int lastRow) {
    HighlightRows(firstRow, lastRow, ListDisplay().titleIndex, ListDisplay().titleColor);
}

void HighlightHeaderRows(int firstRow, int lastRow) {
    HighlightRows(firstRow, lastRow, ListDisplay().headerIndex, ListDisplay().headerColor);
}

void WriteListTitle(int /*col*/, int row, std::string_view text) {
    // The band comes first, as filling the row afterwards would cover the text.
    HighlightTitleRows(row, row);
    WriteTextAt(30, row, text);
}

void ShadeListLines(int firstRow) {
    const TListDisplay& d = ListDisplay();
    if (d.printing) return;
    const int last = TextScreen.TextRowCount;
    if (d.shadingMode == 1) ShadeAlternateRows(firstRow, last, d.lineIndex);
    if (d.shadingMode == 2) ShadeOddRows(firstRow, last, d.lineColor);
}

void UseElementLineColor(bool selected) {
    const TListDisplay& d = ListDisplay();
    SetTextColorIndex(selected && !d.printing ? d.highlightIndex : d.listTextIndex);
}

namespace {

// The columns shown: 1..n, then secondFirst..last.
template <class Write>
void ForShownColumns(int col, int n, std::span<const std::uint16_t> widths, int last,
                     int secondFirst, Write write) {
    int x = col + 1;
    auto width = [&](int k) {
        return k >= 0 && k < int(widths.size()) ? int(widths[std::size_t(k)]) : 0;
    };
    for (int k = 1; k <= n; ++k) {
        write(k, x, width(k));
        x += width(k);
    }
    // Starting no lower than n + 1 keeps a column from being written twice: n = 2, secondFirst =
    // 1, last = 4 gives 1, 2, 3, 4. Skipped columns take no space: with n = 1 and secondFirst = 5,
    // column 5 follows directly after column 1.
    for (int k = std::max(secondFirst, n + 1); k <= last; ++k) {
        write(k, x, width(k));
        x += width(k);
    }
}

}  // namespace

void WriteListHeader(int col, int row, int n, std::span<const std::uint16_t> widths,
                     const TListColumnsRec& header, int last, int secondFirst) {
    HighlightHeaderRows(row, row);
    ForShownColumns(col, n, widths, last, secondFirst, [&](int k, int x, int) {
        if (k <= 40) WriteTextAt(x, row, header.captions[std::size_t(k)].view());
    });
}

void WriteListRowCells(int col, int row, int n, std::span<const std::uint16_t> widths,
                       const TListRowRec& cells, int last, int secondFirst) {
    ForShownColumns(col, n, widths, last, secondFirst, [&](int k, int x, int width) {
        if (k < 1 || k > 40) return;
        const std::string_view cell = cells.cells[std::size_t(k - 1)].view();
        // A column without a width entry has width 0, so its cell is cut to nothing.
        WriteTextAtRaw(x, row, cell.substr(0, std::size_t(std::max(width, 0))));
    });
}

void DrawListGrid(int rowCount, int columnCount, int startCol, bool clip, bool innerLines,
                  std::span<const std::uint16_t> widths, int startRow) {
    if (rowCount < 1 || columnCount < 1) return;
    std::vector<int> w;
    // Here the first column's width is widths[0], whereas the header and row writers read column k
    // from widths[k].
    for (int k = 0; k < columnCount && k < int(widths.size()); ++k) w.push_back(widths[std::size_t(k)]);
    if (w.empty()) return;
    DrawGrid(startRow, rowCount, startCol, w.data(), int(w.size()), innerLines, clip);
}

void DrawTitlePage(const TTitlePage& page, int y) {
    ICanvas* canvas = Output.canvas;
    if (canvas == nullptr) return;
    const int width = OutputClientWidth();
    const TFont saved = canvas->Font();
    for (int k = 0; k < 5; ++k) {
        const std::string& text = page.texts[std::size_t(k)];
        if (k == 4 && text.empty()) break;
        TFont font;
        font.name = "ARIAL";
        int size = std::max(page.sizes[std::size_t(k)], 1);
        font.height = FontHeightForSize(size);
        canvas->SetFont(font);
        // Only the title shrinks. In a window 1000 wide, a text of 900 still loses a size and one
        // of 899 stays; at size 9 the loop ends even if the text is too wide.
        if (k == 0)
            while (canvas->TextExtent(text).x * 10 >= width * 9 && size > 9) {
                --size;
                font.height = FontHeightForSize(size);
                canvas->SetFont(font);
            }
        SetFontColorIndex(page.colours[std::size_t(k)]);
        const TPoint extent = canvas->TextExtent(text);
        if (k > 0) y += extent.y;
        canvas->TextOut((width - extent.x) / 2, y, text);
    }
    canvas->SetFont(saved);
}

TTitlePage ScaledTitlePage(const std::array<std::string, 5>& texts, int windowHeight,
                           double factor, int colourIndex) {
    TTitlePage page;
    page.texts = texts;
    const double k = texts[0].empty() ? 1 : 2;
    // Height 630, factor 30 and a title give 21 × 2.3 = 48.3, hence sizes 48, 24, 14, 12 and 12
    // after truncation. A factor of 0 or less gives sizes of 0, which DrawTitlePage raises to 1.
    const double title = factor > 0 ? windowHeight / factor * (1.8 + 0.25 * k) : 0;
    const double shares[5] = {1, 0.5, 0.3, 0.25, 0.25};
    for (int i = 0; i < 5; ++i) {
        page.sizes[std::size_t(i)] = int(title * shares[i]);
        page.colours[std::size_t(i)] = colourIndex > 15 ? (i == 0 ? 12 : 0) : colourIndex;
    }
    return page;
}

std::string ValueFormatText(TColumnFormat format, bool& pulse) {
    bool fixedPoint = false;
    std::uint8_t digits = 0;
    UnpackColumnFormat(format, fixedPoint, pulse, digits);
    // Zero digits win over the fixed-point bit; pulse is already set by then.
    if (digits == 0) return "Standard";
    if (fixedPoint) return "Festkomma," + std::to_string(digits) + " NK-Stellen";
    return "Gleitkomma," + std::to_string(digits) + " Stellen";
}

std::string UseCellText(int reads, int writes) {
    // A single zero is still written: 0 and 2 give "   0/2".
    if (reads == 0 && writes == 0) return {};
    return PadStrLeft(4, std::to_string(reads)) + "/" + std::to_string(writes);
}

std::string CounterCellText(std::int32_t count) {
    return " " + LongToStrOrBlank(count, 1);
}

}  // namespace valdoran
