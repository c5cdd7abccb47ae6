#include "project/project_hooks.h"

#include <cstdio>

namespace valdoran {

namespace {
void DefaultMessage(std::string_view text) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}
}  // namespace

std::function<void(std::string_view)> ProjectMessageHook = DefaultMessage;
std::function<ScreenSize()> ScreenSizeHook = [] { return ScreenSize{}; };
std::function<std::uint8_t()> ProgramLanguageHook = [] { return std::uint8_t{0}; };
std::function<std::int32_t()> TodayPackedDateHook = [] { return std::int32_t{0}; };
std::function<std::int32_t()> DelayRateHook = [] { return std::int32_t{0}; };
std::function<bool(int, std::string_view)> LoadTreiberHook = [](int, std::string_view) {
    return false;
};

void ReportProjectMessage(std::string_view text) {
    if (ProjectMessageHook) ProjectMessageHook(text);
}

ScreenSize CurrentScreenSize() {
    return ScreenSizeHook ? ScreenSizeHook() : ScreenSize{};
}

std::uint8_t CurrentProgramLanguage() {
    return ProgramLanguageHook ? ProgramLanguageHook() : 0;
}

std::int32_t TodayPackedDate() {
    return TodayPackedDateHook ? TodayPackedDateHook() : 0;
}

void ResetProjectHooks() {
    ProjectMessageHook = DefaultMessage;
    ScreenSizeHook = [] { return ScreenSize{}; };
    ProgramLanguageHook = [] { return std::uint8_t{0}; };
    TodayPackedDateHook = [] { return std::int32_t{0}; };
    DelayRateHook = [] { return std::int32_t{0}; };
    LoadTreiberHook = [](int, std::string_view) { return false; };
}

}  // namespace valdoran
