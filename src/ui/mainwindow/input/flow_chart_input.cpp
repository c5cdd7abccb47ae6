#include "ui/mainwindow/input/flow_chart_input.h"

#include <algorithm>

#include "editing/flow/flow_drawing.h"
#include "engine/program/program_startup.h"
#include "foundation/drawing/text_screen.h"
#include "project/model/model.h"
#include "ui/framework/views/view_painters.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/flow_chart_commands.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

// The menu of the flow-chart window when a step is the current object.
constexpr std::uint16_t kMenuFlowStep = 6;

TFlowDrawing DrawingOf(ProjectModel& m, const TFlowChartWindowState& s) {
    TFlowDrawing d;
    d.cellWidth = s.cellWidth;
    d.rowHeight = s.rowHeight;
    d.firstColumn = s.firstColumn;
    d.firstRow = s.firstRow;
    d.textHeight = std::max(1, s.rowHeight * 10 / 16 / 2 * 2);
    const TAnweisungTable* a = m.anweisungen.get();
    d.actionText = [a](int nr) -> std::string {
        if (a == nullptr || nr < 0 || nr > a->count || nr > kMaxAnweisungIndex)
            return "Anweisungsnummer falsch:" + std::to_string(nr);
        std::string name = a->items[nr].name.str();
        return name.empty() ? "Anweisung" + std::to_string(nr) : name;
    };
    const TBedingungTable* b = m.bedingungen.get();
    d.conditionText = [b](int nr) -> std::string {
        if (b == nullptr || nr < 0 || nr >= kBedingungSlots) return "Bed." + std::to_string(nr);
        return b->items[nr].name.str();
    };
    return d;
}

}  // namespace

TFlowChartWindowState& FlowChartWindowState() {
    static TFlowChartWindowState state;
    return state;
}

void PaintFlowChart(ICanvas& canvas, ProjectModel& m) {
    TFlowChartWindowState& s = FlowChartWindowState();
    const TPoint cell = canvas.TextExtent("M");
    s.cellWidth = std::max(1, cell.x);
    s.rowHeight = std::max(2, int(cell.y * 1.6 + 0.5) / 2 * 2);
    const TRect area = canvas.ClipRect();
    const int width = area.right - area.left;
    s.metrics.stepLineColumn = static_cast<std::int16_t>(width > 0 ? width / (2 * s.cellWidth) : 40);
    const Prozess& p = m.prozesse.Current();
    LayoutFlowChart(p, s.metrics, s.layout, s.metrics.stepLineColumn, s.metrics.startRow);
    DrawFlowChart(canvas, p, s.metrics, s.layout, DrawingOf(m, s), 1, p.UsedSteps());
}

std::string FlowChartMouseDown(ProjectModel& m, int x, int y, int /*buttons*/) {
    TFlowChartWindowState& s = FlowChartWindowState();
    const Prozess& p = m.prozesse.Current();
    s.current = FindFlowElementAt(p, s.metrics, s.layout, x, y, s.firstColumn, s.firstRow, s.cellWidth,
                                  s.rowHeight);
    std::string text = FlowObjectKindName(s.current.kind);
    switch (s.current.kind) {
        case TAblaufObjektKind::KeinObjekt: break;
        case TAblaufObjektKind::Zweiganfang:
        case TAblaufObjektKind::Zweigende: text += " " + std::to_string(s.current.step); break;
        case TAblaufObjektKind::Aktion:
        case TAblaufObjektKind::Logikbaustein:
            text += " " + std::to_string(s.current.index) + ", Schritt " + std::to_string(s.current.step);
            break;
        case TAblaufObjektKind::LBEingang:
            text += " " + std::to_string(s.current.input) + ", Logikbaustein " + std::to_string(s.current.index) +
                    ", Schritt " + std::to_string(s.current.step);
            break;
        default: text += " " + std::to_string(s.current.step); break;
    }
    return text;
}

void InstallFlowChart(ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    RegisterViewPainter(kViewAblaufplan, [p](const TViewTarget&, const TRect&) {
        if (OutputCanvas() != nullptr) PaintFlowChart(*OutputCanvas(), p->Model());
    });
    CommandHandlers().Register(TDispatcher::Main, TCommandCode(124), [](TACW& w, TCommandCode) {
        FlowChartWindowState().metrics.startRow = 2;
        EnterView(w, nullptr, kViewAblaufplan, kMenuFlowStep, "Ablaufplan");
    });
    RegisterFlowChartCommands(CommandHandlers(), program);
    MainWindowHooks().mouseDown = [p](TACW& w, int x, int y, int buttons) {
        if (w.viewType != kViewAblaufplan) return;
        SetStatusPanel(0, FlowChartMouseDown(p->Model(), x, y, buttons));
        const auto kind = FlowChartWindowState().current.kind;
        if (kind != TAblaufObjektKind::KeinObjekt) SetWindowMenu(w, static_cast<std::uint16_t>(kind));
        w.Invalidate();
    };
}

}  // namespace valdoran
