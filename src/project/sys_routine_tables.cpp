/*
 * Holds the program-wide pointer to the routine tables; installing null goes back to the empty
 * set, so the pointer is never null.
 */
#include "project/sys_routine_tables.h"

namespace valdoran {

namespace {
TSysRoutineTables emptyTables;
TSysRoutineTables* installed = &emptyTables;
}  // namespace

void InstallSysRoutineTables(TSysRoutineTables* tables) {
    installed = tables ? tables : &emptyTables;
}

TSysRoutineTables& SysRoutineTables() {
    return *installed;
}

}  // namespace valdoran
