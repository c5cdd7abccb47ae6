#pragma once
// Hooks through which the project model reaches services of higher layers.
// Each has a headless default; the program installs the real service at
// start-up and tests install fakes.
//
//   ProjectMessageHook  error and information texts of the model (a full
//                       table, a damaged file); default: standard error
//   ScreenSizeHook      the screen size in pixels; default 1024 x 768
//   ProgramLanguageHook the program language (0 German, 1 English, 2 or
//                       more a dictionary language); default 0
//   TodayPackedDateHook today's packed date; default 0
//   DelayRateHook       the calibrated rounds per millisecond of the delay
//                       loop; default 0 (not calibrated)
//   LoadTreiberHook     loads the driver library of an IO card; default:
//                       no library can be loaded (returns false)

#include <cstdint>
#include <functional>
#include <string_view>

namespace valdoran {

struct ScreenSize {
    int width = 1024;
    int height = 768;
};

// The text is Windows-1252.
extern std::function<void(std::string_view text)> ProjectMessageHook;
extern std::function<ScreenSize()> ScreenSizeHook;
extern std::function<std::uint8_t()> ProgramLanguageHook;
extern std::function<std::int32_t()> TodayPackedDateHook;
extern std::function<std::int32_t()> DelayRateHook;
// card 1..10, the driver path of the stored card; true when loaded.
extern std::function<bool(int card, std::string_view driverPath)> LoadTreiberHook;

// Calls the hook, or does nothing when it is empty.
void ReportProjectMessage(std::string_view text);
ScreenSize CurrentScreenSize();
std::uint8_t CurrentProgramLanguage();
std::int32_t TodayPackedDate();

// Restores every hook to its default (for tests).
void ResetProjectHooks();

}  // namespace valdoran
