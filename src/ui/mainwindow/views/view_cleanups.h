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

}  // namespace valdoran
