/*
 * Holds the program-wide hook and busy counter; an empty hook makes ProcessPendingMessages return
 * at once.
 */
#include "foundation/messages/ui_hooks.h"

namespace valdoran {

std::function<void()> ProcessPendingMessagesHook;
std::uint8_t BusyCounter = 0;

void ProcessPendingMessages() {
    if (ProcessPendingMessagesHook) ProcessPendingMessagesHook();
}

}  // namespace valdoran
