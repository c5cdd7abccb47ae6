/*
 * Drives a run from its start to its end or abort around RunClock. A start passes the project
 * check, lets StartRunStates prepare everything and then sets projektRunning. After that, each
 * RunOneCycle call runs one project cycle, turns the forced end and the two request variables into
 * a stop code or ended flag, and acts on these last. Both ways out reset projektRunning before the
 * storage files are closed.
 */
#include "project/run/run_cycle.h"

#include <cmath>

#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "project/run/system_variables.h"

namespace valdoran {

namespace {

Extended SysVar(const ProjectModel& m, int n) {
    return m.sysvars.Count() >= static_cast<std::size_t>(n) ? m.sysvars[n].wert.ToExtended() : 0;
}

void ClearSysVar(ProjectModel& m, int n) {
    if (m.sysvars.Count() >= static_cast<std::size_t>(n)) m.sysvars[n].wert = TReal6{};
}

}  // namespace

bool BeginProjektRun(RunClock& clock) {
    return clock.RunProjektCheck() && StartCheckedProjektRun(clock);
}

// The order matters: StartRunStates clears the protocol, so the start line has to follow it, and
// projektRunning comes last so that storage processes do not sample during the preparation.
bool StartCheckedProjektRun(RunClock& clock) {
    clock.graph.restartRequest = 1;
    clock.StartRunStates();
    if (clock.hooks.setupGrafikGraph) clock.hooks.setupGrafikGraph();
    clock.model.protokoll.AddProtokollLineTime("Projektausführung gestartet"_cp);
    clock.projektRunning = true;
    return true;
}

void EndProjektRun(RunClock& clock) {
    clock.projektRunning = false;
    if (clock.hooks.sampling.closeFiles) clock.hooks.sampling.closeFiles();
    clock.ReportRunEnded();
    if (SlaveLink().RunMode() != kRunMaster && clock.hooks.exitIOKarten) clock.hooks.exitIOKarten();
    if (clock.hooks.clearProfiles) clock.hooks.clearProfiles();
}

// The IO cards are closed inside RunAbortSteps, after the abort steps have run, so there is no
// exitIOKarten call here.
void AbortProjektRun(RunClock& clock) {
    clock.projektRunning = false;
    if (clock.hooks.sampling.closeFiles) clock.hooks.sampling.closeFiles();
    bool ok = false;
    clock.RunAbortSteps(ok);
    clock.ReportRunAborted();
    if (clock.hooks.clearProfiles) clock.hooks.clearProfiles();
}

TRunOutcome RunOneCycle(RunClock& clock, std::uint8_t displayKind, TTaktResult& result) {
    ProjectModel& m = clock.model;
    result = TTaktResult{};
    clock.ProjektTakt(displayKind, result);

    // With a request at count 500, count 2500 still passes (difference 2000) and 2501 forces the
    // end. A stop code from the cycle itself is kept.
    if (clock.stat.endRequested != 0 &&
        clock.Taktzaehler - clock.stat.EndRequestedAt > kForcedEndCycles && result.stopCode == 0)
        result.stopCode = kStopForcedEnd;

    if (result.stopCode == 0 && !result.ended) {
        if (SysVar(m, kSysVarExit) != 0) {
            ClearSysVar(m, kSysVarExit);
            ClearSysVar(m, kSysVarTerminate);
            result.stopCode = kStopForcedEnd;
        } else if (const Extended terminate = SysVar(m, kSysVarTerminate); terminate != 0) {
            // Cleared before the question, so when the user declines, the run goes on and asks
            // again only once the variable is set anew.
            ClearSysVar(m, kSysVarTerminate);
            ClearSysVar(m, kSysVarExit);
            // 2 and above end without asking.
            const bool ask = SlaveLink().RunMode() == kRunMaster && terminate < 2;
            if (!ask || AskFrage("Projektausführung beenden?"_cp)) {
                bool endNow = false;
                clock.RequestProjektEnd(endNow);
                if (endNow) result.ended = true;
            }
        }
    }

    if (result.stopCode != 0) {
        AbortProjektRun(clock);
        return TRunOutcome::Aborted;
    }
    if (result.ended) {
        EndProjektRun(clock);
        return TRunOutcome::Ended;
    }
    // With slaveTakte 3 the counter runs 0, 1, 2, 0; with 1 it stays at 0 and every cycle
    // exchanges.
    if (++clock.ExchangeCounter >= m.timing.slaveTakte) clock.ExchangeCounter = 0;
    return TRunOutcome::Running;
}

}  // namespace valdoran
