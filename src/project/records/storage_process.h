#pragma once
// Defaults and resets of storage processes.

#include <cstdint>
#include <span>

#include "project/records/small_records.h"

namespace valdoran {

inline constexpr int kMaxSpeicherprozesse = 20;
// The maximum record count of a new storage process.
inline constexpr std::int32_t kSpeicherDefaultMaxRows = 10000;

// One storage process: cleared, then interval 1000 ms, maximum duration
// 3600 s, 10000 records at most, flushed every 100 records, a buffer of
// 100, active, and every column visible.
void InitSpeicherprozessRec(TSpeicherprozRec& rec);

// Storage process 1 gets the defaults and every further entry is a copy.
void InitSpeicherprozesse(std::span<TSpeicherprozRec> table);

// After the .FIL file is read: keeps the definition, clears the run fields
// left from the last run.
void ResetSpeicherprozessAfterLoad(TSpeicherprozRec& rec);

// Before a run: keeps the definition, clears the run fields.
void ResetSpeicherprozessForRun(TSpeicherprozRec& rec);

// The interval in base cycles: interval / base rounded (halves to even),
// limited to the int32 range, at least 1; 1 when base is not positive.
std::int32_t CalcSpeicherprozessTakt(const TSpeicherprozRec& rec, Extended baseMs);

}  // namespace valdoran
