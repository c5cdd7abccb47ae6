#pragma once
// What the visualisation's frame drawing calls of the scene routines: the
// stage depth and one step of each running camera ramp.

#include <cstdint>

#include "engine/routines/routine_targets.h"

namespace valdoran {

// The larger of the stage limits y1 and y2.
Extended GetStageMaxY(const TStageLimits& stage);
// Scene coordinates of a stage point given in percent of the stage.
void StageToPhys(const TStageLimits& stage, Extended xs, Extended ys, Extended& x, Extended& y);

// Start + k x increment of the ramp, applied to the camera.
void StepKameraWinkel(const TKameraRamps& r, IVisuRunService& visu, std::uint16_t k);
void StepKameraPos(const TKameraRamps& r, IVisuRunService& visu, std::uint16_t k);
// Also advances k, back to 0 at the zoom ramp's step count.
void StepKameraZoom(const TKameraRamps& r, IVisuRunService& visu, std::uint16_t& k);
// k + 1; at n it becomes 0 and the camera no longer moves.
void AdvanceRampStep(TKameraRamps& r, std::uint16_t n, std::uint16_t& k);

// One counted frame of the picture store: every distance-th frame is a due
// picture; the store stops once its picture count is reached.
void CountStoredPicture(TPictureStore& p);

}  // namespace valdoran
