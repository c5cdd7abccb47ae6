#pragma once
// The camera step commands of the child windows (302..319): each moves the
// camera record of the chosen 3D object reference by the program-wide step
// width, or changes that width.
//
// Hook:
//   ChosenCameraRecord  the camera block of the chosen 3D object reference;
//                       the visualisation editor installs it. Empty, or
//                       nullptr: no camera chosen, every step is refused.

#include <cstdint>
#include <functional>

#include "foundation/numbers/real6.h"
#include "project/visu/kamera_param.h"

namespace valdoran {

// The step width (initially 1) and the base of the zoom factor (initially
// 0.2) the camera steps use, for the program's life.
struct TCameraStepState {
    std::int16_t stepWidth = 1;
    Extended zoomBase = 0.2L;
};
TCameraStepState& CameraStepState();

// Applies camera command `command` to `camera` and marks the record changed
// (the changed word of its lift-angle entry stands for the whole record).
// True when the command is refused: a zoom that falls below 1.0 (the zoom
// is set to 1.0), a step width that cannot fall below 1, or a code outside
// 302..319. 304 and 317 do nothing and are not refused.
bool CameraStepCommand(int command, TKameraParamRec& camera);

std::function<TKameraParamRec*()>& ChosenCameraRecord();

// The step applied to the chosen camera: false when none is chosen or the
// step was refused.
bool StepChosenCamera(int command);

}  // namespace valdoran
