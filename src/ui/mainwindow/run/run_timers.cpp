/*
 * Starts, stops and queries the main window's timers by tag. The functions reach a timer through
 * MainTimer(), which returns null without a main window; starting and stopping then do nothing and
 * TimerRunning() answers false.
 */
#include "ui/mainwindow/run/run_timers.h"

#include <algorithm>
#include <cmath>

#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

namespace {

TTimer* MainTimer(TTimerTag tag) {
    TAW* main = MainWindow();
    return main ? main->timers.Find(tag) : nullptr;
}

}  // namespace

int RunTimerInterval(double cycleTimeMs) {
    // The negated comparison also catches NaN, which a plain test for <= 0 would let through.
    if (!(cycleTimeMs > 0)) return 1;
    const double rounded = std::nearbyint(cycleTimeMs);
    // Limited before the conversion, because converting a double outside the range of int is
    // undefined. Below the limit, 0.4 rounds to 0 and is raised to 1.
    if (rounded >= 2'000'000'000.0) return 2'000'000'000;
    return std::max(1, int(rounded));
}

void StartTimer(int milliseconds, TTimerTag tag) {
    if (TTimer* t = MainTimer(tag)) {
        t->SetInterval(milliseconds);
        t->SetEnabled(true);
    }
}

void StartTimerRounded(TTimerTag tag, TReal6 milliseconds) {
    StartTimer(RunTimerInterval(double(milliseconds.ToExtended())), tag);
}

void StopTimer(TTimerTag tag) {
    if (TTimer* t = MainTimer(tag)) t->SetEnabled(false);
}

bool TimerRunning(TTimerTag tag) {
    const TTimer* t = MainTimer(tag);
    return t && t->Enabled();
}

void StartBackgroundTimer() {
    StartTimer(kBackgroundInterval, kTimerBackground);
}

void StartBackgroundTimerWith(int milliseconds) {
    StartTimer(milliseconds, kTimerBackground);
}

void ResumeTimer(TTimerTag tag) {
    if (TTimer* t = MainTimer(tag)) t->SetEnabled(true);
}

void ResumeBackgroundTimer() {
    ResumeTimer(kTimerBackground);
}

}  // namespace valdoran
