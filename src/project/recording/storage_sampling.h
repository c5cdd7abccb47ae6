#pragma once
// Sampling of the storage processes in every cycle of a standalone or slave
// run, and their reset when a run is prepared. The rows themselves are
// filled and written by the storage-process routines and the measurement
// files (hooks).
//
// Hooks (TStorageSamplingHooks; empty ones do nothing):
//   fillRow      FillSpeicherprozessRow: the current values with this time
//                into the storage process's current row
//   storeRecord  StoreSpeicherprozessDatensatz: the current row as one
//                record of the measurement file
//   closeFiles   CloseAllSpeicherprozessFiles: at the end or abort of a run

#include <cstdint>
#include <functional>

#include "foundation/numbers/real6.h"
#include "project/model/model.h"

namespace valdoran {

struct TStorageSamplingHooks {
    std::function<void(int n, TSpeicherprozRec& rec, TReal6 time)> fillRow;
    std::function<void(int n, TSpeicherprozRec& rec)> storeRecord;
    std::function<void()> closeFiles;
};

// One sampling step of storage processes 1..count: those sampling (activity
// kind 1 or 2) count the cycle and sample when due, by cycles or by time
// (system variable 3). Sampling by time measures an interval of whole
// seconds on the clock and counts any other interval in cycles, so that a
// storage process set to 0.2 s samples every second cycle of 100 ms.
// `TaktStartTicks` is the start of this cycle.
void SampleSpeicherprozesse(ProjectModel& m, std::uint32_t TaktStartTicks,
                            const TStorageSamplingHooks& hooks);

// Before a run, for every storage process: the run fields cleared, file
// state 1, idle, cycle counter 0, cycles per sample = interval / cycle time
// rounded, at least 1.
void ResetSpeicherprozesse(ProjectModel& m);

}  // namespace valdoran
