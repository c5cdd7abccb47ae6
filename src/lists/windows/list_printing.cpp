/*
 * Turns a list kind's callbacks into printed text pages. PrintElementList first fixes the column
 * widths and the element numbers to show, then hands PrintPages a callback that draws one page per
 * call: header, captions, rows. The callback works out its elements from the page number alone and
 * keeps no position between calls; it only publishes its progress in PrintNextItem. ListedElements
 * decides what is listed, and WriteCells draws both the captions and the data rows, so the two
 * share their column positions.
 */
#include "lists/windows/list_printing.h"

#include <algorithm>

#include "foundation/drawing/text_screen.h"
#include "foundation/text/short_string.h"
#include "lists/text/list_text.h"

namespace valdoran {

namespace {

// Columns of a portrait sheet in the list font, with room for the margin.
constexpr int kPortraitColumns = 95;

struct TListColumns {
    TListColumnsRec columns;
    int width = 0;  // all columns, in characters
};

TListColumns ColumnsOf(const TElementListKind& kind) {
    TListColumns c;
    if (kind.columns) kind.columns(c.columns);
    for (int k = 1; k <= c.columns.count; ++k) c.width += c.columns.widths[std::size_t(k)];
    return c;
}

// The cells of one line from the first column on, each cut to its width
// less one blank.
void WriteCells(int col, int row, const TListColumnsRec& columns, int firstCell,
                const TListRowRec& cells, bool captions) {
    for (int k = 1; k <= columns.count; ++k) {
        const int width = columns.widths[std::size_t(k)];
        // Columns count from 1 but cells from 0: with firstCell 2, column 1 shows cell 2 and
        // column 2 shows cell 3. A row with fewer cells than columns leaves the rest empty.
        const std::size_t cell = std::size_t(firstCell + k - 1);
        const std::string text = captions ? std::string(columns.captions[std::size_t(k)].view())
                                 : cell < cells.cells.size() ? std::string(cells.cells[cell].view())
                                                             : std::string();
        const std::string cut = ClipText(text, std::size_t(std::max(width - 1, 1)));
        if (captions)
            WriteTextAt(col, row, cut);
        else
            WriteTextAtRaw(col, row, cut);
        col += width;
    }
}

}  // namespace

std::vector<int> ListedElements(const TElementListKind& kind) {
    std::vector<int> elements;
    if (!kind.count || !kind.row) return elements;
    const int count = kind.count();
    TListRowRec row;
    for (int position = kind.firstPosition; position <= count; ++position) {
        const int n = kind.order ? kind.order(position) : position;
        // An order result of 0 marks a position without an element and is skipped, except at
        // position 0, where element 0 is a real entry.
        if (n == 0 && position != 0) continue;
        row.Clear();
        // The row callback's result doubles as a filter: below firstCell the element is left out,
        // here and so in the page count. The row is reused, hence the Clear before each call.
        if (kind.row(n, row) < kind.firstCell) continue;
        elements.push_back(n);
    }
    return elements;
}

int PrintPageHeader(int col, int row, const TListPrintHeader& header, std::string_view subtitle,
                    int page) {
    WriteTextAtRaw(col, row, header.programLine);
    WriteTextAtRaw(col, row + 1, "Projekt :" + ClipText(header.projectName, 49));
    WriteTextAtRaw(col, row + 2, "Projektdatei :" + header.projectFile);
    WriteTextAtRaw(col, row + 3, "Version: " + header.version + " gedruckt: " + header.printedAt);
    WriteTextAtRaw(col, row + 4, std::string(subtitle) + "  Seite " + std::to_string(page));
    return row + 5;
}

int ListRowsPerPage(int pageRows) {
    // A page of 70 rows holds 59 elements. The lower bound of 1 keeps successive pages advancing
    // even when the sheet is shorter than the header.
    return std::max(pageRows - kListPrintFirstRow, 1);
}

int PrintElementList(const TElementListKind& kind, const TListPrintTitles& titles,
                     const TListPrintHeader& header, const TPrintDlgSettingsRec& settings) {
    const TListColumns columns = ColumnsOf(kind);
    const std::vector<int> elements = ListedElements(kind);
    const int count = int(elements.size());
    const bool range = settings.printRange == 2;
    const int firstPage = range ? std::max<int>(settings.fromPage, 1) : 1;
    // A last page before the first one is raised to it: from 5 to 3 prints page 5 only.
    const int lastPage = range ? std::max<int>(settings.toPage, firstPage) : kLastPrintPage;
    // The left margin counts towards the width: a list 90 characters wide gives 95 and stays
    // portrait, 91 turns to landscape.
    const bool landscape = columns.width + kListPrintLeftColumn > kPortraitColumns;
    TFontDesc font;
    MakeFontDesc("Courier New", landscape ? 8 : 9, false, 0, font);
    TListRowRec row;
    const ElementDataScope data;
    return PrintPages(
        false, landscape, 0, 0, 0, 0, firstPage, lastPage, settings, font, titles.jobName,
        [&](std::uint16_t page, std::uint16_t pageRows, TPrintArea&) {
            const int perPage = ListRowsPerPage(pageRows);
            // With 59 elements per page, page 1 starts at element 1 and page 2 at 60. Elements
            // count from 1 here, hence the k - 1 when indexing the vector.
            const int from = 1 + (int(page) - 1) * perPage;
            PrintNextItem = std::uint16_t(std::clamp(from, 0, 65535));
            // Reached for an empty list or a range that starts past the end; returning before the
            // header leaves the page undrawn.
            if (from > count) return false;
            const int to = std::min(from + perPage - 1, count);
            PrintPageHeader(kListPrintLeftColumn, kListPrintHeaderRow, header, titles.subtitle,
                            page);
            // With captions set, the cells argument is not read, so the row may be empty or left
            // from the page before.
            WriteCells(kListPrintLeftColumn, kListPrintFirstRow - 1, columns.columns,
                       kind.firstCell, row, true);
            int line = kListPrintFirstRow;
            for (int k = from; k <= to; ++k) {
                row.Clear();
                kind.row(elements[std::size_t(k - 1)], row);
                WriteCells(kListPrintLeftColumn, line++, columns.columns, kind.firstCell, row,
                           false);
            }
            PrintNextItem = std::uint16_t(std::clamp(to + 1, 0, 65535));
            return to < count;
        });
}

}  // namespace valdoran
