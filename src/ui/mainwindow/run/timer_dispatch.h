#pragma once
// The one handler of the main window's six timers, by tag: 101 the
// background tick, 102 the run cycle, 103 the IO input test's refresh,
// 104 the profile data update's single tick; the others' work belongs to
// displays that run them themselves.

#include <functional>

namespace valdoran {

class ValdoranProgram;
class TProjectRun;

void DispatchTimerTick(int tag, ValdoranProgram& program, TProjectRun& run);

// The run timer's tick while no project runs, for the project monitoring
// of the slave link: true when the tick was the monitoring's (the run
// cycle does nothing then). Installed by the slave link.
extern std::function<bool(ValdoranProgram&)> SlaveMonitoringTick;

}  // namespace valdoran
