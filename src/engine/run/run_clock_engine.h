#pragma once
// Connects the run clock (project/run/run_clock.h) with the engine: the process
// cycle runs the processes' cycles, steps and abort steps; the interpreter's
// counters are the run's divisions by zero and stack depth; the built-in
// routines see the run's start ticks and process count, record state data
// through the clock and set the debug mode of the interpreter and the clock.

#include "engine/routines/routine_context.h"
#include "project/files/file_names.h"
#include "project/run/run_clock.h"

namespace valdoran {

class ProzessCycle;
class Interpreter;

// Installs the cycle's RunProzessCycle, RunProzessStep and RunStepActions
// in the clock's hooks and points its counters at the interpreter's.
void InstallRunClockEngine(RunClock& clock, ProzessCycle& cycle);

// A routine context whose run figures are the clock's and the
// interpreter's.
RoutineContext MakeRunRoutineContext(RunClock& clock, Interpreter& in,
                                     TProjektFileNameTable& fileNames);

}  // namespace valdoran
