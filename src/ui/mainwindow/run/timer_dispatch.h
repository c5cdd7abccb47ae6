#pragma once
// The one handler of the main window's six timers, by tag: 101 the
// background tick, 102 the run cycle, 103 the IO input test's refresh,
// 104 the profile data update's single tick; the others' work belongs to
// displays that run them themselves.

namespace valdoran {

class ValdoranProgram;
class TProjectRun;

void DispatchTimerTick(int tag, ValdoranProgram& program, TProjectRun& run);

}  // namespace valdoran
