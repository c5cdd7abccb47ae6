#pragma once
// The graph window: a free-floating window in which a measurement file is
// looked at as a function graph (view 132, menu 12) or as a table of its
// rows (view 325, menu 10). It owns a function set and nine value series
// and never touches a file itself: the four routines it is given load rows
// into the series, save them, read one row and cut or overwrite rows.
//
// Because a file may hold far more rows than a series, the window keeps a
// row window: the rows firstLoadedRow..lastLoadedRow taken every rowStep-th
// row, reloaded when the user zooms or scrolls beyond them. Zoom+ halves
// the shown rows, Zoom− doubles them; the step follows by one per zoom so
// that between fill factor × 10000 and 10000 values cover the shown rows.
//
// The main window makes four of them at start-up (hidden, not in use);
// opening a file takes the lowest-numbered one not in use.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/drawing/geometry.h"
#include "measure/analysis/rational_fit.h"
#include "measure/graphs/function_set.h"
#include "measure/graphs/measurement_graph.h"
#include "ui/framework/controls/list_views.h"
#include "ui/framework/windows/vx_window.h"

namespace valdoran {

inline constexpr int kViewGraphNone = 0;
inline constexpr int kViewGraph = 132;
inline constexpr int kViewGraphPrintRect = 133;
inline constexpr int kViewGraphTable = 325;
inline constexpr int kMenuGraph = 12;
inline constexpr int kMenuGraphTable = 10;
inline constexpr int kMenuGraphPrintRect = 13;

// The program-wide fill factor (10 % … 80 %, initially 0.5).
extern double GrafikFillFactor;

// The print rectangle the user marks in the print rectangle view, shared
// by the four windows: the A4 outline on the screen, the rectangle of two
// clicks, the clicks made since the view was entered, the landscape answer
// and whether a rectangle was ever completed.
struct TGrafikPrintRect {
    TRect outline{};
    TRect user{};
    int clicks = 0;
    bool landscape = false;
    bool defined = false;
};
TGrafikPrintRect& GrafikPrintRect();
// The A4 outline for a screen of width × height pixels.
TRect A4Outline(int screenWidth, int screenHeight, bool landscape);
// The printed area of a page of W × H pixels: the page less 5 % on each
// side, or, with the rectangle, the rectangle's place in the outline
// scaled to the page (right = left + width, bottom = top + height).
TRect GraphPrintArea(int W, int H, const TGrafikPrintRect* rect);

// "Funktion analysieren": asks the numerator and denominator coefficient
// counts (1..4) and fits p/q through the curve Y over X up to index last.
void AnalyseFunktion(TWindowRef window, int last, const TFunktionsreihe& X, bool& ok, TRationaleFunktion& r,
                     const TFunktionsreihe& Y);

// The table list's column titles and widths (pixels) and alignments.
TListViewColumns MessTabColumns(const TFunktionsgrafikRec& rec);

class TGrafikWindow : public TVxwindow {
  public:
    TGrafikWindow(TWindow* owner, std::string helpFile, TGraphFileProcs procs, bool freeOnClose,
                  std::string caption, int number);

    void SetupWindow() override;
    bool canclose() override;
    void vscroll(TScrollBarEx* sender, int code, std::int32_t& position) override;
    void hscroll(TScrollBarEx* sender, int code, std::int32_t& position) override;

    // Shows the file of the function set: mode 1 the graph view, any other
    // the table view.
    void InitGrafik(const std::string& fileName, int mode);
    void loadmessdateidaten();
    // A command of the window's menus.
    void Command(int code);
    void OnPaint(ICanvas& canvas);
    void WM_MOUSEMOVE(int x, int y);
    void WM_LBUTTONDOWN(int x, int y);

    // Zoom of the row window: +1 finer (Zoom+), −1 coarser (Zoom−); false
    // when it cannot act.
    bool ZoomRows(int direction);
    // The shown rows from centre and half width, reloading when the step
    // must change; then the shown index range, X range and the bar.
    void ApplyRowRange();
    // A new horizontal bar position in row mode.
    void ScrollRows(std::int32_t position);
    // The range dialog's result: the rows of two X values.
    void SetXRange(Extended first, Extended last);
    void MakeScales();
    // The row of index i and back (clamped to the loaded values).
    std::int32_t RowOfIndex(int i) const;
    int IndexOfRow(std::int32_t row) const;
    // The rows of X (bisection over the file).
    std::int32_t FindRowOfX(Extended x, std::int32_t from);
    void RebuildMenu();

    // The table view and its row list (list mode), or the drawn table.
    void ShowTable();
    void exmakemesstablistview();
    void makemesstablistview();
    // Komprimieren (true) and Dekomprimieren; false when the step stays.
    bool CompressTable(bool compress);
    void BackToGraph();
    // File row n selected: read into the row buffer.
    void SelectTableRow(std::int32_t n);
    // The row edits, curve changes, saving, export and printing.
    void ChangeSelectedRow();
    void CutAtSelectedRow();
    void SaveData();
    void OffsetAndFactor();
    void SmoothCurve();
    void RenameCurve(bool addUp);
    void ExportAscii();
    void PrintPosition();
    void PrintTable();
    void PrintGraph();
    void PrintBitmap();
    // The fit of a chosen curve over the X series; the function found is kept.
    void AnalyseCurve();
    TRationaleFunktion analysedFunction = ZeroRational;
    // The series index of a file row (row − first loaded row) div step.
    int SeriesIndexOfRow(std::int32_t row) const;

    std::unique_ptr<tvxlistview> tableList;
    std::int16_t listColumns = 0;

    std::uint8_t number = 0;
    std::uint8_t tableAsListDefault = 1;
    std::uint8_t tableAsList = 1;
    std::uint8_t listStale = 0;
    std::uint8_t overviewOn = 1;
    std::uint8_t crosshairOn = 0;
    std::uint8_t menuBuiltInUse = 0xFF;
    std::uint8_t inUse = 0;
    std::uint8_t freeOnClose = 0;
    std::uint8_t threeD = 0;  // the program's 3D display of graphs
    bool placed = false;      // given its first size and place
    std::int16_t selectedCurve = 0;
    std::int32_t selectedRow = 0;
    std::int16_t mouseX = 0, mouseY = 0;
    std::int16_t crosshairX = 0, crosshairY = 0;
    std::int16_t verticalZoom = 2;
    std::int32_t horizontalRange = 100;
    bool horizontalChanged = false;
    std::int32_t horizontalPosition = 0;
    std::int32_t verticalPosition = 0;
    std::int32_t tableFirst = 0;  // first index of the shown table page
    int view = kViewGraphNone;
    int menuNumber = 0;
    TGraphFileProcs procs;
    std::unique_ptr<TFunktionsgrafikRec> fs;
    TFunktionsreihen series;
    std::string helpFile;
    std::string helpKeyword;
    TGraphRow rowBuffer{};

  private:
    std::string caption_;  // given to the constructor
    void PaintGraph(ICanvas& canvas);
    void PaintTable(ICanvas& canvas);
    void PaintCrosshair(ICanvas& canvas);
    void PaintPrintRect(ICanvas& canvas);
    void DrawGraphInto(const TRect& area, int referenceHeight, bool printing);
    void ShowList(bool shown);
    bool ChooseCurve(int lowest, int& curve);
    void UpdateHorizontalBar();
    void ReadXRange();
    void ToggleCurve(int k);
    std::string ZoomText() const;
};

// The four windows of the main window (1..4); none before it makes them.
TGrafikWindow* GrafikWindow(int n);

}  // namespace valdoran

// The graph window's unit under its own name.
namespace vxfktgraf {
using valdoran::GrafikWindow;
using valdoran::TGrafikWindow;
}  // namespace vxfktgraf
