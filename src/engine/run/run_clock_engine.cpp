#include "engine/run/run_clock_engine.h"

#include "engine/interpreter/interpreter.h"
#include "engine/run/process_cycle.h"
#include "engine/routines/slave_service.h"
#include "engine/run/run_clock_hooks.h"

namespace valdoran {

void InstallRunClockEngine(RunClock& clock, ProzessCycle& cycle) {
    InstallProzessCycleHooks(clock.hooks, cycle);
    // After the rounds of a test command the new protocol rows go to the
    // slave through the slave communication's service.
    clock.hooks.SendProtokollRows = [](int first, int last) { SlaveExchangeAfterRounds(first, last); };
    clock.counters.divByZeroCount = &cycle.interpreter.counters.divByZeroCount;
    clock.counters.maxStackpointer = &cycle.interpreter.counters.maxStackpointer;
}

RoutineContext MakeRunRoutineContext(RunClock& clock, Interpreter& in,
                                     TProjektFileNameTable& fileNames) {
    RoutineContext c{clock.model,
                     in.counters.divByZeroCount,
                     clock.stat.startTicks,
                     clock.RunningProzessCount,
                     fileNames,
                     {}};
    c.recordState = [&clock] { clock.zustand.Append(clock.model); };
    // The statement-wise debug modes make the test commands run single
    // interpreter steps.
    c.setDebugMode = [&clock, &in](std::uint8_t mode) {
        in.debugMode = mode;
        clock.SingleStepMode = in.SingleStatement() ? 1 : 0;
    };
    return c;
}

}  // namespace valdoran
