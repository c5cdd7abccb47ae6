#pragma once
// One pass of the application's message handling: what is pending is
// handled once, and it never waits for a message when none is. The UI fills
// the hook at start-up; headless there is nothing to handle.

#include <functional>

namespace valdoran {

extern std::function<void()> HandleMessageHook;
void HandleMessage();

}  // namespace valdoran
