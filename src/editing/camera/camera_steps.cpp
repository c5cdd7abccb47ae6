/*
 * Turns numeric camera commands into changes of one camera record or of the step width shared by
 * the whole program. StepChosenCamera fetches the record through the installed hook and hands it
 * to CameraStepCommand, which marks it and applies the step. The two results have opposite senses:
 * true from CameraStepCommand is a refusal, true from StepChosenCamera a success.
 */
#include "editing/camera/camera_steps.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

namespace valdoran {

namespace {

constexpr std::size_t kChangedAt = 6;  // the changed word of an entry
constexpr Extended kLeastZoomFactor = 1.1L;

void MarkChanged(TKameraParamRec& camera) {
    const std::int16_t changed = 1;
    std::memcpy(camera.bytes.data() + KameraEntryAt(kKamHub) + kChangedAt, &changed,
                sizeof changed);
}

void Add(TKameraParamRec& camera, int entry, Extended delta) {
    SetKameraValue(camera, entry, KameraValue(camera, entry) + delta);
}

}  // namespace

TCameraStepState& CameraStepState() {
    static TCameraStepState state;
    return state;
}

bool CameraStepCommand(int command, TKameraParamRec& camera) {
    if (command < 302 || command > 319) return true;
    TCameraStepState& state = CameraStepState();
    const Extended s = state.stepWidth;
    // Stands before the switch, so refused steps, changes of the step width and the idle codes 304
    // and 317 mark the record too.
    MarkChanged(camera);
    // At the initial state 0.2 * 1 = 0.2 is raised to 1.1; the product takes over from step width
    // 6 on, with 0.2 * 6 = 1.2.
    const Extended factor = std::max(state.zoomBase * s, kLeastZoomFactor);
    switch (command) {
        case 302: Add(camera, kKamHub, -s); break;
        case 303: Add(camera, kKamHub, s); break;
        case 305: Add(camera, kKamKipp, -s); break;
        case 306: Add(camera, kKamKipp, s); break;
        case 307: Add(camera, kKamDreh, -s); break;
        case 308: Add(camera, kKamDreh, s); break;
        case 309: Add(camera, kKamX, s); break;
        case 310: Add(camera, kKamX, -s); break;
        case 311: Add(camera, kKamY, s); break;
        case 312: Add(camera, kKamY, -s); break;
        case 313: Add(camera, kKamZ, s); break;
        case 314: Add(camera, kKamZ, -s); break;
        case 315:
            SetKameraValue(camera, kKamZoom, KameraValue(camera, kKamZoom) * factor);
            break;
        case 316: {
            const Extended zoom = KameraValue(camera, kKamZoom) / factor;
            // A zoom of 1.05 divided by 1.1 gives about 0.95, so 1.0 is stored and the step counts
            // as refused.
            if (zoom < 1.0L) {
                SetKameraValue(camera, kKamZoom, 1.0L);
                return true;
            }
            SetKameraValue(camera, kKamZoom, zoom);
            break;
        }
        case 318:
            if (state.stepWidth == std::numeric_limits<std::int16_t>::max()) return true;
            ++state.stepWidth;
            break;
        case 319:
            if (state.stepWidth <= 1) return true;
            --state.stepWidth;
            break;
        default:  // 304 and 317
            break;
    }
    return false;
}

std::function<TKameraParamRec*()>& ChosenCameraRecord() {
    static std::function<TKameraParamRec*()> hook;
    return hook;
}

bool StepChosenCamera(int command) {
    // The hook is tested first because calling an empty std::function throws.
    TKameraParamRec* camera = ChosenCameraRecord() ? ChosenCameraRecord()() : nullptr;
    return camera != nullptr && !CameraStepCommand(command, *camera);
}

}  // namespace valdoran
