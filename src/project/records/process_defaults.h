#pragma once
// Defaults of a new process and of its parts.

#include <cstdint>

#include "project/records/process.h"

namespace valdoran {

// A new process: 4 steps in the main branch, a 400 ms wait before step 2,
// step 3 jumping back to step 2 while its (never true) condition is false,
// name "Prozess n". `date` is today's packed date; `cycleTime` the project's
// base cycle time in ms. Divider and wait cycles are left to
// CalcProzessTiming.
void InitProzessRec(std::uint8_t n, TPackedDate date, Prozess& p, TReal6 cycleTime);

// Clears the step and gives it one action.
void InitSchrittRec(TSchrittRec& step);

void ClearAktionRec(TAktionRec& action);
void ClearLBEingang(TLBEingangRec& input);

// Clears the gate and makes it an OR gate with one input.
void InitLogikbausteinRec(TLogikbausteinRec& gate);
// An OR gate with one input, other fields untouched.
void ResetLogikbaustein(TLogikbausteinRec& gate);

// On an already cleared block: 6 default gates, condition ignored.
void InitLogikblock(TLogikblockRec& block);
// Clears the block, then as InitLogikblock (a step added in the editor).
void NewLogikblock(TLogikblockRec& block);
// A cleared block whose step jumps to `target` while condition 1 (never
// true) is false.
void InitSprungLogikblock(std::uint8_t target, TLogikblockRec& block);

// Bookkeeping of a counted save of a changed process: the change date
// becomes `today` and the version grows by one.
void StampProzessSaved(Prozess& p, TPackedDate today);

}  // namespace valdoran
