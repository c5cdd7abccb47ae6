/*
 * Passes the routine tables on by reference, so later appended add-ins show up at once.
 */
#include "engine/tables/sys_routine_view_of.h"

namespace valdoran {

int SysRoutineViewOf::Count(TSysRoutineTable table) const {
    return table == TSysRoutineTable::Functions ? tables_.FunctionCount()
                                                : tables_.ProcedureCount();
}

const TSysRoutineRec* SysRoutineViewOf::Routine(TSysRoutineTable table, int n) const {
    // The tables hand out any slot up to 300; this limit hides those behind the used entries.
    if (n < 1 || n > Count(table)) return nullptr;
    const SysRoutineTables& t = tables_;
    return table == TSysRoutineTable::Functions ? t.Function(n) : t.Procedure(n);
}

// Records behind the counts keep their old call counters.
void SysRoutineViewOf::ResetCallCounts() {
    for (int n = 1; n <= tables_.FunctionCount(); ++n)
        if (TSysRoutineRec* r = tables_.Function(n)) r->callCount = 0;
    for (int n = 1; n <= tables_.ProcedureCount(); ++n)
        if (TSysRoutineRec* r = tables_.Procedure(n)) r->callCount = 0;
}

}  // namespace valdoran
