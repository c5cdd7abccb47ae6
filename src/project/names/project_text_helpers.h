#pragma once
// Small services of the project model that lists, dialogs, the interpreter
// and the routines share: the run-time location text, value texts in the
// project's number format, the clipboard, word lists, and confirmations and
// errors that depend on a flag or a program setting.
//
// Hooks declared here:
//   ConfirmationsSettingHook, SecondConfirmationsSettingHook
//       the two program settings that ask for confirmations; default on

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/numbers/real6.h"
#include "project/settings/project_param.h"

namespace valdoran {

extern std::function<bool()> ConfirmationsSettingHook;
extern std::function<bool()> SecondConfirmationsSettingHook;

// "Prozess:" + process + " Schritt:" + step + " Aktion " + action, or
// " Bedingung " when the location is the step condition (action 0).
std::string MakeLocationText(int prozess, int schritt, int aktion);

// The value in the number format of the project settings (fixed point or
// significant digits, width or digits, decimals); at most 40 characters.
std::string FormatRealValue(const TProjektParamRec& settings, Extended value);

// Puts the whole text on the clipboard as plain text.
void SetClipboardText(std::string_view text);

// True when the code occurs among the first count entries of the list.
bool IsInWordList(std::uint16_t code, int count, std::span<const std::uint16_t> list);

// AskYesNo while the confirmation setting is on, else yes.
bool AskIfConfirmOn(std::string_view text);
// The same for the second confirmation setting.
bool AskIfConfirmOn2(std::string_view text);

// ShowFehlerMeldung when the flag is set.
void ShowErrorIf(bool flag, std::string_view text);

}  // namespace valdoran
