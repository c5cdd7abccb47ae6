#pragma once
// The window-free part of a run as the main window's run timer drives it:
// starting a run, one run cycle with its end and abort decisions, and the
// end or abort itself. The main window adds its views, timers and
// questions around these; tests call them directly, one cycle per call.
//
// A run cycle ends the run when process 1 has ended or when an end request
// finds no end step for process 1; it aborts the run on a stop code, when
// system variable 12 (Exit) is not 0, and 2000 cycles after an end request
// that did not end the run (stop code 1). System variable 11 (Terminate)
// requests the end; the master asks "Projektausführung beenden?" first
// unless the value is 2. Both variables are set back to 0 when taken.

#include <cstdint>

#include "project/run/run_clock.h"

namespace valdoran {

inline constexpr std::int32_t kForcedEndCycles = 2000;
inline constexpr std::uint16_t kStopForcedEnd = 1;

enum class TRunOutcome : std::uint8_t { Running, Ended, Aborted };

// A normal start without windows: the project check (false, nothing
// started, when it fails), the protocol cleared, every process taking part,
// visualisation and control panel at their start data sets, the run
// prepared, "Projektausführung gestartet" in the protocol, every
// process started at step 1 (process 1 selected last) and the run marked as
// running.
bool BeginProjektRun(RunClock& clock);
// The same after a project check that passed.
bool StartCheckedProjektRun(RunClock& clock);

// One run cycle: ProjektTakt, then the end and abort decisions, then the
// exchange counter (back to 0 after the exchange period). `result` holds
// the cycle's stop code, ended flag and error text. A run that ends or
// aborts here is ended (EndProjektRun) or aborted (AbortProjektRun) here,
// once; the caller only learns the outcome.
TRunOutcome RunOneCycle(RunClock& clock, std::uint8_t displayKind, TTaktResult& result);

// The end of a run: not running, the storage processes' files closed,
// "Projektausführung beendet" with the statistics, the IO cards closed
// unless master.
void EndProjektRun(RunClock& clock);
// An abort: not running, the storage processes' files closed, the abort steps, "Projektausführung abgebrochen"
// with the statistics.
void AbortProjektRun(RunClock& clock);

}  // namespace valdoran
