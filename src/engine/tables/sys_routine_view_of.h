#pragma once
// The engine's routine tables as the project layer's name services see them
// (TSysRoutineView): the program installs one at start-up with
// InstallSysRoutineView, so that the element names, the sorted indexes and
// the identifier lookup know the system procedures and functions.

#include "engine/tables/sys_routine_tables.h"
#include "project/code/sys_routine_view.h"

namespace valdoran {

class SysRoutineViewOf : public TSysRoutineView {
  public:
    explicit SysRoutineViewOf(SysRoutineTables& tables) : tables_(tables) {}

    int Count(TSysRoutineTable table) const override;
    const TSysRoutineRec* Routine(TSysRoutineTable table, int n) const override;
    void ResetCallCounts() override;

  private:
    SysRoutineTables& tables_;
};

}  // namespace valdoran
