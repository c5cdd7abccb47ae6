/*
 * Draws the visualisation and control panel in their windows, both as the frame of a running
 * project and as the editor's display with grid and selection. Each paint finds the window's
 * group, gets its data set, prepares canvas and text metrics, and then draws. Background pictures
 * are cached per group, and the last run frame is remembered so that it can be drawn again into a
 * picture file. InstallVisuFrameView() connects all this to the drawing hooks and must run before
 * the refresh timer can take a run window's interval from the project.
 */
#include "ui/mainwindow/run/visu_frame_view.h"

#include "visu/selection/visu_hit_test.h"

#include <array>

#include "comm/log/com_log.h"
#include "engine/program/program_startup.h"
#include "foundation/drawing/drawing_primitives.h"
#include "foundation/drawing/picture_files.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/file_io.h"
#include "foundation/files/io_error.h"
#include "foundation/files/path_map.h"
#include "foundation/text/text_hooks.h"
#include "platform/bitmap.h"
#include "project/visu/visu_datasets.h"
#include "ui/framework/views/view_painters.h"
#include "ui/mainwindow/commands/visu_display_commands.h"
#include "ui/mainwindow/commands/visu_element_commands.h"
#include "ui/mainwindow/commands/visu_object_commands.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/run/run_display.h"
#include "ui/mainwindow/run/run_timers.h"
#include "ui/mainwindow/visucontrols/run_visu_controls.h"
#include "ui/mainwindow/windows/main_window.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "ui/mainwindow/windows/child_window.h"
#include "visu/editing/move_resize.h"
#include "visu/frame/visu_drawer.h"
#include "visu/frame/visu_frame.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/resources/element_resources.h"

namespace valdoran {
namespace {

// The flag is separate from the bitmap because a load can end without a picture; a null bitmap
// with loaded set means "tried, nothing there" and is not tried again at each paint.
struct TBackground {
    TBitmapObject bitmap;
    bool loaded = false;
};
// Indexed by group: 0 the monitor, 1 the main visualisation, 2 the control panel.
std::array<TBackground, 3>& Backgrounds() {
    static std::array<TBackground, 3> b;
    return b;
}

std::string& PictureFolder() {
    static std::string folder;
    return folder;
}

// The frame last drawn, so that a stored picture shows what the window
// showed.
struct TLastFrame {
    // Points into the program's data sets without owning them, so ResetVisuFrameView() has to
    // clear it when the program is given up.
    VisuDatensatzSlot* set = nullptr;
    int count = 0;
    int group = 1;
    int width = 0;
    int height = 0;
};
TLastFrame& LastFrame() {
    static TLastFrame f;
    return f;
}

// The control-panel window is group 2 whatever its visuGroup says. Elsewhere only the value 2
// selects group 2; any other value counts as group 1.
int GroupOfWindow(const TACW& window) {
    if (window.childIndex == cwBedienfeld) return 2;
    return window.visuGroup == 2 ? 2 : 1;
}

VisuDatensatzSlot* SetOf(ValdoranProgram& p, int group) {
    VisuDatasets& sets = p.VisuSets();
    // With no set selected yet, set 1 becomes the current one if it is valid. Otherwise the result
    // can be null, which the callers have to handle.
    if (sets.CurrentNr(group) == 0 && sets.IsVisuDatensatzValid(group, 1)) sets.SelectDatensatz(group, 1);
    return sets.Current(group);
}

void Prepare(TACW& window, ValdoranProgram& p) {
    const TPoint client = window.ClientSize();
    UseVisuWindowGeometry(window, p.Model().param.visuFensterAnpassen != 0);
    // The window is cleared here, before the caller draws or writes; without a canvas the filling
    // is skipped and the rest is still set up.
    if (ICanvas* canvas = OutputCanvas()) {
        canvas->SetBrush(TBrush{kColorRefWhite, TBrushStyle::Solid});
        canvas->FillRect({0, 0, client.x, client.y});
    }
    UseCanvasFontMetrics();
    // A client height of 480 with a line height of 16 gives 30 rows. The inner max prevents a
    // division by zero, the outer one keeps at least one row for a very low window.
    TextScreen.TextRowCount = std::uint16_t(std::max(1, client.y / std::max<int>(1, TextScreen.LineHeight)));
    // The elements' picture files are named relative to the project.
    SetVisuFilesFolder(CurrentProjectFolder());
}

void StorePicture(const std::string& name) {
    const TLastFrame& f = LastFrame();
    // Before the first run frame, or after one of a window without area, there is nothing to
    // store.
    if (!f.set || f.width <= 0 || f.height <= 0) return;
    TBitmap picture(f.width, f.height);
    // Drawing goes to the current output target, so the picture's canvas takes its place for this
    // one call. The old target must be back before the function can return, or later painting
    // would go to a bitmap that no longer exists.
    ICanvas* before = OutputCanvas();
    SetOutputTarget(picture.Canvas());
    TVisuObjectsArgs a;
    a.rect = {0, 0, f.width, f.height};
    a.count = f.count;
    a.group = f.group;
    DrawVisuObjects(a, *f.set);
    SetOutputTarget(before);
    const std::string path = PictureFolder().empty() ? name : PictureFolder() + "\\" + name;
    const auto bytes = picture.BmpFileBytes();
    TFile file;
    // The bytes are tested first, so a failed conversion does not open, and thereby replace, an
    // existing file.
    if (!bytes || !file.Open(MapPath(path), TFileMode::Replace)) {
        WriteDiagnosticLine("Bild kann nicht gespeichert werden: " + path);
        return;
    }
    try {
        file.Write(*bytes);
        file.Close();
    } catch (const RunTimeIOError& e) {
        // A write error is only logged; the exception must not leave this function, since it is
        // called as a hook while frames are drawn.
        WriteDiagnosticLine("Bild kann nicht gespeichert werden: " + path + " " + e.what());
    }
}

}  // namespace

// Null until InstallVisuFrameView() and again after ResetVisuFrameView(); the refresh timer code
// needs it because it is called without a program.
ValdoranProgram*& Program() {
    static ValdoranProgram* program = nullptr;
    return program;
}

void StartVisuRefreshTimer() {
    UpdateVisuRefreshTimer();
}

// One timer serves all windows, so it takes the shortest interval any of them needs. The leaving
// window may still stand in the table and is passed over, so that it no longer counts.
void UpdateVisuRefreshTimer(const TACW* leaving) {
    int ms = 0;
    for (TACW* w : WindowTable) {
        if (!w || w == leaving) continue;
        int needed = 0;
        if (w->viewType == kViewVisuDisplay || w->viewType == kViewDisplay3D)
            needed = VisuDisplayOf(*w).refreshMs;
        else if (w->viewType == kViewRun && w->runDisplayMode == kRunDisplayVisu && Program())
            needed = VisuRunRefreshMs(*Program());
        // Zero means "no refresh needed" and must not win as the smallest value: needs of 0, 500
        // and 200 ms give 200.
        if (needed > 0 && (ms == 0 || needed < ms)) ms = needed;
    }
    TAW* main = MainWindow();
    TTimer* timer = main ? main->timers.Find(kTimerVisuRefresh) : nullptr;
    if (!timer) return;
    // No window needs refreshing, so the timer stops instead of running on with its old interval.
    if (ms == 0) {
        timer->SetEnabled(false);
        return;
    }
    // Setting the interval starts the period anew: only on a change.
    if (!timer->Running() || timer->Interval() != ms) StartTimer(ms, kTimerVisuRefresh);
}

void ResetVisuFrameView() {
    Program() = nullptr;
    LastFrame() = TLastFrame{};
    for (int g = 0; g <= 2; ++g) ForgetVisuBackground(g);
}

// Clearing the flag together with the bitmap makes the next request load the picture again; other
// group numbers are ignored.
void ForgetVisuBackground(int group) {
    if (group >= 0 && group <= 2) Backgrounds()[static_cast<std::size_t>(group)] = TBackground{};
}

// Loads the group's picture anew even if one is cached. The result is true only when the head is
// visible, names a file and a bitmap came out of it.
bool LoadVisuObjectBitmap(ValdoranProgram& p, int group) {
    if (group < 0 || group > 2) return false;
    // Named relative to the project shown now, not to the one whose
    // picture was drawn last.
    SetVisuFilesFolder(CurrentProjectFolder());
    TBackground& b = Backgrounds()[static_cast<std::size_t>(group)];
    FreeBitmapVar(b.bitmap);
    // Set before the early return below, so a hidden or unnamed background also counts as handled
    // and is not looked up again at each paint.
    b.loaded = true;
    VisibobjektBytes head{};
    if (group == 0) {
        const TVisuGroupSet g = VisuGroupSet(p, 0);
        const auto record = VisuRecord(*g.set, 0);
        std::copy(record.begin(), record.end(), head.begin());
    } else if (VisuDatasets& sets = p.VisuSets(); sets.HeadSaved(group)) {
        // A saved head takes precedence over record 0 of the current set, which is read only when
        // none was saved.
        head = sets.SavedHead(group);
    } else if (VisuDatensatzSlot* set = SetOf(p, group)) {
        const auto record = VisuRecord(*set, 0);
        std::copy(record.begin(), record.end(), head.begin());
    }
    const ConstVisuRecordSpan h(head);
    if (Prop(h, kPropVisible) <= 0 || GetVisuFileName(h, 1).empty()) return false;
    TPoint size;
    LoadVisuBackgroundBitmap(h, b.bitmap, size);
    return b.bitmap != nullptr;
}

void DrawMonitorBackground(ValdoranProgram& p, const TRect& rect) {
    const TVisuGroupSet g = VisuGroupSet(p, 0);
    // Loaded here on first use, because the backgroundBitmap hook returns the monitor's bitmap as
    // it is and does not load it.
    if (!Backgrounds()[0].loaded) LoadVisuObjectBitmap(p, 0);
    DrawVisuBackground(0, ConstVisuRecordSpan(VisuRecord(*g.set, 0)), rect);
}

void SetVisuPictureFolder(const std::string& folder) { PictureFolder() = folder; }

int VisuRunRefreshMs(const ValdoranProgram& program) {
    // The cast is needed only because Model() is not const; the parameter is just read.
    const std::int32_t ms = const_cast<ValdoranProgram&>(program).Model().param.visuTaktzeitMs;
    return ms > 0 ? ms : kVisuRefreshFlowMs;
}

void PaintVisuRunFrame(TACW& window, ValdoranProgram& p) {
    const int group = GroupOfWindow(window);
    VisuDatensatzSlot* set = SetOf(p, group);
    // Prepared before the test for a set, because the message below needs a cleared window and
    // valid font metrics too.
    Prepare(window, p);
    if (!set) {
        WriteTextAt(2, 2, group == 1 ? "Keine Visualisierung vorhanden" : "Kein Bedienfeld vorhanden");
        return;
    }
    const TPoint client = window.ClientSize();
    const int count = p.VisuSets().ElementCount(group);
    // Frame and picture folder are recorded before the drawing, so a picture stored in the course
    // of it already shows this frame and lands in the current project's folder.
    LastFrame() = {set, count, group, client.x, client.y};
    // The speech-bubble switch of the project settings (byte 2273).
    VisuFrameSettings().speechBubbles = reinterpret_cast<const std::uint8_t*>(&p.Model().param)[2273] != 0;
    SetVisuPictureFolder(CurrentProjectFolder());
    DrawVisuFrame(window.Ref(), {0, 0, client.x, client.y}, VisuDisplayMode, *set, count, group);
}

void DrawVisuDisplay(TACW& window, ValdoranProgram& p, bool running) {
    // A running project gets the plain run frame; everything below is the editor's display.
    if (running) return PaintVisuRunFrame(window, p);
    const int group = GroupOfWindow(window);
    VisuDatensatzSlot* set = SetOf(p, group);
    Prepare(window, p);
    if (!set) return;
    const TPoint client = window.ClientSize();
    TVisuObjectsArgs a;
    a.window = window.Ref();
    a.rect = {0, 0, client.x, client.y};
    a.requestedMode = 0;
    a.grid = VisuEditorGrid();
    a.gridOn = a.grid > 0;
    a.selected = VisuCurrentElement(window);
    // Record 0 is the set's head with the background, so the elements begin at 1.
    a.firstElement = 1;
    a.editFlag = true;
    a.showHidden = ShowHiddenElements;
    a.count = p.VisuSets().ElementCount(group);
    a.group = group;
    // The drawer gets a pointer to the saved head, not a copy, so the head must stay in place
    // until DrawVisuObjects() returns.
    if (p.VisuSets().HeadSaved(group)) a.head = &p.VisuSets().SavedHead(group);
    VisuDisplayMode = 0;
    DrawVisuObjects(a, *set);
}

void RepaintVisuFrameWindows() {
    for (TACW* w : WindowTable) {
        // Table entries can be null, and hidden windows are left out because nobody would see the
        // result.
        if (!w || !w->Visible()) continue;
        const bool frame = w->viewType == kViewVisuDisplay || w->viewType == 83 ||
                           (w->viewType == kViewRun && w->runDisplayMode == kRunDisplayVisu);
        if (frame) RepaintWindow(*w, false);
    }
}

void InstallVisuFrameView(ValdoranProgram& program) {
    // The painter and the background hook keep this pointer, so the program must outlive their
    // use.
    ValdoranProgram* p = &program;
    TVisuFrameHooks& h = VisuFrameHooks();
    h.targets = &program.Context().targets;
    h.statusPanel = [](const std::string& text) { SetStatusPanel(2, text); };
    h.backgroundBitmap = [p](int group) -> const IBitmap* {
        if (group < 0 || group > 2) return nullptr;
        TBackground& b = Backgrounds()[static_cast<std::size_t>(group)];
        // The monitor's picture is the one the monitor command loaded.
        if (group == 0) return b.bitmap.get();
        // Groups 1 and 2 load on first request. The flag is set before the load, so a missing file
        // costs one attempt until ForgetVisuBackground() clears the entry.
        if (!b.loaded) {
            b.loaded = true;
            TPoint size;
            SetVisuFilesFolder(CurrentProjectFolder());
            LoadVisuBackgroundBitmap(p->VisuSets(), group, b.bitmap, size);
        }
        return b.bitmap.get();
    };
    h.storePicture = StorePicture;
    VisuDrawHooks().comLog = [](const std::string& line) { WriteComLog(line); };
    Program() = p;
    // ProjectRunning() is evaluated at each paint, so the same view changes between editor display
    // and run frame without being registered again.
    RegisterViewPainter(kViewVisuDisplay, [p](const TViewTarget& target, const TRect&) {
        if (target.window) DrawVisuDisplay(*static_cast<TACW*>(target.window), *p, ProjectRunning());
    });
}

}  // namespace valdoran
