/*
 * Connects the visualisation editor's copy, data-set, undo and background commands to the menu
 * dispatchers. A copy command runs through RunCopy on the window's editor state, a data-set
 * command through RegisterDataset, which makes sure a set is chosen, hands over the dialogs as
 * hooks and lets AfterDatasetCommand bring the window up to date. Undo and redo take the same
 * hooks and the same ending. The group, 1 for visualisations and 2 for control panels, decides
 * which sets are meant; group 0, the system objects, is turned away by the copies and has a path
 * of its own in EditVisuBackground.
 */
#include "ui/mainwindow/commands/visu_copy_commands.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <string>

#include "dialogs/settings/small_settings_dialogs.h"
#include "dialogs/visu/copy_dialogs.h"
#include "dialogs/visu/element_dialog.h"
#include "engine/program/program_startup.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "project/names/operand_texts.h"
#include "project/visu/visu_hooks.h"
#include "ui/framework/generic/choice_dialogs.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/framework/views/view_types.h"
#include "platform/keys.h"
#include "ui/framework/dialogs/dialog_settings.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/input/window_mouse.h"
#include "ui/mainwindow/commands/visu_element_commands.h"
#include "ui/mainwindow/commands/visu_object_commands.h"
#include "ui/mainwindow/run/run_display.h"
#include "ui/mainwindow/run/visu_frame_view.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/windows/child_window.h"
#include "visu/editing/visu_copies.h"
#include "visu/editing/visu_dataset_commands.h"

namespace valdoran {
namespace {

constexpr std::uint16_t kMenuMonitorList = 198;

bool InVisuWindow(const TACW& w) { return IsVisuView(w.viewType); }

// Inside a visualisation view the window knows its group, and a value other than 2 counts as 1, so
// 0 becomes 1 too. In other views the menu on show decides.
int GroupOf(const TACW& w) {
    if (InVisuWindow(w)) return w.visuGroup == 2 ? 2 : 1;
    return VisuDatasetGroupOfMenu(w.menuNumber);
}

// The element dialog on a copy and the window control of an input copy.
TVisuEditHooks EditHooks(ValdoranProgram& p, TACW& window, int group) {
    TVisuEditHooks h;
    ValdoranProgram* program = &p;
    // The hooks hold the program pointer, the window reference and the group by value, so they
    // don't depend on the locals of this function once it has returned.
    TWindowRef owner = window.Ref();
    h.editElement = [program, owner, group](int n) {
        SetVisuDialogProjectFolder(CurrentProjectFolder());
        return EditVisuObjectDialog(owner, program->Model(), program->VisuSets(), group, n, false);
    };
    h.createControl = [program](int g, int n) { CreateVisuControlFor(program->VisuSets(), g, n); };
    return h;
}

TVisuCopyHooks CopyHooks(ValdoranProgram& p, TACW& window) {
    TVisuCopyHooks h = MakeVisuCopyDialogHooks(window.Ref(), p.VisuSets());
    ValdoranProgram* program = &p;
    h.variableName = [program](int cls, int number) { return GetOperandText(program->Model(), cls, number); };
    return h;
}

// Runs a copy command in the window's editor state; the window is brought
// up to date when the set changed.
void RunCopy(ValdoranProgram& p, TACW& window,
             const std::function<bool(TVisuEditState&, const TVisuCopyHooks&, TVisuEditHooks&)>& run) {
    if (!InVisuWindow(window)) {
        ShowWindowMessage(window, "Nur in der Elementliste einer Visualisierung");
        return;
    }
    TVisuEditState& state = VisuEditStateOf(p, window);
    // The system objects take copies from a project's set (299), not these.
    if (state.group == 0) return ShowNotPossible();
    // Built after the check on group 0, because the element dialog and the new controls work on
    // this group.
    TVisuEditHooks edit = EditHooks(p, window, state.group);
    // A true answer means the set has changed, and the element list is brought up to date;
    // otherwise a repaint is enough.
    if (run(state, CopyHooks(p, window), edit)) RefreshVisuElementWindow(p, window);
    else RepaintWindow(window, true);
}

TVisuDatasetHooks DatasetHooks(ValdoranProgram& p, TACW& window) {
    TVisuDatasetHooks h;
    TWindowRef owner = window.Ref();
    UndoStore* undo = &p.Undo();
    h.askNumber = [owner](const std::string& caption, const std::string& prompt, int lo, int hi, int& value) {
        std::int32_t v = value;
        if (!AskLongint(owner, caption, prompt, lo, hi, v)) return false;
        value = static_cast<int>(v);
        return true;
    };
    h.askDestructive = [](const std::string& text) { return AskYesNoDestructive(text); };
    h.chooseUndo = [undo, owner](int group) { return undo->ChooseUndoState(owner, group); };
    h.confirmRedo = [undo](int group) { return undo->ConfirmRedo(group); };
    // The drawn display takes the set anew at its next frame; the element
    // list is filled again.
    h.closeDisplay = [](int) {};
    h.openDisplay = [](int) {};
    h.refresh = [](int) {};
    return h;
}

TVisuDatasetWindow DatasetWindow(TACW& w) {
    TVisuDatasetWindow d;
    d.group = GroupOf(w);
    d.displayView = IsVisuDisplayView(w.viewType);
    d.menuNumber = w.menuNumber;
    d.ref = w.Ref();
    return d;
}

// Common ending of data-set, undo and redo commands. Without a change the window is just
// repainted. After a change a visualisation window drops its current element, whose number belongs
// to the set shown before, and its list is filled again; another window needs no more than the
// repaint.
void AfterDatasetCommand(ValdoranProgram& p, TACW& window, bool changed) {
    if (!changed) return RepaintWindow(window, true);
    if (InVisuWindow(window)) {
        VisuEditStateOf(p, window);
        VisuCurrentElement(window) = 0;
        RefreshVisuElementWindow(p, window);
        // The first row the list shows is the chosen element.
        TVisuEditState& state = VisuEditStateOf(p, window);
        // Follows the refresh because it needs the new shown list: with 7 current and a list of 2,
        // 4 and 9 the current element becomes 2. An empty list leaves current as it is.
        if (!state.Shows(state.current) && !state.shown.empty()) state.current = state.shown.front();
    } else {
        RepaintWindow(window, true);
    }
}

void RegisterDataset(TCommandRegistry& r, ValdoranProgram& program, TCommandCode code,
                     std::function<bool(ValdoranProgram&, TACW&, const TVisuDatasetHooks&, const TVisuDatasetWindow&)> run) {
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Main, code, [p, run](TACW& w, TCommandCode) {
        const TVisuDatasetWindow d = DatasetWindow(w);
        if (!p->VisuSets().IsVisuDatensatzValid(d.group, 1)) {
            ShowWindowMessage(w, d.group == 1 ? "Keine Visualisierung vorhanden" : "Kein Bedienfeld vorhanden");
            return;
        }
        // CurrentNr 0 means that no set is chosen yet; set 1 has just proved valid and gives the
        // command something to work on.
        if (p->VisuSets().CurrentNr(d.group) == 0) p->VisuSets().SelectDatensatz(d.group, 1);
        AfterDatasetCommand(*p, w, run(*p, w, DatasetHooks(*p, w), d));
    });
}

// One registration for both directions: redo picks the function, and the rest is shared. Unlike
// RegisterDataset it neither checks for set 1 nor chooses a set.
void RegisterUndo(TCommandRegistry& r, ValdoranProgram& program, TCommandCode code, bool redo) {
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Child, code, [p, redo](TACW& w, TCommandCode) {
        if (!InVisuWindow(w)) {
            ShowWindowMessage(w, "Nur in einer Visualisierung");
            return;
        }
        const TVisuDatasetWindow d = DatasetWindow(w);
        const TVisuDatasetHooks h = DatasetHooks(*p, w);
        const bool changed = redo ? RedoVisuState(p->VisuSets(), p->Undo(), h, d)
                                  : UndoVisuState(p->VisuSets(), p->Undo(), h, d);
        AfterDatasetCommand(*p, w, changed);
    });
}

}  // namespace

void EditVisuBackground(ValdoranProgram& p, TACW& window) {
    // The monitor's background is the head of the system objects.
    if (window.menuNumber == kMenuMonitorList) {
        // Group 0 has no data set, so the dialog works on record 0 of the group's own set and the
        // result is stored with the count unchanged. No undo state is taken on this path.
        const TVisuGroupSet g = VisuGroupSet(p, 0);
        SetVisuDialogProjectFolder(CurrentProjectFolder());
        bool ok = false;
        ShowVisuBackgroundDlg(window.Ref(), VisuRecord(*g.set, 0), ok);
        if (ok) StoreVisuGroupCount(p, 0, g.count, false, "");
        return;
    }
    const int group = GroupOf(window);
    VisuDatasets& sets = p.VisuSets();
    if (!sets.IsVisuDatensatzValid(group, 1)) {
        ShowWindowMessage(window, group == 1 ? "Keine Visualisierung vorhanden" : "Kein Bedienfeld vorhanden");
        return;
    }
    if (sets.CurrentNr(group) == 0) sets.SelectDatensatzAndSaveHeader(group, 1);
    // The dialog edits the saved head, so there has to be one; a head saved earlier is kept and
    // not overwritten.
    if (!sets.HeadSaved(group)) sets.SaveHeaderAndPanelRect(group);
    SetVisuDialogProjectFolder(CurrentProjectFolder());
    // The window settings of the shown set live in its saved head; the set
    // takes them back at once, so the undo state holds the new background.
    bool ok = false;
    ShowVisuBackgroundDlg(window.Ref(), VisuRecordSpan(sets.SavedHead(group)), ok);
    if (!ok) return;
    sets.ReloadVisuHeader(group);
    sets.SaveUndoState(group, true, "Hintergrund");
    RepaintWindow(window, true);
}

void RegisterVisuCopyCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    // The handlers keep these two pointers, so the program has to outlive the registry.
    VisuDatasets* sets = &program.VisuSets();
    r.Register(TDispatcher::Child, 297, [p, sets](TACW& w, TCommandCode) {
        RunCopy(*p, w, [sets](TVisuEditState& s, const TVisuCopyHooks& h, TVisuEditHooks& e) {
            return CopyVisuElementMulti(*sets, s, h, e, s.current);
        });
    });
    r.Register(TDispatcher::Child, 570, [p, sets](TACW& w, TCommandCode) {
        RunCopy(*p, w, [sets](TVisuEditState& s, const TVisuCopyHooks& h, TVisuEditHooks& e) {
            return CopyVisuElementArray(*sets, s, h, e, s.current);
        });
    });
    r.Register(TDispatcher::Child, 296, [p, sets](TACW& w, TCommandCode) {
        RunCopy(*p, w, [sets](TVisuEditState& s, const TVisuCopyHooks& h, TVisuEditHooks& e) {
            return CopyVisuObjectRotatedCmd(*sets, s, h, e);
        });
    });
    r.Register(TDispatcher::Child, 770, [p, sets](TACW& w, TCommandCode) {
        RunCopy(*p, w, [sets](TVisuEditState& s, const TVisuCopyHooks& h, TVisuEditHooks& e) {
            return CopyVisuObject3DArray(*sets, s, h, e);
        });
    });
    r.Register(TDispatcher::Child, 771, [p, sets](TACW& w, TCommandCode) {
        RunCopy(*p, w, [sets](TVisuEditState& s, const TVisuCopyHooks& h, TVisuEditHooks& e) {
            return CopyVisuObject3DCircle(*sets, s, h, e);
        });
    });

    RegisterDataset(r, program, 323, [](ValdoranProgram& q, TACW&, const TVisuDatasetHooks& h, const TVisuDatasetWindow& d) {
        return NewVisuDatensatz(q.VisuSets(), h, d);
    });
    RegisterDataset(r, program, 293, [](ValdoranProgram& q, TACW&, const TVisuDatasetHooks& h, const TVisuDatasetWindow& d) {
        return SaveVisuDatensatzAs(q.Model(), q.VisuSets(), h, d);
    });
    RegisterDataset(r, program, 294, [](ValdoranProgram& q, TACW&, const TVisuDatasetHooks& h, const TVisuDatasetWindow& d) {
        return LoadVisuDatensatz(q.VisuSets(), h, d);
    });
    // Number 0 with a step asks for a neighbour of the current set, +1 the next and -1 the
    // previous; the numbered options further down give the number and leave out the step.
    RegisterDataset(r, program, 330, [](ValdoranProgram& q, TACW&, const TVisuDatasetHooks& h, const TVisuDatasetWindow& d) {
        return GotoVisuDatensatz(q.VisuSets(), h, d, 0, +1);
    });
    RegisterDataset(r, program, 331, [](ValdoranProgram& q, TACW&, const TVisuDatasetHooks& h, const TVisuDatasetWindow& d) {
        return GotoVisuDatensatz(q.VisuSets(), h, d, 0, -1);
    });
    RegisterDataset(r, program, 357, [](ValdoranProgram& q, TACW&, const TVisuDatasetHooks& h, const TVisuDatasetWindow& d) {
        return DeleteVisuDatensatz(q.Model(), q.VisuSets(), h, d);
    });
    // The data-set options of the menus: 1000.. the control panels',
    // 1060.. the visualisations'.
    for (int k = 0; k < 10; ++k) {
        for (const int first : {1000, 1060}) {
            // For k = 3 the codes 1003 and 1063 both mean data set 4, the first in group 2, the
            // second in group 1.
            const int n = k + 1;
            const int group = first == 1000 ? 2 : 1;
            RegisterDataset(r, program, static_cast<TCommandCode>(first + k),
                            [n, group](ValdoranProgram& q, TACW&, const TVisuDatasetHooks& h, const TVisuDatasetWindow& d) {
                                // d is constant, so the group is changed in a copy: the option's
                                // group counts, whatever group the window shows.
                                TVisuDatasetWindow in = d;
                                in.group = group;
                                // If the option's group has no current set, its set 1 is chosen
                                // first, so that the move to n starts from a chosen set.
                                if (q.VisuSets().CurrentNr(group) == 0 && q.VisuSets().IsVisuDatensatzValid(group, 1))
                                    q.VisuSets().SelectDatensatzAndSaveHeader(group, 1);
                                return GotoVisuDatensatz(q.VisuSets(), h, in, n);
                            });
        }
    }
    // "Einstellungen..": grid and snap of the editor, a program setting.
    r.Register(TDispatcher::Main, 229, [p](TACW& w, TCommandCode) {
        if (!ShowVisuEditorSettingsDlg(w.Ref(), p->Data().param)) return;
        p->Data().MarkParamChanged();
        RepaintWindow(w, true);
    });
    RegisterUndo(r, program, 576, false);
    RegisterUndo(r, program, 577, true);
    for (TCommandCode code : {TCommandCode(259), TCommandCode(746)})
        r.Register(TDispatcher::Main, code, [p](TACW& w, TCommandCode) { EditVisuBackground(*p, w); });
    // "Zeigen" in the monitor list: the monitor with its background loaded anew.
    r.Register(TDispatcher::Main, 753, [p](TACW&, TCommandCode) {
        LoadVisuObjectBitmap(*p, 0);
        ShowRunOverviewWindow();
    });

    // Ctrl+Z and Ctrl+Y in a window that shows a visualisation, unless a
    // text field has the keys (its own undo stays).
    TMainWindowHooks& keys = MainWindowHooks();
    // The capture takes the old handler before the assignment replaces it. Keys not handled here
    // are passed on to it, so handlers can be stacked and the one set last is asked first.
    keys.shortCut = [before = keys.shortCut](const TKeyEvent& key) {
        const bool ctrl = (key.shift & kCtrl) != 0 && (key.shift & (kAlt | kShift)) == 0;
        if (ctrl && (key.key == 'Z' || key.key == 'Y')) {
            TACW* w = KeyboardWindow();
            // May be null when no widget has the focus; qobject_cast then gives null and the key
            // isn't taken for text input.
            QWidget* focus = QApplication::focusWidget();
            const bool text = qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus) ||
                              qobject_cast<QTextEdit*>(focus);
            // The chooser's own event loop sees the key again: once is enough.
            static bool running = false;
            if (running) return true;
            if (w && IsVisuView(w->viewType) && !text && !ProjectRunning() && !DialogState.dialogActive) {
                // Resets the flag on every way out of this block, exceptions included; a flag left
                // set would swallow each later Ctrl+Z and Ctrl+Y.
                struct TRunning {
                    TRunning() { running = true; }
                    ~TRunning() { running = false; }
                } scope;
                ExecChildWindowCommand(*w, key.key == 'Z' ? 576 : 577);
                return true;
            }
        }
        return before && before(key);
    };

    // The undo dialog chooses among the stored states.
    ChooseListEntryHook = [](TWindowRef owner, const std::string& caption, const std::string& prompt,
                             const std::vector<std::string>& entries, int preselected) {
        // The result is the 1-based entry, and 0 stands for no choice. More than 255 entries can't
        // be offered because the upper bound is passed as one byte: 300 would arrive as 44.
        if (entries.empty() || entries.size() > 255) return 0;
        std::int16_t index = static_cast<std::int16_t>(preselected);
        // The dialog counts from 1 and the vector from 0, hence i - 1. entries is captured by
        // reference, which holds as the callback is used while the dialog is open.
        if (!AskListChoiceTexts(owner, caption, prompt,
                                [&entries](int i) { return entries[static_cast<std::size_t>(i - 1)]; }, 1,
                                static_cast<std::uint8_t>(entries.size()), index))
            return 0;
        return static_cast<int>(index);
    };
}

}  // namespace valdoran
