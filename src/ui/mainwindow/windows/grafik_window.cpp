/*
 * Runs a graph window that shows a block of rows from a measurement file as curves, as a value
 * table, or as a print rectangle being marked out. The shared state is the record fs (shown rows,
 * loaded rows, row step, scales) and the value arrays in series, filled by the caller's load
 * procedure. Menu codes arrive in Command, which changes the record, loads again where the rows in
 * memory no longer suit, and requests a repaint; OnPaint then picks the painter by view. File rows
 * and array indices are different counts, converted by RowOfIndex and IndexOfRow. SetupWindow must
 * run before InitGrafik, and painting stays off while inUse is 0.
 */
#include "ui/mainwindow/windows/grafik_window.h"

#include <algorithm>
#include <cmath>

#include "foundation/drawing/cursors.h"
#include "foundation/drawing/palette.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/drawing/window_image.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/trace.h"
#include "foundation/numbers/display_kinds.h"
#include "foundation/text/cp1252.h"
#include "measure/graphs/function_graph.h"
#include "measure/graphs/value_table.h"
#include "platform/status_bar.h"
#include "ui/framework/generic/choice_dialogs.h"
#include "ui/framework/generic/folder_colour_font_choice.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/framework/menu_defs.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/windows/child_window.h"
#include "foundation/files/path_map.h"

namespace valdoran {

// Share of the value capacity below which ApplyRowRange tries a finer row step. It is global, so a
// change made in one graph window also counts for the others; the menu accepts 10 to 80 percent,
// and 30 is stored as 0.3.
double GrafikFillFactor = 0.5;

namespace {

// These codes link the menu entries to the cases in Command. New ones must stay clear of 200, 210
// and 220 plus a curve number, which Command decodes after its switch.
constexpr int kCmdClose = 97;
constexpr int kCmdFillFactor = 131;
constexpr int kCmdCrosshair = 133;
constexpr int kCmdGrid = 134;
constexpr int kCmdZoomIn = 135;
constexpr int kCmdZoomOut = 136;
constexpr int kCmdRange = 137;
constexpr int kCmdVZoomIn = 140;
constexpr int kCmdVZoomOut = 141;
constexpr int kCmdBack = 145;
constexpr int kCmdTable = 146;
constexpr int kCmdReload = 150;
constexpr int kCmdScales = 152;
constexpr int kCmdMinimise = 157;
constexpr int kCmdOverview = 158;
constexpr int kCmdColours = 160;
constexpr int kCmdBack2 = 161;
constexpr int kCmdSaveBitmap = 162;
constexpr int kCmdInterpolation = 164;
constexpr int kCmdExport = 138;
constexpr int kCmdPrintGraph = 142;
constexpr int kCmdPrintTable = 143;
constexpr int kCmdChangeRow = 148;
constexpr int kCmdSmooth = 149;
constexpr int kCmdRenameAddUp = 151;
constexpr int kCmdRename = 153;
constexpr int kCmdOffsetFactor = 154;
constexpr int kCmdCut = 155;
constexpr int kCmdSave = 156;
constexpr int kCmdPrintPosition = 159;
constexpr int kCmdPrintBitmap = 163;
constexpr int kCmdAnalyse = 165;
constexpr int kScrollBarThickness = 15;

// One line in the trace file while tracing is on.
void Trace(std::string_view text) {
    // The mode is tested here as well, so callers may call directly; those that build a string
    // first test TraceMode themselves to spare that work.
    TraceIf(TraceMode != 0, text);
}

void NotPossible() {
    BeepOrInfo(0, "Grafikfenster : nicht möglich"_cp);
}

// An entry with code 0 and a submenu number leads to the catalogue case of that number; with both
// 0 it carries no command. dots appends ".." to the caption.
struct TEntry {
    int code;
    int submenu;
    const char* caption;
    const char* hint;
    bool dots = false;
};

// Raises n before writing, so entries start at index 1 and n ends as the index of the last one,
// which the catalogue returns. The record is reset first, so nothing from an earlier build stays
// in it.
void Put(TMenuItemDefs& e, int& n, const TEntry& d) {
    TMenuItemDefRec& r = e[std::size_t(++n)];
    r = TMenuItemDefRec{};
    r.code = std::int16_t(d.code);
    r.submenu = std::int16_t(d.submenu);
    r.caption = Cp1252(d.caption) + (d.dots ? ".." : "");
    r.hint = Cp1252(d.hint);
}

}  // namespace

// Window numbers start at 1. The result is nullptr for a number out of range and also when the
// slot holds no window of this class, so callers have to test it.
TGrafikWindow* GrafikWindow(int n) {
    if (n < 1 || n > kGraphWindowCount) return nullptr;
    return dynamic_cast<TGrafikWindow*>(GraphWindows[std::size_t(n)]);
}

// Allocates the value arrays and gives the record its defaults before the table mode is copied
// from it. With freeClose set, canclose releases both; otherwise closing only hides the window and
// they stay for the next use.
TGrafikWindow::TGrafikWindow(TWindow* owner, std::string help, TGraphFileProcs p, bool freeClose,
                             std::string caption, int n)
    : TVxwindow(owner),
      number(std::uint8_t(n)),
      freeOnClose(freeClose ? 1 : 0),
      procs(std::move(p)),
      fs(std::make_unique<TFunktionsgrafikRec>()),
      helpFile(std::move(help)) {
    if (TraceMode != 0) Trace("grafwind1 " + std::to_string(n));
    AllocSeries(series);
    InitFktPlotDefaults(100, 100, *fs);
    InitFktPlot(1000, 1000, 3, 200, *fs);
    tableAsList = tableAsListDefault = fs->tableAsList;
    caption_ = std::move(caption);
    windowNumber = std::uint8_t(n);
    if (TraceMode != 0) Trace("grafwind5 " + std::to_string(n));
}

void TGrafikWindow::SetupWindow() {
    // With inUse at 0 OnPaint returns before drawing and left clicks are ignored until the window
    // is put to use.
    inUse = 0;
    listStale = 0;
    windowNumber = number;
    state.title = caption_;
    state.helpFile = helpFile;
    TVxwindow::SetupWindow();
    SetColor(kColorRefWhite);
    SetStayOnTop(true);
    SetCaption(state.title);
    state.vertical = TScrollState{0, 0, 0, 100, 10, 1};
    state.horizontal = TScrollState{1, 1, 0, 100, 10, 1};
    CreateScrollBars(100, 101);
    // Both bars start hidden. The vertical one appears with the vertical zoom, the horizontal one
    // when UpdateHorizontalBar finds that part of the file lies outside the view.
    if (verticalBar) verticalBar->SetVisible(false);
    if (horizontalBar) horizontalBar->SetVisible(false);
    onPaint = [this](ICanvas& canvas) { OnPaint(canvas); };
    // A repaint is enough after a resize, because the painters work out their areas from the
    // client size each time.
    onResize = [this] { Invalidate(); };
    onMouseMove = [this](TShiftState, int x, int y) { WM_MOUSEMOVE(x, y); };
    onMouseDown = [this](TMouseButton b, TShiftState, int x, int y) {
        if (b == TMouseButton::Left) WM_LBUTTONDOWN(x, y);
    };
    onCloseQuery = [this] { return canclose(); };
    onClose = [](TCloseAction& action) { action = TCloseAction::Minimise; };
    onMenuCommand = [this](int code) { Command(code); };
    static constexpr int kPanels[] = {80, 80, 120, 120};
    CreateStatusBar(kPanels);
    if (TraceMode != 0) Trace("TGrafikWindow.SetupWindow " + std::to_string(number));
}

// Returns true only for a window that is freed on closing, after its arrays and plot record have
// been released. Otherwise it hides the window and refuses the close, so the loaded data survive.
// inUse is cleared first, which keeps a later paint from reaching released data.
bool TGrafikWindow::canclose() {
    Trace("gw canclose 1");
    inUse = 0;
    if (freeOnClose != 0) {
        FreeSeries(series);
        if (fs) FreeFktPlot(*fs);
        return true;
    }
    Hide();
    return false;
}

void TGrafikWindow::RebuildMenu() {
    // Remembers the state the menu was built for; OnPaint compares it with inUse and rebuilds only
    // after a change.
    menuBuiltInUse = inUse;
    if (menuNumber == 0) {
        SetMenu(nullptr);
        return;
    }
    TFunktionsgrafikRec& g = *fs;
    // Fills e with the entries of one menu number and returns their count. The submenu numbers
    // used in the two main menus are the cases 4 to 9 below; an unknown number gives an empty
    // menu.
    const auto catalogue = [&g](int menu, TMenuItemDefs& e) {
        int n = 0;
        switch (menu) {
            case kMenuGraph:
                Put(e, n, {kCmdClose, 0, "&Schließen", "Das Fenster schließen"});
                Put(e, n, {kCmdMinimise, 0, "&Minimieren", "Das Fenster minimieren"});
                Put(e, n, {kCmdGrid, 0, "&Raster", "Das Raster ein- und ausschalten"});
                Put(e, n, {kCmdZoomIn, 0, "&Zoom+", "Den dargestellen Bereich verkleinern"});
                Put(e, n, {kCmdZoomOut, 0, "&Zoom-", "Den dargestellen Bereich vergrößern"});
                Put(e, n, {kCmdRange, 0, "Bereich", "Den dargestellen Bereich wählen", true});
                // Without a curve the submenus 4 to 6 would be empty, so the selection entry is
                // left out and the two scale entries lead nowhere.
                if (g.lastCurve != 0) {
                    Put(e, n, {0, 4, "&Auswahl", ""});
                    Put(e, n, {0, 5, "Maßstab auto", ""});
                    Put(e, n, {0, 6, "Maßstab manuell", ""});
                } else {
                    Put(e, n, {0, 0, "Maßstab auto", ""});
                    Put(e, n, {0, 0, "Maßstab manuell", ""});
                }
                Put(e, n, {kCmdTable, 0, "Tabelle", "Die Wertetabelle zeigen"});
                Put(e, n, {0, 9, "Zusätze", ""});
                Put(e, n, {0, 7, "Hilfe", ""});
                break;
            case kMenuGraphTable:
                Put(e, n, {kCmdClose, 0, "&Schließen", "Das Fenster schließen"});
                Put(e, n, {kCmdBack, 0, "&Grafik", "Die Grafik zeigen"});
                if (g.lastCurve != 0) Put(e, n, {0, 4, "&Auswahl", ""});
                Put(e, n, {kCmdZoomOut, 0, "&Komprimieren",
                           "Die Tabellenlänge reduzieren(n=n/2, Anzeige jedes n-ten Werts)"});
                Put(e, n, {kCmdZoomIn, 0, "&Dekomprimieren",
                           "Die Tabellenlänge vergrößern (n=n*2, Anzeige jedes n-ten Werts)"});
                Put(e, n, {0, 8, "Zusätze", ""});
                Put(e, n, {0, 7, "Hilfe", ""});
                break;
            case kMenuGraphPrintRect:
                Put(e, n, {kCmdBack2, 0, "&Zurück", ""});
                break;
            case 9:
                Put(e, n, {kCmdScales, 0, "Maßstab anpassen",
                           "Die Maßstäbe der Funktionen unter Berücksichtigung des dargestellten Bereichs neu bestimmen"});
                Put(e, n, {kCmdCrosshair, 0, "Ausmessen ein/aus", "Den Ausmess-Fadenzeiger ein- bzw. ausschalten"});
                Put(e, n, {kCmdOverview, 0, "Übersicht ein/aus", "Das Übersichtsfenster ein- bzw. ausschalten"});
                Put(e, n, {kCmdFillFactor, 0, "Füllfaktor",
                           "Der Füllfaktor bestimmt die Feinheit der Darstellung.Großer Füllfaktor bewirkt häufiges Nachladen", true});
                Put(e, n, {kCmdColours, 0, "Farben", "Die bei der Darstellung verwendeten Farben wählen", true});
                Put(e, n, {kCmdInterpolation, 0, "Interpolation",
                           "Die bei der Darstellung verwendete Interpolationsart wählen", true});
                Put(e, n, {kCmdAnalyse, 0, "Funktion analysieren",
                           "Eine gebrochen rationale Funktion durch Punkte einer Funktion legen", true});
                Put(e, n, {0, 0, "-", ""});
                Put(e, n, {kCmdExport, 0, "ASCII-Export", "Die Funktionswerte als CSV-Datei speichern", true});
                Put(e, n, {kCmdSaveBitmap, 0, "als Bitmap speichern", "Das Fenster als Bitmap speichern", true});
                Put(e, n, {kCmdPrintBitmap, 0, "als Bitmap drucken", "Das Fenster als Bitmap drucken", true});
                Put(e, n, {0, 0, "-", ""});
                Put(e, n, {kCmdPrintGraph, 0, "&Drucken", "Die Funktionsgrafik drucken", true});
                Put(e, n, {kCmdPrintPosition, 0, "&Druckposition",
                           "Die Position und Größe der Funktionsgrafik beim Drucken festlegen", true});
                Put(e, n, {0, 0, "-", ""});
                Put(e, n, {kCmdReload, 0, "Funktionen Neu Laden", "Das Neuladen der Funktionen erzwingen"});
                // The vertical zoom has no entry of its own in the menus
                // above; here it is reached.
                Put(e, n, {kCmdVZoomIn, 0, "Zoom vertikal+", "Die Grafik höher darstellen"});
                Put(e, n, {kCmdVZoomOut, 0, "Zoom vertikal-", "Die Grafik niedriger darstellen"});
                break;
            case 8:
                Put(e, n, {kCmdPrintTable, 0, "&Drucken", "Die Tabelle drucken", true});
                Put(e, n, {kCmdCut, 0, "&Abschneiden", "Die Tabelle abschneiden"});
                Put(e, n, {kCmdChangeRow, 0, "&Ändern", "Den gewählten Eintrag ändern", true});
                // The curve changes and the save of the window's data.
                Put(e, n, {0, 0, "-", ""});
                Put(e, n, {kCmdOffsetFactor, 0, "Offset und Faktor", "Eine Funktion umrechnen: w:=(w+Offset)*Faktor", true});
                Put(e, n, {kCmdSmooth, 0, "Glätten", "Eine Funktion glätten", true});
                Put(e, n, {kCmdRename, 0, "Umbenennen", "Name und Einheit einer Funktion ändern", true});
                Put(e, n, {kCmdRenameAddUp, 0, "Aufsummieren", "Eine Funktion umbenennen und ihre Abweichungen vom Mittelwert aufsummieren", true});
                Put(e, n, {kCmdSave, 0, "Speichern", "Die geänderten Daten in die Datei schreiben"});
                break;
            case 7:
                // These codes have no case in Command's switch; Command offers each code to
                // HelpMessage before it looks at its own.
                Put(e, n, {92, 0, "&Kontexthilfe Ctrl-F1", ""});
                Put(e, n, {91, 0, "&Inhalt  F1", ""});
                Put(e, n, {93, 0, "&Suchen Shift-F1", ""});
                break;
            case 4:
            case 5:
            case 6:
                // One entry for each curve, up to number 8. The code is the menu's base plus the
                // curve number: curve 3 gets 203, 213 or 223, and Command subtracts the base
                // again. The bases lie ten apart, so curve numbers must stay below 10.
                for (int k = g.firstCurve; k <= std::min<int>(g.lastCurve, 8); ++k) {
                    const std::size_t c = std::size_t(k);
                    const int base = menu == 4 ? 200 : menu == 5 ? 210 : 220;
                    TMenuItemDefRec& r = e[std::size_t(++n)];
                    r = TMenuItemDefRec{};
                    r.code = std::int16_t(base + k);
                    r.caption = (std::to_string(k) + " " + g.curveName[c].str()).substr(0, 40);
                    r.hint = Cp1252(menu == 4   ? "Sichtbarkeit der Funktion bestimmen"
                                    : menu == 5 ? "Automatischer Funktionsmaßstab"
                                                : "Manueller Funktionsmaßstab");
                    // Automatic and manual scale are two views of the one flag manualScale, so a
                    // curve is checked in exactly one of the two menus.
                    r.checked = menu == 4 ? g.visible[c] != 0 : menu == 5 ? g.manualScale[c] == 0 : g.manualScale[c] != 0;
                }
                break;
            default:
                break;
        }
        return n;
    };
    BuildWindowMenu(menuNumber, catalogue);
}

// Fills the arrays through the caller's load procedure and derives everything that depends on
// them. Callers that want another part of the file set firstLoadedRow, lastLoadedRow and rowStep
// beforehand. Without a load procedure, or when it reports failure, the derived ranges and scales
// keep their old values.
void TGrafikWindow::loadmessdateidaten() {
    Trace("loadmessdateidaten1");
    bool ok = false;
    {
        const THourglass busy(this);
        Trace("vor messdateiloadproc");
        if (procs.messdateiloadproc) procs.messdateiloadproc(*fs, series, ok);
        Trace("nach messdateiloadproc");
        if (ok) {
            TFunktionsgrafikRec& g = *fs;
            Trace("loadmessdateidaten2 wertzahl=" + std::to_string(g.valueCount));
            // The shown index range becomes the whole loaded block, with valueCount itself as the
            // last index. Callers that show less set both indices again after the load.
            g.firstIndex = 0;
            g.lastIndex = g.lastValid = g.valueCount;
            // The order matters: the scale groups are unified from the fresh minima and maxima,
            // and the scales are made from the unified values.
            FindCurveMinMax(g, series);
            UnifyCurveScaleGroups(g);
            MakeCurveScales(g);
            // Array 0 holds the X values, so its extremes are the X range of the loaded block.
            g.xMax = g.curveMax[0];
            g.xMin = g.curveMin[0];
            // Seeds the manual maxima, so the input box for a manual scale opens with the curve's
            // current maximum.
            for (int k = g.firstCurve; k <= g.lastCurve; ++k) g.manualMax[std::size_t(k)] = g.curveMax[std::size_t(k)];
            // This overwrites the shown rows with the loaded ones, which is why ApplyRowRange and
            // ScrollRows set the loaded rows equal to the shown rows before they call.
            g.firstRow = g.firstLoadedRow;
            g.lastRow = RowOfIndex(g.valueCount);
            ReadXRange();
            Trace("loadmessdateidaten3");
            tableAsList = tableAsListDefault;
        }
    }
    // Set even after a failed load, because the arrays may have been touched; the list is then
    // rebuilt at once in the table view and hidden in the others.
    listStale = 1;
    if (ok && view == kViewGraphTable) {
        Trace("vor exmakemesstablistview");
        exmakemesstablistview();
        Trace("nach exmakemesstablistview");
    } else {
        ShowList(false);
    }
}

// File row of an array index. With rowStep 4 and firstLoadedRow 100, index 10 is row 140; the
// result never goes past the last row of the file. A step of 0 counts as 1.
std::int32_t TGrafikWindow::RowOfIndex(int i) const {
    const TFunktionsgrafikRec& g = *fs;
    return std::min<std::int32_t>(i * std::max(1, g.rowStep) + g.firstLoadedRow, g.lastFileRow);
}

// The reverse of RowOfIndex. The division drops the remainder, so with step 4 and first loaded row
// 100 the rows 140 to 143 all give index 10. Rows outside the loaded block are clamped to its
// first or last index.
int TGrafikWindow::IndexOfRow(std::int32_t row) const {
    const TFunktionsgrafikRec& g = *fs;
    const int i = (row - g.firstLoadedRow) / std::max(1, g.rowStep);
    return std::clamp(i, 0, std::min<int>(kFunktionsreiheCapacity, g.valueCount));
}

// Sets the X values at both ends of the view. Without row mode they are the extremes of the loaded
// data; in row mode the two end rows are read from the file, and a bound is replaced only if ok is
// set after its read.
void TGrafikWindow::ReadXRange() {
    TFunktionsgrafikRec& g = *fs;
    if (g.rowMode == 0) {
        g.xFirstShown = g.xMin;
        g.xLastShown = g.xMax;
        return;
    }
    bool ok = false;
    TGraphRow row{};
    if (procs.messdateireadproc) {
        // The row is clamped because the range arithmetic can leave it slightly outside the file.
        procs.messdateireadproc(0, std::clamp(g.firstRow, 0, g.lastFileRow), g, ok, row);
        if (ok) g.xFirstShown = row[0];
        procs.messdateireadproc(0, std::clamp(g.lastRow, 0, g.lastFileRow), g, ok, row);
        if (ok) g.xLastShown = row[0];
    }
}

void TGrafikWindow::InitGrafik(const std::string& fileName, int mode) {
    state.title = fileName;
    SetCaption(ShownPath(fileName));
    // 2 is the unzoomed state: PaintGraph multiplies half the client height by this value.
    verticalZoom = 2;
    // The set holds the file's name and column layout (given by the opener).
    loadmessdateidaten();
    if (TraceMode != 0) Trace("Initgrafik1");
    TFunktionsgrafikRec& g = *fs;
    // Half the file in rows, and at the same time its middle row: a last row of 1000 gives 501.
    // Zooming and the scroll bar measure against this value.
    g.halfFileRows = g.centreRow = g.lastFileRow / 2 + 1;
    if (g.rowMode != 0) {
        // The bar's range is capped, so in a long file one bar unit covers several rows: with
        // 65534 half rows and a range of 32767 it is two rows.
        horizontalRange = std::min<std::int32_t>(g.halfFileRows, 32767);
    } else {
        horizontalRange = 100;
        g.xZoom = 1;
        g.rowStep = 1;
        horizontalPosition = 0;
        if (horizontalBar) horizontalBar->SetVisible(false);
    }
    g.xFirstInFile = g.xFirstInFile;  // the loader read the file's first and last X
    if (TraceMode != 0) Trace("Initgrafik2");
    tableFirst = 0;
    // Mode 1 opens with the graph, any other value with the table.
    if (mode == 1) {
        ShowList(false);
        view = kViewGraph;
        menuNumber = kMenuGraph;
        UpdateHorizontalBar();
        RebuildMenu();
        Invalidate();
    } else {
        ShowTable();
    }
}

// Makes the scales again from the values already in memory, in the same order as after a load, and
// without reading the file.
void TGrafikWindow::MakeScales() {
    TFunktionsgrafikRec& g = *fs;
    FindCurveMinMax(g, series);
    UnifyCurveScaleGroups(g);
    MakeCurveScales(g);
    Invalidate();
}

// Halves or doubles the half width of the view around its centre row. From 200 it goes to 101, 51
// and 26, where a further step is refused. Zooming out stops at half the file. False means the
// limit was already reached and nothing changed.
bool TGrafikWindow::ZoomRows(int direction) {
    TFunktionsgrafikRec& g = *fs;
    if (direction > 0) {
        if (g.halfRows <= 50) return false;
        g.halfRows = g.halfRows / 2 + 1;
    } else {
        if (g.halfRows >= g.halfFileRows) return false;
        g.halfRows = std::min(2 * g.halfRows, g.halfFileRows);
    }
    ApplyRowRange();
    return true;
}

// Turns centreRow and halfRows into the shown rows, adapts the row step to the new width, loads
// again if the step changed, and then updates the indices, the X range and the scroll bar. The
// indices count from the first loaded row, so they must come after the load.
void TGrafikWindow::ApplyRowRange() {
    TFunktionsgrafikRec& g = *fs;
    g.firstRow = g.centreRow - g.halfRows;
    g.lastRow = g.centreRow + g.halfRows;
    // A view running past the end is moved back, not cut: with last row 1000, centre 950 and half
    // width 100, rows 850 to 1050 become 800 to 1000.
    if (g.lastRow > g.lastFileRow) {
        g.lastRow = g.lastFileRow;
        g.firstRow = g.lastFileRow - 2 * g.halfRows;
    }
    // The same at the start of the file. What still lies beyond the end afterwards is clamped by
    // IndexOfRow and ReadXRange.
    if (g.firstRow < 0) {
        g.firstRow = 0;
        g.lastRow = 2 * g.halfRows;
    }
    // Number of values the view needs at the present step: rows 0 to 6000 with step 3 give 2000.
    // Too many for the arrays makes the step coarser, too few makes it finer, by one per call.
    // With the step unchanged the loaded block is kept and only the indices move.
    const std::uint16_t n = std::uint16_t((g.lastRow - g.firstRow) / std::max(1, g.rowStep));
    bool reload = false;
    if (n >= kFunktionsreiheCapacity) {
        ++g.rowStep;
        reload = true;
    } else if (n < GrafikFillFactor * kFunktionsreiheCapacity && g.rowStep > 1) {
        --g.rowStep;
        reload = true;
    }
    if (reload) {
        // The block to load is exactly the shown range. For rows 800 to 1000 the centre becomes
        // 901 and the half width, taken from the loaded rows after the call, 101.
        g.firstLoadedRow = g.firstRow;
        g.lastLoadedRow = g.lastRow;
        g.centreRow = (g.firstRow + g.lastRow) / 2 + 1;
        loadmessdateidaten();
        g.halfRows = (g.lastLoadedRow - g.firstLoadedRow) / 2 + 1;
    }
    g.firstIndex = std::uint16_t(IndexOfRow(g.firstRow));
    g.lastIndex = std::uint16_t(IndexOfRow(g.lastRow));
    ReadXRange();
    UpdateHorizontalBar();
}

// Places the horizontal bar so that position 0 is the middle of the file. It does nothing without
// a bar or outside row mode.
void TGrafikWindow::UpdateHorizontalBar() {
    TFunktionsgrafikRec& g = *fs;
    if (!horizontalBar) return;
    if (g.rowMode == 0) return;
    const Extended h = g.halfRows, H = std::max(1, g.halfFileRows), R = horizontalRange;
    if (h < H - 1) {
        // M is how far the centre can move, and it shrinks as the view widens. With half file
        // 1000, range 1000 and half width 250, M is 750; centre row 250 gives position -750, the
        // left end, and centre row 500 gives -500.
        const std::int32_t M = std::max<std::int32_t>(5, std::int32_t(std::lround((1 - h / H) * R)));
        horizontalPosition = std::clamp<std::int32_t>(std::int32_t(std::lround((g.centreRow / H - 1) * R)), -M, M);
        SetScrollBarRange(-M, M, std::max(1, M / 10), 1, horizontalPosition, horizontalBar.get());
        horizontalBar->SetVisible(true);
    } else {
        horizontalPosition = 0;
        horizontalBar->SetVisible(false);
    }
}

// Moves the view to a bar position, the reverse of the formula in UpdateHorizontalBar: with range
// and half file both 1000, position -500 gives centre row 500. The file is read only if the new
// rows are not fully in memory.
void TGrafikWindow::ScrollRows(std::int32_t p) {
    TFunktionsgrafikRec& g = *fs;
    const Extended R = std::max<std::int32_t>(1, horizontalRange);
    g.centreRow = std::int32_t(std::lround((p / R + 1) * g.halfFileRows));
    g.firstRow = g.centreRow - g.halfRows;
    // At the start of the file the centre is moved so that the width is kept; at the end only the
    // last row is limited.
    if (g.firstRow < 0) {
        g.firstRow = 0;
        g.centreRow = g.halfRows;
    }
    g.lastRow = std::min(g.centreRow + g.halfRows, g.lastFileRow);
    const std::int32_t step = std::max(1, g.rowStep);
    const std::int32_t firstI = (g.firstRow - g.firstLoadedRow) / step;
    const std::int32_t lastI = (g.lastRow - g.firstLoadedRow) / step;
    // Both ends must lie within the loaded rows, and the last index must not exceed the number of
    // values actually loaded, which may be fewer than the rows suggest.
    const bool inside = g.firstRow >= g.firstLoadedRow && firstI >= 0 && lastI <= g.valueCount &&
                        g.lastRow <= g.lastLoadedRow;
    if (!inside) {
        g.firstLoadedRow = g.firstRow;
        g.lastLoadedRow = g.lastRow;
        g.centreRow = (g.firstRow + g.lastRow) / 2 + 1;
        loadmessdateidaten();
    }
    g.firstIndex = std::uint16_t(IndexOfRow(g.firstRow));
    g.lastIndex = std::uint16_t(IndexOfRow(g.lastRow));
    ReadXRange();
    UpdateHorizontalBar();
}

// Bisects the file for a row near X value x, reading one row per step. This needs X values that
// ascend with the row number. It stops when the bounds are at most 2 apart, so the result is
// approximate: with X equal to the row number, last row 8 and x = 3, it tests rows 4 and 2 and
// returns 2.
std::int32_t TGrafikWindow::FindRowOfX(Extended x, std::int32_t from) {
    TFunktionsgrafikRec& g = *fs;
    std::int32_t lo = from, hi = g.lastFileRow, mid = lo;
    TGraphRow row{};
    bool ok = false;
    do {
        mid = (lo + hi) / 2;
        if (procs.messdateireadproc) procs.messdateireadproc(0, mid, g, ok, row);
        if (row[0].ToExtended() >= x) hi = mid;
        else lo = mid;
    } while (hi - lo > 2);
    return mid;
}

// Shows the rows between two X values. The second search starts at the first result, so b cannot
// lie before a.
void TGrafikWindow::SetXRange(Extended first, Extended last) {
    TFunktionsgrafikRec& g = *fs;
    std::int32_t a = FindRowOfX(first, 0);
    std::int32_t b = FindRowOfX(last, a);
    // The searches are only accurate to a row or two, so a narrow range is widened by three rows
    // on each side within the file: 20 to 24 becomes 17 to 27, with centre 23 and half width 6.
    if (b - a <= 9) {
        a = a < 4 ? 0 : a - 3;
        b = std::min(b + 3, g.lastFileRow);
    }
    g.centreRow = (a + b) / 2 + 1;
    g.halfRows = (b - a) / 2 + 1;
    horizontalPosition =
        std::int32_t(std::lround((Extended(g.centreRow) / std::max(1, g.halfFileRows) - 1) * horizontalRange));
    // The shown rows, with the step following the new width; the X values
    // entered are kept as the shown range.
    ApplyRowRange();
    // The position set above already matches the view. A pending scroll would make the next paint
    // call ScrollRows and replace the range just entered.
    horizontalChanged = false;
    g.xFirstShown = TReal6::From(first);
    g.xLastShown = TReal6::From(last);
    Invalidate();
}

// Shows or hides a curve, but refuses to hide the last visible one. The list is marked stale
// because the table has a column only for visible curves.
void TGrafikWindow::ToggleCurve(int k) {
    TFunktionsgrafikRec& g = *fs;
    const std::size_t c = std::size_t(k);
    if (g.visible[c] != 0 && CountFlags(g.firstCurve, g.lastCurve, g.visible) <= 1) {
        NotPossible();
        return;
    }
    g.visible[c] = g.visible[c] != 0 ? 0 : 1;
    listStale = 1;
    // 200 + k is the code RebuildMenu gave the curve in the selection menu, so the check mark
    // changes without a rebuild.
    SetMenuItemChecked(Menu(), 200 + k, g.visible[c] != 0);
    Invalidate();
}

// Carries out a menu code. Fixed codes are handled in the switch; what is left is tested against
// the three curve ranges starting at 200, 210 and 220, and anything else is reported as not
// implemented.
void TGrafikWindow::Command(int code) {
    TFunktionsgrafikRec& g = *fs;
    if (HelpMessage(code)) return;
    const bool table = view == kViewGraphTable;
    switch (code) {
        case kCmdClose:
            inUse = 0;
            // Kept equal to inUse, so the menu is not rebuilt for the hidden window but at the
            // first paint after it is in use again.
            menuBuiltInUse = 0;
            Hide();
            return;
        case kCmdFillFactor: {
            std::int32_t percent = std::int32_t(std::lround(GrafikFillFactor * 100));
            // The range is applied again only if the percentage changed, since ApplyRowRange may
            // read the file to follow the new threshold.
            if (AskLongint(Ref(), "min. Füllfaktor eingeben"_cp, "Füllfaktor (%)"_cp, 10, 80, percent) &&
                percent != std::lround(GrafikFillFactor * 100)) {
                GrafikFillFactor = percent / 100.0;
                ApplyRowRange();
                Invalidate();
            }
            return;
        }
        case kCmdCrosshair:
            crosshairOn = crosshairOn != 0 ? 0 : 1;
            Invalidate();
            return;
        case kCmdGrid:
            g.gridMode = g.gridMode == 1 ? 0 : 1;
            Invalidate();
            return;
        case kCmdZoomIn:
        case kCmdZoomOut:
            // In the table the zoom codes change the table length instead: zooming out compresses,
            // zooming in decompresses.
            if (table) {
                if (!CompressTable(code == kCmdZoomOut)) NotPossible();
                return;
            }
            if (g.rowMode == 0) {
                // Without row mode the factor runs 1, 2, 4, 8 and further steps are refused. At 1
                // the whole X range is visible, so the offset is cleared. The copy in rowStep is
                // what ZoomText shows.
                if (code == kCmdZoomIn && g.xZoom < 6) g.xZoom = std::uint8_t(g.xZoom * 2);
                else if (code == kCmdZoomOut && g.xZoom > 1) g.xZoom = std::uint8_t(g.xZoom / 2);
                else NotPossible();
                if (g.xZoom == 1) g.xOffset = TReal6{};
                g.rowStep = g.xZoom;
                Invalidate();
                return;
            }
            if (!ZoomRows(code == kCmdZoomIn ? 1 : -1)) NotPossible();
            Invalidate();
            return;
        case kCmdRange: {
            if (g.rowMode == 0) return;
            const TValueDisplayKind kind = g.xLabelKind != 0 ? kKindLinZeit : kKindValue;
            std::int32_t start = std::int32_t(std::lround(GetXValueAt(g, g.firstIndex, series[0].get())));
            std::int32_t end = std::int32_t(std::lround(GetXValueAt(g, g.lastIndex, series[0].get())));
            const std::int32_t lo = std::int32_t(std::lround(g.xFirstInFile.ToExtended()));
            const std::int32_t hi = std::int32_t(std::lround(g.xLastInFile.ToExtended()));
            // The dialog works in whole numbers, so the unchanged values are remembered: a start
            // of 12.4 is offered as 12, and confirming both ends untouched leaves the exact range
            // as it was.
            const std::int32_t s0 = start, e0 = end;
            if (AskTimeRange(Ref(), kind, g.xUnit.str(), lo, hi, start, end) && (start != s0 || end != e0))
                SetXRange(start, end);
            return;
        }
        case kCmdVZoomIn:
            // The values run 2, 4, 8, 16, 32, 64; 32 may still be doubled, 64 is refused.
            if (verticalZoom >= 40) {
                NotPossible();
                return;
            }
            verticalZoom = std::int16_t(verticalZoom * 2);
            if (verticalBar) verticalBar->SetVisible(true);
            Invalidate();
            return;
        case kCmdVZoomOut:
            if (verticalZoom < 4) {
                NotPossible();
                return;
            }
            verticalZoom = std::int16_t(verticalZoom / 2);
            // Back at 2 the graph fits the window, so the position is reset along with hiding the
            // bar.
            if (verticalZoom == 2) {
                verticalPosition = 0;
                if (verticalBar) verticalBar->SetVisible(false);
            }
            Invalidate();
            return;
        case kCmdBack:
        case kCmdBack2:
            BackToGraph();
            return;
        case kCmdTable:
            ShowTable();
            return;
        case kCmdChangeRow:
            ChangeSelectedRow();
            return;
        case kCmdCut:
            CutAtSelectedRow();
            return;
        case kCmdSave:
            SaveData();
            return;
        case kCmdOffsetFactor:
            OffsetAndFactor();
            return;
        case kCmdSmooth:
            SmoothCurve();
            return;
        case kCmdRename:
        case kCmdRenameAddUp:
            RenameCurve(code == kCmdRenameAddUp);
            return;
        case kCmdExport:
            ExportAscii();
            return;
        case kCmdPrintPosition:
            PrintPosition();
            return;
        case kCmdPrintTable:
            PrintTable();
            return;
        case kCmdPrintGraph:
            PrintGraph();
            return;
        case kCmdPrintBitmap:
            PrintBitmap();
            return;
        case kCmdAnalyse:
            AnalyseCurve();
            return;
        case kCmdReload:
            loadmessdateidaten();
            Invalidate();
            return;
        case kCmdScales:
            MakeScales();
            return;
        case kCmdMinimise:
            Minimise();
            return;
        case kCmdOverview:
            overviewOn = overviewOn != 0 ? 0 : 1;
            Invalidate();
            return;
        case kCmdColours: {
            // The dialog gets copies of the colours and the pen width, so cancelling leaves the
            // record as it was.
            std::array<TShortStr<40>, 16> names{};
            for (int k = 0; k < kFunktionsreihen; ++k) names[std::size_t(k)] = g.curveName[std::size_t(k)];
            std::array<std::uint8_t, 17> colours = g.colours;
            std::uint8_t width = g.curvePenWidth;
            if (AskFunctionColours(Ref(), "Farben wählen"_cp, 0, g.firstCurve, g.lastCurve, colours, width,
                                   names.data())) {
                g.colours = colours;
                g.curvePenWidth = width;
                Invalidate();
            }
            return;
        }
        case kCmdSaveBitmap: {
            const auto& ask = MainWindowHooks().askSaveFileName;
            if (!ask) return;
            const std::string name = ask("Bitmapdatei", state.title + ".bmp", "Fenster als Bitmap speichern unter");
            if (name.empty()) return;
            bool ok = false;
            SaveFormImage(Ref(), name, ok);
            return;
        }
        case kCmdInterpolation: {
            TChoiceTextArray texts{}, hints{};
            texts[0] = "Automatisch";
            texts[1] = "Interpolieren";
            texts[2] = "Nicht Interpolieren";
            // The list order differs from the stored values: automatic, interpolate and do not
            // interpolate are entries 0, 1, 2 but are stored as 2, 0, 1. A stored 0 selects entry
            // 1, and entry 1 is written back as 0.
            std::int16_t index = g.interpolation == 0 ? 1 : g.interpolation == 1 ? 2 : 0;
            if (AskChoiceRadio(Ref(), 20, 30, "Interpolation", "Interpolationsart eingeben", 0, 2, texts, hints, index)) {
                g.interpolation = std::uint8_t(index == 1 ? 0 : index == 2 ? 1 : 2);
                Invalidate();
            }
            return;
        }
        default:
            break;
    }
    if (code >= 200 + g.firstCurve && code <= 200 + g.lastCurve) {
        ToggleCurve(code - 200);
        // The table shows the visible curves: built again.
        if (view == kViewGraphTable && listStale != 0) exmakemesstablistview();
        return;
    }
    if (code >= 210 + g.firstCurve && code <= 210 + g.lastCurve) {
        const std::size_t c = std::size_t(code - 210);
        // The scales are made again only if the curve was on manual scale. The menu is rebuilt
        // either way, since the check marks of both scale menus depend on this flag.
        if (g.manualScale[c] != 0) {
            g.manualScale[c] = 0;
            MakeScales();
        }
        RebuildMenu();
        return;
    }
    if (code >= 220 + g.firstCurve && code <= 220 + g.lastCurve) {
        const std::size_t c = std::size_t(code - 220);
        TReal6 value = g.manualMax[c];
        if (AskRealValueStd(Ref(), Cp1252("Maximum für ") + g.curveName[c].str() + " wählen"_cp, "Maximum", value,
                            TReal6::From(0.000001L), TReal6::From(100000000.0L))) {
            // Flag and maximum are in the record before MakeScales runs, because that derives the
            // scales from it. The input limits keep the maximum above zero.
            g.manualScale[c] = 1;
            g.manualMax[c] = value;
            g.curveMax[c] = value;
            MakeScales();
            RebuildMenu();
        }
        return;
    }
    ShowMessageText("nicht implementiert:" + std::to_string(code));
}

void TGrafikWindow::vscroll(TScrollBarEx* sender, int code, std::int32_t& position) {
    // The base class goes first because it receives the position by reference and may change it;
    // the value stored is the one it leaves behind.
    TVxwindow::vscroll(sender, code, position);
    verticalPosition = position;
    Invalidate();
}

void TGrafikWindow::hscroll(TScrollBarEx* sender, int code, std::int32_t& position) {
    TVxwindow::hscroll(sender, code, position);
    horizontalPosition = position;
    // Only marks the scroll as pending. PaintGraph carries it out, so several bar movements before
    // one repaint cost at most one load.
    horizontalChanged = true;
    Invalidate();
}

// Suffix for the graph's title line: the row step, then the shown X range, then the X range of the
// whole file, each with the unit.
std::string TGrafikWindow::ZoomText() const {
    const TFunktionsgrafikRec& g = *fs;
    const auto X = [&](const TReal6& v) {
        return ValueToStrTrim(TValueDisplayKind(g.displayKind[0]), v.ToExtended());
    };
    return " (Zoomfaktor:" + std::to_string(g.rowStep) + "  " + X(g.xFirstShown) + " - " + X(g.xLastShown) +
           " " + g.xUnit.str() + "  " + X(g.xFirstInFile) + " - " + X(g.xLastInFile) + " " + g.xUnit.str() + ")";
}

void TGrafikWindow::OnPaint(ICanvas& canvas) {
    // Tested before the early return, so the menu also follows when inUse drops to 0.
    if (menuBuiltInUse != inUse) RebuildMenu();
    if (inUse == 0) return;
    // The window draws as the current output target and gives the target
    // and the text screen back as they were, so that no later painter
    // finds this canvas or these metrics.
    const TOutputTarget output = Output;
    const TTextScreen screen = TextScreen;
    SetOutputTarget(&canvas, ClientSize().x, ClientSize().x);
    if (view == kViewGraph) PaintGraph(canvas);
    else if (view == kViewGraphTable) PaintTable(canvas);
    else if (view == kViewGraphPrintRect) PaintPrintRect(canvas);
    TextScreen = screen;
    SetOutputTarget(output.canvas, output.controlClientWidth, output.window.clientRight);
}

void TGrafikWindow::PaintGraph(ICanvas& canvas) {
    TFunktionsgrafikRec& g = *fs;
    // A pending scroll comes before any measuring, since it may load other rows and change the
    // ranges drawn below.
    if (horizontalChanged) {
        listStale = 1;
        if (g.rowMode != 0) ScrollRows(horizontalPosition);
        else g.xOffset = TReal6::From(std::round((g.xMax.ToExtended() - g.xMin.ToExtended()) * horizontalPosition / 100.0L));
        horizontalChanged = false;
    }
    const TPoint client = ClientSize();
    const int half = client.y / 2;
    g.areaLeft = 0;
    g.areaWidth = std::int16_t(client.x - (verticalBar && verticalBar->Visible() ? kScrollBarThickness : 0));
    g.autoThreshold = std::uint16_t(std::max(1, g.areaWidth / 100));
    // The graph is drawn taller than the window and pushed up by the scroll position. With a
    // client height of 600 and zoom 4 it takes 1200 pixels less the margins; position 50 puts the
    // top at -300, position 100 at -600, which brings the lower half into view.
    g.areaTop = verticalZoom == 2 ? 0 : std::int16_t(-std::lround(half * (verticalZoom - 2) * verticalPosition / 100.0));
    g.areaHeight = std::int16_t(half * verticalZoom - 10 - 2 * kScrollBarThickness);
    g.description[3] = (state.title + ZoomText()).substr(0, 120);
    canvas.SetBrush(TBrush{kColorRefWhite, TBrushStyle::Solid});
    canvas.FillRect(TRect{0, 0, client.x, client.y});
    DrawFunctionGraph(g, series, client.y);
    // The small overview appears only while part of the loaded values lies outside the view, and
    // not together with the crosshair.
    if (overviewOn != 0 && crosshairOn == 0 && (g.firstIndex > 0 || g.lastIndex < g.valueCount)) {
        // Drawn from a copy, so the layout and legend positions that the crosshair and the mouse
        // clicks read from the record stay those of the main graph.
        TFunktionsgrafikRec o = g;
        o.overviewMode = 1;
        o.areaLeft = 0;
        o.areaWidth = std::int16_t(client.x / 6);
        o.areaTop = 0;
        o.areaHeight = std::int16_t(half * 2 / 6);
        DrawFunctionGraph(o, series, client.y);
    }
    if (crosshairOn != 0) PaintCrosshair(canvas);
}

// Draws the vertical line at the mouse and a box with the values there. It relies on the plot
// position that DrawFunctionGraph left in the record, so it must run after it; a zero plot width
// means there is nothing to measure.
void TGrafikWindow::PaintCrosshair(ICanvas& canvas) {
    TFunktionsgrafikRec& g = *fs;
    if (g.plotWidth <= 0) return;
    const int x = mouseX, y = mouseY;
    // Position within the plot as a fraction: with plotLeft 50 and plotWidth 400, x = 150 gives
    // 0.25. Outside 0 to 1 nothing is drawn.
    const Extended f = Extended(x - g.plotLeft) / g.plotWidth;
    if (f < 0 || f > 1) return;
    // The position last drawn; WM_MOUSEMOVE compares against it to decide on a repaint.
    crosshairX = std::int16_t(x);
    crosshairY = std::int16_t(y);
    canvas.SetPen(TPen{kColorRefBlack, 1, TPenStyle::Solid});
    canvas.MoveTo(x, g.originAtBottom == 0 ? g.axisY + g.plotHeight : g.axisY);
    canvas.LineTo(x, g.axisY - g.plotHeight);
    const Extended xv = g.xFirstShown.ToExtended() + (g.xLastShown.ToExtended() - g.xFirstShown.ToExtended()) * f;
    Extended p = 0;
    // Gives a fractional index. For p = 7.25 the values shown are 0.75 times entry 7 plus 0.25
    // times entry 8.
    XValueToIndex(g, series[0].get(), p, xv);
    const int i = std::clamp(int(std::trunc(p)), 0, kFunktionsreiheCapacity - 1);
    const Extended t = p - std::trunc(p);
    std::vector<std::string> lines;
    lines.push_back("Wert:" + std::to_string(RowOfIndex(i)));
    std::string l1, l2;
    FormatXLabel(g.xLabelKind, g.xNumberKind, g.xShowDate, g.xTimeFormat, xv, l1, l2);
    lines.push_back("X=" + l2 + " " + l1 + " " + g.xUnit.str());
    for (int k = g.firstCurve; k <= g.lastCurve; ++k) {
        const std::size_t c = std::size_t(k);
        // The test against valueCount also guards the read of entry i + 1 below, which is then at
        // most valueCount.
        if (g.visible[c] == 0 || i >= g.valueCount || !series[c]) continue;
        const Extended v = (1 - t) * (*series[c])[std::size_t(i)].ToExtended() + t * (*series[c])[std::size_t(i + 1)].ToExtended();
        lines.push_back(g.curveName[c].str() + "=" + FormatGraphValue(4, v) + " " + g.curveUnit[c].str());
    }
    std::size_t widest = 0;
    for (const auto& l : lines) widest = std::max(widest, l.size());
    const int cw = TextScreen.CharWidth;
    const int w = int(widest) * cw + 8;
    // The box opens to the right of the mouse in the left half of the window and starts to the
    // left of it in the right half.
    const int left = x < ClientSize().x / 2 ? x + cw : x - cw * int(lines.size() + 3) - w / 2;
    canvas.SetBrush(TBrush{MakeColorRef(255, 255, 225), TBrushStyle::Solid});
    canvas.Rectangle(TRect{left, y, left + w, y + 14 * int(lines.size()) + 4});
    canvas.SetTextAlign(TA_LEFT | TA_TOP);
    for (std::size_t n = 0; n < lines.size(); ++n) canvas.TextOut(left + 4, y + 2 + 14 * int(n), lines[n]);
}

void TGrafikWindow::PaintTable(ICanvas& canvas) {
    TFunktionsgrafikRec& g = *fs;
    const TPoint client = ClientSize();
    canvas.SetBrush(TBrush{kColorRefWhite, TBrushStyle::Solid});
    canvas.FillRect(TRect{0, 0, client.x, client.y});
    TFont font;
    font.name = "Courier New";
    font.height = -12;
    canvas.SetFont(font);
    // The row and column counts below are computed from these metrics, so the font must be set
    // first.
    UseFontMetrics(&font);
    TextScreen.TextOriginX = 0;
    TextScreen.TextOriginY = 0;
    TextScreen.TextRowCount = std::uint16_t(std::max(1, (client.y - 20) / std::max<int>(1, TextScreen.LineHeight)));
    TextScreen.TextColumnCount = std::uint16_t(std::max(1, client.x / std::max<int>(1, TextScreen.CharWidth)));
    TValueTablePage page;
    page.title = "Messtabelle";
    page.screenRows = TextScreen.TextRowCount;
    page.screenColumns = TextScreen.TextColumnCount;
    // The scroll position counts table lines, each tableStep values apart: from index 0, position
    // 3 with step 4 starts the page at index 12.
    page.firstIndex = std::min<int>(g.firstIndex + verticalPosition * std::max<int>(1, g.tableStep), g.valueCount);
    // The selection is kept as a file row, so it still marks the same data after a reload with
    // another step.
    page.markIndex = SeriesIndexOfRow(selectedRow);
    page.rowOffset = 0;
    DrawValueTable(page, g, series);
}

void TGrafikWindow::WM_MOUSEMOVE(int x, int y) {
    if (view == kViewGraphPrintRect) {
        TGrafikPrintRect& r = GrafikPrintRect();
        // Between the first and the second click the free corner of the print rectangle follows
        // the mouse.
        if (r.clicks == 1) {
            r.user.right = x;
            r.user.bottom = y;
            Invalidate();
        }
        return;
    }
    if (crosshairOn == 0 || view != kViewGraph) return;
    mouseX = std::int16_t(x);
    mouseY = std::int16_t(y);
    // Small movements are ignored to save full repaints: more than 1 pixel sideways is needed, or
    // at least 11 up or down.
    if (std::abs(x - crosshairX) > 1 || std::abs(y - crosshairY) >= 11) Invalidate();
}

// Handles a left click by view: corners of the print rectangle, a row of the drawn table, or a
// legend entry that switches its curve.
void TGrafikWindow::WM_LBUTTONDOWN(int x, int y) {
    if (inUse == 0) return;
    if (view == kViewGraphPrintRect) {
        TGrafikPrintRect& r = GrafikPrintRect();
        if (r.clicks == 0) {
            r.user = TRect{x, y, x, y};
            r.clicks = 1;
        } else if (r.clicks == 1) {
            // The second click may lie on any side of the first, so the corners are sorted: 200,
            // 150 followed by 80, 300 gives left 80, top 150, right 200, bottom 300. Further
            // clicks leave the rectangle alone.
            r.user = TRect{std::min(r.user.left, x), std::min(r.user.top, y), std::max(r.user.left, x),
                           std::max(r.user.top, y)};
            r.clicks = 2;
            r.defined = true;
        }
        Invalidate();
        return;
    }
    if (view == kViewGraphTable) {
        // The drawn table: the row under the click.
        const int lh = std::max<int>(1, TextScreen.LineHeight);
        if (tableAsList == 0 && ClientSize().y >= lh) {
            const int line = int(std::lround(Extended(y + 5 - TextScreen.TextOriginY) / lh));
            const int index = fs->firstIndex + (verticalPosition + line - 5) * std::max<int>(1, fs->tableStep);
            if (index >= 0 && index <= fs->valueCount) SelectTableRow(RowOfIndex(index));
            Invalidate();
        }
        return;
    }
    if (view != kViewGraph) return;
    TFunktionsgrafikRec& g = *fs;
    int hit = -1;
    const int cw = std::max<int>(1, TextScreen.CharWidth), lh = std::max<int>(1, TextScreen.LineHeight);
    for (int k = g.firstCurve; k <= g.lastCurve; ++k) {
        const auto& p = g.legendPos[std::size_t(k)];
        // A legend position of 0, 0 counts as not drawn and cannot be hit.
        if (p[0] == 0 && p[1] == 0) continue;
        // The clickable area is 20 characters wide and one line high. If areas overlap, the curve
        // with the higher number wins.
        if (x >= p[0] && x <= p[0] + 20 * cw && y >= p[1] && y <= p[1] + lh) hit = k;
    }
    if (hit < 0) {
        NotPossible();
        return;
    }
    ToggleCurve(hit);
}

}  // namespace valdoran
