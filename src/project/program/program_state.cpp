/*
 * Keeps the program-wide titles, request switches, language change and edit cursor as plain
 * globals and passes changes on through optional hooks. A setter updates its global first and then
 * calls the hooks that are set, so a hook already sees the new state. An empty hook is skipped,
 * which lets the code run without windows.
 */
#include "project/program/program_state.h"

#include "foundation/text/program_language.h"

namespace valdoran {

TProgramTitles ProgramTitles;
std::function<void()> ResetProgramFlagsHook;
std::function<void(std::uint8_t)> LanguageSettingsHook;
std::function<void(std::uint8_t)> LanguageChangedHook;
bool MenuRebuildRequested = false;
bool ActionAbortRequested = false;
bool AutoDefinitionBox = false;
bool SaveComLogSwitch = false;
int ReplayDirection = 0;
std::function<void(TEditCursor)> EditCursorHook;
int EditCursorMode = -1;

namespace {
constexpr int kArrowMode = 10;
}  // namespace

void ResetProgramFlags() {
    ProgramTitles.mainTitle = kProgramTitle;
    ProgramTitles.userProgramTitle = kProgramTitle;
    if (ResetProgramFlagsHook) ResetProgramFlagsHook();
}

void SetProgramLanguageGerman() {
    SetProgramLanguage(0);
}

void SetProgramLanguage(std::uint8_t language) {
    // Stored before the hooks run, so a hook that reads ProgramLanguage gets the new value.
    ProgramLanguage = language;
    if (LanguageSettingsHook) LanguageSettingsHook(language);
    if (LanguageChangedHook) LanguageChangedHook(language);
    MenuRebuildRequested = true;
}

void NoOpCallback() {}

bool TrueCallback() {
    return true;
}

void ClearByteCallback(std::uint8_t& value) {
    value = 0;
}

void ClearByteResult(std::uint8_t& result) {
    result = 0;
}

TEditCursor EditCursorOf(int mode) {
    if (mode >= 0 && mode <= 2) return TEditCursor::SizeAll;
    if (mode == 3 || mode == 4) return TEditCursor::SizeWestEast;
    if (mode == 5 || mode == 6) return TEditCursor::SizeNorthSouth;
    return TEditCursor::Arrow;
}

void SetEditCursor(int mode) {
    // Compares modes, not shapes: going from 3 to 4 calls the hook again with the same west-east
    // cursor.
    if (mode == EditCursorMode) return;
    EditCursorMode = mode;
    if (EditCursorHook) EditCursorHook(EditCursorOf(mode));
}

void SetArrowCursor() {
    SetEditCursor(kArrowMode);
}

void ResetProgramState() {
    // Leaves both titles empty; ResetProgramFlags fills them.
    ProgramTitles = {};
    ResetProgramFlagsHook = nullptr;
    LanguageSettingsHook = nullptr;
    LanguageChangedHook = nullptr;
    MenuRebuildRequested = false;
    ActionAbortRequested = AutoDefinitionBox = SaveComLogSwitch = false;
    ReplayDirection = 0;
    EditCursorHook = nullptr;
    EditCursorMode = -1;
}

}  // namespace valdoran
