#pragma once
// The program-wide state of the system routines in one object: the routine
// tables, the dispatcher with the registered implementations and its hooks,
// the profile memories and the add-in libraries with their variables. The
// program makes one at start-up (the tables are built by the constructor,
// before any add-in library is loaded); tests make fresh ones. The add-in
// libraries are freed first when it goes.

#include "engine/addins/addin_libraries.h"
#include "engine/tables/sys_routine_dispatch.h"
#include "engine/tables/sys_routine_helpers.h"
#include "engine/tables/sys_routine_tables.h"

namespace valdoran {

struct SysRoutines {
    SysRoutines() = default;
    SysRoutines(const SysRoutines&) = delete;
    SysRoutines& operator=(const SysRoutines&) = delete;

    SysRoutineTables tables;
    SysRoutineDispatcher dispatcher{tables};
    ProfileMemories profileMemories;
    AddinLibraries addins{tables};
};

}  // namespace valdoran
