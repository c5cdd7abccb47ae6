#pragma once
// The graph of the project's graphic variables, prepared when a run starts
// (and by the single-step, single-cycle and debug runs): one curve per
// graphic variable, named and with the unit of that variable, over a time
// axis in seconds or over cycles.

#include "measure/graphs/function_set.h"
#include "project/model/model.h"

namespace valdoran {

// X axis "Zeit" with the program's scale rounding; with timeAxis the step
// is samplingIntervalMs / 1000 in "s", else 1 in "Takte". Curves 0..the
// graphic-variable count - 1 (at least curve 0, at most 9 curves); the
// description lines empty, the curve settings reset and the ring positions
// at 0.
void SetupGrafikvariableGraph(const ProjectModel& m, const TProgParamRec& program, bool timeAxis,
                              const TProjektParamRec& project, TFunktionsgrafikRec& set,
                              Extended samplingIntervalMs);

}  // namespace valdoran
