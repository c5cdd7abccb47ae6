/*
 * Undoes what a view has set up once it is left. CleanUpView first runs a fixed step chosen by the
 * view type, which resets shared flags, stops timers or hides child windows, and then the one
 * callback registered for that type, if there is one. ResetViewRunSwitches stands apart from this:
 * LeaveView calls it itself, before the view is known to be leavable.
 */
#include "ui/mainwindow/views/view_cleanups.h"

#include <map>

#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

bool MessageListLeft = false;
bool InputTestActive = false;
bool RunViewDisplay = false;
TViewRunSwitches ViewRunSwitches;

void ResetViewRunSwitches(std::uint16_t menuNumber) {
    ViewRunSwitches.displayRefreshHeld = false;
    ViewRunSwitches.screenRecorder = 0;
    ViewRunSwitches.fixedPictureSize = 0;
    if (menuNumber == 196) ViewRunSwitches.menu196Pending = false;
}

namespace {

// Built on first use, so registering does not depend on the order in which static objects are
// initialised.
std::map<std::uint16_t, TViewCleanup>& Registered() {
    static std::map<std::uint16_t, TViewCleanup> cleanups;
    return cleanups;
}

void HideChild(int n, bool clearView) {
    if (TACW* w = WindowTable[std::size_t(n)]) {
        HideChildWindow(*w);
        if (clearView) w->viewType = 0;
    }
}

void HideGraphWindows() {
    for (int n = 1; n <= kGraphWindowCount; ++n)
        if (TWindow* g = GraphWindows[std::size_t(n)]) g->Hide();
}

void StopTimer(int tag) {
    if (TAW* main = MainWindow())
        if (TTimer* t = main->timers.Find(tag)) t->SetEnabled(false);
}

// The window layer's own part of the clean-up.
void OwnCleanup(TACW& window, std::uint16_t viewType) {
    // When LeaveView returns to a saved view, Pop has already restored the window's fields. What
    // is written here therefore overrides the restored values, such as listViewShown in case 29 or
    // visuGroup in case 50.
    switch (viewType) {
        case 4:  // flow chart: marks cleared, a new layout wanted
            window.flowChartMarks.fill(0);
            if (TAW* main = MainWindow()) main->flowLayoutRequested = true;
            break;
        case 24:  // IO input test
            StopTimer(kTimerIOTest);
            InputTestActive = false;
            break;
        case 29:  // run view
            RunViewDisplay = false;
            HideChild(cwMonitor, true);
            HideChild(cwGrafik, true);
            window.displayBuilt.fill(0);
            window.listViewShown = 0;
            break;
        case 32:
        case 530:  // visualisation display
            StopTimer(kTimerVisuRefresh);
            window.displayBuilt.fill(0);
            break;
        case 41:
        case 56:  // graph views
            HideGraphWindows();
            break;
        case 45:
            MessageListLeft = true;
            break;
        case 50:
            window.visuGroup = 1;
            break;
        case 522:  // state simulation: the control-panel display goes
            HideChild(cwBedienfeld, false);
            break;
        default:
            break;
    }
}

}  // namespace

// One callback per view type: registering a type again replaces the earlier one.
void RegisterViewCleanup(std::uint16_t viewType, TViewCleanup cleanup) {
    Registered()[viewType] = std::move(cleanup);
}

void ClearViewCleanups() {
    Registered().clear();
}

void CleanUpView(TACW& window, std::uint16_t viewType, std::uint16_t menuNumber) {
    OwnCleanup(window, viewType);
    const auto it = Registered().find(viewType);
    // The callback runs from inside the map, so it must not replace or clear its own entry while
    // it runs.
    if (it != Registered().end() && it->second) it->second(window, menuNumber);
}

}  // namespace valdoran
