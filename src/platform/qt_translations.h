#pragma once
// Qt's own texts in the program's language: the standard file, folder,
// print, font and colour choosers and the buttons Qt names itself. The
// catalogues come from Qt's translations folder (qtbase_<language>.qm).

#include <string>
#include <string_view>

namespace valdoran {

// language: a language code ("de", "en", ...). English is Qt's own and
// needs no catalogue. Every open window follows at once. True when Qt now
// speaks the language; false (Qt's English) when its catalogue is missing.
bool UseQtTranslations(std::string_view language);
// The code of the catalogue in use; empty for Qt's English.
std::string QtTranslationsLanguage();

}  // namespace valdoran
