/*
 * Steps through the recorded states of a run and brings each one to the screen. A single browse
 * record holds the index, the count and the times, and the replay position is moved along with it.
 * Starting the browser resets both and reads the span of the file; each step then replays one
 * record, updates the browse record and has the scenes recomputed and the windows repainted. A
 * step before any start finds a count of 0 and is refused.
 */
#include "ui/mainwindow/commands/state_browse_commands.h"

#include "engine/program/program_startup.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/date_text.h"
#include "project/files/derived_file_names.h"
#include "project/program/program_state.h"
#include "project/recording/state_data.h"
#include "project/visu/visu_datasets.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/visu_display_commands.h"
#include "ui/mainwindow/run/replay.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/main_window.h"
#include "ui/mainwindow/visucontrols/visu_value_entry.h"
#include "visu/update/visu_update.h"

namespace valdoran {
namespace {

constexpr std::uint16_t kViewStateBrowser = 522;
constexpr std::uint16_t kViewStateSimulation = 87;
constexpr TMenuNumber kMenuStateBrowser = 206;
constexpr int kStatusPanel = 3;

// Gives the clock's state file, matched to the project's present file name. When the name has
// changed, the old file is closed first and the new one opened below; a file already open under
// the right name is returned as it is, so repeated steps do not reopen it.
ZustandsDaten& States(ValdoranProgram& p) {
    ZustandsDaten& z = p.Clock().zustand;
    const std::string file = ZustandsdateiName(p.FileNames());
    if (z.fileName != file) {
        z.Close();
        z.fileName = file;
    }
    if (!z.IsOpen()) {
        // The list is rebuilt from the model before the file is opened, and callers rely on it,
        // such as for the list count passed to the span.
        z.RebuildList(p.Model());
        z.OpenZustandsdatei(false);
    }
    return z;
}

void StepScene(ValdoranProgram& p, int group) {
    VisuDatensatzSlot* set = p.VisuSets().Current(group);
    if (!set) return;
    // The preparation must come before the scene update. The two counts the update returns are not
    // used, because the window is repainted afterwards in any case.
    PrepareVisuUpdate(&p.Model());
    int changed = 0, geometry = 0;
    UpdateVisuScene(p.VisuSets().ElementCount(group), *set, changed, geometry);
    RedrawVisuObjects(p, group);
}

bool Step(ValdoranProgram& p, TACW& window, int delta) {
    TStateBrowse& b = StateBrowse();
    // The direction is set to 0 even when the step is then refused.
    ReplayDirection = 0;
    const std::int32_t next = b.index + delta;
    // Valid indexes run from 0 to count - 1. With 5 states and index 4, a step forward gives 5 and
    // is refused, and the index stays 4.
    if (next < 0 || next >= b.count) {
        BeepOrInfo(0, "Nicht möglich"_cp);
        return false;
    }
    Extended time = 0;
    int values = 0;
    bool ok = false;
    States(p).ReplayRecord(p.Model(), next, time, values, ok);
    if (!ok) {
        BeepOrInfo(0, "Nicht möglich"_cp);
        return false;
    }
    // The browse record changes only after the replay has succeeded, so a failed step leaves the
    // index, time and caption of the state shown before.
    b.index = next;
    b.time = time;
    Replay().position = time;
    window.SetCaption(window.captionPath.str() + " " + LinZeitToStr(TLinZeit(time)));
    // Follows the replay, since the scene is computed from the values the record has put into the
    // variables.
    ApplyStateToVisu(p);
    // In other views the step still moves the index and the visualisation, but leaves the control
    // panel and the status line alone.
    if (window.viewType == kViewStateBrowser || window.viewType == kViewStateSimulation) {
        ApplyStateToControlPanel(p);
        if (TACW* panel = WindowTable[cwBedienfeld]) RepaintWindow(*panel, true);
        ShowStateStatus(p);
    }
    RepaintWindow(window, true);
    return true;
}

}  // namespace

TStateBrowse& StateBrowse() {
    static TStateBrowse b;
    return b;
}

bool HasStateFile(ValdoranProgram& p) { return ZustandsdateiExists(p.FileNames()); }

// Without a data set for group 2 the result is 0, which callers take as a control panel with
// nothing to show.
int GetControlPanelObjectCount(ValdoranProgram& p) {
    return p.VisuSets().Current(2) ? p.VisuSets().ElementCount(2) : 0;
}

void StartStateBrowser(ValdoranProgram& p, TACW& window) {
    if (!HasStateFile(p)) return;
    EnterView(window, nullptr, kViewStateBrowser, kMenuStateBrowser, "Zustandsimu");
    TStateBrowse& b = StateBrowse();
    // The fresh record also clears controlPanelTakesPart, which is set again below only if the
    // panel has elements and its window exists.
    b = TStateBrowse{};
    ZustandsDaten& z = States(p);
    z.GetSpan(z.ListCount(), b.startTime, b.endTime, b.count);
    b.time = b.startTime;
    TReplayState& r = Replay();
    r.position = b.startTime;
    r.recordIndex = 0;
    // Cleared so that no record times of an earlier replay remain beside the new position.
    r.recordTime1 = r.recordTime2 = 0;
    ReplayDirection = 0;
    r.simulationActive = true;
    if (GetControlPanelObjectCount(p) > 0) {
        if (TACW* panel = WindowTable[cwBedienfeld]) {
            ShowChildWindow(*panel);
            b.controlPanelTakesPart = true;
        }
    }
    RepaintWindow(window, true);
}

bool NextState(ValdoranProgram& p, TACW& window) { return Step(p, window, 1); }
bool PreviousState(ValdoranProgram& p, TACW& window) { return Step(p, window, -1); }

void ApplyStateToVisu(ValdoranProgram& p) { StepScene(p, 1); }

void ApplyStateToControlPanel(ValdoranProgram& p) {
    if (GetControlPanelObjectCount(p) > 0) StepScene(p, 2);
}

void RedrawVisuObjects(ValdoranProgram&, int group) {
    // Only group 2 goes to the control panel; any other number means the main window. A window
    // that is missing or has no view is passed over.
    TACW* window = group == 2 ? WindowTable[cwBedienfeld] : static_cast<TACW*>(MainWindow());
    if (window && window->viewType != kViewNone) RepaintWindow(*window, false);
}

std::string StateStatusText(ValdoranProgram&) {
    const TStateBrowse& b = StateBrowse();
    // The index is shown as stored, counted from 0, so the last of 5 states reads "Wert:4/5".
    std::string t = "Wert:" + std::to_string(b.index) + "/" + std::to_string(b.count) + " Richt:" +
                    std::to_string(ReplayDirection) + " Zeitraffer:" + RealToStrDefault(Replay().speed) +
                    " Zeit:" + LinZeitToStr(TLinZeit(b.time)) + " AZeit:" + LinZeitToStr(TLinZeit(b.startTime)) +
                    " EZeit:" + LinZeitToStr(TLinZeit(b.endTime));
    if (t.size() > 255) t.resize(255);
    return t;
}

void ShowStateStatus(ValdoranProgram& p) { SetStatusPanel(kStatusPanel, StateStatusText(p)); }

void AskTimeLapse(TACW& window) {
    // The dialog works on a six-byte real, so the speed is converted on the way in and back. The
    // limits passed are 1 and 600, and a cancelled dialog leaves the speed as it was.
    TReal6 factor = TReal6::From(Replay().speed);
    if (AskRealValueStd(window.Ref(), "Zeitraffer", "Zeitraffer", factor, TReal6::From(1), TReal6::From(600)))
        Replay().speed = factor.ToExtended();
}

void RegisterStateBrowseCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    using D = TDispatcher;
    {
        const D d = D::Main;
        r.Register(d, 877, [p](TACW& w, TCommandCode) { StartStateBrowser(*p, w); });
        // The result of a step is dropped here, as a refused step has already told the user.
        r.Register(d, 815, [p](TACW& w, TCommandCode) { NextState(*p, w); });
        r.Register(d, 816, [p](TACW& w, TCommandCode) { PreviousState(*p, w); });
        r.Register(d, 813, [p](TACW&, TCommandCode) { ShowStateStatus(*p); });
        r.Register(d, 814, [](TACW& w, TCommandCode) { AskTimeLapse(w); });
    }
}

}  // namespace valdoran
