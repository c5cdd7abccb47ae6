#include "engine/run/run_clock_engine.h"

#include "engine/interpreter/interpreter.h"
#include "engine/run/prozess_cycle.h"

namespace valdoran {

void InstallRunClockEngine(RunClock& clock, ProzessCycle& cycle) {
    TRunClockHooks& h = clock.hooks;
    h.runProzessCycle = [&cycle](const TProzessCycleOptions& o, Prozess& p, TProzessRunRec& run) {
        cycle.RunProzessCycle(o.fullGateEvaluation ? 1 : 0, o.ignoreWait ? 1 : 0, p, run);
    };
    h.runProzessStep = [&cycle](const TProzessCycleOptions& o, Prozess& p, TProzessRunRec& run) {
        cycle.RunProzessStep(o.fullGateEvaluation ? 1 : 0, o.ignoreWait ? 1 : 0, p, run);
    };
    h.runStepActions = [&cycle](Prozess& p, TProzessRunRec& run, int step) {
        bool ok = true;
        cycle.RunStepActions(step, p, run, ok);
        return ok;
    };
    clock.counters.divByZeroCount = &cycle.interpreter.counters.divByZeroCount;
    clock.counters.maxStackpointer = &cycle.interpreter.counters.maxStackpointer;
}

RoutineContext MakeRunRoutineContext(RunClock& clock, Interpreter& in,
                                     TProjektFileNameTable& fileNames) {
    RoutineContext c{clock.model,
                     in.counters.divByZeroCount,
                     clock.stat.startTicks,
                     clock.runningProzessCount,
                     fileNames,
                     {}};
    c.recordState = [&clock] { clock.zustand.Append(clock.model); };
    // The statement-wise debug modes make the test commands run single
    // interpreter steps.
    c.setDebugMode = [&clock, &in](std::uint8_t mode) {
        in.debugMode = mode;
        clock.singleStepMode = in.SingleStatement() ? 1 : 0;
    };
    return c;
}

}  // namespace valdoran
