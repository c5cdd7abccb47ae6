/*
 * Turns mouse input and menu commands into edits of a drawn visualisation: picking elements,
 * dragging their grips, moving or aligning groups and selecting by polygon. The commands mostly
 * switch modes in the shared editor state, and the mouse hooks read those modes to decide what a
 * press, move or release means. In that state editState 0 picks elements, 1 waits for a grip and 2
 * drags one; the polygon and group-move modes are asked before it on a press. A grip drag runs
 * from StartVisuHandleDrag through EditorObjectMouseMove to GripUp, which stores one undo state
 * for the whole drag.
 */
#include "ui/mainwindow/commands/visu_editor_commands.h"

#include <algorithm>
#include <cmath>

#include "dialogs/visu/element_dialog.h"
#include "dialogs/visu/kind_chooser.h"
#include "engine/program/program_startup.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_kinds.h"
#include "project/program/program_state.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_new_element.h"
#include "project/visu/visu_props.h"
#include "ui/framework/generic/choice_dialogs.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/visu_display_commands.h"
#include "ui/mainwindow/commands/visu_element_commands.h"
#include "ui/mainwindow/visucontrols/visu_controls.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/input/window_mouse.h"
#include "ui/mainwindow/windows/child_window.h"
#include "visu/editing/move_resize.h"
#include "visu/editing/visu_group_editing.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/selection/visu_hit_test.h"
#include "visu/update/visu_update.h"

namespace valdoran {
namespace {

// The handle value that stands for no grip. EndVisuHandleMode sets it, while the "Verschieben"
// command enters the mode with 0.
constexpr int kNoHandle = 10;
constexpr int kHandleCursorTolerance = 10;
constexpr int kStatusPanel = 3;

// Every value other than 2 counts as group 1, so a window whose group was not set still gets a
// valid set index.
int GroupOf(const TACW& w) { return w.visuGroup == 2 ? 2 : 1; }
// The gate for the group commands and the mouse hooks: only these two view types hold a drawing
// that can be edited with the mouse.
bool InDisplay(const TACW& w) { return w.viewType == kViewVisuDisplay || w.viewType == kViewDisplay3D; }

// Binds the group-editing functions to the dialogs and the status line of one window. The
// callbacks hold plain pointers to the window and the program, so the result is built anew for
// each click or command and must not be kept longer than the window lives.
TVisuGroupHooks HooksFor(ValdoranProgram& p, TACW& window) {
    TVisuGroupHooks h;
    TACW* w = &window;
    ValdoranProgram* program = &p;
    h.askYesNo = [w](const std::string& q) { return AskJaNein(*w, q); };
    h.message = [w](const std::string& t) { ShowWindowMessage(*w, t); };
    h.status = [](const std::string& t) { SetStatusPanel(kStatusPanel, t); };
    h.choose = [w](const std::string& caption, const std::string& prompt, const std::vector<std::string>& entries,
                   int preset) {
        TChoiceTextArray texts{}, hints{};
        // The text arrays are filled with at most 80 entries, so longer lists are cut. With 100
        // entries the indices 0 to 79 can be chosen.
        const int n = std::min<int>(static_cast<int>(entries.size()), 80);
        for (int k = 0; k < n; ++k) texts[static_cast<std::size_t>(k)] = entries[static_cast<std::size_t>(k)];
        std::int16_t index = static_cast<std::int16_t>(preset);
        // Cancel gives -1, which cannot be mistaken for an entry because the indices start at 0.
        if (!AskChoiceList(w->Ref(), 20, 30, caption, prompt, 0, n - 1, texts, hints, index)) return -1;
        return static_cast<int>(index);
    };
    h.askReal = [w](const std::string& caption, const std::string& prompt, Extended& value, Extended lo,
                    Extended hi) {
        // The dialog works on TReal6, so value and limits are converted for it. The caller's value
        // is written only after the dialog was confirmed; on cancel it keeps its old content.
        TReal6 v = TReal6::From(value);
        if (!AskRealValueStd(w->Ref(), caption, prompt, v, TReal6::From(lo), TReal6::From(hi))) return false;
        value = v.ToExtended();
        return true;
    };
    h.chooseKind = [program, w](int n, int& kind, int& definition) {
        VisuDatasets& sets = program->VisuSets();
        const int group = GroupOf(*w);
        (void)n;
        return ShowVisuKindChooser(w->Ref(), definition, kind, false, *sets.Current(group), 0, sets.ElementCount(group));
    };
    h.editElement = [program, w](int n) {
        return EditVisuObjectDialog(w->Ref(), program->Model(), program->VisuSets(), GroupOf(*w), n, false);
    };
    return h;
}

void AfterEdit(TACW& w) { RepaintWindow(w, true); }

// The editor's status line of the current element.
void ShowCurrentStatus(ValdoranProgram& p, TACW& w, int n, int handle) {
    VisuDatensatzSlot* set = p.VisuSets().Current(GroupOf(w));
    // An element number outside 1 to the count clears the panel, so no text of an earlier element
    // stays there and no record beyond the elements is read.
    if (!set || n < 1 || n > p.VisuSets().ElementCount(GroupOf(w))) {
        SetStatusPanel(kStatusPanel, "");
        return;
    }
    ConstVisuRecordSpan e = VisuRecord(*set, static_cast<std::size_t>(n));
    std::string text = std::to_string(n) + " | " + GetVisuTranslatedName(e) + " (" + GetVisuKindName(e[0]) + ") " +
                       std::to_string(handle) + " " + GetVisuHandleName(handle);
    if (text.size() > 80) text.resize(80);
    SetStatusPanel(kStatusPanel, text);
}

// The drag of a grip: the pointer's start in percent.
struct TGripDrag {
    TWindowPtr<TACW> window;
    int element = 0;
    int handle = 0;
    Extended startX = 0, startY = 0;
    bool changed = false;
};
// One drag exists for the whole program. Element 0 means that none is going on, and the stored
// window keeps moves and releases in another window from touching it.
TGripDrag& GripDrag() {
    static TGripDrag d;
    return d;
}


// Ends a grip drag, but only for the window that began it. The undo state is stored here and not
// at each mouse step, and only if some step changed the element; a plain click on a grip leaves
// none.
void GripUp(ValdoranProgram& p, TACW& w) {
    TGripDrag& d = GripDrag();
    if (d.window != &w || d.element == 0) return;
    VisuDatensatzSlot* set = p.VisuSets().Current(GroupOf(w));
    if (d.changed && set) {
        std::string title = MakeVisuDragQuestion(VisuRecord(*set, static_cast<std::size_t>(d.element)), d.handle);
        // The undo title is taken from the text of a question, so its question mark is dropped
        // before the cut to 80 characters.
        if (!title.empty() && title.back() == '?') title.pop_back();
        p.VisuSets().SaveUndoState(GroupOf(w), true, title.substr(0, 80));
    }
    // Back to waiting for a grip, not to picking: the same element can be dragged again at once,
    // until a click beside it ends the mode.
    VisuEditorState().editState = 1;
    d = TGripDrag{};
    RepaintWindow(w, true);
}

}  // namespace

// Serves two modes: with the button up in state 1 it only changes the cursor, with the button down
// in state 2 it moves the grip. The other combinations do nothing.
void EditorObjectMouseMove(ValdoranProgram& p, TACW& w, int x, int y, bool leftButton) {
    TVisuEditorState& s = VisuEditorState();
    if (s.editState == 1 && !leftButton) {
        // Waiting for a grip: the cursor shows the handle under the pointer.
        const int group = GroupOf(w);
        VisuDatensatzSlot* set = p.VisuSets().Current(group);
        const int n = VisuCurrentElement(w);
        const int count = p.VisuSets().ElementCount(group);
        TVisuHit hit;
        if (set && n >= 1 && n <= count && HitTestVisuObject(count, 0, n, x, y, *set, hit))
            UpdateHandleCursor(x, y, kHandleCursorTolerance, hit.handles);
        return;
    }
    if (s.editState != 2 || !leftButton) return;
    TGripDrag& d = GripDrag();
    if (d.window != &w || d.element == 0) return;
    bool changed = false;
    // The start point and the grip come from the stored drag and stay the same for all steps; only
    // the pointer position is new.
    DragVisuObjectHandle(p.VisuSets(), GroupOf(w), 0, d.element, changed, x, y, d.startX, d.startY, d.handle);
    // The flag gathers over all steps. A last step without a change must not hide earlier ones, or
    // GripUp would store no undo state.
    d.changed = d.changed || changed;
    if (changed) RepaintWindow(w, true);
}

// Only one click is held: a second one before the first was read replaces its position.
void RecordRunClick(int x, int y) {
    TVisuMouseState& run = PointerState().run;
    run.clicked = true;
    run.leftClickX = x;
    run.leftClickY = y;
}

int TextLineAtY(const TACW& window, int y) {
    if (window.paintedLineHeight == 0) return 0;
    return static_cast<int>(std::lround(double(y - window.paintedOriginY + 5) / window.paintedLineHeight));
}

// Leaves the grip mode from any state and forgets the drag without an undo state. The next click
// then picks an element again.
void EndVisuHandleMode(ValdoranProgram&, TACW& window) {
    TVisuEditorState& s = VisuEditorState();
    s.handle = kNoHandle;
    s.editState = 0;
    s.dragFlag = true;
    GripDrag() = TGripDrag{};
    RepaintWindow(window, true);
}

// Needs lastClick to hold the press that grabbed the grip, as VisuEditorClick stores it before
// calling; the start point in percent is worked out from it. Without a set or a valid current
// element nothing is begun and editState keeps its value.
void StartVisuHandleDrag(ValdoranProgram& p, TACW& window, int handle) {
    const int group = GroupOf(window);
    VisuDatensatzSlot* set = p.VisuSets().Current(group);
    const int n = VisuCurrentElement(window);
    if (!set || n < 1 || n > p.VisuSets().ElementCount(group)) return;
    // Record 0 holds the work copy every step of the drag starts from; the
    // set's head is kept as the saved head of the group meanwhile.
    ConstVisuRecordSpan e = VisuRecord(*set, static_cast<std::size_t>(n));
    std::copy(e.begin(), e.end(), VisuRecord(*set, 0).begin());
    TGripDrag& d = GripDrag();
    d.window = &window;
    d.element = n;
    d.handle = handle;
    d.startX = PixelToPercent(VisuEditorState().lastClick.x).ToExtended();
    d.startY = PixelToPercentPos(VisuEditorState().lastClick.y).ToExtended();
    d.changed = false;
    VisuEditorState().editState = 2;
}

// Picks the element under the pointer, searching from the one after the current element, so that
// repeated clicks can reach elements lying over each other. A click that hits nothing leaves the
// current element and the handle as they were.
void SelectVisuObjectAt(ValdoranProgram& p, TACW& window, int x, int y) {
    TVisuEditorState& s = VisuEditorState();
    s.dragFlag = true;
    const int group = GroupOf(window);
    VisuDatensatzSlot* set = p.VisuSets().Current(group);
    const int count = p.VisuSets().ElementCount(group);
    if (!set || count == 0) return;
    // A reference into the window's state: the assignments below change the current element
    // itself.
    int& current = VisuCurrentElement(window);
    if (current > count) current = 1;
    // The search wraps at the end: with 5 elements, current 2 starts at 3 and current 5 starts at
    // 1. A current number left over from a larger set was put back to 1 just before and so starts
    // at 2.
    const int start = current >= count ? 1 : current + 1;
    TVisuHit hit;
    const int parent = VisuDisplayOf(window).visuMode == 1 ? VisuEditGlobals().editedDefinition : 0;
    if (!HitTestVisuObjectsCyclic(count, parent, start, x, y, *set, hit)) return;
    s.handle = hit.handle;
    // In click selection each hit toggles the mark. The counter must change together with it,
    // because the group move starts only while it is above 0.
    if (s.clickSelection) {
        VisuRecordSpan e = VisuRecord(*set, static_cast<std::size_t>(hit.element));
        if (VisuSelection(e) != kVisuSelected) {
            SetVisuSelection(e, kVisuSelected);
            ++s.selected;
        } else {
            SetVisuSelection(e, 0);
            --s.selected;
        }
    }
    if (hit.element != current) {
        // The old element's control comes back; the new one's goes, so that
        // the element itself can be grabbed.
        if (current >= 1 && current <= count) SetVisuControlShown(VisuRecord(*set, static_cast<std::size_t>(current)), 1);
        SetVisuControlShown(VisuRecord(*set, static_cast<std::size_t>(hit.element)), 0);
        current = hit.element;
        VisuEditGlobals().chosenGroup = group;
        VisuEditGlobals().chosenElement = current;
        SelectVisuTreeElement(current);
        if (AutoDefinitionBox) ShowVisuElementProperties(p, window, x, y, current);
    }
}

// The order of the tests is the priority of the modes: an open polygon takes the click first, then
// a group move waiting for its start, then the grip states. True means that the click was used.
bool VisuEditorClick(ValdoranProgram& p, TACW& window, int x, int y) {
    TVisuEditorState& s = VisuEditorState();
    const int group = GroupOf(window);
    s.cursorX = PixelToPercent(x).ToExtended();
    s.cursorY = PixelToPercentPos(y).ToExtended();
    s.lastClick = TPoint{x, y};
    VisuDatasets& sets = p.VisuSets();
    TVisuGroupHooks hooks = HooksFor(p, window);
    if (s.polygonState == 1) {
        AddPolygonPoint(x, y);
        // Adding the point can itself move the state from 1 to 2, which means the polygon is
        // closed, so the state is read again here. Until then the panel asks for the next corner:
        // with cornerCount 3 it shows "4. Punkt markieren".
        if (s.polygonState == 2)
            SelectByPolygon(sets, group, VisuDisplayOf(window).visuMode == 1 ? VisuEditGlobals().editedDefinition : 0,
                            false, 0, hooks);
        else
            SetStatusPanel(kStatusPanel, std::to_string(s.cornerCount + 1) + ". Punkt markieren");
        RepaintWindow(window, true);
        return true;
    }
    // This click only fixes the start of the move, in pixels and in percent, and steps groupMove
    // from 1 to 2. The mouse hooks move the group from 2 on.
    if (s.selected > 0 && s.groupMove == 1) {
        s.groupMove = 2;
        s.moveLast = TPoint{x, y};
        s.moveLastX = s.cursorX;
        s.moveLastY = s.cursorY;
        SetStatusPanel(kStatusPanel, "Gruppe nun bewegen");
        return true;
    }
    if (s.editState == 0) {
        SelectVisuObjectAt(p, window, x, y);
        const int n = VisuCurrentElement(window);
        ShowCurrentStatus(p, window, n, s.handle);
        RepaintWindow(window, true);
        return true;
    }
    if (s.editState == 1) {
        VisuDatensatzSlot* set = sets.Current(group);
        const int n = VisuCurrentElement(window);
        TVisuHit hit;
        const int count = sets.ElementCount(group);
        // A click beside the current element, or on a 3D kind, ends the grip mode. It is used up
        // by that and does not pick another element; this takes one more click.
        if (!set || !HitTestVisuObject(count, 0, n, x, y, *set, hit) ||
            IsVisu3DKindOrDef(VisuRecord(*set, static_cast<std::size_t>(n))[0])) {
            EndVisuHandleMode(p, window);
            return true;
        }
        s.handle = hit.handle;
        StartVisuHandleDrag(p, window, hit.handle);
        ShowCurrentStatus(p, window, n, hit.handle);
        return true;
    }
    return false;
}

// Moves an element by the difference between the drag values at the drop and those at its start:
// startA 10 and a 12.5 add 2.5. False means that the element does not exist or gave no drag
// values, and then nothing was changed.
bool DropDraggedElement(ValdoranProgram& p, int group, int n, int x, int y, double startA, double startB) {
    VisuDatensatzSlot* set = p.VisuSets().Current(group);
    if (!set || n < 1 || n > p.VisuSets().ElementCount(group)) return false;
    VisuRecordSpan e = VisuRecord(*set, static_cast<std::size_t>(n));
    Extended a = 0, b = 0;
    if (!HitTestVisuDrag(x, y, e, a, b)) return false;
    if (a != startA || b != startB) AddVisuDragToEntries(e, a - startA, b - startB);
    // The entries count from 1 and the property functions from 0, hence entry - 1. The linked
    // variables are written after the new values were added, otherwise they would receive the old
    // ones.
    for (int entry : {7, 8}) {
        SetPropChanged(e, entry - 1, 2);
        if (GetPropLink(e, entry - 1) != 0) WriteVisuEntryToVariable(p.Model(), e, entry, e[kVisuProzessAt]);
    }
    return true;
}

void RegisterVisuEditorCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    using D = TDispatcher;
    // The group commands act on a drawn visualisation.
    auto inDisplay = [p, &r](TCommandCode code, std::function<bool(TACW&, VisuDatasets&, int, const TVisuGroupHooks&)> run) {
        // The handler outlives this function, so it holds the program pointer and the action by
        // value. The bool that the action returns is not used: the window is repainted after every
        // one of them.
        r.Register(D::Child, code, [p, run](TACW& w, TCommandCode) {
            if (!InDisplay(w)) {
                ShowWindowMessage(w, "Nur in der Darstellung einer Visualisierung");
                return;
            }
            run(w, p->VisuSets(), GroupOf(w), HooksFor(*p, w));
            AfterEdit(w);
        });
    };
    inDisplay(578, [](TACW&, VisuDatasets& s, int g, const TVisuGroupHooks&) {
        ClearVisuSelection(s, g);
        return false;
    });
    inDisplay(556, [](TACW&, VisuDatasets& s, int g, const TVisuGroupHooks&) {
        ClearVisuSelection(s, g);
        // The marks are cleared first, then the editor's selection counter is passed along, the
        // same one that the click selection counts and the group move tests.
        if (VisuDatensatzSlot* set = s.Current(g)) SelectAllVisuObjects(s.ElementCount(g), *set, VisuEditorState().selected);
        return false;
    });
    inDisplay(555, [](TACW&, VisuDatasets& s, int g, const TVisuGroupHooks& h) {
        StartClickSelection(s, g, h);
        return false;
    });
    inDisplay(559, [](TACW&, VisuDatasets& s, int g, const TVisuGroupHooks& h) {
        StartPolygonSelection(s, g, h);
        return false;
    });
    inDisplay(557, [](TACW&, VisuDatasets& s, int g, const TVisuGroupHooks& h) { return DeleteVisuGroup(s, g, h); });
    inDisplay(558, [](TACW&, VisuDatasets& s, int g, const TVisuGroupHooks& h) { return CopyVisuGroup(s, g, h); });
    inDisplay(521, [](TACW&, VisuDatasets& s, int g, const TVisuGroupHooks& h) {
        StartGroupMove(s, g, h);
        return false;
    });
    inDisplay(548, [](TACW&, VisuDatasets& s, int g, const TVisuGroupHooks& h) { return ChangeVisuGroupProperty(s, g, h); });
    inDisplay(571, [](TACW& w, VisuDatasets& s, int g, const TVisuGroupHooks& h) {
        return TakeOverChangedProperties(s, g, VisuCurrentElement(w), h);
    });
    inDisplay(574, [](TACW& w, VisuDatasets& s, int g, const TVisuGroupHooks& h) {
        return AlignVisuRow(s, g, VisuCurrentElement(w), h);
    });
    inDisplay(575, [](TACW& w, VisuDatasets& s, int g, const TVisuGroupHooks& h) {
        return AlignVisuColumn(s, g, VisuCurrentElement(w), h);
    });
    inDisplay(573, [](TACW&, VisuDatasets& s, int g, const TVisuGroupHooks& h) { return AlignVisuArray(s, g, h); });
    inDisplay(572, [](TACW&, VisuDatasets& s, int g, const TVisuGroupHooks& h) { return AlignVisuToGrid(s, g, h); });
    // This and the next command differ only in the mark they pass: kVisuSelected here, 0 there.
    // Both go by the current element.
    inDisplay(579, [](TACW& w, VisuDatasets& s, int g, const TVisuGroupHooks& h) {
        SelectVisuObjectsOfKind(s, g, kVisuSelected, VisuCurrentElement(w), h);
        return false;
    });
    inDisplay(580, [](TACW& w, VisuDatasets& s, int g, const TVisuGroupHooks& h) {
        SelectVisuObjectsOfKind(s, g, 0, VisuCurrentElement(w), h);
        return false;
    });
    inDisplay(852, [](TACW&, VisuDatasets&, int, const TVisuGroupHooks&) {
        EndVisuGroupModes();
        return false;
    });
    inDisplay(887, [](TACW& w, VisuDatasets& s, int g, const TVisuGroupHooks& h) {
        // Unlike the call after a clicked polygon, this passes true together with the current
        // element, and 0 in place of an edited definition.
        SelectByPolygon(s, g, 0, true, VisuCurrentElement(w), h);
        return false;
    });
    // "Sichtbarkeit verwenden": with "Nein" the editor draws and hits the
    // hidden elements too.
    r.Register(D::Main, 720, [](TACW& w, TCommandCode) {
        ShowHiddenElements = !AskJaNein(w, "Sichtbarkeit der Elemente verwenden?");
        RepaintWindow(w);
    });
    // "Verschieben": the current element's grips.
    r.Register(D::Child, 258, [p](TACW& w, TCommandCode) {
        VisuDatensatzSlot* set = p->VisuSets().Current(GroupOf(w));
        const int n = VisuCurrentElement(w);
        // The range is tested before the record is read. 3D kinds are refused here for the same
        // reason as in VisuEditorClick, which would end the mode at the first click on them.
        if (!InDisplay(w) || !set || n < 1 || n > p->VisuSets().ElementCount(GroupOf(w)) ||
            IsVisu3DKindOrDef(VisuRecord(*set, static_cast<std::size_t>(n))[0])) {
            BeepOrInfo(0, "Kein bewegbares Objekt");
            return;
        }
        VisuEditorState().handle = 0;
        VisuEditorState().editState = 1;
        SetStatusPanel(kStatusPanel, "Griff des Elements anklicken und ziehen");
    });

    // The mouse in a drawn visualisation while no project runs.
    TMainWindowHooks& hooks = MainWindowHooks();
    // The capture takes the earlier hook before the assignment replaces it, so the hooks form a
    // chain. A press of the left button alone in a display is used up here; other presses, other
    // views and a running project go on to the earlier hook.
    hooks.mouseDown = [p, before = hooks.mouseDown](TACW& w, int x, int y, int buttons) {
        if (buttons == 1 && InDisplay(w) && !ProjectRunning()) {
            VisuEditorClick(*p, w, x, y);
            return;
        }
        if (before) before(w, x, y, buttons);
    };
    hooks.mouseMove = [p, before = hooks.mouseMove](TACW& w, int x, int y, int buttons) {
        if (InDisplay(w) && !ProjectRunning()) {
            const bool left = (buttons & 1) != 0;
            TVisuEditorState& s = VisuEditorState();
            // A group move under way takes the pointer unless a grip is being dragged, and follows
            // only while the left button is down. Moves are passed to the earlier hook in either
            // case.
            if (s.groupMove >= 2 && s.editState != 2) {
                if (left) {
                    MoveVisuGroup(p->VisuSets(), GroupOf(w), x, y, true, HooksFor(*p, w));
                    RepaintWindow(w, true);
                }
            } else {
                EditorObjectMouseMove(*p, w, x, y, left);
            }
        }
        if (before) before(w, x, y, buttons);
    };
    hooks.mouseUp = [p, before = hooks.mouseUp](TACW& w, int x, int y, int buttons) {
        if (buttons == 1 && InDisplay(w) && !ProjectRunning()) {
            TVisuEditorState& s = VisuEditorState();
            // Tests the grip drag before the group move, matching the mouse move, so that the
            // release ends the action that was being drawn. The false passed to MoveVisuGroup
            // tells the release from the steps before it.
            if (s.editState == 2) GripUp(*p, w);
            else if (s.groupMove >= 2) {
                MoveVisuGroup(p->VisuSets(), GroupOf(w), x, y, false, HooksFor(*p, w));
                RepaintWindow(w, true);
            }
        }
        if (before) before(w, x, y, buttons);
    };
}

}  // namespace valdoran
