#pragma once
// Starting and stopping the main window's six timers by their tag: 101
// the background tick, 102 the run cycle, 103 the IO input test, 104 the
// profile data update, 105 replay and slave-run display, 106 the
// visualisation refresh (the kTimer... tags of main_window.h).

#include "foundation/numbers/real6.h"

namespace valdoran {

using TTimerTag = int;

// The run timer's interval for a cycle time in ms: rounded, at least 1.
int RunTimerInterval(double cycleTimeMs);

// The interval in milliseconds, the timer enabled.
void StartTimer(int milliseconds, TTimerTag tag);
// The interval a real, rounded; 0 becomes 1.
void StartTimerRounded(TTimerTag tag, TReal6 milliseconds);
void StopTimer(TTimerTag tag);
bool TimerRunning(TTimerTag tag);
// Enabled again with the interval it has.
void ResumeTimer(TTimerTag tag);
// Timer 101 with its 4000 ms, or another interval; enabled again with the
// interval it has.
void StartBackgroundTimer();
void StartBackgroundTimerWith(int milliseconds);
void ResumeBackgroundTimer();

}  // namespace valdoran
