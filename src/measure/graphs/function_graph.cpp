/*
 * Draws a measurement graph onto the shared output canvas: grid, axes, labels, curves, legend,
 * frame and description lines, or a small overview that marks the shown range. DrawFunctionGraph
 * runs the steps in order: it measures fonts, groups the scales, reserves height for the text
 * below, fixes the plot limits, and then paints from the grid upwards. LayoutLegend must run after
 * the scale grouping and the legend font measurement, and before DrawLegend, which uses its column
 * layout. Pen, brush, font and alignment are canvas state shared by the helpers, so each drawing
 * step selects what it needs. Layout results also go back into the record, among them the plot
 * geometry, the X scale and the legend positions.
 */
#include "measure/graphs/function_graph.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "foundation/drawing/palette.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/real_text.h"

namespace valdoran {

namespace {

// Palette index of the grid lines and of hidden curves' legend entries. A curve set to this index
// is drawn with index 0 instead, so it stays distinct from both.
constexpr int kGridColour = 7;

ICanvas* C() { return OutputCanvas(); }

// Caps the stored index to the last series slot, since the loops index fixed arrays with it.
int LastCurveOf(const TFunktionsgrafikRec& rec) {
    return std::min<int>(rec.lastCurve, kFunktionsreihen - 1);
}

// Values lie in a ring whose indices wrap after valueCount. With valueCount 500, index 500 stays
// 500 and 503 becomes 3. One lap is subtracted at most, and the clamp keeps the result inside the
// array.
std::size_t RingIndex(const TFunktionsgrafikRec& rec, int i) {
    if (rec.valueCount > 0 && i > rec.valueCount) i -= rec.valueCount;
    return std::size_t(std::clamp(i, 0, kFunktionsreiheWerte - 1));
}

// A series without storage reads as 0. Neither k nor i is checked here, so callers pass an index
// that has gone through RingIndex.
Extended ValueAt(const TFunktionsreihen& series, int k, std::size_t i) {
    const auto& s = series[std::size_t(k)];
    return s ? (*s)[i].ToExtended() : 0;
}

// Skips the canvas call when the same pen is already selected, and raises a width of 0 to 1.
void Pen(int colour, int width, TPenStyle style = TPenStyle::Solid) {
    TPen pen{GetIndexColor(colour), std::max(width, 1), style};
    if (!(C()->Pen() == pen)) C()->SetPen(pen);
}

void Line(int x1, int y1, int x2, int y2) {
    C()->MoveTo(x1, y1);
    C()->LineTo(x2, y2);
}

// The text colour is part of the font, so selecting another font replaces it. Call this after the
// font is chosen.
void TextColour(int colour) {
    TFont font = C()->Font();
    font.color = GetIndexColor(colour);
    C()->SetFont(font);
}

TCharMetrics Metrics() {
    return GetCharMetrics(&C()->Font());
}

// Scales the font with the graph: size 10 at area height 600 and reference 400 becomes 15, held
// within 8 to 40. A reference of zero or less leaves the size unscaled. An empty name yields no
// font, and the caller then falls back to the canvas font.
std::optional<TFont> MakeGraphFont(const TFontDesc& desc, int areaHeight, int referenceHeight) {
    if (desc.name.str().empty()) return std::nullopt;
    TFont font;
    font.name = desc.name.str();
    const Extended factor = referenceHeight > 0 ? Extended(areaHeight) / referenceHeight : 1;
    font.height = FontHeightForSize(std::clamp(int(std::lround(desc.size * factor)), 8, 40));
    font.style = desc.italic != 0 ? kFontItalic : 0;
    return font;
}

// Canvas width limit of the segment columns.
constexpr int kCanvasWidthLimit = 32000;

// How one curve is drawn. Style 0 joins points directly, 1 makes steps and 2 draws impulses from
// zeroRow. When thick is set, Segment fills a polygon with colour and ignores the style; otherwise
// the current pen decides the colour.
struct TCurveDraw {
    int style = 0;
    int zeroRow = 0;
    bool thick = false;
    TColorRef colour = 0;
};

// Draws the piece between two points in canvas coordinates. The style is a separate parameter
// because the caller may switch a single piece to steps across a gap.
void Segment(const TCurveDraw& d, int x1, int y1, int x2, int y2, int style) {
    if (x1 == x2 && y1 == y2) return;
    // One end outside the column limits drops the whole piece; nothing is clipped horizontally
    // here.
    if (x1 < 1 || x2 < 1 || x1 > kCanvasWidthLimit || x2 > kCanvasWidthLimit) return;
    if (d.thick) {
        // The band's corners lie 3 pixels diagonally to either side of each end point.
        const TPoint corners[4] = {{x1 + 3, y1 + 3}, {x2 + 3, y2 + 3}, {x2 - 3, y2 - 3}, {x1 - 3, y1 - 3}};
        C()->SetBrush(TBrush{d.colour, TBrushStyle::Solid});
        C()->Polygon(corners);
        return;
    }
    switch (style) {
        case 1:
            C()->MoveTo(x1, y1);
            // A step holds the old height up to the new column and then moves vertically. For
            // equal columns the horizontal part has no length and is left out.
            if (x1 != x2) C()->LineTo(x2, y1);
            C()->LineTo(x2, y2);
            break;
        case 2:
            Line(x2, d.zeroRow, x2, y2);
            break;
        default:
            Line(x1, y1, x2, y2);
            break;
    }
}

}  // namespace

std::string FormatGraphValue(int digits, Extended value) {
    std::string text = RealToStrDigits(value, digits, true, -30);
    return text.substr(0, 40);
}

// Builds for example "Temp (*10 C)" with a scale text, "Temp [C]" with a unit alone, or "Temp"
// with neither. Units appear only if singleScale is 0, because a common scale shows its unit at
// the Y axis. That flag must therefore be current before the legend is measured or drawn.
std::string LegendText(const TFunktionsgrafikRec& rec, int k, bool withImpulse) {
    const std::size_t c = std::size_t(k);
    std::string text = rec.curveName[c].str();
    if (withImpulse && (rec.columnFormat[c] & 0x80) != 0) text += "(I)";
    if (rec.singleScale == 0) {
        const std::string unit = rec.curveUnit[c].str();
        if (!rec.scaleText[c].str().empty())
            text += " (*" + rec.scaleText[c].str() + " " + unit + ")";
        else if (!unit.empty())
            text += " [" + unit + "]";
    }
    return text.substr(0, 80);
}

// Derives the legend grid from the widest entry. With areaWidth 800, charWidth 8 and a widest text
// of 15 characters, a column needs 20 * 8 = 160 pixels, which gives 5 columns; 7 entries then take
// (7 + 4) / 5 = 2 rows. No entries give 0 rows.
void LayoutLegend(const TFunktionsgrafikRec& rec, TGraphLayout& layout) {
    int listed = 0;
    std::size_t widest = 0;
    for (int k = rec.firstCurve; k <= LastCurveOf(rec); ++k) {
        // The same filter as in DrawLegend; if the two differed, the reserved rows would not match
        // the drawn ones.
        if (rec.legendVisibleOnly != 0 && rec.visible[std::size_t(k)] == 0) continue;
        ++listed;
        widest = std::max(widest, LegendText(rec, k, true).size());
    }
    const int columnChars = int(widest) + 5;
    // At least two columns are used even when the entries are wider than half the area. The inner
    // max prevents a division by zero when charWidth is 0.
    layout.legendColumns = std::max(2, rec.areaWidth / std::max(1, columnChars * layout.charWidth));
    layout.legendColumnWidth = rec.areaWidth / layout.legendColumns;
    layout.legendRows = (listed + layout.legendColumns - 1) / layout.legendColumns;
}

// Fills the entries row by row and returns the y of the lowest row used, or y itself when nothing
// is listed. The frame and the description lines are placed from that result.
int DrawLegend(TFunktionsgrafikRec& rec, const TGraphLayout& layout, int x, int y) {
    int entry = 0;
    int lowest = y;
    for (int k = rec.firstCurve; k <= LastCurveOf(rec); ++k) {
        const std::size_t c = std::size_t(k);
        if (rec.legendVisibleOnly != 0 && rec.visible[c] == 0) continue;
        const int column = entry % layout.legendColumns;
        const int row = entry / layout.legendColumns;
        const int ex = x + column * layout.legendColumnWidth;
        const int ey = y + row * layout.lineStep;
        int colour = rec.colours[2 + c];
        if (colour == kGridColour) colour = 0;
        TextColour(rec.visible[c] != 0 ? colour : kGridColour);
        C()->TextOut(ex, ey, LegendText(rec, k, true));
        // The caller selects bottom alignment, so ey is the lower edge of the text. One line step
        // is subtracted to store a point near its top.
        rec.legendPos[c] = {ex, ey - layout.lineStep};
        lowest = std::max(lowest, ey);
        ++entry;
    }
    return lowest;
}

// Draws up to 21 ticks with their labels and reports in labelBottom where the text ends, so that
// the legend can follow. With axisRow 400 and lineHeight 16 the first label row is at 410 and the
// second at 426; labelBottom is 426, or 442 once a second line was printed.
void DrawXAxisLabels(int tickSize, int colour, int left, int right, int axisRow, int firstTick,
                     int leftInset, int rightInset, int lineHeight, Extended pixelStep,
                     Extended labelStep, Extended baseValue, int& labelBottom, int labelKind,
                     int numberKind, int showDate, int timeFormat, int firstOffset) {
    Pen(colour, 1);
    TextColour(colour);
    const std::uint32_t align = C()->SetTextAlign(TA_CENTER | TA_TOP);
    const int row1 = axisRow + lineHeight / 2 + 2;
    const int row2 = row1 + lineHeight;
    labelBottom = row1 + lineHeight;
    (void)tickSize;
    for (int i = 0; i <= 20; ++i) {
        const int x = left + firstOffset + int(RealToWordLimited(pixelStep * i));
        if (x > right) break;
        // A left inset of 1 drops the tick that would fall on the Y axis itself.
        if (x < left + leftInset || x > right - rightInset + (rightInset == 0 ? 0 : 0)) continue;
        Line(x, axisRow, x, axisRow + lineHeight / 2);
        // Label kind 2 gets ticks without text, and kind 1 gets text at every second tick.
        if (labelKind == 2) continue;
        if (labelKind == 1 && i % 2 != 0) continue;
        std::string line1, line2;
        FormatXLabel(labelKind, numberKind, showDate, timeFormat,
                     baseValue + labelStep * (firstTick + i), line1, line2);
        if (!line1.empty()) C()->TextOut(x, row1, line1);
        if (!line2.empty()) {
            C()->TextOut(x, row2, line2);
            labelBottom = std::max(labelBottom, row2 + lineHeight);
        }
    }
    C()->SetTextAlign(align);
}

// Labels the axis at grid spacing. Side 0 puts ticks and text left of the axis column, other
// values right of it.
void DrawYAxisLabels(int colour, int originAtBottom, int side, int f1, int f2, int areaLeft,
                     int axisColumn, int topRow, int zeroRow, int bottomRow, Extended gridPixels,
                     Extended shift, Extended valueStep) {
    (void)areaLeft;
    // gridPixels is a divisor below, so zero, negative and NaN spacings end here.
    if (!(gridPixels > 0)) return;
    constexpr int t = 5;
    Pen(colour, 1);
    TextColour(colour);
    const int half = Metrics().charHeight / 2;
    // The value at the zero row. The caller passes the negated vertical shift because the curves
    // are raised by shift * valueStep: with shift 2 and step 0.5 the zero row reads -1.
    const Extended base = shift * valueStep;
    const std::uint32_t align = C()->SetTextAlign(side == 0 ? (TA_RIGHT | TA_BOTTOM)
                                                            : (TA_LEFT | TA_BOTTOM));
    const auto Label = [&](int row, Extended value, bool text) {
        if (side == 0) Line(axisColumn - t, row, axisColumn, row);
        else Line(axisColumn, row, axisColumn + t, row);
        if (!text) return;
        // Text is bottom aligned, so half a character height centres it on the tick. With the
        // origin at the bottom, left labels stand on the row instead.
        const int y = originAtBottom != 0 && side == 0 ? row : row + half;
        const int x = side == 0 ? axisColumn - 2 * t : axisColumn + 2 * t;
        C()->TextOut(x, y, FormatGraphValue(5, value));
    };
    if (originAtBottom == 0) {
        Label(zeroRow, base, true);
        int n = int(std::trunc((zeroRow - topRow) / gridPixels));
        // Drops the topmost label when it would come within 10 pixels of the plot's top. With
        // zeroRow 300, topRow 50 and spacing 50, n is 5, but row 50 is not below 60, so 4 remain.
        if (zeroRow - std::lround(n * gridPixels) <= topRow + 10) --n;
        for (int i = 1; i <= n; ++i) {
            Label(zeroRow - int(std::lround(i * gridPixels)), base + i * valueStep, true);
            Label(zeroRow + int(std::lround(i * gridPixels)), base - i * valueStep, true);
        }
    } else {
        Label(bottomRow, base, side == 0);
        int n = int(std::trunc((bottomRow - topRow) / gridPixels));
        if (bottomRow - std::lround(n * gridPixels) <= topRow + 10) --n;
        // f1 is the first label drawn, and f2 counts from 1 how many to leave off at the top: with
        // both at 1 the loop covers 1 to n.
        for (int i = f1; i <= n + 1 - f2; ++i)
            Label(bottomRow - int(std::lround(i * gridPixels)), base + i * valueStep, true);
    }
    C()->SetTextAlign(align);
}

// Works on canvas coordinates offset by areaLeft and areaTop. The record is output as well as
// input: margins, scale flags, Y unit, plot geometry, legend positions and non-positive maxima of
// visible curves are rewritten. Without a canvas nothing is changed.
void DrawFunctionGraph(TFunktionsgrafikRec& rec, const TFunktionsreihen& series, int referenceHeight) {
    ICanvas* canvas = C();
    if (!canvas) return;
    rec.topMargin = std::uint16_t(std::lround(rec.areaHeight * 0.01));
    const bool overview = rec.overviewMode != 0;
    const int axisPen = rec.printPens != 0 ? rec.curvePenWidth : rec.axisPenWidth;
    const int firstCurve = rec.firstCurve;
    const int lastCurve = LastCurveOf(rec);
    const bool withX = hasXSeries(rec);
    const TFunktionsreihe* xSeries = series[0].get();
    // Font and alignment are kept for restoring at the later exits. The return for an empty range
    // comes before either is altered.
    const TFont canvasFont = canvas->Font();
    const std::uint32_t oldAlign = canvas->TextAlign();

    canvas->SetBrush(TBrush{kColorRefWhite, TBrushStyle::Clear});
    Pen(0, axisPen);
    const int visibleCount = CountFlags(firstCurve, lastCurve, rec.visible);
    (void)visibleCount;

    // Step 3: the range.
    int first = rec.firstIndex, last = rec.lastIndex;
    if (overview) {
        first = 0;
        last = rec.valueCount;
    }
    if (first >= last) return;

    // Step 4: fonts.
    std::optional<TFont> descFont, legendFont, axisFont;
    // In the overview the three fonts stay empty, so Select uses the canvas font for all of them.
    if (!overview) {
        descFont = MakeGraphFont(rec.descriptionFont, rec.areaHeight, referenceHeight);
        legendFont = MakeGraphFont(rec.legendFont, rec.areaHeight, referenceHeight);
        axisFont = MakeGraphFont(rec.axisFont, rec.areaHeight, referenceHeight);
    }
    const auto Select = [&](const std::optional<TFont>& f) { canvas->SetFont(f ? *f : canvasFont); };
    TGraphLayout L;
    // Each metric is read while its own font is selected: descLine from the description font,
    // charWidth from the legend font. The margin and the legend layout depend on both.
    Select(descFont);
    L.descLine = Metrics().lineHeight;
    Select(legendFont);
    {
        const TCharMetrics m = Metrics();
        L.charWidth = m.charWidth;
        L.lineStep = m.lineHeight;
    }

    // Steps 5 and 6.
    if (rec.lastValid == rec.valueCount) CheckOriginAtBottom(rec);
    int groups = 0;
    std::array<int, kFunktionsreihen> representative{};
    CollectScaleGroups(firstCurve, lastCurve, rec.visible, groups, representative, rec.scaleGroup);
    rec.singleScale = 0;
    // Exactly one scale group means the Y axis can carry real values and a unit. Otherwise the
    // curves keep their own scales and the legend names the units.
    if (groups == 1) {
        rec.yUnit = rec.curveUnit[std::size_t(representative[0])].str();
        rec.singleScale = 1;
    }

    // Step 7.
    L.leftMargin = overview ? 5 : (rec.singleScale == 1 ? 5 : 3) * L.charWidth;
    // The 35 pixels at the right leave room for the X axis, which runs 20 pixels past the plot.
    L.plotRight = rec.areaWidth - 35;
    const int plotWidth = L.plotRight - L.leftMargin;

    // Steps 8 and 9.
    LayoutLegend(rec, L);
    const int legendHeight = L.descLine * L.legendRows;
    int descCount = 0;
    for (const auto& d : rec.description)
        if (!d.str().empty()) ++descCount;
    const int total = legendHeight + L.descLine * descCount;
    // Description lines are shown only if they and the legend together fit into a third of the
    // area. With height 600, line height 16, 2 legend rows and 3 lines, 80 is within 200.
    // Otherwise their room goes to the plot.
    L.descriptionsShown = total <= rec.areaHeight / 3;
    L.reserve = L.descriptionsShown ? total : legendHeight;
    L.plotAreaHeight = overview ? rec.areaHeight : std::max(0, rec.areaHeight - L.reserve);
    if (overview) {
        Pen(0, 1);
        canvas->SetBrush(TBrush{GetIndexColor(15), TBrushStyle::Solid});
        canvas->Rectangle(TRect{rec.areaLeft, rec.areaTop, rec.areaLeft + rec.areaWidth,
                                rec.areaTop + L.plotAreaHeight});
        canvas->SetBrush(TBrush{kColorRefWhite, TBrushStyle::Clear});
    }

    // Step 11.
    Select(axisFont);
    // From here lineStep is the axis font's line height; X labels and legend rows both advance by
    // it.
    L.lineStep = Metrics().lineHeight;
    L.top = rec.topMargin;
    // Two lines below the plot are kept for X labels, and a third when a date may be printed.
    L.bottom = L.plotAreaHeight - rec.topMargin - 2 * L.lineStep;
    if (rec.xLabelKind != 0 && rec.xShowDate != 0) L.bottom -= L.lineStep;
    if (overview) L.bottom = L.plotAreaHeight - 2;
    L.bottom = std::max(0, L.bottom);
    int h = L.bottom / 2;
    // A plot without height would make the value scale zero, so a nominal half height is used.
    if (h <= 0) h = 50;
    // Limits are pixel heights relative to the zero row, positive upwards. With h = 200 they are
    // -200 to 200 for a centred origin and 0 to 400 for one at the bottom.
    if (rec.originAtBottom == 0) {
        L.zeroRow = L.top + h;
        L.positiveHeight = h;
        L.lowLimit = -h;
        L.highLimit = h;
    } else {
        L.zeroRow = L.bottom;
        L.positiveHeight = 2 * h;
        L.lowLimit = 0;
        L.highLimit = 2 * h;
    }
    L.arrowSize = rec.areaWidth / 100;
    L.tickSize = rec.areaWidth / 150;
    const int top = rec.areaTop + L.top;
    const int bottom = rec.areaTop + L.bottom;
    const int zeroRow = rec.areaTop + L.zeroRow;
    const int plotLeft = rec.areaLeft + L.leftMargin;
    const int right = rec.areaLeft + L.plotRight;

    // Step 12.
    rec.axisY = std::int16_t(bottom);
    rec.plotHeight = std::int16_t(L.positiveHeight);
    rec.plotWidth = std::int16_t(plotWidth);
    rec.plotLeft = std::int16_t(plotLeft);

    // Steps 13 to 15.
    last = std::min<int>(last, rec.valueCount);
    // The X span follows last, while curves end at the last valid value. A recording still being
    // filled thus keeps a steady axis.
    const int shownLast = std::min<int>(last, rec.lastValid);
    if (last <= first) first = 0;
    const int shownCount = shownLast - first;
    const auto X = [&](int i) { return GetXValueAt(rec, int(RingIndex(rec, i)), xSeries); };
    Extended span = 0;
    // The span is an index count without an X series, an X difference in row mode, and otherwise
    // the full X range divided by the zoom.
    if (!withX) span = last - first;
    else if (rec.rowMode != 0) span = X(last) - X(first);
    else span = (rec.xMax.ToExtended() - rec.xMin.ToExtended()) / std::max<int>(1, rec.xZoom);
    // The negated comparison also catches NaN. Past this point span can be used as a divisor.
    if (rec.valueCount == 0 || first >= last || !(span > 0)) {
        TextColour(rec.colours[1]);
        canvas->SetTextAlign(TA_LEFT | TA_TOP);
        canvas->TextOut(rec.areaLeft + 2, rec.areaTop,
                        "Die X-Werte sind nicht konsistent. Grafik kann  nicht gezeigt werden!");
        canvas->TextOut(rec.areaLeft + 2, rec.areaTop + L.lineStep,
                        "Wertzahl:" + std::to_string(rec.valueCount) + " Anfangswert:" +
                            std::to_string(first) + " Endwert:" + std::to_string(last) +
                            " Bereich:" + RealToStrDefault(span));
        canvas->SetFont(canvasFont);
        canvas->SetTextAlign(oldAlign);
        return;
    }

    // Step 16.
    const Extended xScale = plotWidth / span;
    rec.xScale = TReal6::From(xScale);
    Extended xStartValue, xEndValue;
    if (rec.rowMode == 0 && withX) {
        xStartValue = rec.xMin.ToExtended() + rec.xOffset.ToExtended();
        xEndValue = xStartValue + span;
    } else {
        xStartValue = withX ? X(first) : GetXValueAt(rec, first, xSeries);
        xEndValue = withX ? X(last) : GetXValueAt(rec, last, xSeries);
    }
    TXGrid grid;
    MakeXGrid(rec.xLabelKind, plotWidth, xStartValue, xEndValue, grid);

    // Step 17.
    const int zoom = std::max<int>(1, rec.verticalZoom);
    // Default for curves with separate scales: the axis counts tenths of each curve's own maximum.
    // At zoom 2 the step is 0.5, so the full height reads 5, which is half the maximum. A common
    // scale replaces both values through MakeYGrid.
    Extended gridPixels = L.positiveHeight / 10.0L;
    Extended valueStep = 1.0L / zoom;
    if (rec.singleScale == 1)
        MakeYGrid(L.positiveHeight, gridPixels, valueStep,
                  rec.curveMax[std::size_t(representative[0])].ToExtended() / zoom);

    // Step 18: grid.
    if (rec.gridMode != 0 && !overview && grid.made) {
        Pen(kGridColour, 1, TPenStyle::Dot);
        for (int i = 0; i <= 10; ++i) {
            const int x = plotLeft + grid.firstOffset + int(std::lround(grid.pixelStep * i));
            if (x > right + 5) break;
            Line(x, bottom, x, top);
        }
        if (gridPixels > 0) {
            const int from = rec.originAtBottom == 0 ? zeroRow : bottom;
            // Counts the whole grid spacings that fit above the origin, at most 255. For a centred
            // origin each line is mirrored below it.
            const int n = std::min(255, int(std::trunc((from - top) / gridPixels)));
            for (int i = 1; i <= n; ++i) {
                const int d = int(std::lround(gridPixels * i));
                Line(plotLeft, from - d, right, from - d);
                if (rec.originAtBottom == 0) Line(plotLeft, from + d, right, from + d);
            }
        }
    }

    // Step 19: axes.
    Pen(rec.colours[1], axisPen);
    const int a = L.arrowSize;
    Line(plotLeft, bottom, plotLeft, top - 4);
    Line(plotLeft, top - 4, plotLeft - a / 2, top - 4 + a);
    Line(plotLeft, top - 4, plotLeft + a / 2, top - 4 + a);
    const int xEnd = right + 20;
    Line(plotLeft, zeroRow, xEnd, zeroRow);
    Line(xEnd, zeroRow, xEnd - a, zeroRow - a / 2);
    Line(xEnd, zeroRow, xEnd - a, zeroRow + a / 2);

    canvas->SetTextAlign(TA_LEFT | TA_TOP);
    int labelBottom = bottom + L.lineStep;
    if (!overview) {
        // Step 21: Y labels.
        int yColour = rec.colours[1];
        // With two visible curves on two scales, the labels take the colour of the first group's
        // representative.
        if (groups == 2 && CountFlags(firstCurve, lastCurve, rec.visible) == 2)
            yColour = rec.colours[2 + std::size_t(representative[0])];
        DrawYAxisLabels(yColour, rec.originAtBottom, 0, 1, 1, rec.areaLeft, plotLeft, top, zeroRow,
                        bottom, gridPixels, -rec.verticalShift, valueStep);
        canvas->SetTextAlign(TA_LEFT | TA_TOP);
        if (rec.singleScale == 1) {
            TextColour(rec.colours[1]);
            canvas->TextOut(plotLeft + 10, rec.areaTop + L.top + 5, rec.yUnit.str().substr(0, 10));
        }
        // Step 22: X labels.
        if (grid.made)
            DrawXAxisLabels(L.tickSize, rec.colours[1], plotLeft, right, bottom, grid.firstTick, 1, 0,
                            L.lineStep, grid.pixelStep, grid.labelStep, 0, labelBottom, rec.xLabelKind,
                            rec.xNumberKind, rec.xShowDate, rec.xTimeFormat, grid.firstOffset);
        // Step 23: X unit.
        if (rec.xLabelKind == 0) {
            TextColour(rec.colours[1]);
            canvas->SetTextAlign(TA_RIGHT | TA_TOP);
            canvas->TextOut(right, bottom - L.lineStep, FormatAxisUnit(grid.exponent, rec.xUnit.str()));
            canvas->SetTextAlign(TA_LEFT | TA_TOP);
        }
    }

    // Step 24.
    for (int k = firstCurve; k <= lastCurve; ++k)
        if (rec.visible[std::size_t(k)] != 0 && !(rec.curveMax[std::size_t(k)].ToExtended() > 0))
            rec.curveMax[std::size_t(k)] = TReal6::From(1);

    // Step 25.
    int lineStyle = rec.interpolation <= 1 ? rec.interpolation : (shownCount <= rec.autoThreshold ? 1 : 0);

    // Step 26: curves.
    const Extended offset = rec.verticalShift * valueStep;
    if (shownLast > 0) {
        for (int k = firstCurve; k <= lastCurve; ++k) {
            const std::size_t c = std::size_t(k);
            // Disabled, hidden and unallocated series are skipped before any value is read.
            if (rec.curveEnabled[c] == 0 || rec.visible[c] == 0 || !series[c]) continue;
            TCurveDraw d;
            // Impulses need the column's flag bit and more than 3 pixels per value. On a 600 pixel
            // plot 150 values are drawn as impulses, while 250 fall back to the common line style.
            d.style = (plotWidth / 3 > shownCount && (rec.columnFormat[c] & 0x80) != 0) ? 2 : lineStyle;
            d.zeroRow = zeroRow;
            d.thick = rec.thickLines != 0;
            int colour = rec.colours[2 + c];
            if (colour == kGridColour) colour = 0;
            if (rec.monochrome != 0) colour = 0;
            d.colour = GetIndexColor(colour);
            Pen(colour, rec.curvePenWidth);
            const Extended max = rec.curveMax[c].ToExtended();
            // Converts a value to pixels above the zero row: value 5 with maximum 10, height 400,
            // zoom 1 and no offset gives 200. Step 24 has made the divisor positive for visible
            // curves. The clamp keeps far outliers within a range that the integer arithmetic
            // below can handle.
            const auto Height = [&](Extended v) {
                const Extended p = std::round((v + offset) * L.positiveHeight * zoom / max);
                return int(std::clamp<Extended>(p, -32767, 32767));
            };
            const auto Inside = [&](int p) { return L.lowLimit <= p && p <= L.highLimit; };
            if (!withX) {
                // Lines and steps go out as one polyline per run of points
                // inside the plot (a step adds its corner); impulses and
                // thick lines segment by segment.
                const bool runs = d.style <= 1 && !d.thick;
                std::vector<TPoint> run;
                // A run of a single point has no line to draw and is discarded.
                const auto Flush = [&] {
                    if (run.size() >= 2) canvas->Polyline(run);
                    run.clear();
                };
                bool havePrev = false;
                int px = 0, py = 0;
                for (int i = first; i <= shownLast; ++i) {
                    const int x = plotLeft + int(std::lround(xScale * (i - first)));
                    const int p = Height(ValueAt(series, k, RingIndex(rec, i)));
                    const bool in = Inside(p) && x >= 1 && x <= kCanvasWidthLimit;
                    const int y = zeroRow - p;
                    if (runs) {
                        if (in) {
                            // The step's corner keeps the old height at the new column: from
                            // (10,50) to (14,40) the line passes (14,50). It is needed only when
                            // both coordinates change.
                            if (d.style == 1 && !run.empty() && run.back().y != y && run.back().x != x)
                                run.push_back(TPoint{x, run.back().y});
                            // Values that land on the same pixel as the previous point add
                            // nothing, which keeps dense curves short.
                            if (run.empty() || run.back().x != x || run.back().y != y) run.push_back(TPoint{x, y});
                        } else {
                            // A point outside ends the run, so this branch leaves a gap where the
                            // X series branch clips.
                            Flush();
                        }
                        continue;
                    }
                    // Both ends must be inside; havePrev carries that state over from the previous
                    // point.
                    if (in && havePrev) Segment(d, px, py, x, y, d.style);
                    havePrev = in;
                    px = x;
                    py = y;
                }
                Flush();
                continue;
            }
            const TFunktionsreihe* xs = xSeries;
            int lastI = shownLast;
            // A curve with its own X array also has its own count, and reading must stop at the
            // smaller of the two ends.
            if (rec.ownXArrays != 0 && rec.ownSeries[c]) {
                xs = rec.ownSeries[c].get();
                lastI = std::min<int>(lastI, rec.ownCount[c]);
            }
            const auto XOf = [&](int i) { return (*xs)[RingIndex(rec, i)].ToExtended(); };
            const Extended x0 = rec.rowMode != 0 ? XOf(first) : rec.xMin.ToExtended() + rec.xOffset.ToExtended();
            // The mean X spacing is the yardstick for gaps. With fewer than two points it is 1,
            // which avoids dividing by zero.
            const Extended avgStep = lastI > first ? (XOf(lastI) - XOf(first)) / (lastI - first) : 1;
            Extended pxv = XOf(first);
            int ppx = plotLeft + int(std::lround(xScale * (pxv - x0)));
            int pp = Height(ValueAt(series, k, RingIndex(rec, first)));
            for (int i = first + 1; i <= lastI; ++i) {
                const Extended xv = XOf(i);
                const int x = plotLeft + int(std::lround(xScale * (xv - x0)));
                const int p = Height(ValueAt(series, k, RingIndex(rec, i)));
                int style = d.style;
                // A gap much wider than the mean is drawn as a step, not a slanted line. With a
                // mean of 2 and a threshold of 20, X jumps above 40 qualify.
                if (style == 0 && avgStep != 0 && std::fabs(xv - pxv) > rec.autoThreshold * std::fabs(avgStep))
                    style = 1;
                // Clip both ends against the limits along the segment.
                int x1 = ppx, p1 = pp, x2 = x, p2 = p;
                bool ok = true;
                // Moves an outside end along the segment onto the limit it exceeds. With limit
                // 200, pa 300 and pb 100, t is 0.5 and the end lands halfway across. It returns
                // false when the segment does not cross that limit, including when both ends have
                // the same outside height.
                const auto Clip = [&](int& xa, int& pa, int xb, int pb) {
                    if (Inside(pa)) return true;
                    const int limit = pa < L.lowLimit ? L.lowLimit : L.highLimit;
                    if (pb == pa) return false;
                    const Extended t = Extended(limit - pa) / (pb - pa);
                    if (t < 0 || t > 1) return false;
                    const int xc = xa + int(std::lround(t * (xb - xa)));
                    if (xc < std::min(xa, xb) || xc > std::max(xa, xb)) return false;
                    xa = xc;
                    pa = limit;
                    return true;
                };
                // The second call works with the first end already clipped. That point lies on the
                // same segment apart from rounding, so the slope is kept.
                ok = Clip(x1, p1, x2, p2) && Clip(x2, p2, x1, p1);
                if (ok) Segment(d, x1, zeroRow - p1, x2, zeroRow - p2, style);
                // The unclipped point is carried on, because the next segment needs the true
                // slope.
                ppx = x;
                pp = p;
                pxv = xv;
            }
        }
    }

    int legendBottom = labelBottom;
    if (overview) {
        // Step 27: the shown range marked.
        TextColour(0);
        canvas->SetBrush(TBrush{kColorRefWhite, TBrushStyle::Clear});
        // The overview starts at index 0, so that X value is the left edge. The marker is at least
        // 2 pixels wide, which keeps a very short range visible.
        const Extended x0 = X(0);
        const int l = plotLeft + int(std::lround((X(rec.firstIndex) - x0) * xScale));
        const int r = plotLeft + int(std::lround((X(rec.lastIndex) - x0) * xScale));
        canvas->Rectangle(TRect{l, rec.areaTop + 1, std::max(r, l + 2), rec.areaTop + L.plotAreaHeight - 1});
    } else {
        // Step 28: the legend.
        Select(legendFont);
        canvas->SetTextAlign(TA_LEFT | TA_BOTTOM);
        // Colour output uses the grid legend. Monochrome output and print pens use a two-column
        // list of the visible curves without the impulse mark.
        if (rec.monochrome == 0 && rec.printPens == 0) {
            legendBottom = DrawLegend(rec, L, rec.areaLeft + 2 * L.charWidth,
                                      labelBottom + L.lineStep + (rec.frameKind != 0 ? 6 : 0));
        } else {
            int shown = 0;
            const int visible = CountFlags(firstCurve, lastCurve, rec.visible);
            const int firstRow = rec.areaTop + L.plotAreaHeight + L.lineStep + (rec.frameKind == 1 ? 6 : 0);
            int x = rec.areaLeft + L.leftMargin, y = firstRow;
            for (int k = firstCurve; k <= lastCurve; ++k) {
                const std::size_t c = std::size_t(k);
                if (rec.visible[c] == 0) continue;
                // The second column starts halfway: 5 visible curves split into 2 and 3. With one
                // curve the half is 0, and the shown test keeps it on the left.
                if (shown == visible / 2 && shown > 0) {
                    x = rec.areaLeft + L.leftMargin + rec.areaWidth / 2;
                    y = firstRow;
                }
                TextColour(rec.monochrome != 0 ? 0 : rec.colours[2 + c]);
                canvas->TextOut(x, y, LegendText(rec, k, false));
                rec.legendPos[c] = {x, y - L.lineStep};
                legendBottom = std::max(legendBottom, y);
                y += L.lineStep;
                ++shown;
            }
        }
    }

    // Step 29: frame.
    if (rec.frameKind != 0) {
        Pen(0, axisPen);
        canvas->SetBrush(TBrush{kColorRefWhite, TBrushStyle::Clear});
        // Kind 1 frames the plot area, kind 2 the whole area, and other kinds reach below the
        // legend, so the legend must be drawn first.
        const int y = rec.frameKind == 1   ? rec.areaTop + L.plotAreaHeight
                      : rec.frameKind == 2 ? rec.areaTop + rec.areaHeight - 1
                                           : legendBottom - L.descLine + 3;
        canvas->Rectangle(TRect{rec.areaLeft + 1, rec.areaTop + 1, rec.areaLeft + rec.areaWidth - 1, y});
    }

    // Step 30: description lines.
    if (!overview && L.descriptionsShown) {
        Select(descFont);
        canvas->SetTextAlign(TA_LEFT | TA_TOP);
        TextColour(0);
        // Frame kind 3 gets 6 extra pixels so the text clears its lower edge.
        int row = legendBottom + L.descLine + (rec.frameKind == 3 ? 6 : 0);
        for (const auto& line : rec.description) {
            if (line.str().empty()) continue;
            canvas->TextOut(rec.areaLeft + 2 * L.charWidth, row, line.str());
            row += L.descLine;
        }
    }
    // Restoring the font also restores the text colour. Pen and brush stay as the last step left
    // them.
    canvas->SetFont(canvasFont);
    canvas->SetTextAlign(oldAlign);
}

}  // namespace valdoran
