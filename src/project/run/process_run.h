#pragma once
// TProzessRunRec: the run state of one process of a running project.
//
// One record per process (1..15). It holds the position of the process in
// its flow chart, its flags, the memories of the step conditions, the timing
// of its own cycle and the 150 process variables with their counters. A run
// preparation clears all 15 records to zero bytes. The record is held in
// memory only, but its layout is fixed: the slave exchange and the run
// snapshot read its fields by offset.
//
// Process variable p (1..150) is system variable p + 42; its value, read
// count, write count and changed flag are reached with the accessors below.
//
// Hook: ProjectCycleCounterHook gives the run clock's project cycle counter,
// which spreads the first turns of the processes; without a run clock the
// counter is 0.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "foundation/numbers/real6.h"
#include "foundation/files/records.h"

namespace valdoran {

inline constexpr int kProzessVariablen = 150;
inline constexpr int kRunStateSteps = 101;  // steps 0..100; index 0 stays 0

// Stop codes of a run state.
inline constexpr std::uint8_t kStopNone = 0;
inline constexpr std::uint8_t kStopRunError = 2;
inline constexpr std::uint8_t kStopStepLimit = 3;
inline constexpr std::uint8_t kStopRangeLeft = 4;  // a variable left its permitted range

VALDORAN_PACKED_BEGIN
struct VALDORAN_PACKED TProzessRunRec {
    // Copies taken after each round (TakeRunSnapshot).
    std::uint16_t snapStep = 0;          // 0
    std::uint16_t snapPreviousStep = 0;  // 2
    std::uint8_t snapActive = 0;         // 4
    std::uint8_t snapStopCode = 0;       // 5
    std::uint8_t snapEnded = 0;          // 6
    std::uint8_t snapWaiting = 0;        // 7
    std::uint8_t snapStepLimit = 0;      // 8

    std::uint16_t zweig = 0;                         // 9: branch of the current step; 0 main branch
    std::uint16_t schritt = 0;                       // 11: the step that runs next
    std::uint16_t lastSchritt = 0;                   // 13: the step that ran last
    std::uint16_t roundSteps = 0;                    // 15: steps since the round started
    std::uint16_t cycleSteps = 0;                    // 17: steps of the current process cycle
    std::uint8_t active = 0;                         // 19
    std::uint8_t stopCode = 0;                       // 20: kStop...
    std::uint8_t exitRequest = 0;                    // 21
    std::uint8_t condKind = 0;                       // 22: TStepCondKind of the running step
    std::uint8_t restartRequest = 0;                 // 23
    std::uint8_t ended = 0;                          // 24
    std::uint8_t waiting = 0;                        // 25
    std::uint8_t stepLimit = 0;                      // 26
    std::int32_t dividerCounter = 0;                 // 27
    std::uint32_t tickStamp = 0;                     // 31
    std::uint32_t previousTickStamp = 0;             // 35
    std::int32_t ownCycleDistance = 0;               // 39: ms between the last two tick stamps
    std::uint8_t edgeMemory[kRunStateSteps] = {};    // 43
    std::uint16_t dwellCounts[kRunStateSteps] = {};  // 144
    TReal6 pvars[kProzessVariablen];                 // 346: variable p at 340 + 6 p
    std::int32_t pvarReads[kProzessVariablen] = {};  // 1246: p at 1242 + 4 p
    std::int32_t pvarWrites[kProzessVariablen] = {};   // 1846: p at 1842 + 4 p
    std::uint8_t pvarChanged[kProzessVariablen] = {};  // 2446: p at 2445 + p

    // Process variable p, 1..150 (callers check the range).
    TReal6& PVar(int p) { return pvars[p - 1]; }
    const TReal6& PVar(int p) const { return pvars[p - 1]; }
    std::int32_t PVarReads(int p) const { return pvarReads[p - 1]; }
    std::int32_t PVarWrites(int p) const { return pvarWrites[p - 1]; }
    void CountPVarRead(int p) { ++pvarReads[p - 1]; }
    void CountPVarWrite(int p) { ++pvarWrites[p - 1]; }
    std::uint8_t& PVarChanged(int p) { return pvarChanged[p - 1]; }
    std::uint8_t PVarChanged(int p) const { return pvarChanged[p - 1]; }
};
VALDORAN_PACKED_END

static_assert(sizeof(TProzessRunRec) == 2596);
static_assert(offsetof(TProzessRunRec, snapStepLimit) == 8);
static_assert(offsetof(TProzessRunRec, zweig) == 9);
static_assert(offsetof(TProzessRunRec, schritt) == 11);
static_assert(offsetof(TProzessRunRec, active) == 19);
static_assert(offsetof(TProzessRunRec, stopCode) == 20);
static_assert(offsetof(TProzessRunRec, stepLimit) == 26);
static_assert(offsetof(TProzessRunRec, dividerCounter) == 27);
static_assert(offsetof(TProzessRunRec, ownCycleDistance) == 39);
static_assert(offsetof(TProzessRunRec, edgeMemory) == 43);
static_assert(offsetof(TProzessRunRec, dwellCounts) == 144);
static_assert(offsetof(TProzessRunRec, pvars) == 340 + 6 * 1);
static_assert(offsetof(TProzessRunRec, pvarReads) == 1242 + 4 * 1);
static_assert(offsetof(TProzessRunRec, pvarWrites) == 1842 + 4 * 1);
static_assert(offsetof(TProzessRunRec, pvarChanged) == 2445 + 1);

class ProjectModel;
struct Prozess;

extern std::function<std::int32_t()> ProjectCycleCounterHook;
// The hook's answer; 0 while none is installed.
std::int32_t ProjectCycleCounter();

// Initialises the run state of a process so that it starts at `step`: the
// process variables are kept, every other field becomes 0, then both tick
// stamps take the current tick count, the divider counter starts at
// D - (C mod D) - E (D the process's cycle divider, a divider below 1 taken
// as 1; C the project cycle counter; E the process's de-skew offset), the
// current step is `step` and the process is active. A negative divider
// counter makes the first turn come correspondingly later.
void InitProzessRunState(int step, const Prozess& prozess, TProzessRunRec& run);

// Copies current step, previous step, active, stop code, ended, waiting and
// step limit into the snapshot fields.
void TakeRunSnapshot(TProzessRunRec& run);

// After the flow chart of a process was edited: the wait of every step's
// logic block is computed again from the process's effective cycle time,
// and the running wait counter of each step that waits starts over.
void UpdateLogikblockTiming(Prozess& prozess, TProzessRunRec& run);
// TakeRunSnapshot for the run states of processes 1..count (count cut to 15).
void TakeRunSnapshots(ProjectModel& m, int count);

// Makes process n (1..15) the interpreter's current process: current process
// and variable-access process n, the run-time error record cleared, run
// state n current with its stop code cleared. Any other n changes nothing
// and gives false.
bool SelectProzess(ProjectModel& m, int n);

// The interpreter's current run state: the run state of the current process.
TProzessRunRec& CurrentRunState(ProjectModel& m);
const TProzessRunRec& CurrentRunState(const ProjectModel& m);

// Selects process n and initialises its run state at step 1: the start of a
// run for the process it begins with. False, nothing changed, for n outside
// 1..15.
bool SelectAndStartProzess(ProjectModel& m, int n);

}  // namespace valdoran
