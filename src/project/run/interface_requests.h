#pragma once
// The requests a running project places in system variables 20..24 for the
// user interface, taken after every cycle.
//
//   20 Bedfeldchange  the control-panel data set to show
//   21 Visuchange     the visualisation data set to show
//   22 Monvarchange   not 0: rebuild the com-variable list; set back to 0
//   23 Grafvarchange  not 0: rebuild the com-variable list, set up the graph
//                     of the graphic variables again and restart it; set
//                     back to 0
//   24 Initdialogelemente  a new value (rounded to 0..65535): initialise the
//                     shown visualisation and control-panel values again
//
// Hooks (TInterfaceRequestHooks): the main window installs what carries the
// requests out; an empty hook does nothing, as in a program without windows.
// The variables are set back to 0 all the same.

#include <cstdint>
#include <functional>

#include "project/model/model.h"

namespace valdoran {

struct TInterfaceRequestHooks {
    // Switch group 1 (visualisations) to data set `visu` and group 2 (control
    // panels) to `bedfeld`, each 0..65535.
    std::function<void(std::uint16_t visu, std::uint16_t bedfeld)> selectDatensaetze;
    // Rebuild the com-variable list (the hook acts only in master mode).
    std::function<void()> rebuildComVars;
    // Set up the graph of the graphic variables again and request a restart.
    std::function<void()> setupGraph;
    // Initialise the shown visualisation and control-panel element values.
    std::function<void()> initDialogElements;
};

// What the interface has seen of system variable 24.
struct TInterfaceRequestState {
    std::uint16_t initDialogSeen = 0;
};

// Passes 21 and 20 to selectDatensaetze (also after every replay step); the
// main window carries them out with ApplyDatensatzRequests (visu_datasets.h).
void PassDatensatzRequests(const ProjectModel& m, const TInterfaceRequestHooks& hooks);

// After every cycle: the data-set requests, then 22, 23 and 24.
void ApplyInterfaceRequests(ProjectModel& m, TInterfaceRequestState& state,
                            const TInterfaceRequestHooks& hooks);

}  // namespace valdoran
