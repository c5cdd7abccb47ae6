#pragma once
// The run statistics written to the run protocol when a run ends or is
// aborted: one line per figure, the label followed directly by the number.

#include <cstdint>

#include "project/run/run_protocol.h"
#include "project/run/run_stat.h"

namespace valdoran {

void ShowRunStatistics(RunProtocol& protokoll, const TRunStatRec& stat,
                       std::uint16_t maxStackpointer, const TRunStatCounters& counters);

}  // namespace valdoran
