#pragma once
// The replay timer's work (tag 105): the display step of a slave run, the
// replay of recorded states in the replay direction, and their end; the
// slave variable set from a visualisation input during a slave run; the
// control process's round while no project runs.
//
// Hooks (members of TReplayState; empty ones act as noted):
//   readRecord   reads the recorded state at the (rounded) replay time into
//                the project; false when there is none. Empty: the state
//                data file of the run clock.

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/numbers/real6.h"

namespace valdoran {

class TACW;
class ValdoranProgram;

struct TReplayState {
    std::uint8_t state = 0;          // above 1 while recorded states are replayed
    std::uint8_t slaveRunState = 0;  // above 1 while a slave run is displayed
    bool slaveViewDriven = false;    // a slave is driven through the slave view (43)
    bool simulationActive = false;   // state browsing or simulation
    Extended position = 0;           // the replay time (seconds)
    Extended speed = 1;              // the time-lapse factor
    // The slave-run display reads the slave's values on demand, or every
    // `refreshTicks` ticks when that is not 0.
    bool refreshRequested = false;
    int refreshTicks = 0;
    int tickCounter = 0;
    std::uint32_t startTick = 0;     // of the slave run, for a macro's time limit
    // A slave assignment that could not be sent yet.
    bool assignmentPending = false;
    int assignClass = 0;
    int assignNumber = 0;
    TReal6 assignValue;
    bool inSlaveStep = false;
    // Where the state data replay stands (kept from step to step).
    std::int32_t recordIndex = 0;
    Extended recordTime1 = 0;
    Extended recordTime2 = 0;
    std::function<bool(ValdoranProgram&, Extended position)> readRecord;
};
TReplayState& Replay();
void ResetReplay();

// On while the control process (process slot 15) runs on the run timer
// without a project run.
extern bool ControlProcessMode;

// The monitor poll of a slave run, installed by the slave link: it starts
// the read of the slave's data on the line and repaints when the values
// arrived. Without it the slave service reads them.
extern std::function<void(ValdoranProgram&)> SlaveMonitorPoll;

// Stops timer 105 and clears the replay state.
void EndReplay();
// EndReplay; the monitor and graph windows (14, 15) hidden with their views
// cleared and, outside user-program mode, children 1..9 that are not hidden
// minimised.
void EndReplayView();
// One tick of timer 105.
void ReplayStep(ValdoranProgram& program);
// Sets the variable on the slave (slave command 21, or its SMS while the
// slave is driven through the slave view); a failed command keeps it
// pending for the next display step. True when it was sent.
bool SetSlaveVariable(ValdoranProgram& program, int cls, int number, TReal6 value);
// One round of the control process (tag 102 without a project run): a run
// error writes "Ctl-Projektfehler:" + its number to the run protocol and
// ends the control-process mode; the main window is repainted when the
// process's step changed.
void ControlProcessRound(ValdoranProgram& program);
// The replay's state lines for the control-panel window during a state
// simulation: the replay time, direction, time-lapse factor and the span of
// the recorded states, from (col, row).
void DrawZustandInfo(ValdoranProgram& program, int col, int row);

// The painter of the run display of a visualisation window (view 83) and
// the replay's own handlers.
void InstallReplay(ValdoranProgram& program);

}  // namespace valdoran
