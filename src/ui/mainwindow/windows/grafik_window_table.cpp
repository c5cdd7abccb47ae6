// The graph window's table view (a list of the loaded rows or a drawn
// table), the row edits and curve changes that go through the window's
// file routines, the ASCII export, the print rectangle and the printouts
// of the table, the graph and the window's image.
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "foundation/dialogs/dialog_items.h"
#include "foundation/drawing/cursors.h"
#include "foundation/drawing/palette.h"
#include "foundation/drawing/printing.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/paths.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/trace.h"
#include "foundation/messages/ui_hooks.h"
#include "foundation/numbers/display_kinds.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "measure/analysis/rational_fit.h"
#include "measure/analysis/real_array.h"
#include "measure/export/asc_table.h"
#include "measure/graphs/function_graph.h"
#include "measure/graphs/value_table.h"
#include "measure/install_measurement_files.h"
#include "platform/bitmap.h"
#include "project/model/message_shortcuts.h"
#include "project/model/project_hooks.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/framework/generic/print_choice.h"
#include "ui/framework/generic/standard_dialog.h"
#include "ui/framework/windows/scroll_bars.h"
#include "ui/mainwindow/windows/grafik_window.h"

namespace valdoran {

namespace {

// The row dialog's number, passed to ShowStandardDlg by ChangeSelectedRow.
constexpr int kDialogRowChange = 209;
constexpr int kColumnPixels = 8;
constexpr int kTableRowOnPage = 8;  // the printed table starts below the page number

void Trace(std::string_view text) {
    TraceIf(TraceMode != 0, text);
}


// A column title: the name, with "[" unit "]" when there is a unit.
std::string Title(const std::string& name, const std::string& unit) {
    return ClipText(unit.empty() ? name : name + "[" + unit + "]", 80);
}

// Characters of a value of the display kind in the table list.
int KindWidth(int kind) {
    // The fixed widths belong to single display kinds. The other kinds follow the user's number
    // format, with at least one character so that a column never gets the width 0 from here.
    switch (kind) {
        case 1:
        case 2:
        case 6: return 8;
        case 3: return 17;
        case 5: return 6;
        case 8:
        case 9:
        case 10: return 10;
        default: return std::max<int>(DefaultNumberFormat.width, 1);
    }
}

// The wider of title and values decides, at 8 pixels a character. Titles under 8 characters get 5
// extra: "U[V]" counts as 9, so with kind 5 (6 characters) the column is 72 pixels wide, with kind
// 3 (17 characters) 136.
int ColumnWidth(const std::string& title, int kind) {
    int w = int(title.size());
    if (w < 8) w += 5;
    return std::max(w, KindWidth(kind)) * kColumnPixels;
}

}  // namespace

// Asks for the two degrees (1 to 4 each) and passes them on to the fit. A cancelled question
// leaves ok false and r as it was. The index of the last value is held inside the series array,
// and the fit takes Y before X.
void AnalyseFunktion(TWindowRef window, int last, const TFunktionsreihe& X, bool& ok, TRationaleFunktion& r,
                     const TFunktionsreihe& Y) {
    ok = false;
    std::int32_t numerator = 1, denominator = 1;
    if (!AskLongint(window, "Funktion analysieren", "ZählerGrad"_cp, 1, 4, numerator)) return;
    if (!AskLongint(window, "Funktion alysieren", "NennerGrad"_cp, 1, 4, denominator)) return;
    FitRationalFunction(int(numerator), int(denominator), std::clamp(last, 0, kFunktionsreiheWerte - 1), ok, r,
                        Y.data(), X.data());
}

void TGrafikWindow::AnalyseCurve() {
    TFunktionsgrafikRec& g = *fs;
    int k = 0;
    // Curve 0 is left out of the choice because series 0 supplies the x values of the fit, so it
    // must be loaded as well.
    if (!ChooseCurve(1, k) || !series[0]) return;
    bool ok = false;
    AnalyseFunktion(Ref(), g.valueCount, *series[0], ok, analysedFunction, *series[std::size_t(k)]);
}

TGrafikPrintRect& GrafikPrintRect() {
    // One rectangle for the whole program: every graph window reads and changes the same one, and
    // it lasts until the program ends.
    static TGrafikPrintRect rect;
    return rect;
}

// b is the long side of the sheet and c half of the short one, as A4 has the ratio 1 to the root
// of 2. On a 1920 x 1080 screen b is 972 - 20 = 952 and c is 337, so the upright sheet runs from x
// 623 to 1297 and from y 20 to 972.
TRect A4Outline(int screenWidth, int screenHeight, bool landscape) {
    const int b = int(std::lround(0.9 * screenHeight)) - 20;
    const int c = int(std::lround(b / (2 * std::sqrt(2.0))));
    if (landscape) return TRect{20, 20, 20 + b, 20 + 2 * c};
    const int half = screenWidth / 2;
    return TRect{half - c, 20, half + c, 20 + b};
}

// Without a rectangle the graph gets the page less 5 % on each side. Otherwise the user's screen
// rectangle is moved to the outline's corner and scaled up to the page.
TRect GraphPrintArea(int W, int H, const TGrafikPrintRect* r) {
    TRect area{int(std::lround(0.05 * W)), int(std::lround(0.05 * H)), W - int(std::lround(0.05 * W)),
               H - int(std::lround(0.05 * H))};
    if (!r) return area;
    // The lower limit of 1 keeps the division below defined for an outline that was never set.
    const int outlineWidth = std::max(1, r->outline.right - r->outline.left);
    // One scale from the widths serves both directions, so the rectangle keeps its proportions.
    // With an outline 674 pixels wide and a page of 6740, s is 10, and an edge 50 pixels inside
    // the outline lands at 500 on the page.
    const Extended s = Extended(W) / outlineWidth;
    const int left = int(std::lround((r->user.left - r->outline.left) * s));
    const int top = int(std::lround((r->user.top - r->outline.top) * s));
    const int width = int(std::lround((r->user.right - r->user.left) * s));
    const int height = int(std::lround((r->user.bottom - r->user.top) * s));
    // The far edges from the near ones and the size.
    return TRect{left, top, left + width, top + height};
}

// Titles, widths and alignments are filled in step, one entry each per column: the row number, the
// x column, then the visible curves in ascending order. A change that adds to one of the three has
// to add to the others.
TListViewColumns MessTabColumns(const TFunktionsgrafikRec& g) {
    TListViewColumns c;
    c.titles.push_back("Nr");
    c.widths.push_back(6 * kColumnPixels);
    c.alignments.push_back(1);
    const TXColumn x = XColumnHeading(g);
    // A graph with its own x series keeps the heading in curve 0; one without it takes the name
    // and unit of the x axis.
    const std::string xTitle = Title(hasXSeries(g) ? g.curveName[0].str() : g.xName.str(),
                                     hasXSeries(g) ? g.curveUnit[0].str() : g.xUnit.str());
    c.titles.push_back(xTitle);
    c.widths.push_back(ColumnWidth(xTitle, x.kind));
    c.alignments.push_back(0);
    // The upper bound keeps the index inside the per-curve arrays even if lastCurve is larger.
    for (int k = g.firstCurve; k <= std::min<int>(g.lastCurve, kFunktionsreihen - 1); ++k) {
        const std::size_t s = std::size_t(k);
        if (g.visible[s] == 0) continue;
        const std::string t = Title(g.curveName[s].str(), g.curveUnit[s].str());
        c.titles.push_back(t);
        c.widths.push_back(ColumnWidth(t, g.displayKind[s]));
        c.alignments.push_back(IsNumberDisplayKind(TValueDisplayKind(g.displayKind[s])) ? 1 : 0);
    }
    return c;
}

int TGrafikWindow::SeriesIndexOfRow(std::int32_t row) const {
    const TFunktionsgrafikRec& g = *fs;
    // Turns a file row into an index of the loaded series. With rows loaded from 1000 in steps of
    // 5, row 1010 gives 10 / 5 = 2. A step of 0 counts as 1, which avoids a division by zero.
    return (row - g.firstLoadedRow) / std::max(1, g.rowStep);
}

void TGrafikWindow::ShowList(bool shown) {
    if (tableList && tableList->control.Widget()) tableList->control.Widget()->setVisible(shown);
}

void TGrafikWindow::exmakemesstablistview() {
    // The list is built only in list mode. In the drawn mode an existing list is just hidden, and
    // listStale stays set until a real rebuild clears it.
    if (tableAsList != 0) {
        Trace("vor makemesstablistview");
        makemesstablistview();
        Trace("nach makemesstablistview");
        ShowList(true);
    } else {
        ShowList(false);
    }
}

// Builds the list anew from the loaded series, columns included, so it also serves after a curve
// was renamed, shown or hidden. Callers use it only while tableAsList is set.
void TGrafikWindow::makemesstablistview() {
    const BusyScope busy;
    TFunktionsgrafikRec& g = *fs;
    const TListViewColumns columns = MessTabColumns(g);
    listColumns = std::int16_t(columns.titles.size());
    // Each row carries its file row; a click selects it, a double click
    // edits it, the context menu does nothing.
    const auto rowOf = [](std::uint16_t low, std::uint16_t high) {
        // The list hands a row number back as two 16-bit halves. File row 70000 arrives as low
        // 4464 and high 1, and 4464 + 65536 gives 70000 again.
        return std::int32_t(std::uint32_t(low) | (std::uint32_t(high) << 16));
    };
    // The callbacks hold this window's pointer, so the list must not outlive the window. rowOf is
    // captured by value because the callbacks run long after this method has returned.
    CreateListViewCols(
        *this, kViewGraphTable, false, nullptr, columns,
        [this, rowOf](std::uint16_t low, std::uint16_t high) { SelectTableRow(rowOf(low, high)); },
        [this, rowOf](std::uint16_t low, std::uint16_t high) {
            SelectTableRow(rowOf(low, high));
            // The row has to be selected first, since the dialog shows the values that
            // SelectTableRow read into rowBuffer.
            ChangeSelectedRow();
        },
        [](std::uint16_t, std::uint16_t) {}, tableList);
    const int step = std::max<int>(1, g.tableStep);
    // -1 stands for a format without fixed decimals.
    const int digits = DefaultNumberFormat.fixedPoint ? DefaultNumberFormat.decimals : -1;
    // valueCount is itself an index to be shown, hence the <=. With tableStep 4 the list holds the
    // indexes firstIndex, firstIndex + 4 and so on.
    for (int i = g.firstIndex; i <= g.valueCount; i += step) {
        // The file's row of the index: a later stretch of the file shows
        // its own row numbers, and the series is read at the index.
        const std::int32_t row = RowOfIndex(i);
        std::vector<std::string> texts = ListRowTexts(i, g, series, digits, DefaultNumberFormat.width);
        // The first text is replaced by the file row, padded to 4 characters. The same number goes
        // into the row's data, so what the user reads is what a click selects.
        texts[0] = PadStrLeft(4, std::to_string(row));
        AddListViewRow(tableList.get(), std::uint32_t(row), texts);
    }
    listStale = 0;
    ShowList(true);
}

// Switches the window to the table view, as a list or as a drawn table. The view and menu number
// are set before the menu is rebuilt.
void TGrafikWindow::ShowTable() {
    TFunktionsgrafikRec& g = *fs;
    view = kViewGraphTable;
    menuNumber = kMenuGraphTable;
    // A list is rebuilt here only if a change marked it stale or if list mode has none yet;
    // otherwise the existing one is simply shown again.
    if (listStale != 0 || (tableAsList != 0 && !tableList)) exmakemesstablistview();
    if (tableAsList != 0) {
        if (verticalBar) verticalBar->SetVisible(false);
        if (horizontalBar) horizontalBar->SetVisible(false);
        ShowList(true);
    } else {
        ShowList(false);
        // The drawn table starts at the top again, matching the position 0 given to the vertical
        // bar. That bar runs over the values, the horizontal one over the curves from 1.
        verticalPosition = 0;
        if (verticalBar) {
            SetScrollBarRange(0, std::max<int>(1, g.valueCount), 10, 1, 0, verticalBar.get());
            verticalBar->SetVisible(true);
        }
        if (horizontalBar) {
            SetScrollBarRange(1, std::max<int>(1, g.lastCurve), 1, 1, 1, horizontalBar.get());
            horizontalBar->SetVisible(true);
        }
    }
    RebuildMenu();
    Invalidate();
    Activate();
}

// Doubles or halves the step between the shown rows and returns whether anything changed.
bool TGrafikWindow::CompressTable(bool compress) {
    TFunktionsgrafikRec& g = *fs;
    const int step = std::max<int>(1, g.tableStep);
    if (compress) {
        // The step may double only while 40 steps still fit below valueCount. With 1000 values a
        // step of 16 (640) still goes to 32, but 32 (1280) is refused.
        if (step * 40 >= g.valueCount) return false;
        g.tableStep = std::uint16_t(step * 2);
    } else {
        if (step <= 1) return false;
        g.tableStep = std::uint16_t(step / 2);
        // If no list was ever built, the finer table is drawn instead of being filled into a new
        // list.
        if (!tableList) tableAsList = 0;
    }
    if (tableAsList != 0) makemesstablistview();
    else Invalidate();
    return true;
}

void TGrafikWindow::BackToGraph() {
    ShowList(false);
    view = kViewGraph;
    menuNumber = kMenuGraph;
    UpdateHorizontalBar();
    // The graph needs the vertical bar only when zoomed by more than 2.
    if (verticalBar) verticalBar->SetVisible(verticalZoom > 2);
    RebuildMenu();
    Activate();
    Invalidate();
}

// Remembers the row and reads its values from the file into rowBuffer. The row dialog and the
// write routines work on that buffer, so a selection has to precede an edit.
void TGrafikWindow::SelectTableRow(std::int32_t n) {
    selectedRow = n;
    bool ok = false;
    if (procs.messdateireadproc) procs.messdateireadproc(0, n, *fs, ok, rowBuffer);
}

// Edits the selected row in a dialog, writes it to the file and then copies it into the loaded
// series. The file comes first, so a failed write leaves the series as they were.
void TGrafikWindow::ChangeSelectedRow() {
    TFunktionsgrafikRec& g = *fs;
    if (selectedRow > g.lastFileRow || selectedRow < 0) return;
    const int first = g.firstCurve, last = std::min<int>(g.lastCurve, kFunktionsreihen - 1);
    // The dialog items are laid out as the heading at 0, n labels at 1 to n and n inputs at n + 1
    // to 2n. With curves 1 to 3, n is 3 and curve 2 has its label at 2 and its input at 5.
    const int n = last - first + 1;
    if (n < 1) return;
    TDlgItemArray items;
    InitDlgItemTable(items);
    // The x value is formatted with curve 0's own kind if there is an x series, otherwise as a
    // time if the axis has a label kind, else with kind 0.
    const int xKind = hasXSeries(g) ? g.displayKind[0] : (g.xLabelKind != 0 ? kKindLinZeit : 0);
    items[0].caption = ClipText("Zeitpunkt " + ValueToStrTrim(TValueDisplayKind(xKind), rowBuffer[0].ToExtended()), 80);
    for (int k = first; k <= last; ++k) {
        const int i = k - first + 1;
        TDlgItemRec& label = items[std::size_t(i)];
        label.caption = ClipText(g.curveName[std::size_t(k)].str(), 80);
        label.cols = 30;
        TDlgItemRec& input = items[std::size_t(n + i)];
        input.kind = dkNumberEdit;
        input.cols = 15;
        input.stepvalue = rowBuffer[std::size_t(k)];
        input.minvalue = TReal6::From(-100000000);
        input.maxvalue = TReal6::From(100000000);
    }
    if (!ShowStandardDlg(Ref(), kDialogRowChange, true, n, items)) return;
    // Reads the inputs back with the index rule used to fill them; both places must change
    // together.
    for (int k = first; k <= last; ++k) rowBuffer[std::size_t(k)] = items[std::size_t(n + k - first + 1)].stepvalue;
    if (!AskFrage("Datensatz speichern?")) return;
    // Set before the write, so that the list is rebuilt the next time the table is shown even if
    // the write fails.
    listStale = 1;
    bool ok = false;
    // The first argument 0 writes a single row; CutAtSelectedRow passes 1 to the same routine to
    // cut the file.
    if (procs.messdateiwriteproc) procs.messdateiwriteproc(0, selectedRow, g, ok, rowBuffer);
    if (!ok) {
        ShowFehlerMeldung("Datensatz nicht gespeichert");
        return;
    }
    // The loaded copy is brought up to date without reading the file again. A row beyond the
    // loaded values is skipped, as are curves without a series, and the x series is left alone.
    const int index = SeriesIndexOfRow(selectedRow);
    if (index >= 0 && index <= g.valueCount)
        for (int k = std::max(first, 1); k <= last; ++k)
            if (series[std::size_t(k)]) (*series[std::size_t(k)])[std::size_t(index)] = rowBuffer[std::size_t(k)];
    if (view == kViewGraphTable && tableAsList != 0) makemesstablistview();
    Invalidate();
}

void TGrafikWindow::CutAtSelectedRow() {
    TFunktionsgrafikRec& g = *fs;
    // A selection past the end is taken as the file's last row, and the question shows this
    // limited number.
    const std::int32_t r = std::min(selectedRow, g.lastFileRow);
    if (!AskFrage("Datei bei Datensatz " + std::to_string(r) + " abschneiden?")) return;
    bool ok = false;
    if (procs.messdateiwriteproc) procs.messdateiwriteproc(1, r, g, ok, rowBuffer);
    if (!ok) {
        ShowFehlerMeldung("Datei nicht abgeschnitten");
        return;
    }
    // The loaded series may reach past the new end of the file, so everything is read again.
    loadmessdateidaten();
    Invalidate();
}

void TGrafikWindow::SaveData() {
    TFunktionsgrafikRec& g = *fs;
    // Saving replaces the file by what is loaded. It is therefore refused unless all rows from 0
    // to the last are loaded, with step 1 and with as many file columns as curves; otherwise the
    // rows or columns left out would be lost.
    if (g.lastLoadedRow < g.lastFileRow || g.firstLoadedRow > 0 || g.rowStep != 1 || g.fileColumns != g.lastCurve) {
        ShowMeldung("Fehler:Datei zu groß oder nicht ganze Datei geladen"_cp);
        return;
    }
    if (RefuseRecordedMessdatei(g.fileName.str())) return;
    if (!AskFrage("Datei mit den geänderten Daten überschreiben?"_cp)) return;
    bool ok = false;
    if (procs.messdateisaveproc) procs.messdateisaveproc(g, series, ok);
    ShowMeldung(ok ? "Datei gespeichert" : "Fehler:Datei nicht gespeichert");
    Invalidate();
}

// Asks for a curve number from lowest to lastCurve. Callers pass 0 to admit the x series and 1 to
// leave it out. True means that curve is set and its series exists, so they may dereference it
// without a further check.
bool TGrafikWindow::ChooseCurve(int lowest, int& curve) {
    TFunktionsgrafikRec& g = *fs;
    // The last choice is offered again, moved into the range: 0 becomes 1 when lowest is 1. If
    // lastCurve lies below lowest, the range shrinks to lowest alone.
    std::uint16_t value = std::uint16_t(std::clamp<int>(selectedCurve, lowest, std::max<int>(lowest, g.lastCurve)));
    if (!AskWordValue(Ref(), "Funktion wählen"_cp, "Funktion", value, std::uint16_t(lowest),
                      std::uint16_t(std::max<int>(lowest, g.lastCurve))))
        return false;
    selectedCurve = std::int16_t(value);
    curve = value;
    return series[std::size_t(curve)] != nullptr;
}

void TGrafikWindow::OffsetAndFactor() {
    TFunktionsgrafikRec& g = *fs;
    int k = 0;
    if (!ChooseCurve(0, k)) return;
    ShowMeldung("Die Umrechnung erfolgt gemäß w:=(w+Offset)*Faktor"_cp);
    TReal6 offset = TReal6::From(0), factor = TReal6::From(1);
    const TReal6 lo = TReal6::From(-1000000), hi = TReal6::From(1000000);
    if (!AskRealValueStd(Ref(), "Offset wählen"_cp, "Offset", offset, lo, hi)) return;
    if (!AskRealValueStd(Ref(), "Skalierungsfaktor wählen"_cp, "Faktor", factor, lo, hi)) return;
    // The offset is added before scaling: with offset 10 and factor 2 a value of 5 becomes 30, not
    // 20. Only the loaded series changes; the file keeps its values until SaveData.
    RealArrayOffsetScale(g.valueCount, std::span<TReal6>(*series[std::size_t(k)]), offset.ToExtended(),
                         factor.ToExtended());
    listStale = 1;
    if (view == kViewGraphTable && tableAsList != 0) makemesstablistview();
    Invalidate();
}

void TGrafikWindow::SmoothCurve() {
    TFunktionsgrafikRec& g = *fs;
    int k = 0;
    if (!ChooseCurve(1, k)) return;
    TReal6 factor = TReal6::From(5);
    if (!AskRealValueStd(Ref(), "GlättungsFaktor"_cp, "Faktor (1-10)", factor, TReal6::From(1), TReal6::From(10)))
        return;
    // Maps the factor 1 to 10 onto a weight from 0.8 to just under 1: 1 gives 0.8, 5 about 0.889
    // and 10 about 0.9999996. The divisor is slightly over 45 so that the weight never reaches 1.
    const Extended a = (factor.ToExtended() - 1) / 45.0001L + 0.8L;
    RealArraySmooth(std::min<std::uint16_t>(g.valueCount, kRealArrayMaxIndex), std::span<TReal6>(*series[std::size_t(k)]), a);
    listStale = 1;
    if (view == kViewGraphTable && tableAsList != 0) makemesstablistview();
    Invalidate();
}

// Renames a curve and, with addUp, also replaces its values by their running integral. Both texts
// are asked for before anything is stored, so cancelling either one changes nothing.
void TGrafikWindow::RenameCurve(bool addUp) {
    TFunktionsgrafikRec& g = *fs;
    int k = 0;
    if (!ChooseCurve(0, k)) return;
    const std::size_t c = std::size_t(k);
    std::string name = g.curveName[c].str(), unit = g.curveUnit[c].str();
    if (!AskTextInput(Ref(), "Funktionsname", "Name", 0, 20, name)) return;
    if (!AskTextInput(Ref(), "Funktionsenheit", "Einheit", 0, 10, unit)) return;
    g.curveName[c] = ClipText(name, 20);
    g.curveUnit[c] = ClipText(unit, 10);
    // Curve 0 is the x series, so the axis gets the same name and unit; MessTabColumns and others
    // may read either place.
    if (k == 0) {
        g.xUnit = ClipText(unit, 20);
        g.xName = ClipText(name, 20);
    }
    listStale = 1;
    if (addUp) {
        RealArrayIntegrate(g.valueCount, std::span<TReal6>(*series[c]));
        // Integrated values have a different range, so the scales are worked out again.
        MakeScales();
    }
    if (view == kViewGraphTable && tableAsList != 0) makemesstablistview();
    RebuildMenu();
    Invalidate();
}

void TGrafikWindow::ExportAscii() {
    TFunktionsgrafikRec& g = *fs;
    const std::string source = g.fileName.str();
    std::string target = StripFileExt(source) + ".asc";
    if (!AskFileName(Ref(), "ASCII_Datei", "Tabelle " + source + " exportieren", ".asc", target, false, false, false))
        return;
    // The comparison ignores case, so that the export cannot overwrite the measurement file it is
    // made from.
    if (UpperCaseStr(target) == UpperCaseStr(source)) return;
    const THourglass busy(this);
    const bool comma = AskFrage("Komma als Dezimalpunkt verwenden?");
    const int n = std::max(0, int(g.lastIndex) - int(g.firstIndex));
    std::uint16_t count = std::uint16_t(n);
    // The wanted number of values becomes a row step: 1000 values and a wish for 300 give 3.33,
    // rounded to 3. Cancelling the question does not stop the export but leaves the step at 1.
    if (n > 0 && AskWordValue(Ref(), "Wertzahl wählen"_cp, "Wertzahl", count, std::uint16_t(std::min(10, n)),
                              std::uint16_t(n)) && count > 0)
        g.tableStep = std::uint16_t(std::max<long>(1, std::lround(Extended(n) / count)));
    else
        g.tableStep = 1;
    const std::uint8_t digits = DefaultNumberFormat.fixedPoint ? 6 : DefaultNumberFormat.width;
    if (!ExportFktPlotAsc(digits, comma, g.firstCurve, series, g, target, g.xLabelKind))
        ShowFehlerMeldung(target + " nicht geschrieben");
    // The step chosen for the export stays in tableStep and governs the table too, so a visible
    // list is rebuilt.
    if (view == kViewGraphTable && tableAsList != 0) makemesstablistview();
    Invalidate();
}

// Starts the choice of the print rectangle. The outline is measured from the screen, not the
// window, and the orientation is kept in the shared rectangle, where PrintGraph finds it.
void TGrafikWindow::PrintPosition() {
    TGrafikPrintRect& r = GrafikPrintRect();
    r.landscape = AskFrage("Querformat verwenden?");
    const ScreenSize screen = CurrentScreenSize();
    r.outline = A4Outline(screen.width, screen.height, r.landscape);
    // With the clicks at 0 the view shows the hint again instead of the earlier rectangle.
    r.clicks = 0;
    ShowList(false);
    // The whole client area for the outline; the graph view gives the
    // bars back.
    if (verticalBar) verticalBar->SetVisible(false);
    if (horizontalBar) horizontalBar->SetVisible(false);
    menuNumber = kMenuGraphPrintRect;
    view = kViewGraphPrintRect;
    RebuildMenu();
    Invalidate();
}

void TGrafikWindow::PaintPrintRect(ICanvas& canvas) {
    const TGrafikPrintRect& r = GrafikPrintRect();
    const TPoint client = ClientSize();
    canvas.SetBrush(TBrush{kColorRefWhite, TBrushStyle::Solid});
    canvas.FillRect(TRect{0, 0, client.x, client.y});
    // With a clear brush the rectangles are drawn as frames only and do not cover each other.
    canvas.SetBrush(TBrush{kColorRefWhite, TBrushStyle::Clear});
    canvas.SetPen(TPen{kColorRefBlack, 1, TPenStyle::Solid});
    canvas.Rectangle(r.outline);
    canvas.SetTextAlign(TA_LEFT | TA_TOP);
    const int lh = std::max<int>(14, TextScreen.LineHeight);
    canvas.TextOut(r.outline.left, r.outline.bottom + lh / 2, "A4-Seite");
    if (r.clicks == 0) {
        canvas.TextOut(r.outline.left, r.outline.bottom + lh / 2 + lh, "Druck-Rechteck mit der Maus bestimmen");
    } else {
        canvas.SetPen(TPen{GetIndexColor(12), 2, TPenStyle::Solid});
        // The corners are sorted because the second one may lie left of or above the first.
        canvas.Rectangle(TRect{std::min(r.user.left, r.user.right), std::min(r.user.top, r.user.bottom),
                               std::max(r.user.left, r.user.right), std::max(r.user.top, r.user.bottom)});
    }
}

void TGrafikWindow::PrintTable() {
    const BusyScope busy;
    TFunktionsgrafikRec& g = *fs;
    TPrinter* printer = Printer();
    if (!printer) {
        ShowMessageText("Kein Drucker vorhanden");
        return;
    }
    InitPrintDlgSettings(100, PrintDlgSettings);
    if (!AskPrintSettings(Ref(), PrintDlgSettings)) return;
    const TPrintDlgSettingsRec& s = PrintDlgSettings;
    const int firstPage = s.printRange == 2 ? std::max<int>(1, s.fromPage) : 1;
    // Without a chosen range 1000 is only an upper limit; the painter ends the printout when the
    // table is finished.
    const int lastPage = s.printRange == 2 ? std::max<int>(firstPage, s.toPage) : 1000;
    // Margins: 10 % left, 5 % right, top and bottom of the sheet.
    const TDeviceSize device = printer->DeviceSize();
    // On an A4 sheet of 210 x 297 mm this gives 21 mm on the left and 15 mm at the top and bottom.
    const int left = int(std::lround(0.10 * device.widthMm)), right = int(std::lround(0.05 * device.widthMm));
    const int top = int(std::lround(0.05 * device.heightMm)), bottom = top;
    TFontDesc font{};
    font.name = "Courier";
    font.size = 10;
    const int step = std::max<int>(1, g.tableStep);
    // The painter captures index by reference, so each page goes on where the one before stopped.
    int index = g.firstIndex;
    bool done = false;
    const auto painter = [&](std::uint16_t page, std::uint16_t rows, TPrintArea&) {
        // Printing from a later page skips rows − 5 rows for every page before it.
        const int skipped = std::max(1, int(rows) - 5);
        // With 70 text rows a page skips 65; starting at page 3 with step 2 the index moves on by
        // 65 * 2 * 2 = 260. The limit of valueCount + 1 keeps it just past the end. Later pages
        // must not be moved, hence the test for the first page.
        if (page == firstPage && page > 1) index = std::min<int>(g.firstIndex + skipped * step * (page - 1), g.valueCount + 1);
        for (int line = 0; line < 4; ++line) WriteTextAtRaw(1, line + 1, g.description[std::size_t(line)].str());
        WriteTextAtRaw(1, 6, "Seite " + std::to_string(page));
        TValueTablePage p;
        p.column = 1;
        p.row = kTableRowOnPage;
        p.title = "Messtabelle";
        p.screenRows = rows;
        p.screenColumns = TextScreen.TextColumnCount;
        p.firstIndex = index;
        p.screenMode = 2;
        p.markIndex = -1;
        const int before = index;
        index = DrawValueTable(p, g, series);
        // The table ends at the last shown index (a zoomed graph shows
        // part of the loaded values), or where a page wrote no row.
        done = index > std::min<int>(g.lastIndex, g.valueCount) || index <= before;
        return !done;
    };
    PrintPages(true, printer->Landscape(), left, top, right, bottom, firstPage, lastPage, s, font, "TABELLE", painter);
    Invalidate();
}

// The drawing routine takes its area and texts from the window's record, so they are replaced for
// the call and put back afterwards. Edges and sizes are stored in 16 bits and must not exceed
// 32767.
void TGrafikWindow::DrawGraphInto(const TRect& area, int referenceHeight, bool printing) {
    TFunktionsgrafikRec& g = *fs;
    const auto areaLeft = g.areaLeft, areaTop = g.areaTop, areaWidth = g.areaWidth, areaHeight = g.areaHeight;
    const std::string description = g.description[3].str();
    g.areaLeft = std::int16_t(area.left);
    g.areaTop = std::int16_t(area.top);
    g.areaWidth = std::int16_t(area.right - area.left);
    g.areaHeight = std::int16_t(area.bottom - area.top);
    // On paper the fourth description line carries the window title and the zoom, which the
    // printout would otherwise not show.
    if (printing) g.description[3] = ClipText(state.title + ZoomText(), 120);
    DrawFunctionGraph(g, series, referenceHeight);
    g.areaLeft = areaLeft;
    g.areaTop = areaTop;
    g.areaWidth = areaWidth;
    g.areaHeight = areaHeight;
    g.description[3] = description;
}

void TGrafikWindow::PrintGraph() {
    TFunktionsgrafikRec& g = *fs;
    TPrinter* printer = Printer();
    if (!printer) {
        ShowMessageText("Kein Drucker vorhanden");
        return;
    }
    if (!AskPrinterSetup(Ref())) return;
    const TGrafikPrintRect& r = GrafikPrintRect();
    bool useRect = false;
    bool landscape = printer->Landscape();
    if (r.defined) {
        landscape = r.landscape;
        // A defined rectangle also sets the paper's orientation, since it was drawn on an outline
        // of that orientation. This holds even if the user then declines to use it.
        printer->SetLandscape(landscape);
        useRect = AskFrage("Druck-Rechteck verwenden?");
    }
    const ScreenSize screen = CurrentScreenSize();
    const std::uint8_t pen = g.curvePenWidth;
    // These switches belong to the record that the window also draws from, so they are reset on
    // both ways out below.
    g.monochrome = g.printPens = g.legendVisibleOnly = 1;
    const auto painter = [&](std::uint16_t, std::uint16_t, TPrintArea& page) {
        const int W = page.right, H = page.bottom;
        const TRect area = GraphPrintArea(W, H, useRect ? &r : nullptr);
        // The pen grows with the graph: width 2 on an area of 6000 against a screen of 1920 gives
        // 6.25, so 6. It starts from the saved width, so a repeated call does not enlarge it
        // twice, and is held to 1 to 255 for its 8 bits.
        if (screen.width > 0)
            g.curvePenWidth = std::uint8_t(std::clamp<long>(std::lround(Extended(pen) * (area.right - area.left) / screen.width), 1, 255));
        DrawGraphInto(area, H, true);
        return false;
    };
    // An exception while printing must not leave the window in print style, so the settings are
    // restored before it is passed on.
    try {
        PrintPages(false, landscape, 0, 0, 0, 0, 1, 1, PrintDlgSettings, TFontDesc{}, "GRAFBILD", painter);
    } catch (...) {
        g.monochrome = g.printPens = g.legendVisibleOnly = 0;
        g.curvePenWidth = pen;
        throw;
    }
    g.monochrome = g.printPens = g.legendVisibleOnly = 0;
    g.curvePenWidth = pen;
    Invalidate();
}

void TGrafikWindow::PrintBitmap() {
    TPrinter* printer = Printer();
    if (!printer) {
        ShowMessageText("Kein Drucker vorhanden");
        return;
    }
    if (!AskPrinterSetup(Ref())) return;
    // The image is taken once, after the printer dialog has closed, and lives until PrintPages
    // returns; the painter only points to it.
    const TBitmap shot = PaintToBitmap();
    const TBitmap* image = &shot;
    if (shot.Width() <= 0 || shot.Height() <= 0) {
        ShowFehlerMeldung("Das Fenster konnte nicht abgebildet werden");
        return;
    }
    const auto painter = [&](std::uint16_t, std::uint16_t, TPrintArea& page) {
        ICanvas& canvas = printer->Canvas();
        // The smaller ratio lets the whole image fit undistorted: 800 x 600 on a page of 4800 x
        // 6600 gives 6 and 11, so it is printed 4800 x 3600.
        const Extended s = std::min(Extended(page.right) / std::max(1, image->Width()),
                                    Extended(page.bottom) / std::max(1, image->Height()));
        canvas.StretchDraw(TRect{0, 0, int(image->Width() * s), int(image->Height() * s)}, *image);
        return false;
    };
    PrintPages(false, printer->Landscape(), 0, 0, 0, 0, 1, 1, PrintDlgSettings, TFontDesc{}, state.title, painter);
}

}  // namespace valdoran
