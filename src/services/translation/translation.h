#pragma once
// The translation service: the program's German texts pass through
// TranslateText, which looks them up in the word and sentence dictionaries
// of the current language, falls back to a word-by-word translation and
// keeps the decoration (blanks, accelerator mark, punctuation, a number in
// brackets). The language table, the choice of the language's dictionaries,
// the test and update modes and the counters live here.
//
// Hooks declared here (installed by the window program; tests install fakes):
// - UpdateQuestionHook: asks the update mode's question (caption, text),
//   yes or no. Without it nothing is asked and nothing is added.
// - EntryDialogHook: the entry dialog of the update modes 2 and 3 (source
//   fixed, translation edited); true for OK.
// Questions that come up while a window paints (BeginTranslationPaint /
// EndTranslationPaint) wait until the paint ends.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/translation/dictionary.h"

namespace valdoran {

// A language number 0..15: 0 German, 1 English, 2 French, 3 Portuguese,
// 4 Spanish, 5 Italian, 6..15 further languages named in the settings.
using TLanguage = std::uint8_t;
constexpr int kMaxLanguage = 15;

struct TTranslationCounters {
    std::uint16_t lookedUp = 0, wordsNotFound = 0, sentencesNotFound = 0, sentenceDialogs = 0,
                  wordDialogs = 0, changed = 0, added = 0, listed = 0;
};

struct TTranslationState {
    TLanguage current = 0;
    int dictionaryState = 0;  // 0 none, 1 word, 2 word and sentence
    bool reverse = false;
    int testMode = 0;
    int updateMode = 0;
    bool updatePause = false;
    bool notSuspended = true;
    TTranslationCounters counters;
    TDictionary word, sentence, identifier;
    std::vector<std::string> furtherLanguages;  // names of the languages 6..
    bool wordPresent[kMaxLanguage + 1]{};
    bool sentencePresent[kMaxLanguage + 1]{};
    int paintDepth = 0;
};
TTranslationState& Translation();

using TUpdateQuestionHook = std::function<bool(std::string_view caption, std::string_view text)>;
using TEntryDialogHook = std::function<bool(const std::string& source, std::string& translation)>;
TUpdateQuestionHook& UpdateQuestionHook();
TEntryDialogHook& EntryDialogHook();

std::string TranslateText(std::string_view text);
std::string TranslateTextDirect(std::string_view text);
std::string TranslateTextEx(std::string_view text, bool& hasText, bool& found);
std::string TranslateIdentifier(std::string_view name, bool& found);
// Drops the remembered translations (every change of a dictionary does so too).
void InvalidateTranslationCache();

void SetTranslateHook(bool on);
// The identifier dictionary of the project layer ("System-Wörterbuch")
// served by this service: open while its dictionary is open, the program in
// a dictionary language while translation runs through the dictionaries of
// a language other than German, names translated by TranslateIdentifier.
void InstallIdentifierDictionaryHooks();
void SwitchTranslationOn();
void SwitchTranslationOff();

std::string GetLanguageName(int language);
bool IsLanguageAvailable(int language);
// The file naming the further languages 6.., one Windows-1252 name a line,
// beside their dictionaries.
std::string FurtherLanguagesFile();
constexpr int kLanguageNameCapacity = 20;
enum class TNewLanguage : std::uint8_t { Made, Empty, BadCharacter, TooLong, Exists, Full, NotWritten };
// A new dictionary language of the given name (blanks around it dropped):
// a built-in language without a dictionary keeps its number, any other name
// becomes the next further language. Its word, sentence and identifier
// dictionaries are made empty with both indexes (the German source files are
// made empty only where missing), the list of further languages gets the
// name; every file through a temporary file. Nothing is left behind when a
// file cannot be written. language is the number of the language made (or
// of the one that has the name already).
TNewLanguage MakeNewLanguage(std::string_view name, int& language);
std::string GetLanguageLabel(int language);
int ScanDictionaryLanguages(bool* settingsChanged = nullptr);
void SelectLanguageDictionaries(int language, bool rebuild, bool installHook);
void CloseDictionaries();
void ReopenDictionaries(int language);
void ChangeDictionaryLanguage(int language, bool installHook);
bool SelectDictionary(int language);
void ResetTranslationCounters();
void ClearAllUsageFlags();
void ClearNotFoundLists();

void BeginTranslationPaint();
// Ends a paint; questions that waited are asked through PendingQuestionsHook
// (the window program posts them behind the paint), or at once without it.
void EndTranslationPaint();
std::function<void()>& PendingQuestionsHook();
void AskPendingTranslationQuestions();

}  // namespace valdoran
