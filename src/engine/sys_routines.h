#pragma once
// The program-wide state of the system routines in one object: the routine
// tables, the dispatcher with the registered implementations and its hooks,
// and the profile memories. The program makes one at start-up (the tables
// are built by the constructor, before any add-in library is loaded); tests
// make fresh ones.

#include "engine/sys_routine_dispatch.h"
#include "engine/sys_routine_helpers.h"
#include "engine/sys_routine_tables.h"

namespace valdoran {

struct SysRoutines {
    SysRoutines() = default;
    SysRoutines(const SysRoutines&) = delete;
    SysRoutines& operator=(const SysRoutines&) = delete;

    SysRoutineTables tables;
    SysRoutineDispatcher dispatcher{tables};
    ProfileMemories profileMemories;
};

}  // namespace valdoran
