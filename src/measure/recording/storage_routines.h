#pragma once
// The built-in routines through which statements steer storage processes
// and their files: SpeichStart (procedure 16), SpeichStop (17), Speichern
// (19), WriteSpBuff (46), SpeichHistOn (92), AktuLastDs (140), SpeichOpen
// (148), SpeichClose (149) and SpDatDsZahl (function 44).
//
// Opening a storage process's file takes the overwrite option when its
// file state is 1 and appends when it is 2.

#include "engine/tables/sys_routine_dispatch.h"
#include "measure/recording/storage_files.h"

namespace valdoran {

// Registers the routines in the dispatcher; they work on the model's
// storage processes and these files.
void RegisterStorageRoutines(SysRoutineDispatcher& d, ProjectModel& m,
                             SpeicherprozessDateien& files);

}  // namespace valdoran
