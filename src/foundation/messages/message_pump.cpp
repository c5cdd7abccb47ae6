/*
 * Runs the installed message handling hook, or nothing while it is empty.
 */
#include "foundation/messages/message_pump.h"

namespace valdoran {

std::function<void()> HandleMessageHook;

void HandleMessage() {
    if (HandleMessageHook) HandleMessageHook();
}

}  // namespace valdoran
