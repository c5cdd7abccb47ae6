#include "engine/run/run_clock_engine.h"

#include "engine/interpreter/interpreter.h"
#include "engine/run/prozess_cycle.h"
#include "engine/run/run_clock_hooks.h"

namespace valdoran {

void InstallRunClockEngine(RunClock& clock, ProzessCycle& cycle) {
    InstallProzessCycleHooks(clock.hooks, cycle);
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
    return c;
}

}  // namespace valdoran
