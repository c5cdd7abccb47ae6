// Preparing a run: counters, statistics, recordings and lists.
#include <algorithm>

#include "project/link/com_vars.h"
#include "project/model/message_shortcuts.h"
#include "project/settings/project_timing.h"
#include "project/records/record_defaults.h"
#include "project/run/run_clock.h"
#include "project/recording/storage_sampling.h"
#include "project/variables/variable_access.h"

namespace valdoran {

void RunClock::PrepareRun(bool firstStart, std::uint8_t& status) {
    const ISlaveLink& link = SlaveLink();
    // Standalone mode alone is not enough for the plain copy: an active slave link or remote
    // target also takes the BuildProjektComVars path.
    if (link.RunMode() != kRunStandalone || link.SlaveLinkActive() || link.RemoteTargetActive()) {
        int overflow = 0;
        BuildProjektComVars(model, overflow);
    } else {
        CopyMonitorVarsToComVars(model);
    }
    PrepareProjektRun(firstStart, status);
}

void RunClock::PrepareProjektRun(bool firstStart, std::uint8_t& status) {
    ShowTraceMeldung("30");
    ResetComExchangeForRun(model);
    Taktzaehler = 0;
    TestStopFlag = 0;
    model.param.pvarProzess = 1;

    ShowTraceMeldung("31");
    if (hooks.resetCastRunState) hooks.resetCastRunState();

    ShowTraceMeldung("32");
    status = 0;
    if (hooks.loadProfiles) hooks.loadProfiles(status);

    ShowTraceMeldung("33");
    // Without firstStart the variables keep their present values, while the run states, counters
    // and statistics below are reset all the same.
    if (firstStart) {
        ResetVarsToStart(model);
        ResetIOVarsToStart(model);
    }

    ShowTraceMeldung("34");
    model.ClearProzessRunStates();
    CalcProjektTiming(model);

    ShowTraceMeldung("35");
    model.param.zustandTickZaehler = 0;
    // Saved after the variable reset, so on a first start this record holds the start values.
    if (model.param.zustandAufzeichnen != 0) zustand.Save(model, true);

    ShowTraceMeldung("36");
    graph.curveCount = std::min<int>(model.param.grafikVarZahl, kGraphCurves);
    CalcGraphRecordFigures(model.param, graph);

    ShowTraceMeldung("37");
    ResetSpeicherprozesse(model);

    ShowTraceMeldung("38");
    // EndRequestedAt may keep its old value, since RunOneCycle looks at it only while endRequested
    // is set.
    stat.endRequested = 0;
    DivByZeroCount() = 0;
    stat.MaxTaktAbstand = TReal6{};
    stat.maxRechendauer = TReal6{};
    stat.ProfileLoaded = 0;
    stat.ProfileSaved = 0;
    stat.ProfilwerteChanged = 0;
    stat.SpeicherdatenWritten = 0;
    stat.SpeicherdateienCreated = 0;
    MaxStackpointer() = 0;

    ShowTraceMeldung("39");
    ResetVarRunStatistics(model);

    ShowTraceMeldung("40");
    // Comes last because it publishes Taktzaehler as system variable 5, which has to show the 0
    // set above.
    UpdateRunSysVars();
}

// PrepareRun clears the process run states, so the processes can be started only after it.
// Counting down, three processes start in the order 3, 2, 1, which leaves process 1 selected.
void RunClock::StartRunStates() {
    model.protokoll.ClearProtokoll();
    RunningProzessCount = static_cast<std::uint16_t>(ProzessCount());
    if (hooks.switchStartDatensaetze) hooks.switchStartDatensaetze();
    std::uint8_t status = 0;
    PrepareRun(true, status);
    for (int n = ProzessCount(); n >= 1; --n) SelectAndStartProzess(model, n);
}

// Does not set projektRunning, unlike StartCheckedProjektRun. An out-of-range DisplayedProzess is
// changed itself, not just for this selection: with 4 processes, 7 becomes 1.
void RunClock::StartProjektRun() {
    StartRunStates();
    if (DisplayedProzess < 1 || DisplayedProzess > ProzessCount()) DisplayedProzess = 1;
    SelectProzess(model, DisplayedProzess);
}

bool RunClock::RunProjektCheck() {
    return !hooks.runProjektCheck || hooks.runProjektCheck();
}

}  // namespace valdoran
