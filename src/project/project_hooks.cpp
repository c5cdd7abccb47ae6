/*
 * Holds the replaceable screen size and driver loading services, whose defaults ResetProjectHooks
 * puts back.
 */
#include "project/project_hooks.h"

#include "foundation/messages.h"

namespace valdoran {

std::function<ScreenSize()> ScreenSizeHook = [] { return ScreenSize{}; };
std::function<bool(int, std::string_view)> LoadTreiberHook = [](int, std::string_view) {
    return false;
};

void ReportProjectMessage(std::string_view text) { ShowError(nullptr, text); }

ScreenSize CurrentScreenSize() {
    // The test is needed because calling an empty std::function throws std::bad_function_call.
    return ScreenSizeHook ? ScreenSizeHook() : ScreenSize{};
}

void ResetProjectHooks() {
    ScreenSizeHook = [] { return ScreenSize{}; };
    LoadTreiberHook = [](int, std::string_view) { return false; };
}

}  // namespace valdoran
