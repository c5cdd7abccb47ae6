/*
 * Paints one window at a time: it sets up the shared output state, finds the painter registered
 * for the window's view and runs it. PaintWindow decides whether to paint, points the output at
 * the canvas and detaches it afterwards. In between, PaintWindowContent picks font and brush,
 * works out the text cells and calls the painter with a TViewTarget filled from the window.
 * Painters rely on this order, as they read sizes from TextScreen and the canvas from Output.
 * Exceptions raised while painting are logged and counted.
 */
#include "services/translation/translation.h"
#include "ui/mainwindow/painter/window_painter.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <exception>
#include <utility>

#include "foundation/numbers/real_text.h"
#include "foundation//drawing/text_screen.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_hooks.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/program/start_state.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/heap_info.h"
#include "project/program/program_state.h"

namespace valdoran {

// While this is false, PaintWindow returns before touching anything, so a pending repaint stays
// marked in the window.
bool ScreenOutputEnabled = true;

namespace {

// Rethrowing is the way to get at the type behind an exception_ptr; anything not derived from
// std::exception gets the fixed text.
std::string ExceptionText(std::exception_ptr e) {
    try {
        std::rethrow_exception(std::move(e));
    } catch (const std::exception& x) {
        return x.what();
    } catch (...) {
        return "unbekannte Ausnahme";
    }
}

// The first paint of the main window measures the screen.
void MeasureScreen(TPaintState& state) {
    // These defaults stay when there is no screen, and per axis when the physical size is reported
    // as 0, which also avoids a division by zero. A screen of 1920 pixels over 480 mm gives 4
    // pixels per mm.
    state.pixelsPerMmX = 10.0;
    state.pixelsPerMmY = 10.0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QSizeF mm = screen->physicalSize();
    const QSize px = screen->size();
    if (mm.width() > 0) state.pixelsPerMmX = px.width() / mm.width();
    if (mm.height() > 0) state.pixelsPerMmY = px.height() / mm.height();
}

// Views whose windows show a list, tree or edit control instead of
// drawing (the element lists, the views of the standard layouts).
bool IsControlView(TViewKind view) {
    // A view listed here gets no "not shown" note when it has no painter, because its controls
    // supply the content.
    switch (view) {
        case 5: case 6: case 9: case 12: case 13: case 14: case 15: case 16: case 17: case 20: case 21:
        case 31: case 36: case 38: case 44: case 48: case 49: case 50: case 59: case 60: case 62: case 67:
        case 68: case 69: case 85: case 87: case 501: case 502: case 514: case 516: case 517: case 518:
        case 519: case 523: case 536: return true;
        default: return false;
    }
}

void UseWindowFont(TViewKind view) {
    const auto& fontOf = ViewPainterHooks().windowFont;
    if (!fontOf || !Output.canvas) return;
    // Four views ask for font 5 and the others for font 3; if the hook returns null, the current
    // font and metrics stay.
    const bool large = view == 1 || view == 99 || view == 100 || view == 102;
    if (const TFont* font = fontOf(large ? 5 : 3)) {
        Output.canvas->SetFont(*font);
        UseFontMetrics(font);
    }
}

}  // namespace

TPaintState& PaintState() {
    static TPaintState state;
    return state;
}

void ResetPaintState() {
    // This also sets the first-paint counter back to 0, so the next paint of the main window
    // measures the screen again.
    PaintState() = TPaintState{};
    ScreenOutputEnabled = true;
}

TTitleScreenHooks& TitleScreenHooks() {
    static TTitleScreenHooks hooks;
    return hooks;
}

TViewTarget ViewTargetOf(TACW& window) {
    TViewTarget target;
    target.window = &window;
    target.childIndex = window.childIndex;
    target.viewType = window.viewType;
    target.menuNumber = window.menuNumber;
    // Lines and columns count from 1, so a scroll range still at 0 is raised to 1.
    target.firstLine = std::max<std::int32_t>(window.verticalRange.position, 1);
    target.firstColumn = std::max<std::int32_t>(window.horizontalRange.position, 1);
    target.currentLine = window.currentLine;
    target.linesPerPage = window.linesPerPage;
    target.runDisplayMode = window.runDisplayMode;
    return target;
}

// The early returns come before any shared state is set, so a skipped paint has nothing to undo.
// Child index 0 is the main window, which alone updates the screen measure, the main client area
// and the device context counter.
void PaintWindow(TACW& window, ICanvas& canvas) {
    if (ProgramStart.setupRunning) return;
    if (!ScreenOutputEnabled || window.viewType == kViewNone || window.Minimised() ||
        !window.Visible())
        return;
    TPaintState& state = PaintState();
    const bool main = window.childIndex == 0;
    // Update questions of the translation wait until the paint is over.
    struct TPaintBracket {
        // The destructor ends the translation paint on whichever way the function is left, and it
        // runs after the cleanup at the bottom.
        TPaintBracket() { BeginTranslationPaint(); }
        ~TPaintBracket() { EndTranslationPaint(); }
    } bracket;
    try {
        const TPoint client = window.ClientSize();
        const TRect clip{0, 0, client.x, client.y};
        state.clientWidth = client.x;
        // 20 pixels are taken off the height: 600 becomes 580, while a height of 20 or less is
        // kept whole.
        state.clientHeight = client.y > 20 ? client.y - 20 : client.y;
        state.window = &window;
        state.canvas = &canvas;
        SetOutputTarget(&canvas, client.x, client.x);
        if (main) {
            state.mainClient = TRect{0, 0, client.x, state.clientHeight};
            if (state.firstPaintCounter == 0) MeasureScreen(state);
            if (state.deviceContext != &canvas) {
                state.deviceContext = &canvas;
                ++state.deviceContextChanges;
            }
        }
        PaintWindowContent(window, clip);
        // The counter stops at 10. It also advances when a painter has thrown, since
        // PaintWindowContent catches that itself.
        if (main && state.firstPaintCounter < 10) ++state.firstPaintCounter;
    } catch (...) {
        WriteDiagnosticLine("Paint-Exception: " + ExceptionText(std::current_exception()));
        ++state.paintExceptions;
    }
    // Reached after success and failure alike. The canvas belongs to the caller, so no pointer to
    // it may remain once the paint is over.
    SetOutputTarget(nullptr);
    state.window = nullptr;
    state.canvas = nullptr;
    // Cleared last, because PaintWindowContent still reads the flag to choose the run display
    // mode.
    window.repaintPending = 0;
}

void PaintWindowContent(TACW& window, const TRect& clip) {
    const TViewKind view = window.viewType;
    // Run display mode 1 in the main window changes to 2 when a repaint is pending or no project
    // is running. This happens before the target is built, so the painter already sees the new
    // mode.
    if (window.childIndex == 0 && view == kViewRun && window.runDisplayMode == 1 &&
        (window.repaintPending || !ProjectRunning()))
        window.runDisplayMode = 2;
    UseWindowFont(view);
    const bool visuRunDisplay = view == kViewRun && window.runDisplayMode == 5;
    // Visualisation views, and run display mode 5, keep the brush as it is.
    if (!visuRunDisplay && !IsVisuDisplayView(view)) SetBrushClear();

    TPaintState& state = PaintState();
    // The font must be chosen by now, since the number of cells that fit depends on its metrics.
    PixelToTextCell(clip.right, clip.bottom, state.textColumns, state.textRows);
    // Negative counts are raised to 0 first; converted directly, -1 would become 65535 columns.
    TextScreen.TextColumnCount = std::uint16_t(std::max(state.textColumns, 0));
    TextScreen.TextRowCount = std::uint16_t(std::max(state.textRows, 0));
    // A page is five rows shorter than the screen: 40 text rows give 35 lines.
    window.linesPerPage = std::int16_t(state.textRows - 5);
    // A click is mapped to a row with the cells of this paint.
    window.paintedLineHeight = TextScreen.LineHeight;
    window.paintedOriginY = TextScreen.TextOriginY;

    try {
        // A registered painter goes first, even for a control view. The note appears only if there
        // is none, the view is not a control view and no control is visible.
        if (const TViewPainter* painter = FindViewPainter(view))
            (*painter)(ViewTargetOf(window), clip);
        else if (!IsControlView(view) && !window.HasVisibleControls())
            DrawNoPainterNote(view);
    } catch (...) {
        WriteDiagnosticLine("Paintprocexception: " + ExceptionText(std::current_exception()));
        ++state.paintExceptions;
        // Leaving here keeps the resized mark, which is cleared only after a paint that went
        // through.
        return;
    }
    window.resized = 0;
}

std::string ViewRealText(Extended x) {
    return RealToStrFmtTrim(x, 12, 3);
}

void DrawNoPainterNote(TViewKind view) {
    WriteTextAt(2, 2, "Diese Ansicht (" + std::to_string(view) + ") wird noch nicht dargestellt.");
}

void ShowNotPossible() {
    BeepOrInfo(0, "Nicht möglich"_cp);
}

void DrawTitleBox(const std::string& name, const std::string& subtitle, const std::string& version,
                  const std::string& maker) {
    const int top = 3;
    const int col = 4;
    const int width = 44;
    // The box reaches one cell beyond the text on the left and top: columns 3 to 48, rows 2 to 8.
    FillCellsIndex(col - 1, top - 1, col + width, top + 5, 7);
    WriteTextAtRaw(col, top, name);
    WriteTextAtRaw(col, top + 1, subtitle);
    WriteTextAtRaw(col, top + 2, version);
    if (!maker.empty()) WriteTextAtRaw(col, top + 3, maker);
    SetBrushClear();
}

void DrawTitleScreen() {
    // The title texts are written with translation off; the earlier setting is put back at the
    // end, as the flag is shared by all drawing.
    const bool saved = TextScreen.TranslateDrawnTexts;
    TextScreen.TranslateDrawnTexts = false;
    const auto& nameHook = TitleScreenHooks().titleName;
    std::string name = nameHook ? nameHook() : std::string(kProgramTitle);
    // The program title is used both without a hook and when the hook returns an empty name.
    if (name.empty()) name = kProgramTitle;
    const auto& aboutHook = TitleScreenHooks().aboutLine;
    DrawTitleBox(ClipText(name, 80), "Kinetra-Generator", "Version 0.90",
                 aboutHook ? aboutHook() : std::string());
    TextScreen.TranslateDrawnTexts = saved;
}

void RegisterWindowViewPainters() {
    RegisterViewPainter(kViewProgstart, [](const TViewTarget&, const TRect&) {
        WriteTextAtRaw(2, 2, "Progstart");
    });
    RegisterViewPainter(kViewTitle, [](const TViewTarget&, const TRect&) { DrawTitleScreen(); });
    RegisterViewPainter(kViewHeapInfo, [](const TViewTarget&, const TRect&) {
        // The heap view draws directly on the canvas, so without one it shows nothing.
        if (Output.canvas) DrawHeapInfo(*Output.canvas, TextScreen.LineHeight, HeapInUse());
    });
}

}  // namespace valdoran
