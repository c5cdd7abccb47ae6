/*
 * Switches timers on and off through their interface, ignoring a null pointer, and frees them
 * through their owning pointer.
 */
#include "foundation/messages/system_helpers.h"

#include "foundation/text/strings.h"

namespace valdoran {

void StopTimer(ITimer* timer) {
    if (timer) timer->SetEnabled(false);
}

void EnableTimer(ITimer* timer) {
    if (timer) timer->SetEnabled(true);
}

void FreeTimer(std::unique_ptr<ITimer>& timer) {
    timer.reset();
}

void DoNothing() {
    EmptyProc();
}

}  // namespace valdoran
