#pragma once
// Taking statements, conditions and variables over from another project:
// each element of the other project's table is matched to the same one of
// this project (statements and conditions by name and text, variables by
// name) or appended; the map gives every number of the other project its
// number here (0 when it could not be taken over). The match runs in every
// case, also in a project without statements, with only the two built-in
// conditions, or with a single variable; a name used by an element of
// another kind is refused.

#include <array>
#include <cstdint>

#include "project/model/model.h"
#include "project/visu/visu_datasets.h"

namespace valdoran {

using TAnweisungMap = std::array<std::uint16_t, kMaxAnweisungIndex + 1>;
using TBedingungMap = std::array<std::uint16_t, kBedingungSlots>;

// The number of statements (conditions) appended.
int ImportAnweisungen(ProjectModel& m, const TAnweisungTable& other, TAnweisungMap& map);
int ImportBedingungen(ProjectModel& m, const TBedingungTable& other, TBedingungMap& map);

// The variables (IO variables) in use there; with singly set each is asked first. The
// number taken.
int ImportVariablen(ProjectModel& m, const FixedTable<AVAR, kMaxVariablen>& other, bool singly);
int ImportIOVariablen(ProjectModel& m, const FixedTable<IOVAR, kMaxIOVars>& other, bool singly);

// The statement numbers of the process's actions, and the condition
// numbers of its gate inputs, through the maps (inputs that name another
// gate are left as they are).
void MapActionStatements(Prozess& p, const TAnweisungMap& statements);
void MapInputConditions(Prozess& p, const TBedingungMap& conditions);
// The wait-time variable of each step, named by the other project's
// variable tables, through to this project: a variable or IO variable of
// the same name here, else the other's appended (without its use counts);
// a system variable stays. A link that can be neither found nor appended
// is dropped (the step then waits its fixed time).
void MapWaitLinks(ProjectModel& m, Prozess& p, const FixedTable<AVAR, kMaxVariablen>& variables,
                  const FixedTable<IOVAR, kMaxIOVars>& ioVariables);

// Inserts the record as process position (1..count + 1, at most 15
// processes): the later processes and their change marks move up, a
// pending change of the current process is committed first, the new one is
// marked changed and becomes the current process; the stored references to
// the processes that moved are raised with them (InsertProzessReferences).
// False when the table is
// full or the position lies outside.
bool InsertProzessAt(ProjectModel& m, VisuDatasets& sets, int position, const Prozess& rec);

}  // namespace valdoran
