#pragma once
// The clean-up of a view when it is left, by its view type. The window
// layer does its own; later parts register theirs for the view types whose
// state they own (a registered clean-up runs after the window layer's).

#include <cstdint>
#include <functional>

namespace valdoran {

class TACW;

using TViewCleanup = std::function<void(TACW& window, std::uint16_t menuNumber)>;

void RegisterViewCleanup(std::uint16_t viewType, TViewCleanup cleanup);
void ClearViewCleanups();

// Runs the clean-up of the view type being left.
void CleanUpView(TACW& window, std::uint16_t viewType, std::uint16_t menuNumber);

// Switches the clean-ups of the window layer read and clear.
extern bool MessageListLeft;   // set when the message list (45) is left
extern bool InputTestActive;   // the IO input test (24)
extern bool RunViewDisplay;    // the run view's display (29)

// The run's display switches that belong to the view they were set in:
// leaving any view puts them back.
struct TViewRunSwitches {
    bool displayRefreshHeld = false;   // the run's repaints and timer 106 wait
    std::uint8_t screenRecorder = 0;   // 1: the recorder's frames in place of the run counters
    std::uint8_t fixedPictureSize = 0; // 0 variable, 1 1024 x 768, 2 1280 x 720
    bool menu196Pending = false;       // the pending state of menu 196
};
extern TViewRunSwitches ViewRunSwitches;
void ResetViewRunSwitches(std::uint16_t menuNumber);

}  // namespace valdoran
