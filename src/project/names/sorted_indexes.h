#pragma once
// Sorting the name index arrays of the element lists (TNameIndex).
//
// Every sort fills its array afresh (0, 1, ..., 400), orders the element
// numbers 1..count by name, ascending, with a selection sort that moves an
// entry only past a strictly greater name (equal names keep their order),
// sets the list-changed flag and makes the listed count the element count.
// Statements, conditions, system variables and routines compare their
// names upper-cased as plain texts; IO and user variables compare with
// CompareNames (text part without regard to case, trailing numbers by
// value: "Motor9" before "Motor10"). Condition 1 keeps its place.
//
// In user mode the IO and user variable arrays then list first, in name
// order, only what the end user may see (IO variables released for the
// user, user variables whose start value the user may set); the listed
// count is their number.

#include "project/model/model.h"
#include "project/names/name_index.h"
#include "project/code/routine_records.h"
#include "project/code/sys_routine_view.h"

namespace valdoran {

void SortAnweisungIndex(const TAnweisungTable& table, TNameIndex& index);
void SortBedingungIndex(const TBedingungTable& table, TNameIndex& index);
void SortTableIndex(const TProcFuncTable& table, TNameIndex& index);
void SortSysRoutineIndex(TSysRoutineTable table, TNameIndex& index);

// The model's own arrays (m.nameIndexes).
void SortAnweisungIndex(ProjectModel& m);
void SortBedingungIndex(ProjectModel& m);
void SortIOVariableIndex(ProjectModel& m);
void SortVariableIndex(ProjectModel& m);
void SortSysVarIndex(ProjectModel& m);
void SortUprocIndex(ProjectModel& m);
void SortUfuncIndex(ProjectModel& m);

// Entry n for n in 1..400, else entry 1.
int GetSortIndexEntry(int n, const TNameIndex& index);
// The position 1..count whose entry is the element number; 0 when none.
int FindIndexPosition(int element, int count, const TNameIndex& index);

}  // namespace valdoran
