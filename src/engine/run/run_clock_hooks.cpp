/*
 * Adapts the process cycle to the clock's hooks: the option flags travel as 0 or 1 bytes, and the
 * success flag of the step actions becomes a return value.
 */
#include "engine/run/run_clock_hooks.h"

#include "engine/run/process_cycle.h"
#include "project/run/run_clock.h"

namespace valdoran {

namespace {

std::uint8_t Byte(bool b) {
    return b ? 1 : 0;
}

}  // namespace

void InstallProzessCycleHooks(TRunClockHooks& hooks, ProzessCycle& cycle) {
    hooks.runProzessCycle = [&cycle](const TProzessCycleOptions& o, Prozess& p,
                                     TProzessRunRec& run) {
        cycle.RunProzessCycle(Byte(o.fullGateEvaluation), Byte(o.ignoreWait), p, run);
    };
    hooks.runProzessStep = [&cycle](const TProzessCycleOptions& o, Prozess& p,
                                    TProzessRunRec& run) {
        cycle.RunProzessStep(Byte(o.fullGateEvaluation), Byte(o.ignoreWait), p, run);
    };
    // The flag starts true, so the hook reports success unless the cycle clears it; the step
    // number moves to the front.
    hooks.runStepActions = [&cycle](Prozess& p, TProzessRunRec& run, int step) {
        bool ok = true;
        cycle.RunStepActions(step, p, run, ok);
        return ok;
    };
}

}  // namespace valdoran
