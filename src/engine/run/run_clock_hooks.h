#pragma once
// Connects the run clock (project layer) with the process cycle (engine):
// the clock's process-cycle, step and step-actions hooks call the cycle.
// The cycle must outlive the clock's use of the hooks.

namespace valdoran {

class ProzessCycle;
struct TRunClockHooks;

void InstallProzessCycleHooks(TRunClockHooks& hooks, ProzessCycle& cycle);

}  // namespace valdoran
