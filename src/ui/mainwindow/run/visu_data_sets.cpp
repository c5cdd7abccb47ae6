/*
 * Switches the visualisation data sets of the main window and the control panel, on a direct call
 * or on a project's requests. Both ways end in Switch(), which applies the request through
 * TRunVisuDisplay: displays in use are closed before the change and reopened on the same windows
 * afterwards. The request state lives across calls, while the hooks are built anew for each one.
 */
#include "ui/mainwindow/run/visu_data_sets.h"

#include "engine/program/program_startup.h"
#include "project/run/interface_requests.h"
#include "ui/mainwindow/run/project_run.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_hooks.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/visucontrols/run_visu_controls.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

namespace {

// The windows' side of a switch: the main window shows group 1, the
// control-panel window group 2.
class TRunVisuDisplay : public IVisuDisplay {
  public:
    bool VisuShown() override {
        const TAW* main = MainWindow();
        return main && ShowsLiveVisu(*main);
    }
    TWindowRef Window(int group) override {
        TACW* w = WindowOf(group);
        return w ? w->Ref() : nullptr;
    }
    void Repaint(int group) override {
        if (TACW* w = WindowOf(group)) RepaintWindow(*w);
    }
    // The controls of the old set go before the new set is loaded; the
    // window that showed them gets those of the new one afterwards.
    void CloseDisplay(int group) override {
        if (group < 1 || group > 2) return;
        TVisuControlGroupState& g = VisuControlGroup(group);
        // A group without controls is skipped; its reopen entry stays null, so ReopenDisplays()
        // leaves it alone.
        if (!g.built) return;
        // Noted before the close, so reopening does not depend on what CloseVisuDisplay() leaves
        // in the group state.
        reopen[group] = g.window;
        CloseVisuDisplay(group);
    }
    void ReopenDisplays() {
        for (int group = 1; group <= 2; ++group)
            if (TACW* w = reopen[group]) OpenVisuDisplay(*w, group);
    }

  private:
    // Indexed by group number, 1 or 2; entry 0 is unused.
    TACW* reopen[3] = {nullptr, nullptr, nullptr};

    static TACW* WindowOf(int group) {
        // Either window may be missing, so the result can be null and the callers test it.
        return group == 1 ? static_cast<TACW*>(MainWindow()) : WindowTable[cwBedienfeld];
    }
};

void Switch(ValdoranProgram& p, const TDatensatzRequests& requests) {
    VisuDatasets& sets = p.VisuSets();
    const int before = sets.CurrentNr(1);
    // Made anew for each switch, so no window from an earlier switch can be reopened.
    TRunVisuDisplay display;
    ApplyDatensatzRequests(sets, requests, display);
    display.ReopenDisplays();
    const int now = sets.CurrentNr(1);
    // The help id changes only with the main window's set: going from set 2 to 3 gives 603, while
    // a switch of the control panel alone leaves it untouched.
    if (now != before)
        if (TAW* main = MainWindow()) main->helpId = std::int16_t(600 + now);
}

// Kept between cycles, because ApplyInterfaceRequests() is handed the same state on each call.
TInterfaceRequestState& RequestState() {
    static TInterfaceRequestState state;
    return state;
}

TInterfaceRequestHooks HooksOf(ValdoranProgram& p) {
    TInterfaceRequestHooks hooks;
    hooks.selectDatensaetze = [&p](std::uint16_t visu, std::uint16_t panel) {
        Switch(p, TDatensatzRequests{visu, panel});
    };
    hooks.setupGraph = [&p] { SetupRunGrafikGraph(p); };
    return hooks;
}

}  // namespace

void SwitchVisuDataSet(ValdoranProgram& p, int group, int n) {
    // The requests hold 16-bit numbers; without this test 65536 would be cut to 0 and ask for
    // something else.
    if (n < 0 || n > 0xFFFF) return;
    VisuDatasets& sets = p.VisuSets();
    TDatensatzRequests requests;
    if (group == 1) {
        requests.visu = std::uint16_t(n);
    } else if (group == 2) {
        // The main window's current set is sent along so that only the panel is asked to change:
        // with set 3 shown and n = 2 the request is visu 3, panel 2.
        requests.visu = std::uint16_t(sets.CurrentNr(1));
        requests.panel = std::uint16_t(n);
    } else {
        return;
    }
    Switch(p, requests);
}

void ApplyRunInterfaceRequests(ValdoranProgram& p) {
    ApplyInterfaceRequests(p.Model(), RequestState(), HooksOf(p));
}

void ApplyRunDatensatzRequests(ValdoranProgram& p) {
    PassDatensatzRequests(p.Model(), HooksOf(p));
}

}  // namespace valdoran
