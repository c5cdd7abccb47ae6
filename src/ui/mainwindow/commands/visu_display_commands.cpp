/*
 * Shows visualisations, control panels and 3D object definitions in a window and keeps them fresh.
 * A window has a TVisuDisplayState, reached through VisuDisplayOf, that carries group, mode,
 * element list and refresh time from one call to the next. The commands that open a picture check
 * font and data set and end in ShowVisuDisplay, which fills that state, enters the view and
 * updates the refresh timer. Painting comes back through the registered view painter, which draws
 * the listed elements or hands the window to the frame drawer. A registered cleanup releases the
 * bitmaps and stops the window's refresh when the view is left.
 */
#include "ui/mainwindow/commands/visu_display_commands.h"

#include <QTreeWidget>
#include <QWidget>
#include <algorithm>
#include <map>

#include "dialogs/settings/cycle_time_dialogs.h"
#include "dialogs/visu/camera_dialog.h"
#include "engine/program/program_startup.h"
#include "foundation/drawing/canvas.h"
#include "foundation/drawing/colours.h"
#include "foundation/drawing/fonts.h"
#include "foundation/text/cp1252.h"
#include "lists/visu/visu_element_rows.h"
#include "measure/profiles/profile_records.h"
#include "project/model/change_flags.h"
#include "project/model/access_hooks.h"
#include "project/model/message_shortcuts.h"
#include "project/model/project_hooks.h"
#include "project/names/element_kinds.h"
#include "project/visu/kamera_param.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_props.h"
#include "ui/framework/generic/choice_dialogs.h"
#include "ui/framework/views/view_painters.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/graph_window_commands.h"
#include "ui/mainwindow/commands/visu_element_commands.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/run/replay.h"
#include "ui/mainwindow/run/run_display.h"
#include "ui/mainwindow/run/run_timers.h"
#include "ui/mainwindow/run/visu_frame_view.h"
#include "foundation/drawing/text_screen.h"
#include "ui/framework/controls/list_views.h"
#include "ui/mainwindow/views/view_cleanups.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/extra_windows.h"
#include "ui/mainwindow/windows/main_window.h"
#include "visu/editing/visu_element_commands.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/marks/flow_animation.h"
#include "visu/painters/element_painters.h"
#include "visu/painters/painter_support.h"
#include "visu/resources/element_resources.h"
#include "ui/mainwindow/visucontrols/visu_value_entry.h"
#include "visu/update/visu_update.h"
#include "ui/mainwindow/visucontrols/run_visu_controls.h"

namespace valdoran {
namespace {

constexpr std::uint16_t kMenuVisuDisplay = 124;
constexpr std::uint16_t kMenuPanelDisplay = 135;
constexpr std::uint16_t kMenuDisplay3D = 197;
constexpr int kFlowRefreshMs = 200;
constexpr int kStillRefreshMs = 600;

// Keyed by the window's address. References handed out stay valid while other windows are added,
// because a std::map doesn't move its entries.
std::map<const TACW*, TVisuDisplayState>& Displays() {
    static std::map<const TACW*, TVisuDisplayState> d;
    return d;
}

// Folds each value other than 2 into group 1, so the system objects' group 0 never comes out of
// here and has to be tested on visuGroup itself.
int GroupOf(const TACW& w) { return w.visuGroup == 2 ? 2 : 1; }

// The painters' display globals for the window being painted.
void PrepareDisplayGlobals(TACW& window) {
    ResetVisuDisplay();
    if (QWidget* c = window.ClientWidget()) {
        PaintAreaWidth = static_cast<std::int16_t>(std::max(1, c->width()));
        PaintAreaHeight = static_cast<std::int16_t>(std::max(1, c->height()));
    }
}

void HideDisplay3DWindows() {
    TStandardExtraWindows& x = ExtraWindows();
    for (tzusatzform* f : {x.kamera.data(), x.position.data(), x.licht.data()})
        if (f) f->hide();
}

}  // namespace

TVisuDisplayState& VisuDisplayOf(const TACW& window) { return Displays()[&window]; }

void FreeVisuDisplayBitmaps(ValdoranProgram& p, int group) {
    if (VisuDatensatzSlot* set = p.VisuSets().Current(group))
        FreeVisuElementBitmaps(p.VisuSets().ElementCount(group), *set);
}

TVisuFrameDrawer& VisuFrameDrawer() {
    static TVisuFrameDrawer drawer;
    return drawer;
}

bool HasVisuFont(ValdoranProgram& p) {
    // A reference to the program's own font object: a font found here is kept, and the next call
    // skips the search. The message appears when even the default font can't be made.
    TFontObject& font = ProgramFontObject(kWindowKindVisu);
    // The visualisation font saved in the program settings, else the
    // project's visualisation standard font, else the default font.
    if (!font) FontFromStoredDesc(p.Data().param.Font(kWindowKindVisu), font);
    if (!font) FontFromStoredDesc(p.Model().param.standardFont, font);
    if (!font) MakeDefaultFont(false, font);
    if (font) return true;
    ShowMeldung("Zuerst eine Visualisierungsschriftart wählen"_cp);
    return false;
}

void ShowOglInfoWindow(TACW& window, int element) {
    (void)element;
    ShowWindowMessage(window, "Die 3D-Ansicht ist in diesem Programm noch nicht vorhanden"_cp);
}

void UpdateVisuGroup(ValdoranProgram& p, int group) {
    VisuDatasets& sets = p.VisuSets();
    VisuDatensatzSlot* set = sets.Current(group);
    if (!set) return;
    const int count = sets.ElementCount(group);
    // The scene step with the controls the group has brought up to date;
    // without the program's controls installed, the step alone.
    if (!RecomputeVisuDataSet(group)) {
        // PrepareVisuUpdate gives the update its project and goes before the scene step, here and
        // in the other places that call UpdateVisuScene.
        PrepareVisuUpdate(&p.Model());
        int changed = 0, geometry = 0;
        UpdateVisuScene(count, *set, changed, geometry);
    }
    // Every input element has its control; a control follows its element's
    // visibility.
    for (int n = 1; n <= count; ++n) {
        // Control index 0 in the record means no control yet, so an element that has one is passed
        // over. Counting starts at 1 because record 0 is the head of the set.
        VisuRecordSpan e = VisuRecord(*set, static_cast<std::size_t>(n));
        if (IsVisuInputKind(e[0]) && LoadAt<std::int16_t>(e.data(), kVisuControlIndexAt) == 0)
            CreateVisuControlFor(sets, group, n);
    }
}

// Paints the listed elements in list order, beginning with element first. With the list 2, 5, 9
// and first 5 it paints 5 and 9; 0 or less paints from the start, and a positive number that isn't
// in the list paints nothing.
void ShowVisuObjectsAt(ValdoranProgram& p, TACW& window, int first) {
    TVisuDisplayState& d = VisuDisplayOf(window);
    VisuDatensatzSlot* set = p.VisuSets().Current(d.group);
    if (!set) return;
    PrepareDisplayGlobals(window);
    VisuProjekt = &p.Model();
    const int count = p.VisuSets().ElementCount(d.group);
    bool from = first <= 0;
    for (int n : d.objects) {
        if (n == first) from = true;
        // The list may be older than the set, so numbers beyond the present count are passed over.
        if (!from || n < 1 || n > count) continue;
        VisuRecordSpan e = VisuRecord(*set, static_cast<std::size_t>(n));
        if (!IsVisuObjectShown(e)) continue;
        PaintVisuElement2D(kVisuDrawFull, 0, n, 0, 0, 0, 0, 0, e);
    }
}

// kind 1 is a visualisation, 2 a control panel, and another value a 3D object definition with menu
// 197. The caller has checked the font and chosen the set, and for 3D has put the definition into
// firstElement, from which the object list is built.
void ShowVisuDisplay(ValdoranProgram& p, TACW& window, int kind, int count, VisuDatensatzSlot& set) {
    TVisuDisplayState& d = VisuDisplayOf(window);
    d.listSelection = true;
    d.selectionFrame = false;
    d.fitToWindow = false;
    const std::uint16_t view = kind == 1 || kind == 2 ? kViewVisuDisplay : kViewDisplay3D;
    const std::uint16_t menu = kind == 1 ? kMenuVisuDisplay : kind == 2 ? kMenuPanelDisplay : kMenuDisplay3D;
    const int modeBefore = d.visuMode;
    // 3D uses mode 1, where the object list starts from firstElement; the plain displays keep the
    // mode the window has, 0 when they come from ShowWindowVisu.
    const int mode = kind == 1 || kind == 2 ? d.visuMode : 1;
    if (CountVisibleVisuObjects(set, count) == 0) {
        ShowMeldung("Kein Objekt vorhanden");
        return;
    }
    int definition = 0;
    const int current = VisuCurrentElement(window);
    d.objects = MakeVisuObjectList(set, count, mode, mode == 1 ? d.firstElement : 0);
    if (!FindObjektdefinition(set, count, current, definition) || definition > count) definition = 0;
    const int picture = p.VisuSets().CurrentNr(GroupOf(window));
    d.offsetX = d.offsetY = 0;
    d.group = GroupOf(window);
    ClearListenfeldState(count, set);
    ClearAuswahlfeldState(count, set);
    // A live display is brought up to date with its input controls before the view is entered; a
    // static one gets a single scene step afterwards, without creating controls.
    if (!d.staticDisplay) UpdateVisuGroup(p, d.group);
    if (d.group == 1) {
        // Without a 3D reference in the set the camera, position and light windows have nothing to
        // act on and are hidden. Otherwise the reference becomes firstElement, unless a definition
        // was already given.
        const int ref = FindVisu3DRefInGroup(set, count, d.group);
        if (ref == 0) HideDisplay3DWindows();
        else if (d.firstElement == 0) d.firstElement = ref;
    }
    // The old mode stays in place across EnterView, so what runs while the earlier view is left
    // still finds it; the new one goes in right after.
    d.visuMode = modeBefore;
    // The element list gives the client area to the picture until the
    // display is left.
    if (tvxlistview* list = VisuElementListOf(window); list && list->control.Widget()) list->control.Widget()->hide();
    // Data set 3 with definition 12 gives the caption "Bild 3 12", and without a definition it is
    // "Bild 3 0".
    EnterView(window, nullptr, view, menu, "Bild " + std::to_string(picture) + " " + std::to_string(definition));
    d.visuMode = mode;
    d.openGl = false;
    if (view == kViewDisplay3D) {
        d.firstElement = definition;
        d.picture = picture;
    }
    if (d.staticDisplay) {
        int changed = 0, geometry = 0;
        PrepareVisuUpdate(&p.Model());
        UpdateVisuScene(count, set, changed, geometry);
    }
    d.flowAnimation = true;
    d.refreshMs = HasVisuFlowObject(count, set) ? kFlowRefreshMs : kStillRefreshMs;
    UpdateVisuRefreshTimer();
    RepaintWindow(window, true);
}

void ShowWindowVisu(ValdoranProgram& p, TACW& window) {
    // Mode 0 is put in first because ShowVisuDisplay takes over the window's mode for kinds 1 and
    // 2, and a 3D display shown before may have left 1 there.
    VisuDisplayOf(window).visuMode = 0;
    if (!HasVisuFont(p)) return;
    const int group = GroupOf(window);
    VisuDatasets& sets = p.VisuSets();
    if (sets.CurrentNr(group) == 0 && sets.IsVisuDatensatzValid(group, 1)) sets.SelectDatensatz(group, 1);
    VisuDatensatzSlot* set = sets.Current(group);
    if (!set) {
        ShowMeldung(group == 1 ? "Keine Visualisierung vorhanden" : "Kein Bedienfeld vorhanden");
        return;
    }
    ShowVisuDisplay(p, window, group, sets.ElementCount(group), *set);
}

void ShowVisuWindow(ValdoranProgram& p, TACW& window) {
    window.visuGroup = 1;
    window.captionPath = "";
    // Clears a definition left by a 3D display, so that ShowVisuDisplay can look up the 3D
    // reference of the set anew.
    VisuDisplayOf(window).firstElement = 0;
    window.currentLine = 0;
    ShowWindowVisu(p, window);
}

void ShowControlPanelWindow(ValdoranProgram& p, TACW& window) {
    // Has to be set before ShowWindowVisu, where it decides between the live update and the single
    // scene step.
    VisuDisplayOf(window).staticDisplay = true;
    window.visuGroup = 2;
    window.captionPath = "";
    VisuDisplayOf(window).firstElement = 0;
    window.currentLine = 0;
    ShowWindowVisu(p, window);
    if (window.elementTreeOption) ShowElementbaum(p, window);
}

void ShowObjectDisplay3D(ValdoranProgram& p, TACW& window) {
    // The system objects have no picture of their own: a definition is
    // shown after it is taken into a project's set (300).
    if (window.visuGroup == 0 && IsObjectListView(window.viewType)) return ShowNotPossible();
    const int group = GroupOf(window);
    VisuDatensatzSlot* set = p.VisuSets().Current(group);
    const int count = p.VisuSets().ElementCount(group);
    int definition = 0;
    const int current = VisuCurrentElement(window);
    // Looks for a definition at the current element, then at its parent. The parent is read when
    // the element number lies in 1..count. found can't be true without a set, so set may be
    // dereferenced at the end.
    bool found = set && FindObjektdefinition(*set, count, current, definition);
    if (!found && set && current >= 1 && current <= count) {
        // The definition that contains the element.
        const int parent = GetVisuParent(VisuRecord(*set, static_cast<std::size_t>(current)));
        found = FindObjektdefinition(*set, count, parent, definition);
    }
    if (!found) {
        ShowMeldung("Objekt hat keine Komponenten");
        return;
    }
    if (!HasVisuFont(p)) return;
    VisuDisplayOf(window).firstElement = definition;
    ShowVisuDisplay(p, window, 0, count, *set);
}

void ShowOglView(ValdoranProgram&, TACW& window) {
    // OpenGL cannot be set up: the 3D view is not part of this program yet.
    VisuDisplayOf(window).openGl = false;
    ShowOglInfoWindow(window, VisuCurrentElement(window));
}

void SaveWindowSize(ValdoranProgram& p, TACW& window) {
    QWidget* client = window.ClientWidget();
    QWidget* top = client ? client->window() : nullptr;
    if (!top) return;
    const QRect g = top->frameGeometry();
    TChoiceTextArray texts{}, hints{};
    texts[0] = "Bedienfeld";
    texts[1] = "Monitorgrafik";
    texts[2] = "Monitorliste";
    std::int16_t index = 0;
    if (!AskChoiceRadio(window.Ref(), 20, 20, "Speichern für Fenster"_cp, "Fenster", 0, 2, texts, hints, index))
        return;
    ProjectModel& m = p.Model();
    if (index == 0) {
        // QRect::right() is left + width - 1, so 1 is added for the edge behind the last pixel:
        // left 100 and width 800 give 899 and are stored as 900.
        TPanelRect rect{g.left(), g.top(), g.right() + 1, g.bottom() + 1};
        VisuDatasets& sets = p.VisuSets();
        if (rect == sets.panelRect) return;
        sets.panelRect = rect;
        // The data set keeps it in percent of the screen in its head.
        const ScreenSize screen = CurrentScreenSize();
        // Whole percent, cut off: left 500 on a screen 1920 wide becomes 26. A screen size of 0
        // would divide by zero, so the head is then left as it is.
        if (VisuDatensatzSlot* panel = sets.Current(2); panel && screen.width > 0 && screen.height > 0)
            SetVisuHeadRect(VisuRecord(*panel, 0),
                            {rect.left * 100 / screen.width, rect.top * 100 / screen.height,
                             rect.right * 100 / screen.width, rect.bottom * 100 / screen.height});
        sets.SaveUndoState(2, true, "Fenstergröße"_cp);
        return;
    }
    // The two monitor windows keep pixels in the project settings and, unlike the panel, take no
    // undo state; the project is marked changed instead.
    TFensterRect r{g.left(), g.top(), g.right() + 1, g.bottom() + 1};
    (index == 1 ? m.param.fenster1 : m.param.fenster2) = r;
    m.changeFlags[cfProjekt] = kChangedByEditor;
}

void EditCycleTimes(ValdoranProgram& p, TACW& window) {
    ProjectModel& m = p.Model();
    // User mode has its own dialog and is handled before the check for a running project, so its
    // cycle times can be changed during a run. Project and program settings are both marked
    // changed.
    if (UserMode()) {
        std::uint8_t extended = 0;
        if (!ShowUserCycleDlg(window.Ref(), m.param, extended)) return;
        m.changeFlags[cfProjekt] = kChangedByEditor;
        p.Data().MarkParamChanged();
        return;
    }
    if (ProjectRunning()) {
        ShowMeldung("Während der Projekt-Ausführung nicht möglich"_cp);
        return;
    }
    if (ShowProjectCycleDlg(window.Ref(), m.param)) m.changeFlags[cfProjekt] = kChangedByEditor;
}

std::string GetVisuObjectInfo(ConstVisuRecordSpan e, int n) {
    std::string text = std::to_string(n) + ": " + GetVisuTranslatedName(e) + " (" + GetVisuKindName(e[0]) + ")";
    if (text.size() > 255) text.resize(255);
    return text;
}

void ShowObjectInfo(ValdoranProgram& p, int n) {
    TAW* main = MainWindow();
    // The first extra window is the 3D object information.
    if (!main || main->extraWindows.empty() || !main->extraWindows.front()) return;
    // The group comes from the main window, so n is a number in the main window's set, whichever
    // window asked.
    const int group = GroupOf(*main);
    VisuDatensatzSlot* set = p.VisuSets().Current(group);
    if (!set || n < 1 || n > p.VisuSets().ElementCount(group)) return;
    TWindow& info = *main->extraWindows.front();
    info.SetCaption(GetVisuObjectInfo(VisuRecord(*set, static_cast<std::size_t>(n)), n));
    info.Show();
    info.Invalidate();
}

// One frame of a running project or of browsed states: prepare, scene step, frame number, then the
// object list, built after the step so that it reflects the updated records. The list is made for
// mode 0 whatever mode the window has.
void PaintVisuRunDisplay(ValdoranProgram& p, TACW& window) {
    TVisuDisplayState& d = VisuDisplayOf(window);
    d.group = GroupOf(window);
    VisuDatensatzSlot* set = p.VisuSets().Current(d.group);
    if (!set) {
        WriteTextAt(2, 2, d.group == 1 ? "Keine Visualisierung vorhanden" : "Kein Bedienfeld vorhanden");
        return;
    }
    const int count = p.VisuSets().ElementCount(d.group);
    PrepareVisuUpdate(&p.Model());
    int changed = 0, geometry = 0;
    UpdateVisuScene(count, *set, changed, geometry);
    ++VisuUpdateContext().frameNumber;
    d.objects = MakeVisuObjectList(*set, count, 0, 0);
    if (VisuFrameDrawer()) return VisuFrameDrawer()(window);
    ShowVisuObjectsAt(p, window, 0);
}

void RegisterVisuDisplayCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    VisuRunPainter() = [p](TACW& w) { PaintVisuRunDisplay(*p, w); };
    // The recording's messages come from the frame path: the status line
    // and the run protocol, never a box.
    VisuUpdateContext().report = [](const std::string& text) {
        SetStatusPanel(3, text);
        AddProtokollLineTime(text);
    };
    using D = TDispatcher;
    r.Register(D::Child, 749, [p](TACW& w, TCommandCode) { ShowWindowVisu(*p, w); });
    r.Register(D::Child, 422, [p](TACW& w, TCommandCode) { ShowVisuWindow(*p, w); });
    r.Register(D::Child, 423, [p](TACW& w, TCommandCode) { ShowControlPanelWindow(*p, w); });
    r.Register(D::Child, 220, [p](TACW& w, TCommandCode) { ShowObjectDisplay3D(*p, w); });
    r.Register(D::Child, 910, [p](TACW& w, TCommandCode) { ShowOglView(*p, w); });
    r.Register(D::Child, 291, [p](TACW& w, TCommandCode) { SaveWindowSize(*p, w); });
    r.Register(D::Main, 214, [p](TACW& w, TCommandCode) { EditCycleTimes(*p, w); });
    r.Register(D::Child, 301, [p](TACW& w, TCommandCode) {
        if (ShowKameraDialog(w.Ref(), p->Model(), true, "Kameraparameter", CurrentScene().kamera)) {
            CurrentScene().settings3DChanged = true;
            RepaintWindow(w, true);
        }
    });
    for (std::uint16_t view : {kViewVisuDisplay, kViewDisplay3D})
        RegisterViewCleanup(view, [p](TACW& w, std::uint16_t) {
            FreeVisuDisplayBitmaps(*p, GroupOf(w));
            // The refresh goes on for the live pictures of other windows.
            VisuDisplayOf(w).refreshMs = 0;
            UpdateVisuRefreshTimer(&w);
            tvxlistview* list = VisuElementListOf(w);
            // Only a return to the element list needs the list widget, which ShowVisuDisplay had
            // hidden; it is filled before it is shown.
            if (w.viewType != kViewVisuElementList || !list || !list->control.Widget()) return;
            FillVisuElementList(*p, w);
            if (tvxlistview* again = VisuElementListOf(w); again && again->control.Widget())
                again->control.Widget()->show();
        });
    // The frame of a visualisation display: the frame drawer when one is
    // installed, else the listed elements through the element painters.
    for (TViewKind view : {kViewVisuDisplay, kViewDisplay3D}) {
        // A painter registered earlier for the view stays in place, so the order of registration
        // matters.
        if (FindViewPainter(view)) continue;
        RegisterViewPainter(view, [p](const TViewTarget& target, const TRect& clip) {
            TACW* w = target.window ? dynamic_cast<TACW*>(target.window) : nullptr;
            if (!w) return;
            if (VisuFrameDrawer()) return VisuFrameDrawer()(*w);
            // Without the frame drawer: a white picture under the elements.
            if (ICanvas* canvas = OutputCanvas()) {
                canvas->SetBrush(TBrush{kColorRefWhite, TBrushStyle::Solid, nullptr});
                canvas->FillRect(clip);
            }
            // While a project runs, or recorded states are browsed, the
            // picture follows the values.
            if (ProjectRunning() || Replay().simulationActive) return PaintVisuRunDisplay(*p, *w);
            // At rest the list from the last ShowVisuDisplay or run frame is painted without a new
            // scene step.
            ShowVisuObjectsAt(*p, *w, 0);
        });
    }
}

}  // namespace valdoran
