#pragma once
// What the run protocol says when a storage process's row could not be
// stored: one line when a process's store result turns into a failure (not
// one per cycle while it lasts).

#include "measure/recording/storage_files.h"

namespace valdoran {

// The protocol text of a failed result; empty for a stored row or nothing done.
std::string StoreResultText(int n, TSpeicherResult result);

// Writes the line when the result differs from the process's previous one.
void ReportStoreResult(SpeicherprozessDateien& files, ProjectModel& m, int n,
                       TSpeicherResult result);

}  // namespace valdoran
