#pragma once
// Hooks through which the project model reaches services of higher layers.
// Each has a headless default; the program installs the real service at
// start-up and tests install fakes.
//
//   ScreenSizeHook      the screen size in pixels; default 1024 x 768
//   LoadTreiberHook     loads the driver library of an IO card; default:
//                       no library can be loaded (returns false)
//   IOKarteRemovedHook  IO card n is about to leave the project: whatever
//                       serves the cards (their loaded libraries) moves
//                       down with the records of the later cards; default:
//                       nothing is loaded, nothing to move
//   AskByteValueHook    asks for a number between two bounds (the project
//                       loader's rescue mode); default: keeps the number
//                       given and answers ok
//
// The model's error texts (a full table, a damaged file) go through the
// message service (ReportProjectMessage); the program language, today's
// date and the delay-loop rate are the foundation's (ProgramLanguage,
// GetTodayPacked, DelayLoopRate).

#include <cstdint>
#include <functional>
#include <string_view>

namespace valdoran {

struct ScreenSize {
    int width = 1024;
    int height = 768;
};

extern std::function<ScreenSize()> ScreenSizeHook;
// card 1..10, the driver path of the stored card; true when loaded.
extern std::function<bool(int card, std::string_view driverPath)> LoadTreiberHook;
// card 1..10, called before the card's records are removed.
extern std::function<void(int card)> IOKarteRemovedHook;
// caption, prompt (Windows-1252), value (in and out), lowest, highest; true
// when the user confirmed (false leaves the value as it was).
extern std::function<bool(std::string_view caption, std::string_view prompt, std::uint8_t& value,
                          std::uint8_t lowest, std::uint8_t highest)>
    AskByteValueHook;

// An error text of the model (Windows-1252), shown as an error message.
void ReportProjectMessage(std::string_view text);
// An information text of the model (Windows-1252), shown as information.
void ReportProjectInfo(std::string_view text);
// AskByteValueHook, or the headless default when none is installed.
bool AskByteValue(std::string_view caption, std::string_view prompt, std::uint8_t& value,
                  std::uint8_t lowest, std::uint8_t highest);
ScreenSize CurrentScreenSize();

// Restores every hook to its default (for tests).
void ResetProjectHooks();

}  // namespace valdoran
