/*
 * Turns a function set into table text, either as a page of text cells or as strings for a list
 * control. XColumnHeading settles what the X column shows, and FitValueColumns settles which
 * curves fit and how wide they are; DrawValueTable uses both and then writes headings, rows and
 * grid. The list functions use the same formatting helpers but take all visible curves, without
 * page limits. Nothing here changes the set or its series.
 */
#include "measure/graphs/value_table.h"

#include <algorithm>

#include "foundation/drawing/drawing_primitives.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/numbers/display_kinds.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/text/strings.h"

namespace valdoran {

namespace {

std::string KindHeading(int kind) {
    switch (kind) {
        case 1: return "Datum";
        case 2: return "Uhrzeit";
        case 3: return "Datum Uhrzeit";
        case 4: return "Zeit(ms)";
        case 9: return "Wochentag";
        case 10: return "Monat";
        default: return "Wert";
    }
}

std::string Right(std::string text, int width) {
    // A text that is too long keeps its first characters, and a width of 0 or less gives an empty
    // string. Shorter texts are filled up on the left: "7" in width 4 gets three blanks before it.
    if (int(text.size()) >= width) return text.substr(0, std::size_t(std::max(width, 0)));
    return std::string(std::size_t(width) - text.size(), ' ') + text;
}

std::string Left(std::string text, int width) {
    if (int(text.size()) >= width) return text.substr(0, std::size_t(std::max(width, 0)));
    return text + std::string(std::size_t(width) - text.size(), ' ');
}

// Aligned in a column of width w by the kind.
std::string InColumn(int kind, std::string text, int w) {
    // Blanks brought along by the text would spoil the alignment, so they go first. One cell of w
    // is kept as a gap, after a number and before other text: with w = 10 there is room for 9
    // characters.
    TrimStr(text);
    if (IsNumberDisplayKind(TValueDisplayKind(kind))) return Right(text, w - 1) + " ";
    return " " + Left(text, w - 1);
}

Extended XValue(const TFunktionsgrafikRec& rec, const TFunktionsreihen& series, int i) {
    return GetXValueAt(rec, i, series[0].get());
}

std::string ValueText(const TFunktionsgrafikRec& rec, int k, Extended v, bool fixedPoint, int width,
                      int decimals) {
    std::uint8_t d = std::uint8_t(decimals), digits = std::uint8_t(width);
    // The caller's decimals and width are only starting values; the curve's own column format is
    // applied to them when the set asks for it. In fixed point the caller's width is used instead
    // of digits.
    if (rec.tableUseFormats != 0) ApplyColumnFormat(rec.columnFormat[std::size_t(k)], fixedPoint, d, digits);
    return ValueToStrByKind(true, fixedPoint, fixedPoint ? width : digits, d,
                            rec.displayKind[std::size_t(k)], v);
}

int LastOf(const TFunktionsgrafikRec& rec) {
    // The cap keeps loops over the curves inside the series array even if lastCurve is larger.
    return std::min<int>(rec.lastCurve, kFunktionsreihen - 1);
}

}  // namespace

TXColumn XColumnHeading(const TFunktionsgrafikRec& rec) {
    TXColumn x;
    // A set with its own X series is labelled by that series; only kind 0 takes the stored name
    // and unit. Without one the X values are shown as date and time or as plain seconds, depending
    // on xLabelKind.
    if (hasXSeries(rec)) {
        x.kind = rec.displayKind[0];
        if (x.kind == 0) {
            x.heading = rec.curveName[0].str();
            x.unit = rec.curveUnit[0].str();
        } else {
            x.heading = KindHeading(x.kind);
        }
    } else if (rec.xLabelKind != 0) {
        x.kind = 3;
        x.heading = "Datum Uhrzeit";
    } else {
        x.kind = 0;
        x.heading = "Zeit";
        x.unit = "s";
    }
    x.width = ValueKindWidth(TValueDisplayKind(x.kind)) + 1;
    return x;
}

TValueColumns FitValueColumns(const TFunktionsgrafikRec& rec, int firstShown, int xWidth,
                              const TValueTablePage& page) {
    TValueColumns c;
    c.firstShown = firstShown;
    c.valueWidth = page.valueWidth;
    const int last = LastOf(rec);
    c.lastShown = last;
    // The 5 is the width of the number column that DrawValueTable puts in front.
    const int available = page.screenColumns - xWidth - 5;
    const int n = CountFlags(firstShown, last, rec.visible);
    // With no visible curve the page's width stays, and the drawing loops skip every curve.
    if (n == 0) return c;
    // Dividing by n + 1 leaves about one column spare. With 64 cells available, 8 curves and a
    // wanted width of 10, w is 64 / 9 = 7. When columns are to be fitted, all 8 are shown 7 wide;
    // otherwise the width stays 10 and the last curve is looked up with 64 / 10 = 6.
    const int w = std::min(page.valueWidth, available / (n + 1));
    if (page.fitColumns == 1 || w == page.valueWidth) {
        c.valueWidth = std::max(w, 1);
    } else {
        c.lastShown = NthFlag(rec.firstCurve, last, available / std::max(page.valueWidth, 1), rec.visible);
    }
    return c;
}

int DrawValueTable(const TValueTablePage& page, const TFunktionsgrafikRec& rec,
                   const TFunktionsreihen& series) {
    const int last = LastOf(rec);
    // A columnSkip of 0 or 1 starts at the first visible curve, and 3 starts at the third.
    const int firstShown = page.columnSkip <= 1
                               ? NthFlag(rec.firstCurve, last, 1, rec.visible)
                               : NthFlag(rec.firstCurve, last, page.columnSkip, rec.visible);
    const TXColumn x = XColumnHeading(rec);
    const TValueColumns cols = FitValueColumns(rec, firstShown, x.width, page);
    const int col = page.column, row = page.row;
    SetTextColors(TextScreen.listTextIndex, TextScreen.listBackIndex);
    // Backgrounds are painted only for the screen, and before the text of the same rows, which
    // they would otherwise cover.
    if (page.screenMode == 1) FillTextRows(row, row, 12);
    WriteTextAt(col, row, TranslateUiText(page.title));
    if (page.screenMode == 1) FillTextRows(row + 1, row + 3, TextScreen.secondBackIndex);
    // Headings stand in row + 1 and units in row + 3, with the row between left empty; the values
    // begin at row + 4.
    WriteTextAtRaw(col, row + 1, Right("Nr ", 5));
    WriteTextAtRaw(col + 5, row + 1, " " + Left(x.heading, x.width - 1));
    if (!x.unit.empty()) WriteTextAtRaw(col + 5, row + 3, Right(x.unit, x.width));
    int c = col + 5 + x.width;
    // These widths must follow the same steps as c, since the grid lines are placed from them.
    std::vector<int> widths{5, x.width};
    for (int k = cols.firstShown; k <= cols.lastShown; ++k) {
        if (rec.visible[std::size_t(k)] == 0) continue;
        const int kind = rec.displayKind[std::size_t(k)];
        WriteTextAtRaw(c, row + 1, InColumn(kind, rec.curveName[std::size_t(k)].str(), cols.valueWidth));
        WriteTextAtRaw(c, row + 3, InColumn(kind, rec.curveUnit[std::size_t(k)].str(), cols.valueWidth));
        widths.push_back(cols.valueWidth);
        c += cols.valueWidth;
    }
    const int step = std::max<int>(1, rec.tableStep);
    // With 25 screen rows and the table at row 1 this is 21, filling rows 5 to 25.
    const int most = page.screenRows - row - 4 + 1;
    if (page.screenMode == 1) FillTextRows(row + 4, page.screenRows, TextScreen.listBackIndex);
    int written = 0;
    int i = page.firstIndex;
    for (; i <= rec.lastIndex && written < most; i += step) {
        const int r = row + 4 + written;
        // A row stands for a group of step indices: with step 5 the row of index 10 is marked for
        // any markIndex from 10 to 14.
        const bool marked = page.markIndex >= i && page.markIndex <= i + step - 1;
        if (marked) SetTextColors(TextScreen.markIndex1 == 12 ? 15 : TextScreen.listTextIndex, TextScreen.markIndex1);
        if (marked) FillTextRows(r, r, TextScreen.markIndex1);
        // The offset changes only the printed number; the values are still read at index i.
        WriteTextAtRaw(col, r, Right(std::to_string(i + page.rowOffset), 4));
        WriteTextAtRaw(col + 5, r, Right(ValueToStrTrim(TValueDisplayKind(x.kind), XValue(rec, series, i)), x.width));
        int cc = col + 5 + x.width;
        for (int k = cols.firstShown; k <= cols.lastShown; ++k) {
            const std::size_t s = std::size_t(k);
            if (rec.visible[s] == 0) continue;
            // A curve without a series shows 0, and an index outside the series takes the nearest
            // end value.
            const Extended v = series[s] ? (*series[s])[std::size_t(std::clamp(i, 0, kFunktionsreiheWerte - 1))].ToExtended() : 0;
            WriteTextAtRaw(cc, r, InColumn(rec.displayKind[s],
                                           ValueText(rec, k, v, page.fixedPoint, cols.valueWidth - 1, page.decimals),
                                           cols.valueWidth));
            cc += cols.valueWidth;
        }
        // Without this the following rows would be written in the highlight colours.
        if (marked) SetTextColors(TextScreen.listTextIndex, TextScreen.listBackIndex);
        ++written;
    }
    // The grid starts at the headings, so their 3 rows are added: 21 value rows give 24, from row
    // 2 to row 25.
    if (page.withGrid) DrawGrid(row + 1, written + 3, col, widths.data(), int(widths.size()), false, true);
    // The loop ends on a full page or past lastIndex, so a result above lastIndex tells the caller
    // that no further page follows.
    return i;
}

std::vector<std::string> ListHeadingNames(const TFunktionsgrafikRec& rec) {
    std::vector<std::string> texts{"Nr "};
    const TXColumn x = XColumnHeading(rec);
    texts.push_back(x.heading);
    // ListHeadingUnits and ListRowTexts walk the curves in the same way; the three must stay
    // alike, or texts land under the wrong heading.
    for (int k = rec.firstCurve; k <= LastOf(rec); ++k)
        if (rec.visible[std::size_t(k)] != 0) texts.push_back(rec.curveName[std::size_t(k)].str());
    return texts;
}

std::vector<std::string> ListHeadingUnits(const TFunktionsgrafikRec& rec) {
    // The empty entry holds the place of the number column.
    std::vector<std::string> texts{""};
    texts.push_back(XColumnHeading(rec).unit);
    for (int k = rec.firstCurve; k <= LastOf(rec); ++k)
        if (rec.visible[std::size_t(k)] != 0) texts.push_back(rec.curveUnit[std::size_t(k)].str());
    return texts;
}

std::vector<std::string> ListRowTexts(int index, const TFunktionsgrafikRec& rec,
                                      const TFunktionsreihen& series, int decimals, int width) {
    std::vector<std::string> texts{Right(std::to_string(index), 4)};
    // The same choice of kind as in XColumnHeading; the two must agree for the heading to fit the
    // values.
    const int kind = hasXSeries(rec) ? rec.displayKind[0] : (rec.xLabelKind != 0 ? 3 : 0);
    std::string xText = ValueToStrTrim(TValueDisplayKind(kind), XValue(rec, series, index));
    texts.push_back(xText);
    for (int k = rec.firstCurve; k <= LastOf(rec); ++k) {
        const std::size_t s = std::size_t(k);
        if (rec.visible[s] == 0) continue;
        const Extended v = series[s] ? (*series[s])[std::size_t(std::clamp(index, 0, kFunktionsreiheWerte - 1))].ToExtended() : 0;
        std::string t = ValueText(rec, k, v, false, width, decimals);
        // Padding is removed here, unlike on the text screen, where blanks form the columns.
        TrimStr(t);
        texts.push_back(t);
    }
    return texts;
}

}  // namespace valdoran
