/*
 * Turns left-button moves over the flow chart into a drag, and the release into a move or copy of
 * the chosen element. DragFlowElement takes the shared FlowDrag state from idle through armed to
 * dragging and scrolls near the edges, while DrawDraggedFlowElement paints the box at the pointer.
 * DropFlowElement finds the target, works out what is permitted, asks through AskFlowDropAction
 * and runs CopyFlowObject. The source is the current object in FlowChartWindowState, which has to
 * stay unchanged until the drop.
 */
#include "ui/mainwindow/input/flow_chart_drag.h"

#include <algorithm>
#include <cmath>

#include "editing/flow/flow_edit.h"
#include "engine/program/program_startup.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_settings.h"
#include "ui/mainwindow/commands/flow_chart_commands.h"
#include "ui/mainwindow/input/flow_chart_input.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/scroll_positions.h"

namespace valdoran {

namespace {

using K = TAblaufObjektKind;

constexpr int kIdMove = 11;
constexpr int kIdCopy = 12;

bool Draggable(K kind) { return kind == K::Aktion || kind == K::LBEingang || kind == K::Schritt; }

// Uses the layout and cell sizes that the last paint stored, so the hit matches the chart on the
// screen.
TFlowHit HitAt(ValdoranProgram& program, int x, int y) {
    const TFlowChartWindowState& s = FlowChartWindowState();
    return FindFlowElementAt(program.Model().prozesse.Current(), s.metrics, s.layout, x, y, s.firstColumn,
                             s.firstRow, s.cellWidth, s.rowHeight);
}

// Steps count from 1, gate indexes from 0. A reference outside the process gives 0, and the drop
// then offers copying only.
int GateInputs(const Prozess& p, const TAblaufObjektRef& r) {
    if (r.step < 1 || r.step > p.UsedSteps() || r.index >= kLogikbausteine) return 0;
    return p.Logikblock(r.step).gates[r.index].inputCount;
}

}  // namespace

TFlowDrag& FlowDrag() {
    static TFlowDrag drag;
    return drag;
}

// Both limits belong to replacing: -0.28 and 0.28 replace, -0.3 gives before and 0.3 behind.
int FlowDropPlacement(double fraction) {
    if (fraction < -0.28) return kPlaceBefore;
    if (fraction <= 0.28) return kPlaceReplace;
    return kPlaceBehind;
}

std::string DescribeFlowElement(ValdoranProgram& program, const TAblaufObjektRef& r) {
    const Prozess& p = program.Model().prozesse.Current();
    return GetFlowObjectText(p, r) + " \"" + GetFlowObjectElementText(p, r, FlowElementTexts(program.Model())) +
           "\"";
}

void DragFlowElement(ValdoranProgram& program, TACW& window, TAblaufObjektKind kind, int x, int y,
                     bool leftButton) {
    if (!Draggable(kind) || !leftButton) return;
    TFlowDrag& d = FlowDrag();
    TFlowChartWindowState& s = FlowChartWindowState();
    if (d.state == TFlowDragState::Idle) {
        window.SetCursor(crDrag);
        d.state = TFlowDragState::Armed;
    }
    d.x = x;
    d.y = y;
    // The column is cut off, the row is rounded: with cells 8 wide and 20 high, x 15 gives column
    // 1, y 29 gives row 1 and y 30 gives row 2. The max calls prevent a division by zero.
    d.column = x / std::max(1, s.cellWidth);
    d.row = static_cast<int>(std::lround(double(y) / std::max(1, s.rowHeight)));
    // Inside the last handled cell nothing more happens, so an armed drag stays armed and
    // FlowChartMouseUp cancels it instead of dropping. The pointer position is already updated by
    // then.
    if (d.column == d.lastColumn && d.row == d.lastRow) return;
    d.state = TFlowDragState::Dragging;
    d.lastColumn = d.column;
    d.lastRow = d.row;
    // Tested before the scrolling below, while firstRow still fits the painted chart. Only the
    // kind is compared.
    window.SetCursor(HitAt(program, x, y).kind == kind ? crDrag : crNoDrop);
    // Near the top or the bottom edge the chart scrolls by 4 rows.
    const int h = std::abs(window.ClientSize().y);
    // An eighth of the height at either edge: at 400 pixels, y below 50 scrolls up and y above 350
    // scrolls down. This needs a change of cell, so a resting pointer does not scroll.
    const int band = h / 8;
    const int lowest = 0;
    const int highest = std::max<int>(0, s.metrics.rowCount);
    if (y < band) s.firstRow = std::max(lowest, s.firstRow - 4);
    else if (y > h - band) s.firstRow = std::min(highest, s.firstRow + 4);
    // The chart's rows are the window's line range: the bar follows.
    TLineRange& range = window.verticalRange;
    range.minimum = std::int16_t(lowest);
    range.maximum = std::int16_t(std::max(highest, lowest + 1));
    range.requested = std::int16_t(s.firstRow);
    ApplyVScrollPosition(window);
    RepaintWindow(window);
}

void DrawDraggedFlowElement(ICanvas& canvas, ValdoranProgram& program) {
    const TFlowDrag& d = FlowDrag();
    const TFlowChartWindowState& s = FlowChartWindowState();
    if (d.state != TFlowDragState::Dragging || !Draggable(s.current.kind)) return;
    const Prozess& p = program.Model().prozesse.Current();
    const TAblaufObjektRef r = RefOf(s.current);
    const std::string text = s.current.kind == K::Schritt
                                 ? GetFlowObjectText(p, r)
                                 : GetFlowObjectElementText(p, r, FlowElementTexts(program.Model()));
    // Two cells wider than the text and at least 12 cells: with 8-pixel cells, 5 characters give
    // 96 pixels and 20 give 176.
    const int width = std::max(12, int(text.size()) + 2) * std::max(1, s.cellWidth);
    const int half = std::max(2, s.rowHeight / 2);
    // Steps grey, actions yellow, inputs light blue, as the chart fills them.
    const TColorRef fill = s.current.kind == K::Schritt ? 0xC8C8C8 : s.current.kind == K::Aktion ? 0x80FFFF : 0xFFE0C0;
    canvas.SetPen(TPen{kColorRefBlack, 2, TPenStyle::Dot});
    canvas.SetBrush(TBrush{fill, TBrushStyle::Solid, nullptr});
    const TRect box{d.x, d.y - half, d.x + width, d.y + half};
    canvas.Rectangle(box);
    canvas.SetBrush(TBrush{fill, TBrushStyle::Clear, nullptr});
    canvas.TextOut(box.left + s.cellWidth, box.top + 1, text);
}

void CancelFlowDrag(TACW& window) {
    FlowDrag().state = TFlowDragState::Idle;
    window.SetCursor(crDefault);
    RepaintWindow(window);
}

bool AskFlowDropAction(ValdoranProgram& program, TACW& window, bool moveAllowed, int placement,
                       const TAblaufObjektRef& dragged, const TAblaufObjektRef& target, bool& move) {
    const std::string s = DescribeFlowElement(program, dragged);
    const std::string t = DescribeFlowElement(program, target);
    const std::string word = FlowPlacementWord(placement);
    const std::string description = placement == kPlaceReplace ? t + "\r\nersetzen durch\r\n" + s
                                                                : s + "\r\n" + word + "\r\n" + t;
    TBoxRequest request;
    if (moveAllowed) {
        request.caption = word + ": Verschieben, Kopieren, Abbruch";
        request.buttons.count = 3;
        request.buttons.captions = {"Verschieben", "Kopieren", "Abbruch"};
        request.buttons.ids = {kIdMove, kIdCopy, kIdCancel};
        request.text = description + "\r\nVerschieben Kopieren Abbruch?";
    } else {
        request.caption = word + ": Kopieren, Abbruch";
        request.buttons.count = 2;
        request.buttons.captions = {"Kopieren", "Abbruch", ""};
        request.buttons.ids = {kIdCopy, kIdCancel, 0};
        request.text = description + "\r\nKopieren Abbruch ?";
    }
    // This box has no help button.
    const bool help = DialogSettings.helpButtons;
    // The setting is shared with other dialogs, so the old value goes back as soon as the box
    // closes.
    DialogSettings.helpButtons = false;
    const int answer = ShowBox(window.Ref(), request);
    DialogSettings.helpButtons = help;
    move = answer == kIdMove;
    return answer == kIdMove || answer == kIdCopy;
}

void DropFlowElement(ValdoranProgram& program, TACW& window, int x, int y) {
    window.SetCursor(crDefault);
    const TFlowHit hit = HitAt(program, x, y);
    int placement = FlowDropPlacement(hit.fraction);
    // Idle before the question, so a repaint while the box is open no longer draws the dragged
    // element.
    FlowDrag().state = TFlowDragState::Idle;
    const TAblaufObjektRef target = RefOf(hit);
    const TAblaufObjektRef dragged = RefOf(FlowChartWindowState().current);
    Prozess& p = program.Model().prozesse.Current();
    // Only another element of the same kind counts as a target; anything else ends the drag
    // without a question.
    if (target.kind == dragged.kind && !target.Empty() && !(target == dragged)) {
        // A move must leave enough behind: with 3 or fewer used steps, a single action or a single
        // gate input, only copying is offered.
        bool moveAllowed = false;
        switch (dragged.kind) {
            case K::Schritt:
                moveAllowed = p.UsedSteps() > 3;
                if (placement == kPlaceReplace) placement = kPlaceBehind;  // steps are never replaced
                break;
            case K::Aktion: moveAllowed = p.Schritt(dragged.step).actionCount > 1; break;
            case K::LBEingang: moveAllowed = GateInputs(p, dragged) > 1; break;
            default: break;
        }
        bool move = false;
        if (AskFlowDropAction(program, window, moveAllowed, placement, dragged, target, move)) {
            if (!CopyFlowObject(p, move, placement == kPlaceReplace, placement, dragged, target))
                ShowFehlerMeldung("Konnte nicht ausgeführt werden"_cp);
            // The copy can shift steps and indexes, so the old reference must not stay current.
            ForgetCurrentFlowObject(program.Model(), window);
            FlowChanged(program, window);
        }
    }
    // Also runs after a cancelled drop or one without a valid target, to clear the dragged box
    // from the chart.
    RepaintWindow(window);
}

}  // namespace valdoran
