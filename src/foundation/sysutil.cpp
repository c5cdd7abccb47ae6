/*
 * Null-tolerant helpers that switch a timer on or off, or destroy it and leave the owner's pointer
 * empty.
 */
#include "foundation/sysutil.h"

#include "foundation/strings.h"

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
