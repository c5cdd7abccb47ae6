/*
 * Translates names through replaceable hooks: installed functions decide whether a dictionary is
 * open and how a name reads, and an empty hook falls back to a built-in default.
 */
#include "project/names/identifier_dictionary.h"

#include <algorithm>

#include "foundation/text/program_language.h"
#include "foundation/text/short_string.h"

namespace valdoran {

IdentifierDictionaryHooks& IdentifierDictionary() {
    static IdentifierDictionaryHooks hooks;
    return hooks;
}

void ResetIdentifierDictionary() {
    IdentifierDictionary() = {};
}

bool IdentifierDictionaryOpen() {
    const auto& hook = IdentifierDictionary().isOpen;
    return hook && hook();
}

bool ProgramInDictionaryLanguage() {
    const auto& hook = IdentifierDictionary().programInDictionaryLanguage;
    return hook ? hook() : ProgramLanguage >= 2;
}

std::string TranslateIdentifier(std::string_view name) {
    const auto& hook = IdentifierDictionary().translate;
    if (!IdentifierDictionaryOpen() || !hook) return std::string(name);
    std::string result = hook(name);
    // The cut comes first and the clip last, so removed blanks don't use up the 20 characters:
    // "Set Time (ms)" becomes "SetTime".
    result = result.substr(0, result.find('('));
    std::erase(result, ' ');
    return ClipText(result, 20);
}

}  // namespace valdoran
