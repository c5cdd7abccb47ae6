#pragma once
// Work outside the run cycles: the background tick (timer 101, every
// 4000 ms, only while no project runs and nothing is busy) with the
// autosave countdown and the first main view after the start, the
// application's idle work that other parts request by flags, and the
// timed-entry test of the scheduled jobs.

#include <cstdint>
#include <functional>

namespace valdoran {

class TAW;
class ValdoranProgram;

// Autosave: the program settings' switch (byte 1738) and interval (32-bit
// at 1734, in background ticks of 4 s); state 0 off, 1 armed, 2 counting.
struct TAutosave {
    std::uint8_t state = 0;
    std::uint16_t counter = 0;
};
TAutosave& Autosave();
// Armed when the program settings switch it on, else off.
void ArmAutosave(ValdoranProgram& program);
std::int32_t AutosaveInterval(ValdoranProgram& program);

// One timed entry of the scheduled jobs: due once `now` has reached its
// next time, which then moves on by one period, or to now + period when
// it was more than a period late (missed periods are not repeated).
struct TScheduleEntry {
    std::uint8_t flag = 0;
    std::int32_t period = 0;   // seconds
    std::int32_t nextTime = 0; // linear time in seconds
};
bool ScheduleDue(std::int32_t now, TScheduleEntry& entry);

// The main view after the start: view type 1, help id 1, the main menu.
void InitMainView(TAW& main);
void BackgroundTick(TAW& main, ValdoranProgram& program);
// The automatic read-out of the loaded project's slave (installed by the
// project monitoring; empty: none).
extern std::function<void(TAW& main)> AutoReadoutTick;
// The slave link's share of the background tick (the status read again
// after the slave program's start, the modem lines); installed by the
// slave link's commands, empty: nothing.
extern std::function<void(TAW& main)> SlaveLinkTick;
// The idle pass: a recognised voice command; then, only while nothing is
// suspended, a requested menu rebuild, then the next step of a running
// command macro. Always done.
void idleaction(TAW& main, bool& done);
// Runs at the end of every background tick: the SMS status messages of a
// slave on a phone link; installed by the slave link.
extern std::function<void(ValdoranProgram&)> SlaveSmsTick;
// Runs first in every idle pass (the follow-up of the statement dialog);
// installed by the slave link's project monitoring.
extern std::function<void()> IdleFollowUp;

}  // namespace valdoran
