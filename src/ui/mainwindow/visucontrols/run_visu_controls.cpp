/*
 * Ties the visualisation controls of groups 1 and 2 to their data sets and to the windows that
 * show them. OpenVisuDisplay lists the elements without a parent, creates their controls and
 * records list and window in the group's state; placing, hiding, showing and refreshing rely on
 * that state until CloseVisuDisplay resets it. Sizes pass through global display variables, so
 * work that places or updates controls first sets these from the group's window within a scope.
 */
#include "ui/mainwindow/visucontrols/run_visu_controls.h"

#include <algorithm>

#include "engine/program/program_startup.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_props.h"
#include "ui/mainwindow/visucontrols/visu_value_entry.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/update/visu_update.h"
#include "ui/mainwindow/visucontrols/visu_controls.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

// Indexed by the group number itself, so entry 0 belongs to neither of the two groups.
TVisuControlGroupState gGroups[3];

bool FitSetting() {
    const ProjectModel* m = VisuControlModel();
    return m && m->param.visuFensterAnpassen != 0;
}

// The display globals of the group's window for the scope's lifetime.
class TGroupGeometryScope {
  public:
    // Without a window the display globals keep their present values.
    explicit TGroupGeometryScope(const TACW* window) {
        if (window) UseVisuWindowGeometry(*window, FitSetting());
    }

  private:
    // As a member it is constructed before the constructor body runs, so it is in place before the
    // globals are changed.
    VisuDisplayScope saved_;
};

}  // namespace

void UseVisuWindowGeometry(const TACW& window, bool fitSetting) {
    const TPoint client = window.ClientSize();
    // The globals hold 16 bits, and the lower limit keeps an empty client area from giving a size
    // of 0.
    PaintAreaWidth = static_cast<std::int16_t>(std::clamp(client.x, 1, 32767));
    PaintAreaHeight = static_cast<std::int16_t>(std::clamp(client.y, 1, 32767));
    const bool panel = window.childIndex == cwBedienfeld;
    // Fitting applies only outside the control panel. The panel gets a picture width computed from
    // its client area instead, and only while it shows its display view.
    VisuFitActive = !panel && fitSetting ? 1 : 0;
    ShownPictureWidth = panel && window.viewType == kViewBedienfeldDisplay
                            ? static_cast<std::int16_t>(FittingPictureWidth(client.x, client.y))
                            : 0;
}

void PlaceVisuWindowControls(TACW& window) {
    for (int group = 1; group <= 2; ++group) {
        TVisuControlGroupState& g = VisuControlGroup(group);
        VisuDatensatzSlot* set = VisuGroupSet(group);
        // Other windows' groups are skipped, so a resize moves only the controls that the given
        // window holds.
        if (!g.built || g.window != &window || !set) continue;
        const TGroupGeometryScope windowGeometry(&window);
        const int count = VisuGroupCount(group);
        for (int n = 1; n <= count; ++n) PlaceVisuControl(VisuRecord(*set, std::size_t(n)), 0);
    }
}

TVisuControlGroupState& VisuControlGroup(int group) {
    // Out-of-range numbers are clamped, not rejected: 5 gives entry 2 and -1 gives entry 0.
    return gGroups[std::clamp(group, 0, 2)];
}

int OpenVisuDisplay(TACW& window, int group) {
    TVisuControlGroupState& g = VisuControlGroup(group);
    // Entry 0 is a filler, so the list counts from 1. If records 1 and 3 have no parent, the list
    // is {0, 1, 3} and listed is 2.
    g.list.assign(1, 0);
    VisuDatensatzSlot* set = VisuGroupSet(group);
    // One less than the first control number stands for an empty range.
    if (!set) return VisuFirstControlNr[group] - 1;
    const int count = VisuGroupCount(group);
    for (int n = 1; n <= count; ++n)
        if (GetVisuParent(VisuRecord(*set, std::size_t(n))) == 0) g.list.push_back(n);
    const int listed = int(g.list.size()) - 1;
    // Must be set before the controls are created, so that they are laid out with this window's
    // size.
    const TGroupGeometryScope windowGeometry(&window);
    VisuLastControlNr[group] =
        CreateVisuControls(window, listed, g.list, VisuFirstControlNr[group], 0, group);
    RefreshVisuControlValues(false, listed, group, g.list);
    g.built = true;
    g.hidden = false;
    g.window = &window;
    return VisuLastControlNr[group];
}

// May be called for a group that is not open: nothing is freed then and the state is just reset.
void CloseVisuDisplay(int group) {
    TVisuControlGroupState& g = VisuControlGroup(group);
    if (g.built) FreeVisuControls(group);
    g.built = false;
    g.hidden = false;
    g.window = nullptr;
    g.list.assign(1, 0);
}

void HideVisuControls(TACW& window, int group) {
    TVisuControlGroupState& g = VisuControlGroup(group);
    if (!g.built || g.hidden || g.window != &window) return;
    g.hidden = true;
    SetVisuControlsVisible(1, group, 0);
}

void ShowVisuControls(TACW& window, int group) {
    TVisuControlGroupState& g = VisuControlGroup(group);
    // Acts only after HideVisuControls for the same window; opening or closing the display clears
    // the hidden flag too.
    if (!g.hidden || g.window != &window) return;
    g.hidden = false;
    UpdateVisuControlsVisibility(1, group);
}

void PrepareRunControlPanel(ValdoranProgram& program) {
    TACW* w = WindowTable[cwBedienfeld];
    if (!w) return;
    // The control panel shows its start data set when none is current yet.
    if (!program.VisuSets().Current(2) && program.VisuSets().GetVisuDatensatzCount(2) > 0) {
        std::uint16_t result = 0;
        program.VisuSets().StartPanelDatensatz(result, w->Ref());
    }
    if (VisuGroupCount(2) == 0) return;
    const TPanelRect& r = program.VisuSets().panelRect;
    // An empty or reversed rectangle leaves the window's bounds as they are.
    if (r.right > r.left && r.bottom > r.top)
        w->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    w->visuGroup = 2;
    // Bounds and view type are set before OpenVisuDisplay, because the geometry it sets up depends
    // on the client size and, for the panel, on this view type.
    w->viewType = kViewBedienfeldDisplay;
    ShowChildWindow(*w);
    OpenVisuDisplay(*w, 2);
    InvalidateWindow(w->Ref());
}

void RefreshRunVisuControls() {
    for (int group = 1; group <= 2; ++group) {
        TVisuControlGroupState& g = VisuControlGroup(group);
        VisuDatensatzSlot* set = VisuGroupSet(group);
        if (!g.built || !set) continue;
        const int listed = int(g.list.size()) - 1;
        RefreshVisuControlValuesIfChanged(listed, group, g.list);
        const TGroupGeometryScope windowGeometry(g.window.get());
        UpdateVisuControls(0, VisuGroupCount(group), *set, 0);
    }
}

// The number is that of a control group, 1 or 2. The range is tested first because
// VisuControlGroup would clamp a wrong number to an existing group.
void RefreshVisuWindow(int window) {
    if (window < 1 || window > 2) return;
    TVisuControlGroupState& g = VisuControlGroup(window);
    if (!g.built || !VisuGroupSet(window)) return;
    VisuDatensatzSlot& set = *VisuGroupSet(window);
    const int count = VisuGroupCount(window);
    for (std::size_t k = 1; k < g.list.size(); ++k)
        if (const int n = g.list[k]; n > 0 && n <= count) {
            VisuRecordSpan e = VisuRecord(set, std::size_t(n));
            if (e[0] != kVisuMemo) ReadVisuLinkedValue(e, kPropInputValue);
        }
    const int listed = int(g.list.size()) - 1;
    RefreshVisuControlValues(true, listed, window, g.list);
    UpdateVisuScrollBarsOfList(window, listed, g.list);
}

void RefreshFirstVisuWindow() {
    RefreshVisuWindow(1);
}

bool RecomputeVisuDataSet(int set) {
    // Works on the data set even when no display of it is open, and covers its whole record count
    // rather than the list of a display.
    VisuDatensatzSlot* slot = set == 1 || set == 2 ? VisuGroupSet(set) : nullptr;
    if (!slot) return false;
    const int count = VisuGroupCount(set);
    PrepareVisuUpdate(VisuControlModel());
    int changed = 0, geometry = 0;
    UpdateVisuScene(count, *slot, changed, geometry);
    RefreshAllVisuControlValues(count, *slot);
    UpdateVisuScrollBars(count, *slot);
    const TVisuControlGroupState& g = VisuControlGroup(set);
    // If the group is not built, the null window leaves the display globals unchanged for the
    // update.
    const TGroupGeometryScope windowGeometry(g.built ? g.window.get() : nullptr);
    UpdateVisuControls(0, count, *slot, 0);
    return true;
}

void CloseRunControlPanel() {
    CloseVisuDisplay(2);
}

}  // namespace valdoran
