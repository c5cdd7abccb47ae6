#pragma once
// The project's times as counts of base cycles.
//
// base = the base cycle time in ms; every count is CycleCount(time, base):
// round(time / base), at least 1, and 1 when base is not positive.

#include <array>
#include <cstdint>

#include "project/model/model.h"

namespace valdoran {

// Sets the run's monitor, visualisation and slave update cycle counts,
// the timing of processes 1..process count, and the base cycles per state
// record. Run when a project is loaded, at run start and before the code
// export.
void CalcProjektTiming(ProjectModel& model);

// What the timing report shows.
struct ProjektTimingReport {
    ProjektTiming counts;
    std::array<std::int32_t, kMaxProzesse + 1> dividers{};  // process 1..15
};

// The same computation for the timing report; it also stores the base
// cycles per graph record and each storage process's interval in base
// cycles.
ProjektTimingReport CalcProjektTimingReport(ProjectModel& model);

}  // namespace valdoran
