/*
 * Holds the one pointer through which callers reach the routine tables; null is replaced by a
 * static empty view.
 */
#include "project/code/sys_routine_view.h"

namespace valdoran {

namespace {
TSysRoutineView emptyTables;
TSysRoutineView* installed = &emptyTables;
}  // namespace

void InstallSysRoutineView(TSysRoutineView* tables) {
    installed = tables ? tables : &emptyTables;
}

TSysRoutineView& SysRoutineView() {
    return *installed;
}

}  // namespace valdoran
