#pragma once
// The translation of project texts (element names, text variables) through
// the dictionary service's translation hook, and the mark that shows a text
// was translated.
//
// Translation flags: 0 the text as it stands; 1 translated while the
// dictionary service has a language other than German active
// (TranslationActive); 2 translated in any case (forced).

#include <cstdint>
#include <string>
#include <string_view>

namespace valdoran {

// The project translation switch (program-wide): a translation flag.
extern std::uint8_t ProjektTranslation;

// The text (cut to 255) by the flag.
std::string TranslateIf(int flag, std::string_view text);
// TranslateIf with ProjektTranslation.
std::string TranslateProjektText(std::string_view text);
// "(" + the translated word "übersetzt" + ")" for a set flag, else empty.
std::string MakeTranslatedMark(int flag);
// TranslateIf, followed by MakeTranslatedMark when the flag is set.
std::string TranslateWithMark(int flag, std::string_view text);

}  // namespace valdoran
