#pragma once
// The controls of a group's input elements in the window that shows the
// group during a run: the control panel (group 2, child 12) is prepared at
// the start of a run (its top-level elements listed, its controls made and
// filled, the window shown in view 83 at its stored bounds), its controls
// are brought up to date after every display period (changed variables
// into the controls, never into one the user is typing into; caption,
// enabled state, visibility, place and sliders of marked elements) and
// freed at the end of the run.
//
// HideVisuControls and ShowVisuControls hide a group's controls around
// views and commands that cover the picture and show them again by their
// linked visibility.

#include <vector>

#include "platform/window.h"

namespace valdoran {

class TACW;
class ValdoranProgram;

struct TVisuControlGroupState {
    bool built = false;   // the group's controls exist
    bool hidden = false;  // hidden by HideVisuControls
    TWindowPtr<TACW> window;
    std::vector<int> list{0};  // the listed elements, entry 0 unused
};
TVisuControlGroupState& VisuControlGroup(int group);

// The painters' display globals for the window, as its paint sets them:
// the client size; fitting to the window by the project setting, never for
// the control panel; the control panel's run display shows its picture
// narrower when the window is too small for it (FittingPictureWidth), so
// that every element stays inside the window. The controls of a window are
// placed under the same globals, so they cover their painted elements.
void UseVisuWindowGeometry(const TACW& window, bool fitSetting);
// The controls of every group shown in the window placed again for its
// present size (after a resize); nothing for a window without controls.
void PlaceVisuWindowControls(TACW& window);

// Builds the controls of the group's current data set in the window
// (top-level elements); returns the last control number used.
int OpenVisuDisplay(TACW& window, int group);
void CloseVisuDisplay(int group);

void HideVisuControls(TACW& window, int group);
void ShowVisuControls(TACW& window, int group);

// Run start, each display period, run end.
void PrepareRunControlPanel(ValdoranProgram& program);
void RefreshRunVisuControls();
void CloseRunControlPanel();

// Window 1 shows the visualisation (group 1), window 2 the control panel
// (group 2). The values shown by the window's listed input elements and
// its slider positions from their linked variables; a control the user is
// typing into keeps its text. Nothing for a window without controls.
void RefreshVisuWindow(int window);
void RefreshFirstVisuWindow();
// The data set of group `set` (1 or 2) one scene step on, then every
// element's control refreshed: values, sliders, caption, place and shown
// state. False (and nothing done) without the group's data set.
bool RecomputeVisuDataSet(int set);

}  // namespace valdoran
