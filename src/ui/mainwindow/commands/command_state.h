#pragma once
// What the dispatchers read besides the window: the project tutor's state,
// the counts that bound the numbered ranges and the camera's state, the
// last as hooks with the defaults of a program without those parts.
//
//   prozessCount        number of processes; 1
//   historyCount        entries of the history of edited projects; 0
//   currentProzess, setCurrentProzess   the current process; 1, none
//   visuObjectChosen    a visualisation object is chosen; no
//   fixedView           the 3D view is fixed; no
//   cameraStep          applies a camera command to the chosen camera
//                       object; false (failed)
//   cameraChanged       marks the visualisations changed ("kamera"); none
//   takePendingCamera   takes over the saved camera setting of the 3D view
//                       when one is pending; false (none pending)

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/mainwindow/commands/command_codes.h"

namespace valdoran {

class TACW;

struct TTutorState {
    bool active = false;               // cleared by the tutor box's cancel button
    TCommandCode expectedCode = 0;     // the lock the dispatchers check; 0: any code
    TCommandCode tutorCode = 0;        // the code the tutor expects; the lock after a view
    std::string expectedCaption;       // the caption of the expected option
    std::uint8_t stepRequest = 0;      // the step the tutor shows next
    std::array<std::uint16_t, 20> stepsDone{};  // step-done words, from 0
    std::function<void()> showTutor;   // shows the tutor's box; none
    // A window showing view 1 was activated while a step is requested;
    // none
    std::function<void(TACW& window)> checkStep;
};

TTutorState& Tutor();

struct TDispatchHooks {
    std::function<int()> prozessCount;
    std::function<int()> historyCount;
    std::function<int()> currentProzess;
    std::function<void(int n)> setCurrentProzess;
    std::function<bool()> visuObjectChosen;
    std::function<bool()> fixedView;
    std::function<bool(TCommandCode code)> cameraStep;
    std::function<void()> cameraChanged;
    std::function<bool()> takePendingCamera;
};

TDispatchHooks& DispatchHooks();
// Tutor and hooks back to their defaults (a new program, or a test).
void ResetCommandState();

// The upper code a range reaches now (below first when it is empty).
int RangeEnd(const TCommandRange& range);

}  // namespace valdoran
