#pragma once
// The identifier dictionary ("System-Wörterbuch"): translates element names,
// routine names and keywords into a dictionary language. The dictionary
// service installs the hooks; the defaults are those of a program without
// dictionaries (never open, every name unchanged).
//
// Hooks declared here:
//   isOpen                     the identifier dictionary is open
//   programInDictionaryLanguage the program runs in a dictionary language
//                              (default: the program language is 2 or more)
//   translate                  the dictionary's translation of one name

#include <functional>
#include <string>
#include <string_view>

namespace valdoran {

struct IdentifierDictionaryHooks {
    std::function<bool()> isOpen;
    std::function<bool()> programInDictionaryLanguage;
    std::function<std::string(std::string_view)> translate;
};

// The installed hooks; an empty hook acts as its default.
IdentifierDictionaryHooks& IdentifierDictionary();
// Puts every hook back to its default.
void ResetIdentifierDictionary();

bool IdentifierDictionaryOpen();
bool ProgramInDictionaryLanguage();

// The dictionary's translation of a name while the dictionary is open, in
// the form of an identifier: blanks removed, cut before "(", at most 20
// characters. While it is closed, the name unchanged.
std::string TranslateIdentifier(std::string_view name);

}  // namespace valdoran
