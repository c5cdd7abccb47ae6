// The test modes of the run clock, driven command by command: single step
// (statement-wise), single cycle and a set number of cycles.
#include <algorithm>

#include "project/model/message_shortcuts.h"
#include "project/names/operand_texts.h"
#include "project/run/run_clock.h"

namespace valdoran {

void RunClock::RestartRequested(int count) {
    for (int p = 1; p <= count; ++p) {
        TProzessRunRec& run = model.RunState(p);
        if (run.restartRequest != 0) InitProzessRunState(1, model.prozesse[p], run);
    }
}

// For the displayed process the flag takes the value of ended, which can clear it as well as set
// it. The stop code is tested afterwards, so a process with an error stops the test whichever
// process is displayed, even when its ended is 0.
void RunClock::TestStopOnStopCode(int n, TProzessRunRec& run) {
    if (n == DisplayedProzess) TestStopFlag = run.ended;
    if (run.stopCode != 0) {
        TestStopFlag = 1;
        ShowFehlerMeldung(GetRunErrorText(model, run.stopCode));
    }
}

void RunClock::RunTestStep() {
    if (SingleStepMode != 0)
        RunSingleStep();
    else
        RunTestCommand();
}

void RunClock::RunSingleStep() {
    const int count = std::min<int>(RunningProzessCount, kMaxProzessRunStates);
    UpdateRunSysVars();
    RestartRequested(count);
    for (int p = 1; p <= count; ++p) model.RunState(p).cycleSteps = 0;
    for (int n = 1; n <= count; ++n) {
        TProzessRunRec& run = model.RunState(n);
        // Once a process has set the flag, the ones after it are passed over for the rest of this
        // step.
        if (TestStopFlag != 0 || run.active == 0) continue;
        SetProcessNrSysVar(n);
        SelectProzess(model, n);
        if (hooks.runProzessStep) hooks.runProzessStep(CycleOptions(), model.prozesse[n], run);
        TestStopOnStopCode(n, run);
    }
    // The cycle counter advances once process 1 has finished its step for
    // the cycle.
    if (model.RunState(1).waiting != 0) ++Taktzaehler;
    // The loop has selected one process after another, so the displayed one is made current again,
    // provided its number is in range.
    if (DisplayedProzess >= 1 && DisplayedProzess <= kMaxProzessRunStates)
        model.prozesse.SelectCurrent(DisplayedProzess);
    RecordGraphSample(model, graph, 1);
    TakeRunSnapshots(model, count);
}

void RunClock::RunTestPass() {
    const int count = std::min<int>(RunningProzessCount, kMaxProzessRunStates);
    ++Taktzaehler;
    UpdateRunSysVars();
    RestartRequested(count);
    for (int n = 1; n <= count; ++n) {
        TProzessRunRec& run = model.RunState(n);
        if (TestStopFlag != 0 || run.active == 0) continue;
        Prozess& prozess = model.prozesse[n];
        SelectProzess(model, n);
        // The sum is formed unsigned, so that the largest value wraps round instead of overflowing
        // a signed integer.
        run.dividerCounter =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(run.dividerCounter) + 1u);
        // With a divider of 3 and a counter starting at 0, the passes count 1, 2, 3 and the
        // process runs in the third. A divider of 0 or 1 runs it in each pass.
        if (run.dividerCounter >= prozess.cycleDivider) {
            SetProcessNrSysVar(n);
            run.dividerCounter = 0;
            if (hooks.runProzessCycle) hooks.runProzessCycle(CycleOptions(), prozess, run);
        }
        TestStopOnStopCode(n, run);
    }
    RecordGraphSample(model, graph, 1);
}

void RunClock::RunProzessRounds() {
    const int count = std::min<int>(RunningProzessCount, kMaxProzessRunStates);
    // RunTestPass copies ended of the displayed process into TestStopFlag, so a mark left from an
    // earlier command would end the loop after its first pass.
    for (int p = 1; p <= count; ++p) model.RunState(p).ended = 0;
    const std::int32_t start = Taktzaehler;
    const int cycles = std::clamp<int>(model.param.testTakte, 1, 100);
    // At least one pass is started, and RunTestPass advances Taktzaehler: from 40 with 5 cycles
    // the loop ends at 45.
    do {
        RunTestPass();
    } while (Taktzaehler - start < cycles && TestStopFlag == 0);
    TakeRunSnapshots(model, count);
    if (DisplayedProzess >= 1 && DisplayedProzess <= kMaxProzessRunStates)
        model.prozesse.SelectCurrent(DisplayedProzess);
}

void RunClock::RunTestCommand() {
    if (SlaveLink().RemoteTargetActive()) {
        if (hooks.RemoteTestCommand) hooks.RemoteTestCommand();
        return;
    }
    // Marks where the new rows begin: if the position goes from 12 to 15, rows 13 to 15 are sent.
    const int before = model.protokoll.Position();
    RunProzessRounds();
    if (SlaveLink().SlaveLinkActive() && hooks.SendProtokollRows)
        hooks.SendProtokollRows(before + 1, model.protokoll.Position());
}

}  // namespace valdoran
