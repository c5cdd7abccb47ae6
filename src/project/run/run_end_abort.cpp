// The end request, the abort steps and the end and abort lines of a run.
#include <algorithm>

#include "foundation/text/cp1252.h"
#include "project/run/run_clock.h"
#include "project/run/run_statistics.h"

namespace valdoran {

// Valid numbers run from 1 to the smaller of stepCount and kMaxSchritte; 0 means that there is no
// end step.
bool RunClock::HasValidEndStep(const Prozess& p) {
    return p.endStep != 0 && p.endStep <= p.stepCount && p.endStep <= kMaxSchritte;
}

bool RunClock::AllProzesseHaveEndStep() const {
    for (int n = 1; n <= ProzessCount(); ++n)
        if (!HasValidEndStep(model.prozesse[n])) return false;
    return true;
}

// Process 1 counts even when inactive, because RequestProjektEnd activates it again and its end
// step decides whether the run ends at once. Other inactive processes are left out, unlike in
// AllProzesseHaveEndStep.
int RunClock::CountProzesseWithoutEndStep() const {
    int count = 0;
    for (int n = 1; n <= ProzessCount(); ++n) {
        if (n != 1 && model.RunState(n).active == 0) continue;
        if (!HasValidEndStep(model.prozesse[n])) ++count;
    }
    return count;
}

void RunClock::RequestProjektEnd(bool& endImmediately) {
    endImmediately = true;
    stat.EndRequestedAt = Taktzaehler;
    stat.endRequested = 1;
    for (int n = 1; n <= ProzessCount(); ++n) {
        TProzessRunRec& run = model.RunState(n);
        const Prozess& p = model.prozesse[n];
        // Dropped before the end step test, so a process without an end step loses its pending
        // restart too.
        run.restartRequest = 0;
        if (!HasValidEndStep(p)) continue;
        if (n == 1) run.active = 1;
        // Inactive processes other than process 1 are not woken and keep their step.
        if (run.active != 0) run.schritt = static_cast<std::uint16_t>(p.endStep);
        // Process 1's end step will end the run.
        if (n == 1) endImmediately = false;
    }
}

void RunClock::RunAbortSteps(bool& ok) {
    ok = true;
    bool any = false;
    for (int n = 1; n <= ProzessCount(); ++n) {
        TProzessRunRec& run = model.RunState(n);
        Prozess& p = model.prozesse[n];
        if (run.active == 0 || p.abortStep < 1 || p.abortStep > p.UsedSteps()) continue;
        any = true;
        // The selection clears the stop code; a stopped process keeps it.
        const std::uint8_t stopCode = run.stopCode;
        SelectProzess(model, n);
        // An empty hook counts as a failure. The result is merged into ok only after the call, so
        // one failed abort step does not keep later processes from running theirs.
        const bool done = hooks.runStepActions && hooks.runStepActions(p, run, p.abortStep);
        if (run.stopCode == 0) run.stopCode = stopCode;
        ok = ok && done;
    }
    // No abort step at all is treated like a failed one, so the setting can still bring the
    // outputs to their start values. That has to happen before the cards are closed below.
    if (!any) ok = false;
    if (!ok && model.param.ioStartwerteNachAusfuehrung != 0 && hooks.outputIOStartValues)
        hooks.outputIOStartValues();
    if (SlaveLink().RunMode() != kRunMaster && hooks.exitIOKarten) hooks.exitIOKarten();
}

void RunClock::ReportRunEnded() {
    UpdateDateTimeText();
    model.protokoll.AddProtokollLineTime("Projektausführung beendet"_cp);
    ShowRunStatistics();
}

void RunClock::ReportRunAborted() {
    UpdateDateTimeText();
    model.protokoll.AddProtokollLineTime("Projektausführung abgebrochen"_cp);
    ShowRunStatistics();
}

void RunClock::ShowRunStatistics() {
    // Qualified because this member hides the free function of the same name.
    valdoran::ShowRunStatistics(model.protokoll, stat, MaxStackpointer(), statCounters);
}

}  // namespace valdoran
