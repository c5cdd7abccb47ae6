/*
 * Holds the replaceable callbacks as global std::function objects, each starting with a default
 * that needs no user interface, and the small functions that call them. CurrentScreenSize and
 * AskByteValue fall back to that same default when their hook has been emptied. LoadTreiberHook
 * and IOKarteRemovedHook have no such wrapper here.
 */
#include "project/model/project_hooks.h"

#include "foundation/messages/messages.h"

namespace valdoran {

std::function<ScreenSize()> ScreenSizeHook = [] { return ScreenSize{}; };
std::function<bool(int, std::string_view)> LoadTreiberHook = [](int, std::string_view) {
    return false;
};
std::function<void(int)> IOKarteRemovedHook = [](int) {};

namespace {
// Reports success without touching value, even when it lies outside lowest..highest.
bool KeepStoredByte(std::string_view, std::string_view, std::uint8_t&, std::uint8_t,
                    std::uint8_t) {
    return true;
}
}  // namespace

std::function<bool(std::string_view, std::string_view, std::uint8_t&, std::uint8_t, std::uint8_t)>
    AskByteValueHook = KeepStoredByte;

void ReportProjectMessage(std::string_view text) { ShowError(nullptr, text); }

void ReportProjectInfo(std::string_view text) { ShowMessageText(text); }

bool AskByteValue(std::string_view caption, std::string_view prompt, std::uint8_t& value,
                  std::uint8_t lowest, std::uint8_t highest) {
    return AskByteValueHook ? AskByteValueHook(caption, prompt, value, lowest, highest)
                            : KeepStoredByte(caption, prompt, value, lowest, highest);
}

ScreenSize CurrentScreenSize() {
    return ScreenSizeHook ? ScreenSizeHook() : ScreenSize{};
}

// Repeats the initial values given above, so a changed default has to be changed in both places.
void ResetProjectHooks() {
    ScreenSizeHook = [] { return ScreenSize{}; };
    LoadTreiberHook = [](int, std::string_view) { return false; };
    IOKarteRemovedHook = [](int) {};
    AskByteValueHook = KeepStoredByte;
}

}  // namespace valdoran
