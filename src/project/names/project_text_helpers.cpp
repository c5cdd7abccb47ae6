/*
 * Small helpers for project texts and messages: location and number texts, the clipboard, a word
 * list search and questions that can be switched off. Two hooks supply the confirmation settings,
 * and the asking routines read them at each call, so a changed setting takes effect at once.
 */
#include "project/names/project_text_helpers.h"

#include <algorithm>

#include "foundation/messages/clipboard.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/short_string.h"
#include "project/model/message_shortcuts.h"

namespace valdoran {

std::function<bool()> ConfirmationsSettingHook;
std::function<bool()> SecondConfirmationsSettingHook;

namespace {

bool SettingOn(const std::function<bool()>& hook) {
    // Without a hook the setting counts as on, so the question is asked.
    return !hook || hook();
}

}  // namespace

std::string MakeLocationText(int prozess, int schritt, int aktion) {
    std::string text = "Prozess:" + LongToStr(prozess) + " Schritt:" + LongToStr(schritt);
    text += aktion != 0 ? " Aktion " + LongToStr(aktion) : std::string(" Bedingung ");
    return text;
}

std::string FormatRealValue(const TProjektParamRec& settings, Extended value) {
    return ClipText(
        RealToStrByFormat(value, DefaultNumberFormat.compact, settings.realFestkomma != 0,
                          settings.gueltigeStellen, settings.festNachkommastellen),
        40);
}

void SetClipboardText(std::string_view text) {
    Clipboard().SetText(nullptr, CF_TEXT, std::string(text));
}

bool IsInWordList(std::uint16_t code, int count, std::span<const std::uint16_t> list) {
    // The count is limited to the list's size; a negative one searches nothing and gives false.
    const auto n =
        static_cast<std::size_t>(std::clamp<int>(count, 0, static_cast<int>(list.size())));
    return std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n), code) !=
           list.begin() + static_cast<std::ptrdiff_t>(n);
}

bool AskIfConfirmOn(std::string_view text) {
    // With the setting off this returns true without showing anything, so callers go on as if the
    // user had agreed.
    return !SettingOn(ConfirmationsSettingHook) || AskYesNo(text);
}

bool AskIfConfirmOn2(std::string_view text) {
    return !SettingOn(SecondConfirmationsSettingHook) || AskYesNo(text);
}

void ShowErrorIf(bool flag, std::string_view text) {
    if (flag) ShowFehlerMeldung(text);
}

}  // namespace valdoran
