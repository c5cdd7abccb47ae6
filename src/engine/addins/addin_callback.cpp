/*
 * Passes a library's C call on to AddinWriteHook and drops it while the hook is empty, the number
 * is 0 or the value pointer is null.
 */
#include "engine/addins/addin_callback.h"

namespace valdoran {

std::function<void(int kind, int number, const std::uint8_t* value)> AddinWriteHook;

namespace {

extern "C" void AddinCallbackTrampoline(std::int16_t kind, std::int16_t number, const void* value) {
    if (number == 0 || value == nullptr || !AddinWriteHook) return;
    AddinWriteHook(kind, number, static_cast<const std::uint8_t*>(value));
}

}  // namespace

valdoran_addin_callback AddinCallbackEntry() {
    return &AddinCallbackTrampoline;
}

}  // namespace valdoran
