#pragma once
// The window's side of the slave link controller: its questions and boxes
// owned by the window of the command, its pauses on the event loop's
// timers, the cancellable progress window, the window repainted while the
// line works. One controller serves the program; each command names the
// window it runs in.

#include <functional>
#include <string>

#include "comm/slave/slave_link_controller.h"

namespace valdoran {

class TACW;

// The program's controller, its boxes owned by `window` from now on.
TSlaveLinkController& SlaveLinkControl(TACW& window);
// The program's controller as it is (the views read its transfer).
TSlaveLinkController& SlaveLinkControl();

// The progress window of a long exchange beside the main window; the
// cancel runs `cancel` and says so in the status line. The slave link's
// other exchanges show it through SlaveProgressHooks().
void ShowSlaveProgress(const std::string& title, std::function<void()> cancel);
void HideSlaveProgress();

}  // namespace valdoran
