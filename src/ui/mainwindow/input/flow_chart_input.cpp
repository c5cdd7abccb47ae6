#include "ui/mainwindow/input/flow_chart_input.h"

#include <algorithm>
#include <cstdlib>

#include "editing/flow/flow_dialogs.h"
#include "editing/flow/flow_drawing.h"
#include "engine/program/program_startup.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/messages/media.h"
#include "project/code/routine_records.h"
#include "project/model/model.h"
#include "project/names/operand_texts.h"
#include "project/run/process_run.h"
#include "project/settings/process_timing.h"
#include "project/variables/variable_access.h"
#include "ui/framework/dialogs/dialog_settings.h"
#include "ui/framework/views/view_painters.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/flow_chart_commands.h"
#include "ui/mainwindow/input/flow_chart_drag.h"
#include "ui/mainwindow/input/window_mouse.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/views/flow_chart_view.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/main_window.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

using K = TAblaufObjektKind;

// The menu of the flow-chart window without a current object.
std::uint16_t FlowMenuWithoutObject(const ProjectModel& m) { return m.prozesse.CurrentNr() > 14 ? 203 : 120; }

std::string ActionTextOf(const ProjectModel& m, int nr) {
    return GetActionText(m, FlowChartWindowState().metrics.actionWidth, nr);
}

std::string ConditionTextOf(const ProjectModel& m, int nr) {
    return GetConditionText(m, FlowChartWindowState().metrics.conditionWidth, nr);
}

// The source text of statement nr; empty beyond the table.
std::string StatementSourceOf(const TAnweisungTable* a, int nr) {
    if (a == nullptr || nr < 1 || nr > a->count || nr > kMaxAnweisungIndex) return {};
    return RoutineText(a->items[nr].text);
}

TStatementSource StatementSources(const ProjectModel& m) {
    const TAnweisungTable* a = m.anweisungen.get();
    return [a](int nr) { return StatementSourceOf(a, nr); };
}

TFlowDrawing DrawingOf(ProjectModel& m, const TFlowChartWindowState& s, const TStepExpandedFlags* expanded) {
    TFlowDrawing d;
    SetFlowChartCellSize(d, s.cellWidth, s.textHeight);
    d.firstColumn = s.firstColumn;
    d.firstRow = s.firstRow;
    const TAnweisungTable* a = m.anweisungen.get();
    const TBedingungTable* b = m.bedingungen.get();
    const ProjectModel* model = &m;
    d.actionText = [model](int nr) { return ActionTextOf(*model, nr); };
    d.conditionText = [model](int nr) { return ConditionTextOf(*model, nr); };
    // The wait link names its variable by the code class (71..73) or by kind.
    d.operandText = [model](int cls, int nr) {
        return GetOperandText(*model, NormalizeOperandClass(cls), nr);
    };
    d.expanded = expanded;
    d.statementSource = StatementSources(m);
    d.statementNamed = [a](int nr) {
        return a != nullptr && nr >= 1 && nr <= a->count && nr <= kMaxAnweisungIndex &&
               a->items[nr].nameFollowsText == 0;
    };
    d.conditionSource = [b](int nr) {
        if (b == nullptr || nr < 0 || nr > b->count || nr >= kBedingungSlots) return std::string();
        return b->items[nr].text.str();
    };
    return d;
}

// The step expanded flags of the process (one byte per step).
TStepExpandedFlags ExpandedOf(const Prozess& p) {
    TStepExpandedFlags e{};
    for (int s = 1; s <= kMaxSchritte; ++s) e[s] = p.StepMark(s);
    return e;
}

void HighlightFlowElement(Prozess& p, const TFlowHit& hit);

// The element becomes the current object: the status bar names it, the
// marks follow, the window's menu becomes the kind's.
void ChooseFlowElement(ProjectModel& m, TACW& window, const TFlowHit& hit) {
    TFlowChartWindowState& s = FlowChartWindowState();
    Prozess& p = m.prozesse.Current();
    const bool changed = RefOf(hit) != RefOf(s.current);
    const bool kindChanged = hit.kind != s.current.kind;
    if (changed) {
        SetStatusPanel(1, GetAblaufObjektKindName(hit.kind));
        SetStatusPanel(2, hit.kind == K::KeinObjekt ? std::string() : GetFlowObjectText(p, RefOf(hit)));
    }
    // Also without a change: a highlight that an edit left behind goes.
    HighlightFlowElement(p, hit);
    s.current = hit;
    if (hit.kind == K::KeinObjekt) SystemBeep();
    if (kindChanged)
        SetWindowMenu(window, hit.kind == K::KeinObjekt ? FlowMenuWithoutObject(m) : std::uint16_t(hit.kind));
}

// The element gets the highlight mark (an element marked by the mark
// command keeps its mark); the highlight of the element before goes.
void HighlightFlowElement(Prozess& p, const TFlowHit& hit) {
    const TAblaufObjektRef r = RefOf(hit);
    if (r.Empty() || FlowMarkOf(p, r) >= 2) SetFlowMark(p, 0, {});
    else SetFlowMark(p, 1, r);
}

TFlowHit HitAt(ProjectModel& m, int x, int y) {
    const TFlowChartWindowState& s = FlowChartWindowState();
    return FindFlowElementAt(m.prozesse.Current(), s.metrics, s.layout, x, y, s.firstColumn, s.firstRow, s.cellWidth,
                             s.rowHeight);
}

bool InFlowChart(const TACW& w) {
    return w.viewType == kViewAblaufplan && FlowChartWindowState().mode == TFlowDisplayMode::Normal;
}

}  // namespace

TFlowChartWindowState& FlowChartWindowState() {
    static TFlowChartWindowState state;
    return state;
}

void ForgetCurrentFlowObject(ProjectModel& m, TACW& window) {
    FlowChartWindowState().current = TFlowHit{};
    SetWindowMenu(window, FlowMenuWithoutObject(m));
}

TFlowElementTexts FlowElementTexts(ProjectModel& m) {
    const ProjectModel* model = &m;
    return {[model](int nr) { return ActionTextOf(*model, nr); },
            [model](int nr) { return ConditionTextOf(*model, nr); }};
}

void PaintFlowChart(ICanvas& canvas, ProjectModel& m) {
    TFlowChartWindowState& s = FlowChartWindowState();
    if (s.ownFont) canvas.SetFont(s.font);
    const TPoint cell = canvas.TextExtent("M");
    s.cellWidth = std::max(1, cell.x);
    s.textHeight = std::max(1, cell.y);
    s.rowHeight = FlowChartBoxHeight(s.textHeight);
    const TRect area = canvas.ClipRect();
    const int width = area.right - area.left;
    // The chart owns the whole client area.
    canvas.SetBrush(TBrush{kColorRefWhite, TBrushStyle::Solid, nullptr});
    canvas.FillRect(area);
    s.metrics.stepLineColumn = static_cast<std::int16_t>(width > 0 ? width / (2 * s.cellWidth) : 40);
    SetFlowChartZoom(s.metrics, s.zoom);
    const Prozess& p = m.prozesse.Current();
    const TStepExpandedFlags expanded = ExpandedOf(p);
    if (s.mode == TFlowDisplayMode::Overview) {
        // The overview fills only the step rows; the normal layout beneath
        // stays for hit testing.
        LayoutFlowChart(p, s.metrics, s.layout, s.metrics.stepLineColumn, s.metrics.startRow, &expanded,
                        StatementSources(m));
        TAblaufLayoutRec overview = s.layout;
        LayoutFlowChartOverview(p, s.metrics, overview, -25, 4);
        TFlowDrawing d = DrawingOf(m, s, nullptr);
        d.firstColumn -= s.metrics.stepLineColumn;
        DrawFlowChartOverview(canvas, p, s.metrics, overview, d);
        return;
    }
    LayoutFlowChart(p, s.metrics, s.layout, s.metrics.stepLineColumn, s.metrics.startRow, &expanded,
                    StatementSources(m));
    DrawFlowChart(canvas, p, s.metrics, s.layout, DrawingOf(m, s, &expanded), 1, p.UsedSteps());
}

std::string FlowChartMouseDown(ProjectModel& m, int x, int y, int /*buttons*/) {
    TFlowChartWindowState& s = FlowChartWindowState();
    Prozess& p = m.prozesse.Current();
    const TFlowHit hit = HitAt(m, x, y);
    HighlightFlowElement(p, hit);
    s.current = hit;
    if (hit.kind == K::KeinObjekt) return GetAblaufObjektKindName(hit.kind);
    return GetFlowObjectText(p, RefOf(hit));
}

void SelectFlowElementAt(ValdoranProgram& program, TACW& window, int x, int y) {
    ProjectModel& m = program.Model();
    ChooseFlowElement(m, window, HitAt(m, x, y));
    RepaintWindow(window);
}

void FlowRightClick(ValdoranProgram& program, TACW& window, int x, int y) {
    if (FlowChartWindowState().mode != TFlowDisplayMode::Normal) return;
    SelectFlowElementAt(program, window, x, y);
    const TFlowHit& h = FlowChartWindowState().current;
    Prozess& p = program.Model().prozesse.Current();
    if (h.kind == K::Schritt && h.step >= 1 && h.step <= p.UsedSteps()) {
        // The step shows (or no longer shows) its texts.
        p.StepMark(h.step) = p.StepMark(h.step) != 0 ? 0 : 1;
        program.Model().currentProzessChangePending = true;
        RepaintWindow(window);
    }
}

void FlowChartMouseMove(ValdoranProgram& program, TACW& window, int x, int y, int buttons) {
    TFlowChartWindowState& s = FlowChartWindowState();
    if (!InFlowChart(window) || s.current.kind == K::KeinObjekt) return;
    // Moves of less than 2 pixels (|dx| + |dy|) do not count.
    if (std::abs(x - s.filterX) + std::abs(y - s.filterY) < 2) return;
    s.filterX = x;
    s.filterY = y;
    DragFlowElement(program, window, s.current.kind, x, y, (buttons & 1) != 0);
}

void FlowChartMouseUp(ValdoranProgram& program, TACW& window, int x, int y, int /*buttons*/) {
    if (FlowDrag().state == TFlowDragState::Armed) CancelFlowDrag(window);
    else if (FlowDrag().state == TFlowDragState::Dragging) DropFlowElement(program, window, x, y);
}

void EditFlowElementAt(ValdoranProgram& program, TACW& window, int x, int y) {
    if (!InFlowChart(window)) return;
    SelectFlowElementAt(program, window, x, y);
    const TFlowHit& h = FlowChartWindowState().current;
    const Prozess& p = program.Model().prozesse.Current();
    if (h.kind == K::Aktion) {
        ExecChildWindowCommand(window, 143);
    } else if (h.kind == K::LBEingang) {
        const int source = p.Logikblock(h.step).gates[h.index].inputs[h.input - 1].source;
        if (source >= kGateInputBase) ShowNotPossible();
        else ExecChildWindowCommand(window, 526);
    }
    if (h.kind != K::KeinObjekt) RepaintWindow(window);
}

void ShowAblaufplan(ValdoranProgram& program, TACW& w) {
    ProjectModel& m = program.Model();
    TFlowChartWindowState& s = FlowChartWindowState();
    s.metrics.startRow = 2;
    s.current = TFlowHit{};
    s.marked = {};
    s.mode = TFlowDisplayMode::Normal;
    s.firstRow = s.firstColumn = 0;
    s.normalScroll = s.overviewScroll = {};
    if (TAW* main = MainWindow()) main->flowLayoutRequested = true;
    CalcProzessTiming(m.prozesse.Current(), m.param.basistaktMs.ToExtended());
    w.verticalRange.requested = 0;
    const std::string caption = "Ablaufplan " + m.prozesse.Current().name.str();
    if (w.childIndex == cwAblaufplan) {
        // The flow-chart window itself: it takes the view and comes up; its
        // "Schliessen" hides it again.
        ShowView(w, kViewAblaufplan, FlowMenuWithoutObject(m));
        w.captionPath = caption;
        w.SetCaption(w.captionPath.view());
        ShowChildWindow(w);
    } else {
        EnterView(w, nullptr, kViewAblaufplan, FlowMenuWithoutObject(m), caption);
    }
    s.zoomPending = true;
    ShowNormalFlowChart(m, w);
}

void ShowAblaufplanReadOnly(ValdoranProgram& program, TACW& w) {
    ShowAblaufplan(program, w);
    SetWindowMenu(w, 212);
    FlowChartWindowState().mode = TFlowDisplayMode::ReadOnly;
    RequestFlowLayout(w);
}

void InstallFlowChart(ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    RegisterViewPainter(kViewAblaufplan, [p](const TViewTarget& target, const TRect&) {
        auto* window = dynamic_cast<TACW*>(target.window);
        if (OutputCanvas() == nullptr || window == nullptr) return;
        TACW& w = *window;
        ProjectModel& m = p->Model();
        const int current = m.prozesse.CurrentNr();
        if (const TAW* main = MainWindow(); main && main->flowLayoutRequested && current >= 1 &&
                                            current <= kMaxProzesse) {
            // A process shown for the first time (new, copied, imported) or
            // after a change of its cycle times gets its cycle counts first:
            // the wait boxes show the cycles the run will wait.
            CalcProzessTiming(m.prozesse.Current(), m.param.basistaktMs.ToExtended());
            UpdateLogikblockTiming(m.prozesse.Current(), m.RunState(current));
        }
        DrawFlowChartView(w, *OutputCanvas(), p->Model(), w.verticalRange.position,
                          w.verticalRange.requested);
        DrawDraggedFlowElement(*OutputCanvas(), *p);
    });
    // The flow chart opens in its own window, which can be minimised and
    // closed apart from the main window.
    CommandHandlers().Register(TDispatcher::Main, TCommandCode(124), [p](TACW& w, TCommandCode) {
        TACW* flow = WindowTable[cwAblaufplan];
        ShowAblaufplan(*p, flow != nullptr ? *flow : w);
    });
    CommandHandlers().Register(TDispatcher::Child, TCommandCode(868), [p](TACW& w, TCommandCode) {
        TACW* flow = WindowTable[cwAblaufplan];
        ShowAblaufplanReadOnly(*p, flow != nullptr ? *flow : w);
    });
    RegisterFlowChartCommands(CommandHandlers(), program);
    RegisterFlowChartViewCommands(CommandHandlers(), program);
    TMainWindowHooks& hooks = MainWindowHooks();
    // Other views' double clicks go on to the handler installed before.
    hooks.doubleClick = [p, before = hooks.doubleClick](TACW& w, int x, int y, int buttons) {
        if (InFlowChart(w)) return EditFlowElementAt(*p, w, x, y);
        if (before) before(w, x, y, buttons);
    };
    // Del deletes the flow chart's current object, unless a project runs or
    // a dialog is open; every other key goes on to the handler before.
    hooks.shortCut = [before = hooks.shortCut](const TKeyEvent& key) {
        TACW* w = KeyboardWindow();
        if (key.key == VK_DELETE && key.shift == 0 && w != nullptr && InFlowChart(*w) && !ProjectRunning() &&
            !DialogState.dialogActive) {
            ExecChildWindowCommand(*w, 146);
            return true;
        }
        return before && before(key);
    };
}

}  // namespace valdoran
