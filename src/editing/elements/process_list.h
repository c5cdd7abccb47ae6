#pragma once
// The project's list of processes as a whole: a process taken out (the
// inserting of one is InsertProzessAt, element_import.h).

#include "project/model/model.h"
#include "project/visu/visu_datasets.h"

namespace valdoran {

// Removes process n (1..count) of at least two: a pending change of the
// current process is committed first, the later processes and their change
// marks move down one place, the count falls by one, the settings are marked
// changed and the process now at n (or the new last one) is marked changed,
// so that the next save writes the shortened process file. The current
// process becomes min(current, count). The stored references that name a
// process follow (RenumberProzessReferences): a later process is named one
// lower, the deleted one becomes the current process. False, and nothing changes, with one
// process only or n outside.
bool DeleteProzessAt(ProjectModel& m, VisuDatasets& sets, int n);

}  // namespace valdoran
