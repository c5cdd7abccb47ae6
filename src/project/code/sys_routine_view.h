#pragma once
// The system routine tables as the project layer sees them.
//
// The tables of built-in and add-in procedures and functions belong to the
// engine, which installs them here at start-up; the name services and the
// identifier lookup read them through this interface. Until then (and in a
// program without the engine) both tables are empty.

#include "project/code/routine_descriptor.h"

namespace valdoran {

enum class TSysRoutineTable { Functions, Procedures };

class TSysRoutineView {
  public:
    virtual ~TSysRoutineView() = default;

    // Routines 1..Count of a table.
    virtual int Count(TSysRoutineTable /*table*/) const { return 0; }
    // Routine n of a table; nullptr outside 1..Count.
    virtual const TSysRoutineRec* Routine(TSysRoutineTable /*table*/, int /*n*/) const {
        return nullptr;
    }
    // Clears the call counter of every routine of both tables.
    virtual void ResetCallCounts() {}
};

// nullptr puts the empty tables back.
void InstallSysRoutineView(TSysRoutineView* tables);
TSysRoutineView& SysRoutineView();

}  // namespace valdoran
