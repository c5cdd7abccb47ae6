/*
 * Passes project texts through the translation hook or leaves them as they stand, as the flag
 * decides; the text is cut to kMaxShortStr before the hook sees it.
 */
#include "project/names/project_translation.h"

#include "foundation/text/cp1252.h"
#include "foundation/text/short_string.h"
#include "foundation/text/text_hooks.h"

namespace valdoran {

std::uint8_t ProjektTranslation = 0;

std::string TranslateIf(int flag, std::string_view text) {
    const std::string copy = ClipText(text, kMaxShortStr);
    if (flag == 2 || (flag == 1 && TranslationActive)) return ApplyTranslateHook(copy);
    return copy;
}

std::string TranslateProjektText(std::string_view text) {
    return TranslateIf(ProjektTranslation, text);
}

std::string MakeTranslatedMark(int flag) {
    if (flag == 0) return {};
    return ClipText("(" + ApplyTranslateHook(Cp1252("übersetzt")) + ")", kMaxShortStr);
}

std::string TranslateWithMark(int flag, std::string_view text) {
    // The cut applies to the joined text, so a text near the limit costs the mark its end.
    return ClipText(TranslateIf(flag, text) + MakeTranslatedMark(flag), kMaxShortStr);
}

}  // namespace valdoran
