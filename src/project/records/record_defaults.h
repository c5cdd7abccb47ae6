#pragma once
// Defaults of several records and tables, and the resets that put variables
// back to their start values before a run.

#include <cstdint>
#include <memory>
#include <span>

#include "project/records/cast_records.h"
#include "project/model/model.h"

namespace valdoran {

// --- the cast
// Zeroed; name and speech text = n as text; pitch and speed 50.
void InitCastRec(int n, TPersonRec& rec);
// InitCastRec for persons 1..50.
void InitCastTable(TCastTable& table);
// The three joint blocks (times, values, targets) of every person cleared.
void ResetCastRunState(TCastTable& table);
// The two stage flags of every person cleared.
void ClearCastFlags(TCastTable& table);
// 1..the cast count, at most 50.
bool IsCastNrValid(const TCastTable& table, int n);
// The look of a new figure: skin colour 14, hair and shoe colour 0,
// thickness 1.0 and size 6.0.
void InitSceneRecDefaults(TPersonRec& rec);

// --- profiles
// Zeroed; the name "p" + n, cut to 3 characters.
void InitProfilRec(int n, ProfilparamSlot& rec);
// Every byte of a profile value block zeroed.
void ClearProfilBlock(ProfilDatenSlot& block);

// --- IO variables
// Zeroed, with the 5 scaling entries factor 1.0 and offset 0.
void InitIOVariableRec(IOVAR& rec);
// Every record of the table a new IO variable; count 0.
void InitIOVariableTable(FixedTable<IOVAR, kMaxIOVars>& table);

// --- start values: value = start value, range violations cleared, run
// minimum and maximum = the value; for every user (IO) variable.
void ResetVarsToStart(ProjectModel& m);
void ResetIOVarsToStart(ProjectModel& m);

// --- program tables
// Every driver record zeroed, count 0.
void ClearDriverTable(ProjectModel& m);
// Only the flag byte of every driver record cleared.
void ClearDriverLoaded(ProjectModel& m);

// --- user routine tables
// The 5 blocks of a procedure or function table, zeroed.
std::unique_ptr<TProcFuncTable> AllocProcTypTable();
// A routine record from a system routine descriptor: the descriptor with
// its usage and call counters cleared, no source text, empty code.
void MakeProcTypFromDescriptor(const TSysRoutineRec& descriptor, procfunctyp& rec);

}  // namespace valdoran
