/*
 * Drives a running project cycle by cycle. ProjektTakt stamps the start, raises the cycle counter,
 * publishes the system variables and lets RunProzessPass give each running process a round, either
 * directly or through the master's exchange. Graph, storage processes and state recording follow,
 * and the cycle's own times are measured last. A process stop travels from its run state through
 * the pass result into the cycle result, with its text held in stopText_.
 */
#include "project/run/run_clock.h"

#include <algorithm>

#include "foundation/text/short_string.h"
#include "foundation/time/ticks.h"
#include "project/link/com_vars.h"
#include "project/names/operand_texts.h"
#include "project/program/program_clock.h"
#include "project/run/system_variables.h"

namespace valdoran {

// The global hook captures this object, so the clock must stay at its address while installed, and
// the destructor must remove the hook. A clock built later takes the hook over.
RunClock::RunClock(ProjectModel& m) : model(m) {
    counters.divByZeroCount = &stat.divByZeroCount;
    counters.maxStackpointer = &stat.maxStackpointer;
    ProjectCycleCounterHook = [this] { return Taktzaehler; };
}

RunClock::~RunClock() {
    ProjectCycleCounterHook = {};
}

int RunClock::ProzessCount() const {
    return std::clamp<int>(model.param.prozessZahl, 0, static_cast<int>(kMaxProzessRunStates));
}

std::uint8_t RunClock::SettingsPvarProzess() const {
    const int p = model.param.pvarProzess;
    // With 3 processes, a setting of 0 or 4 gives 1, while 3 stays 3.
    return static_cast<std::uint8_t>(p == 0 || p > ProzessCount() ? 1 : p);
}

TProzessCycleOptions RunClock::CycleOptions() const {
    return {model.param.volleGatterauswertung != 0, model.param.warteBedIgnorieren != 0};
}

void RunClock::SetProcessNrSysVar(int n) {
    if (model.sysvars.Count() >= static_cast<std::size_t>(kSysVarProcessNr))
        model.sysvars[kSysVarProcessNr].wert = TReal6::From(n);
}

// --- system variables

void RunClock::UpdateDateTimeText() {
    RefreshProgramClock();
}

// Called before the pass, so the durations and distances published are those of the previous
// cycle; only the clock, cycle number and elapsed time belong to the current one.
void RunClock::PublishRunSysVars() {
    TClockReading clock;
    clock.date = ProgramClock.date;
    clock.secondsOfDay = ProgramClock.secs;
    clock.linZeit = ProgramClock.linZeit;
    UpdateClockSysVars(model, clock, Taktzaehler);
    TCycleFigures f;
    f.millSecTime = TReal6::From(TickDiff(stat.TaktStartTicks, stat.startTicks));
    f.rechendauer = stat.rechendauer;
    f.TaktAbstand = stat.TaktAbstand;
    f.maxRechendauer = stat.maxRechendauer;
    f.MaxTaktAbstand = stat.MaxTaktAbstand;
    f.cycleDuration = stat.cycleDuration;
    f.maxCycleSpacing = stat.maxCycleSpacing;
    f.fullCycleDuration = stat.fullCycleDuration;
    UpdateCycleSysVars(model, f);
}

void RunClock::UpdateRunSysVars() {
    UpdateDateTimeText();
    PublishRunSysVars();
}

// --- one project cycle

void RunClock::ProjektTakt(std::uint8_t displayKind, TTaktResult& result) {
    const TRunMode runMode = SlaveLink().RunMode();
    const bool master = runMode == kRunMaster;
    DivByZeroCount() = 0;

    // Tested before the counter is raised, so counting from 0, cycles 1 and 2 both restart the
    // time origin and the first measured distance is that of cycle 3.
    if (Taktzaehler <= 1) {
        GraphTickCounter = 0;
        stat.TaktStartTicks = GetTicks();
        stat.startTicks = stat.TaktStartTicks;
        stat.TaktAbstand = TReal6{};
        measuredDistance_ = 0;
    } else {
        stat.TaktStartTicks = GetTicks();
        measuredDistance_ = std::max(0, TickDiff(stat.TaktStartTicks, stat.PrevTaktStartTicks));
    }

    TPassResult pass;
    ++Taktzaehler;
    UpdateDateTimeText();

    // Bundled so that the master's exchange can run it at its own point. A master using the other
    // exchange method doesn't call it, and the pass result keeps its initial values.
    const auto publishAndPass = [this, &pass] {
        PublishRunSysVars();
        RunProzessPass(pass);
    };
    if (master) {
        if (model.param.slaveAustauschMethode == 1) {
            ExchangeComVarsMaster(model, exchangeFiles, ExchangeCounter, publishAndPass);
        } else if (ExchangeCounter == 0 && hooks.readSlaveTransferFile &&
                   !hooks.readSlaveTransferFile()) {
            LogExchangeFileError(model, kExchangeReadFailed);
        }
    } else {
        // The processes run before the slave exchange, so the values collected for the master
        // already include this cycle's results.
        publishAndPass();
        if (runMode == kRunSlave && SlaveLink().MasterActive() && ExchangeCounter == 0) {
            if (model.param.slaveAustauschMethode == 1) {
                TComExchangeState& x = model.comExchange;
                GetComVarValues(model, x.comVars, x.buffer);
                ExchangeComVarsSlave(model, exchangeFiles);
            } else {
                if (hooks.writeTransferFile && !hooks.writeTransferFile())
                    LogExchangeFileError(model, kExchangeWriteFailed);
                if (hooks.readMasterTransferFile && !hooks.readMasterTransferFile())
                    LogExchangeFileError(model, kExchangeReadFailed);
            }
        }
    }
    result.stopCode = pass.stopCode;
    result.ended = pass.ended;

    if (model.param.menueGrafik != 0) {
        ++GraphTickCounter;
        // With grafikTakte 5 and the graph on from the start, the resets in cycles 1 and 2 put the
        // first repaint in cycle 6, the next in cycle 11.
        if (GraphTickCounter >= model.param.grafikTakte) {
            GraphTickCounter = 0;
            graph.repaintRequest = 1;
            if (model.param.grafikTabelleGezeigt != 0)
                RecordGraphValues(model, graph, 1, hooks.graphTable, displayKind);
        }
    }

    if (result.stopCode != 0) {
        // The number shown wraps at 16 bits: cycle 65537 appears as 1.
        const auto cycle = static_cast<std::uint16_t>(Taktzaehler);
        result.errorText = ClipText(" Takt " + std::to_string(cycle) + " " + stopText_, 255);
    }

    if (!master) {
        if (projektRunning) {
            SampleSpeicherprozesse(model, stat.TaktStartTicks, hooks.sampling);
            // Unqualified access returns to the process chosen in the settings once sampling is
            // done.
            model.varAccessProzess = SettingsPvarProzess();
        }
        if (model.param.zustandAufzeichnen != 0) {
            ++model.param.zustandTickZaehler;
            if (model.param.zustandTickZaehler >= model.param.zustandTakte) {
                model.param.zustandTickZaehler = 0;
                zustand.Append(model);
            }
        }
    }

    if (Taktzaehler > 1) {
        // A previous stamp of 0 counts as no stamp, so no distance is reported.
        if (stat.PrevTaktStartTicks == 0) measuredDistance_ = 0;
        stat.TaktAbstand = TReal6::From(measuredDistance_);
        if (measuredDistance_ > stat.MaxTaktAbstand.ToExtended()) {
            stat.MaxTaktAbstand = stat.TaktAbstand;
            stat.MaxTaktAbstandAt = Taktzaehler;
        }
    }

    // Replaced only after the distance has been taken from the old stamp; the next cycle measures
    // from here.
    stat.PrevTaktStartTicks = stat.TaktStartTicks;
    const std::int64_t work =
        static_cast<std::int64_t>(GetTicks()) - static_cast<std::int64_t>(stat.TaktStartTicks);
    // A tick count that wrapped during the cycle makes the difference negative, which is recorded
    // as 0.
    stat.rechendauer = TReal6::From(work < 0 ? 0 : work);
    if (stat.rechendauer.ToExtended() > stat.maxRechendauer.ToExtended()) {
        stat.maxRechendauer = stat.rechendauer;
        stat.MaxRechendauerAt = Taktzaehler;
    }
}

void RunClock::RunProzessPass(TPassResult& result) {
    result.stopCode = 0;
    // Later rounds still run after a process stops; if several stop, the highest process number
    // determines the reported stop.
    for (int n = 1; n <= RunningProzessCount; ++n) RunProzessRound(n, kEndProzess, result);
    model.varAccessProzess = SettingsPvarProzess();
    TakeRunSnapshots(model, RunningProzessCount);
}

void RunClock::RunProzessRound(int n, int endProzess, TPassResult& result) {
    if (n < 1 || n > static_cast<int>(kMaxProzessRunStates)) return;
    TProzessRunRec& run = model.RunState(n);
    Prozess& prozess = model.prozesse[n];
    if (run.active == 0) return;
    if (run.restartRequest != 0) {
        // The initialisation also clears the restart request, so it is served once; the process
        // variables survive.
        InitProzessRunState(1, prozess, run);
        if (run.active == 0) return;
    }
    // Selecting clears the stop code even when the divider skips this turn, so a code found below
    // comes from this cycle.
    SelectProzess(model, n);
    run.roundSteps = 0;

    // Added as unsigned so that an overflow wraps instead of being undefined.
    run.dividerCounter =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(run.dividerCounter) + 1u);
    // With a divider of 4 the counter goes 1, 2, 3, 4 after a turn, so the process runs every
    // fourth cycle; a negative start value delays the first turn.
    if (run.dividerCounter < prozess.cycleDivider) return;

    run.dividerCounter = 0;
    SetProcessNrSysVar(n);
    run.tickStamp = GetTicks();
    run.ownCycleDistance = TickDiff(run.tickStamp, run.previousTickStamp);
    run.previousTickStamp = run.tickStamp;

    if (hooks.runProzessCycle) hooks.runProzessCycle(CycleOptions(), prozess, run);

    // Only the designated end process can report the project as ended; other processes ending
    // leave the result alone.
    if (n == endProzess) result.ended = run.ended != 0;
    if (run.stopCode != 0) {
        result.stopCode = run.stopCode;
        result.step = run.schritt;
        result.prozess = static_cast<std::uint16_t>(n);
        // Taken now: the next process's selection clears the error record.
        stopText_ = GetRunErrorText(model, run.stopCode);
    }
}

}  // namespace valdoran
