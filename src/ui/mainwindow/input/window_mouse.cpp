/*
 * Turns mouse and key events of the program's windows into selections, commands and pointer state.
 * InstallWindowInput hangs the handlers into the main window hooks; most of them first ask whether
 * the project is running, and then only record the event for the run or ignore it. While editing,
 * a click goes from pixel to text row, from row to element number and from there into the window's
 * current line. Commands such as change, definition and where-used then act on that line, so the
 * row must be selected before they are started. The pointer state is a single object shared by all
 * windows.
 */
#include "ui/mainwindow/input/window_mouse.h"
#include "ui/mainwindow/commands/dictionary_commands.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>
#include <cstdlib>

#include "editing/elements/element_commands.h"
#include "editing/elements/process_variable_name.h"
#include "engine/language/tokens.h"
#include "engine/program/program_startup.h"
#include "foundation/drawing/environment.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/numbers/real_text.h"
#include "lists/install_element_lists.h"
#include "lists/io/io_card_views.h"
#include "lists/windows/element_list_kinds.h"
#include "project/code/sys_routine_view.h"
#include "project/program/program_state.h"
#include "project/run/process_run.h"
#include "ui/framework/dialogs/dialog_settings.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/autoplay.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/element_list_commands.h"
#include "ui/mainwindow/commands/measurement_commands.h"
#include "measure/recording/storage_files.h"
#include "ui/mainwindow/commands/variable_list_commands.h"
#include "ui/mainwindow/input/element_usage.h"
#include "ui/mainwindow/input/usage_tree.h"
#include "ui/mainwindow/input/flow_chart_drag.h"
#include "ui/mainwindow/input/flow_chart_input.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/visucontrols/visu_value_entry.h"
#include "ui/mainwindow/windows/standard_list_windows.h"
#include "ui/mainwindow/windows/child_window.h"
#include "visu/geometry/visu_geometry.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdAendern = 112;
constexpr TCommandCode kCmdLoeschen = 113;
constexpr TCommandCode kCmdDefinition = 236;
constexpr TCommandCode kCmdBenutzung = 417;
constexpr TCommandCode kCmdKontexthilfe = 92;
// Added to a process variable's number, which counts from 1, so the first process variable is
// system variable 43.
constexpr int kFirstProzessSysVar = 42;
constexpr int kDataListLines = 150;

// Operand classes of the where-used information.
constexpr int kClassTextVar = 63;
// This and the next two values must stay consecutive: ShowUsageOfKind adds an operand class of 0
// to 2 to this one.
constexpr int kClassSysVar = 71;
constexpr int kClassVar = 72;
constexpr int kClassIOVar = 73;
constexpr int kClassSysProc = 74;
constexpr int kClassSysFunc = 75;
constexpr int kClassUserProc = 78;
constexpr int kClassUserFunc = 79;
constexpr int kClassStatement = 80;
constexpr int kClassCondition = 81;

// Element kinds of the where-used information (a view type or one of the
// kinds the system-element and graphic-variable lists stand for).
constexpr int kKindStatement = 5;
constexpr int kKindCondition = 6;
// Also the result for a graphic variable whose operand class has no kind of its own;
// ShowUsageOfKind has no case for it and returns false.
constexpr int kKindGraphic = 8;
constexpr int kKindMonitor = 9;
constexpr int kKindSysProc = 10;
constexpr int kKindSysFunc = 11;
constexpr int kKindSysVar = 12;
constexpr int kKindVar = 13;
constexpr int kKindIOVar = 14;
constexpr int kKindTextVar = 15;
constexpr int kKindUserProc = 16;
constexpr int kKindUserFunc = 17;
constexpr int kKindProzessVar = 62;

// Shared by all windows. F6 stops at page 1, while F5 has no upper limit.
int HelpPage = 1;  // the help page F5 and F6 step through

bool InRange(int n, int count) { return n >= 1 && n <= count; }

bool IsVisuDisplay(int view) { return IsVisuDisplayView(TViewKind(view)); }

bool IsVisuList(int view) { return view == 31 || (view >= 48 && view <= 50); }

// A text input has the keyboard focus: Del belongs to it.
bool TextInputFocused() {
    const QWidget* w = QApplication::focusWidget();
    // A combo box counts only if it is editable; with a plain selection box in focus, Del still
    // deletes the current element.
    return w != nullptr && (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
                            qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
                            (qobject_cast<const QComboBox*>(w) && static_cast<const QComboBox*>(w)->isEditable()));
}

// A dialog (or a message box) has the keyboard: the modal one, else the
// window of the focused control.
bool DialogHasKeyboard() {
    const QWidget* w = QApplication::activeModalWidget();
    // Dialogs that are not modal are found only this way, through the window of the control that
    // has the focus.
    if (w == nullptr && QApplication::focusWidget() != nullptr) w = QApplication::focusWidget()->window();
    return w != nullptr && qobject_cast<const QDialog*>(w) != nullptr;
}

// The where-used information of element kind and number.
bool ShowUsageOfKind(ValdoranProgram& program, TACW& window, int kind, int n, int currentElement,
                     bool sorted) {
    ProjectModel& m = program.Model();
    // The users as a tree, or with sorted the final places as a flat list.
    auto show = [&](int cls, int number) {
        // The flag is global and holds for this one call. It is set back afterwards because later
        // where-used calls from elsewhere would otherwise show the flat list as well.
        UsageFlatListMode() = sorted;
        ShowElementUsage(program, window, cls, number);
        UsageFlatListMode() = false;
    };
    // The result says whether the kind has a where-used display. A number out of range shows
    // nothing but still returns true; only an unknown kind returns false, which lets the right
    // click fall back to the definition.
    switch (kind) {
        case kKindStatement:
            if (n >= 1 && n <= m.anweisungen->count) show(kClassStatement, n);
            return true;
        case kKindCondition:
            if (n >= 1 && n <= m.bedingungen->count) show(kClassCondition, n);
            return true;
        case kKindMonitor: {
            // A monitor variable stands for the variable it shows.
            const int count = std::clamp<int>(m.param.monitorVarZahl, 0, kMaxMonitorVars);
            if (InRange(n, count)) {
                const TOperandRef ref = m.param.monitorVars[n - 1];
                // Operand classes 0 to 2 are moved up to 71 to 73, so 1 becomes 72, the class of
                // variables. Higher values are already classes of the search and pass unchanged.
                const int cls = ref.operandClass <= 2 ? kClassSysVar + ref.operandClass : ref.operandClass;
                show(cls, ref.number);
            }
            return true;
        }
        case kKindSysProc:
            if (InRange(n, SysRoutineView().Count(TSysRoutineTable::Procedures)))
                show(kClassSysProc, n);
            return true;
        case kKindSysFunc:
            if (InRange(n, SysRoutineView().Count(TSysRoutineTable::Functions)))
                show(kClassSysFunc, n);
            return true;
        case kKindUserProc:
            if (InRange(n, m.uprocs->count)) show(kClassUserProc, n);
            return true;
        case kKindUserFunc:
            if (InRange(n, m.ufuncs->count)) show(kClassUserFunc, n);
            return true;
        case kKindSysVar:
            if (InRange(n, int(m.sysvars.Count()))) show(kClassSysVar, n);
            return true;
        case kKindVar:
            if (InRange(n, int(m.variablen.Count()))) show(kClassVar, n);
            return true;
        case kKindIOVar:
            if (InRange(n, int(m.iovars.Count()))) show(kClassIOVar, n);
            return true;
        case kKindTextVar:
            // Text variables go by the window's current element, not by n.
            if (InRange(currentElement, int(m.textvars.Count())))
                show(kClassTextVar, currentElement);
            return true;
        case kKindProzessVar:
            // Process variable 5 is searched as system variable 47.
            if (InRange(n, kProzessVariablen)) show(kClassSysVar, n + kFirstProzessSysVar);
            return true;
        default: return false;
    }
}

// The element of row r (first visible line f) in the view; 0 when the row
// holds none. View 8 counts from 0: its result is the entry + 1.
int ElementOfRow(ValdoranProgram& program, TACW& window, int r) {
    ProjectModel& m = program.Model();
    // Only views 23 and 71 add the scroll position; the other views take the row as it is and
    // subtract just the lines above their first element. In view 1, for example, row 6 is process
    // 1.
    const int f = std::max<int>(window.verticalRange.position, 1);
    switch (window.viewType) {
        case 1: {
            const int n = r - 5;
            return InRange(n, m.param.prozessZahl) ? n : 0;
        }
        case 8: {
            const int n = r - 6;
            const int count = std::clamp<int>(m.param.grafikVarZahl, 0, kMaxGrafikVars);
            // Row 6 is entry 0 and gives 1, so that 0 stays free for no hit; SelectClickedRow
            // takes the 1 off again.
            return n >= 0 && n < count ? n + 1 : 0;
        }
        case 18: {
            const int n = r - 4;
            return InRange(n, int(m.speicherprozesse.Count())) ? n : 0;
        }
        case 20: {
            const int n = r - 2;
            return InRange(n, int(m.treiber.Count())) ? n : 0;
        }
        case 21: {
            const int n = r - 2;
            return InRange(n, int(m.ioKarten.Count())) ? n : 0;
        }
        case 23: {
            const int n = r + f - 3;
            return InRange(n, kDataListLines) ? n : 0;
        }
        case 34: {
            const int n = r - 2;
            const int sp = ChosenSpeicherprozess();
            // The rows are the columns of the chosen storage process, so without a valid choice no
            // row can be hit. The check also has to come before the table is indexed with sp.
            if (!InRange(sp, int(m.speicherprozesse.Count()))) return 0;
            const int count = std::clamp<int>(m.speicherprozesse[std::size_t(sp)].spaltenzahl, 0, kSpeicherprozSpalten);
            return InRange(n, count) ? n : 0;
        }
        case 56: {
            const int n = r - 5;
            return InRange(n, int(m.speicherprozesse.Count())) ? n : 0;
        }
        case 71: {
            const int n = r + f - 3;
            return IsKeywordToken(n) ? n : 0;
        }
        case 107: {
            const int n = r - 1;
            return InRange(n, Autoplay().list.count) ? n : 0;
        }
        case 110:
        case 111: {
            // The play list of the media service; without it the list is
            // empty and only the line for a new entry is there.
            const int n = r - 1;
            return InRange(n, 1) ? n : 0;
        }
        default: return 0;
    }
}

// Whether the view maps rows to elements.
bool MapsRows(int view) {
    // Must agree with the cases of ElementOfRow, plus 79 and 80, which SelectDicViewRow handles. A
    // view missing here can't be selected with the left button, though the right button and the
    // double click would still reach it, as they go through MapRow without this check.
    switch (view) {
        case 1: case 8: case 18: case 20: case 21: case 23: case 34: case 56: case 71: case 107:
        case 79: case 80: case 110: case 111: return true;
        default: return false;
    }
}

// The row under the pointer as the window's element; true on a hit.
bool MapRow(ValdoranProgram& program, TACW& window, int x, int y) {
    return SelectClickedRow(program, window, x, y, TextRowAt(window, y));
}

}  // namespace

// --- the pointer state ----------------------------------------------------------

TPointerState& PointerState() {
    static TPointerState state;
    return state;
}

void ResetPointerState() {
    // Assigns into the existing object, so the address of its run part, which InstallWindowInput
    // hands to the program context, stays valid.
    PointerState() = TPointerState{};
}

bool PassesMoveFilter(int x, int y) {
    TPoint& last = PointerState().lastCounted;
    // The distance is the sum of both axes, and the reference point moves only when a move passes.
    // Slow movement therefore adds up: from (10,10) a move to (11,10) is dropped, but (12,10) is 2
    // away and counts.
    if (std::abs(x - last.x) + std::abs(y - last.y) < 2) return false;
    last = {x, y};
    return true;
}

int TextRowAt(const TACW& window, int y) {
    // Uses the line height and origin the window was last painted with, so that the row fits what
    // is on screen. A height of 0 means the window has none recorded, and the values of TextScreen
    // stand in.
    const int height = window.paintedLineHeight != 0 ? window.paintedLineHeight : TextScreen.LineHeight;
    const int origin = window.paintedLineHeight != 0 ? window.paintedOriginY : TextScreen.TextOriginY;
    // Needed because integer division rounds toward zero: a point just above the text would
    // otherwise give row 1.
    if (y < origin) return 0;
    // With origin 20 and height 16, y = 52 gives 32 / 16 + 1 = row 3. The lower limit of 1 avoids
    // a division by zero.
    return (y - origin) / std::max(height, 1) + 1;
}

// --- rows, kinds, where-used -------------------------------------------------------

bool SelectClickedRow(ValdoranProgram& program, TACW& window, int x, int y, int row) {
    if (window.viewType == kViewAblaufplan) {
        // The flow chart selects by point, not by row, and only in its normal display mode. There
        // the result is true wherever the point lies.
        if (FlowChartWindowState().mode != TFlowDisplayMode::Normal) return false;
        SelectFlowElementAt(program, window, x, y);
        return true;
    }
    if (window.viewType == 79 || window.viewType == 80) return SelectDicViewRow(window, row);
    const int n = ElementOfRow(program, window, row);
    // A click beside the rows keeps the earlier selection and doesn't repaint.
    if (n == 0) return false;
    if (window.viewType == 1) {
        // A process is also made the current one in the model; for the other views only the line
        // or its own selection changes.
        program.Model().prozesse.SelectCurrent(n);
        window.currentLine = std::uint16_t(n);
    } else if (window.viewType == 8) {
        window.currentLine = std::uint16_t(n - 1);  // 0-based
    } else if (window.viewType == 23) {
        // The window's line names the card; the channel is chosen apart.
        SelectedChannelLine() = n;
    } else if (window.viewType == 56) {
        // The storage process's file becomes the current measurement file.
        window.currentLine = std::uint16_t(n);
        MessdateiCommands().current = SpeicherprozessPathIn(
            program.FileNames().Name(pfFolder), program.Model().speicherprozesse[std::size_t(n)]);
    } else {
        window.currentLine = std::uint16_t(n);
    }
    RepaintWindow(window);
    return true;
}

int GetFlowKindHelpId(int kind) {
    switch (kind) {
        case 1: return 320;
        case 2: return 318;
        case 3: return 319;
        case 4: return 317;
        case 5: case 6: case 10: return 316;
        case 7: case 8: case 9: return 321;
        default: return 315;
    }
}

bool ShowElementUsageByView(ValdoranProgram& program, TACW& window, int element, int viewType, bool sorted) {
    ProjectModel& m = program.Model();
    int kind = viewType;
    int n = element;
    if (viewType == kKindGraphic) {
        // The entry (0-based) of the graphic-variable list names a variable.
        const int count = std::clamp<int>(m.param.grafikVarZahl, 0, kMaxGrafikVars);
        // False, not true, for an entry out of range, so the caller can offer something else.
        if (count == 0 || element < 0 || element >= count) return false;
        const TOperandRef ref = m.param.grafikVars[element];
        // An entry with operand class 1 and number 7 becomes kind 13 with n = 7. Classes above 2
        // end as kKindGraphic and so as false.
        kind = ref.operandClass == 0 ? kKindSysVar : ref.operandClass == 1 ? kKindVar
               : ref.operandClass == 2 ? kKindIOVar : kKindGraphic;
        n = ref.number;
    } else if (viewType == kKindSysVar) {
        // The system-element list: kind x 1000 + number.
        const int listKind = element / 1000;
        // An element of 2005 is number 5 of list kind 2. The kind is taken from the undivided
        // element, so n may be overwritten here.
        n = element % 1000;
        kind = listKind == kSystemElementProcedure ? kKindSysProc
               : listKind == kSystemElementFunction ? kKindSysFunc : kKindSysVar;
    }
    return ShowUsageOfKind(program, window, kind, n, window.currentLine, sorted);
}

void ShowCurrentElementUsage(ValdoranProgram& program, TACW& window) {
    // Asks for the flat list of final places; a view without a where-used display gets the "not
    // possible" message.
    if (!ShowElementUsageByView(program, window, window.currentLine, window.viewType, true)) ShowNotPossible();
}

void ShowUsageByListKind(ValdoranProgram& program, TACW& window, int listKind, int element) {
    static constexpr int kKinds[] = {kKindSysProc, kKindSysFunc, kKindSysVar};
    // Has to stand before the table access, since listKind is used as its index: 0 for procedures,
    // 1 for functions, 2 for system variables.
    if (listKind < 0 || listKind > 2) return;
    ShowUsageOfKind(program, window, kKinds[listKind], element, element, false);
}

void DeleteCurrentElement(ValdoranProgram& program, TACW& window) {
    const int view = window.viewType;
    if (IsVisuDisplay(view) || IsVisuList(view)) {
        // The objects of a visualisation belong to its editor.
        ShowWindowMessage(window, NotAvailableText(kCmdLoeschen, "DeleteVisuObjects"));
        return;
    }
    if (view == kKindProzessVar) {
        ElementCommands commands(program.Model(), program.VisuSets());
        // A process variable is not removed; deleting it only resets its name. The list is marked
        // as changed and the list windows refreshed only if the reset returns true, while this
        // window is repainted either way.
        if (ResetProzessVariableName(program.Model(), commands, window.currentLine)) {
            program.Model().listChanged[lkProzessVariablen] = 1;
            RefreshListWindows(program);
        }
        RepaintWindow(window);
        return;
    }
    // The delete command of the view's kind; it rebuilds the menu and
    // repaints.
    RunElementListCommand(program, window, kCmdLoeschen);
}

void RunMouseMove(TACW&, int x, int y, int buttons) {
    TVisuMouseState& run = PointerState().run;
    run.x = x;
    run.y = y;
    // The buttons come as a bit mask of those held during the move, so 3 sets both flags. Clicks
    // are not derived from this; the press handlers record them.
    run.leftDown = (buttons & 1) != 0;
    run.rightDown = (buttons & 2) != 0;
}

// --- keys ---------------------------------------------------------------------------

TACW* KeyboardWindow() {
    // A hidden current window must not receive keys, so the first entry of the window table takes
    // over. That entry can be null, which the caller checks.
    if (CurrentWindow != nullptr && CurrentWindow->Visible()) return CurrentWindow;
    return WindowTable[0];
}

bool HandleShortCut(ValdoranProgram& program, TACW& window, const TKeyEvent& key) {
    // Returning false leaves the key to others, true consumes it. Del together with Shift is
    // passed on and deletes no element.
    if (key.shift != 0 && key.key == VK_DELETE) return false;
    switch (key.key) {
        case VK_DELETE:
            // Del is also passed on during a run, in a dialog or in a text input, where it must
            // not delete the selected element.
            if (ProjectRunning() || DialogState.dialogActive || TextInputFocused()) return false;
            DeleteCurrentElement(program, window);
            RepaintWindow(window);
            return true;
        case VK_F1:
            // In a dialog F1 is the dialog's: the page of its own id.
            if (DialogHasKeyboard()) return false;
            // During a run F1 is consumed without effect.
            if (!ProjectRunning()) window.ExecMenuCommand(kCmdKontexthilfe);
            return true;
        case VK_F1 + 1:  // F2
            if (!ProjectRunning() && !HelpFileName().empty()) ShowHelpKeyword(0, HelpFileName(), "");
            return true;
        case VK_F1 + 2:  // F3
            return true;
        case VK_F1 + 4:  // F5
        case VK_F1 + 5:  // F6
            if (ProjectRunning()) return true;
            if (key.key == VK_F1 + 4) {
                ++HelpPage;
            } else {
                // On the first page F6 is consumed but changes nothing, so the page number never
                // falls below 1.
                if (HelpPage <= 1) return true;
                --HelpPage;
            }
            ShowHelpContext(HelpPage);
            SetStatusPanel(3, "Hilfeid:" + std::to_string(HelpPage));
            // Stands after the help call so that this window, not the help page, is the one
            // activated last.
            window.Activate();
            return true;
        case VK_F1 + 6:  // F7: the next hit of the dictionary search
            if (window.viewType == 79 || window.viewType == 80) SearchDicView(window, false);
            return true;
        default: return false;
    }
}

// --- the handlers ---------------------------------------------------------------------

void WindowLeftButtonDown(ValdoranProgram& program, TACW& window, int x, int y) {
    TPointerState& s = PointerState();
    // Stored before the branch because WindowLeftButtonUp needs the press position during a run as
    // well, to tell a click from a drag.
    s.leftDown = {x, y};
    if (ProjectRunning()) {
        s.run.clicked = true;
        s.run.leftClickX = x;
        s.run.leftClickY = y;
        return;
    }
    // A drag is measured from the press.
    s.lastCounted = {x, y};
    FlowChartWindowState().filterX = x;
    FlowChartWindowState().filterY = y;
    // Other views ignore the press; selecting here means the element is already current when a
    // command or a drag follows.
    if (window.viewType == kViewAblaufplan || MapsRows(window.viewType))
        SelectClickedRow(program, window, x, y, TextRowAt(window, y));
}

void WindowLeftButtonUp(ValdoranProgram& program, TACW& window, int x, int y) {
    TPointerState& s = PointerState();
    if (ProjectRunning()) {
        // UpdateHandleCursor only yields 0 or 3 to 6, so 10 matches none of them and its next call
        // is certain to set the cursor again.
        s.handleMode = 10;
        SetArrowCursor();
        // The run is told of a release only in the window with index 0, while the switch check
        // below applies to all windows.
        if (window.childIndex == 0) {
            s.run.released = true;
            s.run.releaseX = x;
            s.run.releaseY = y;
            s.leftUp = {x, y};
        }
        // A click, not a drag (the move filter's 2 pixels), switches a
        // switch of the shown picture.
        if (std::abs(x - s.leftDown.x) + std::abs(y - s.leftDown.y) < 2)
            ClickVisuSwitchAt(window, x, y);
        return;
    }
    if (IsVisuDisplay(window.viewType)) return;  // the editor's move ends there
    s.leftUp = {x, y};
    // An armed drag has not become a real one yet and is given up; only a running drag drops its
    // element at the release point.
    if (FlowDrag().state == TFlowDragState::Armed) CancelFlowDrag(window);
    else if (FlowDrag().state == TFlowDragState::Dragging) DropFlowElement(program, window, x, y);
}

void WindowMouseMove(ValdoranProgram& program, TACW& window, int x, int y, int buttons) {
    if (ProjectRunning()) return RunMouseMove(window, x, y, buttons);
    if (window.viewType == kViewAblaufplan) {
        FlowChartMouseMove(program, window, x, y, buttons);
        return;
    }
    if (window.viewType == kViewVisuDisplay || window.viewType == 530) VisuDisplayMouseMove(window, x, y);
}

void VisuDisplayMouseMove(TACW& window, int x, int y) {
    // The filter is asked first, so its reference point moves on even if the window has no status
    // bar.
    if (!PassesMoveFilter(x, y) || window.StatusBar() == nullptr) return;
    const TPoint client = window.ClientSize();
    if (client.x <= 0 || client.y <= 0) return;
    // In the units of the elements' X and Y: percent of the drawn picture's
    // width, as a click of the editor takes the point.
    SetStatusPanel(2, "x=" + RealToStrFmt(PixelToPercent(x).ToExtended(), 4, 1) + "% y=" +
                          RealToStrFmt(PixelToPercentPos(y).ToExtended(), 4, 1) + "%");
}

int UpdateHandleCursor(int x, int y, int tolerance, const std::array<TPoint, 4>& handles) {
    int mode = 0;
    for (int k = 1; k <= 4; ++k) {
        const TPoint h = handles[std::size_t(k - 1)];
        // Corner k gives mode 2 + k. With tolerance 3 and corner 2 at (100,50), the pointer at
        // (102,48) gives mode 4. The loop runs to the end, so where corners overlap the last one
        // wins.
        if (std::abs(x - h.x) <= tolerance && std::abs(y - h.y) <= tolerance) mode = 2 + k;
    }
    TPointerState& s = PointerState();
    // The cursor is set only when the mode changes, not at every move over the same corner.
    if (mode != s.handleMode) {
        s.handleMode = mode;
        SetEditCursor(mode);
    }
    return mode;
}

void WindowRightButtonDown(ValdoranProgram& program, TACW& window, int x, int y) {
    TPointerState& s = PointerState();
    s.rightDown = {x, y};
    if (ProjectRunning()) {
        // Only the position is stored; unlike the left press, this sets no click flag.
        s.run.rightClickX = x;
        s.run.rightClickY = y;
        return;
    }
    if (window.viewType == kViewAblaufplan) {
        FlowRightClick(program, window, x, y);
        return;
    }
    if (IsVisuDisplay(window.viewType)) return;  // the visualisation editor's quick edit
    // MapRow must run first because it sets the current line used below. View 8 counts as hit even
    // beside its rows and then works with the line selected before.
    const bool hit = MapRow(program, window, x, y) || window.viewType == kKindGraphic;
    // A window with its own popup menu shows that instead of the where-used display, 30 pixels to
    // the right of the pointer.
    if (window.popupFlag != 0 && window.popupMenu) {
        const TPoint at = window.ClientToScreen(x + 30, y);
        window.popupMenu->Popup(at.x, at.y);
        return;
    }
    // The definition is only the second choice, for views that have no where-used display; without
    // a hit the window is just repainted.
    if (hit && !ShowElementUsageByView(program, window, window.currentLine, window.viewType))
        ExecChildWindowCommand(window, kCmdDefinition);
    RepaintWindow(window);
}

void WindowRightButtonUp(TACW&, int x, int y) {
    PointerState().rightUp = {x, y};
}

void WindowMiddleButtonDown(TACW&, int x, int y) {
    if (!ProjectRunning()) return;
    PointerState().cameraReference = {x, y};
}

void WindowDoubleClick(ValdoranProgram& program, TACW& window, int x, int y) {
    if (ProjectRunning()) return;
    TPointerState& s = PointerState();
    if (IsVisuDisplay(window.viewType)) {
        s.leftDown = {x, y};
        s.cameraReference = {x, y};
        return;
    }
    // Selects the row under the pointer before the change command runs, so that it acts on the
    // clicked element. Beside the rows nothing is opened.
    if (!MapRow(program, window, x, y)) return;
    ExecChildWindowCommand(window, kCmdAendern);
    RepaintWindow(window);
}

void InstallWindowInput(ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    ResetPointerState();
    // The run reads the mouse through this pointer, which is why the handlers write to
    // PointerState().run in place.
    program.Context().targets.mouse = &PointerState().run;
    TMainWindowHooks& hooks = MainWindowHooks();
    // The hooks keep a plain pointer to the program, so it must outlive them. The button value is
    // compared as a whole here, not bit by bit: a combined value such as 3 calls no handler.
    hooks.mouseDown = [p](TACW& w, int x, int y, int buttons) {
        if (buttons == 1) WindowLeftButtonDown(*p, w, x, y);
        else if (buttons == 2) WindowRightButtonDown(*p, w, x, y);
        else if (buttons == 4) WindowMiddleButtonDown(w, x, y);
    };
    hooks.mouseUp = [p](TACW& w, int x, int y, int buttons) {
        if (buttons == 1) WindowLeftButtonUp(*p, w, x, y);
        else if (buttons == 2) WindowRightButtonUp(w, x, y);
    };
    hooks.mouseMove = [p](TACW& w, int x, int y, int buttons) { WindowMouseMove(*p, w, x, y, buttons); };
    // The views' own double clicks and keys are chained in front of these.
    hooks.doubleClick = [p](TACW& w, int x, int y, int) { WindowDoubleClick(*p, w, x, y); };
    // A shortcut arrives without a window, so the target is chosen at each key press. Without any
    // window the key is reported as not handled.
    hooks.shortCut = [p](const TKeyEvent& key) {
        TACW* w = KeyboardWindow();
        return w != nullptr && HandleShortCut(*p, *w, key);
    };
    CommandHandlers().Register(TDispatcher::Child, kCmdBenutzung,
                               [p](TACW& w, TCommandCode) { ShowCurrentElementUsage(*p, w); });
}

}  // namespace valdoran
