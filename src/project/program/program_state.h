#pragma once
// Program-wide start state of the project model: the program title texts,
// the language switch, the edit cursor of the editors and a few callbacks
// that do nothing or answer a fixed value.
//
// Hooks declared here (each with the default of a program without the
// window that serves it):
//   ResetProgramFlagsHook   clears the run and display flags of the windows;
//                           default none
//   LanguageSettingsHook    makes the language fields of the program
//                           settings follow a new program language; default none
//   LanguageChangedHook     makes the window layer's own texts (the standard
//                           choosers) follow a new program language; default none
//   EditCursorHook          shows a cursor shape; default none

#include <cstdint>
#include <functional>
#include <string>

namespace valdoran {

// The program title.
inline constexpr const char* kProgramTitle = "Valdoran";

// The two program title texts (the main window's title and that of the
// user program), set to the program title by ResetProgramFlags.
struct TProgramTitles {
    std::string mainTitle;
    std::string userProgramTitle;
};
extern TProgramTitles ProgramTitles;

extern std::function<void()> ResetProgramFlagsHook;
// Sets the two title texts to the program title and runs ResetProgramFlagsHook.
void ResetProgramFlags();

// --- program language (0 German, 1 English, 3 the identifier dictionary's)
extern std::function<void(std::uint8_t language)> LanguageSettingsHook;
extern std::function<void(std::uint8_t language)> LanguageChangedHook;
// Set by a language change; the main window rebuilds its menus and clears it.
extern bool MenuRebuildRequested;
void SetProgramLanguageGerman();
void SetProgramLanguage(std::uint8_t language);

// --- switches that window commands set for the parts that read them
// The user asked to abort the running long action (a transfer of the slave
// link, a long search): the action clears it as it starts and stops as soon
// as it finds it set.
extern bool ActionAbortRequested;
// Choosing an element, or a right click on one, shows its definition box at
// once (the visualisation editor reads it).
extern bool AutoDefinitionBox;
// The communication log is saved with its lines (the slave link reads it).
extern bool SaveComLogSwitch;
// The direction the replay of recorded states moves in: +1 forward, -1
// backward, 0 standing (the replay tick reads it).
extern int ReplayDirection;

// --- callbacks
void NoOpCallback();
bool TrueCallback();
void ClearByteCallback(std::uint8_t& value);
void ClearByteResult(std::uint8_t& result);

// --- the edit cursor
enum class TEditCursor { SizeAll, SizeWestEast, SizeNorthSouth, Arrow };
extern std::function<void(TEditCursor)> EditCursorHook;
// The edit mode whose cursor is shown; -1 before the first.
extern int EditCursorMode;
// When the mode differs from the shown one: modes 0..2 the size-all cursor,
// 3 and 4 west-east, 5 and 6 north-south sizing, others the arrow.
void SetEditCursor(int mode);
// SetEditCursor with mode 10.
void SetArrowCursor();
TEditCursor EditCursorOf(int mode);

// Every state and hook of this header back to its start (for tests).
void ResetProgramState();

}  // namespace valdoran
