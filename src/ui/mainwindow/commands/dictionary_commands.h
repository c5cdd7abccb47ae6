#pragma once
// The dictionary and translation commands: the word and sentence
// dictionary views, the untranslated entries, the search in the
// translations, the choice and switch of the program language, the test
// and update modes, and the entry dialog they share.

#include <functional>
#include <string>
#include <string_view>

#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/views/view_stack.h"

namespace valdoran {

class ValdoranProgram;
class TACW;
class ProjectModel;
class VisuDatasets;

// The counters of a project translation run.
struct TProjectTranslationStats {
    int elements = 0, notFound = 0, unchanged = 0, translated = 0;
    // (elements - not found) x 100 / elements; 100 for a project without a
    // translatable text (nothing is left untranslated).
    int Percentage() const;
};
// Passes the project's texts through the translation in the current
// direction: the captions of the input, output, text, button and frame
// elements of every visualisation and control-panel data set (except those
// beginning with "_"), the text variables' texts (except file names and
// paths), the project description and the display names of the variables
// and IO variables; with replace the results take their place and the
// parts changed are marked. sets gives the current data sets' element
// counts (none: the heads').
TProjectTranslationStats TranslateProjectTexts(ProjectModel& model, VisuDatasets* sets, bool replace);
// "Elemente: ..." with the percentage.
std::string ProjectTranslationStatisticsText(const TProjectTranslationStats& stats);
// "Hinzugefügt: ..." with the entries changed and the texts listed as not
// to be translated, from the counters of the last translation run.
std::string DictionaryUpdateStatisticsText();

// The entry dialog: the source text (asked first with askSource) and its
// translation; translation of dialog texts is off while it runs.
bool EditDicEntryDialog(TACW& window, bool sentence, std::string& source, std::string& translation,
                        bool askSource);

// The window's pop-up menu built anew from the menu catalogue's menu; it
// opens on the right button and its options go to the window's commands.
void SetWindowPopupMenu(TACW& window, TMenuNumber menuNumber);
// The entry of a clicked row (counted from the first entry row) of a view
// starting at the top position: top + row - 1, or half the row for two rows
// an entry; hit false beyond the count.
void DicRowToEntry(int row, int top, bool sentence, int count, int& position, bool& hit);
// A click on a text row of a dictionary view moves its cursor; false when
// the row shows no entry.
bool SelectDicViewRow(TACW& window, int textRow);

void ShowWordDictionary(ValdoranProgram& p, TACW& window);       // 370
void ShowSentenceDictionary(ValdoranProgram& p, TACW& window);   // 371
// The identifier dictionary's files are "BDIC.tad" and "BDIC<n>.tad".
void ShowIdentifierDictionary(ValdoranProgram& p, TACW& window); // 374
void ToggleUpdateMode(ValdoranProgram& p, TACW& window);         // 375
void EditDicViewEntry(ValdoranProgram& p, TACW& window);         // 377
void NewDicViewEntry(ValdoranProgram& p, TACW& window);          // 378
void DeleteDicViewEntry(ValdoranProgram& p, TACW& window);       // 380
void ExportDictionaryCommand(ValdoranProgram& p, TACW& window);  // 594
void EditUntranslatedEntries(ValdoranProgram& p, TACW& window);  // 781
void ChooseTestMode(ValdoranProgram& p, TACW& window);           // 841
void SearchDicView(ValdoranProgram& p, TACW& window);            // 864
// 595 (field 1, source texts) and 864 (2, translations): asks the search
// text, then searches forward from entry 1.
void AskDicSearch(TACW& window, int field);
// The search step (596 forward, 865 backward, F7): from the next search
// position in index order; "Kein Suchstring" without a search text,
// "Nicht gefunden" without a match. A backward search never examines entry
// 1 unless it starts there.
void SearchDicView(TACW& window, bool backward);
// 826: the English translations copied onto the current dictionary (of a
// language other than German and English) and a numbered translation text
// file imported over them, for the word or the sentence file; a cancelled
// step changes nothing.
void CopyEnglishDictionaryCommand(ValdoranProgram& p, TACW& window);
// 884: a new dictionary language: its name asked (again after a refusal:
// empty, known already, a character no file name holds), its empty
// dictionaries made; it is then offered by the language choices.
void NewLanguageCommand(ValdoranProgram& p, TACW& window);
// 886: the project's text-variable texts and input/output captions offered
// to the dictionaries, then a source and a translation text file imported.
void ImportTranslationCommand(ValdoranProgram& p, TACW& window);
// 903: a text file translated sentence by sentence into a new file.
void TranslateTextFileCommand(ValdoranProgram& p, TACW& window);
// The text-file translation itself: lines trimmed and joined by one blank,
// each piece up to and including a "." (or 80 characters without one)
// through the translation, one line each. False when a file cannot be
// opened; progress gets the share of characters read (0..100).
bool TranslateTextFile(const std::string& source, const std::string& target,
                       const std::function<void(int)>& progress = {});
// 872: the display names of all user and IO variables emptied.
void ClearVariableDisplayNames(ValdoranProgram& p, TACW& window);
void ChooseProgramLanguage(ValdoranProgram& p, TACW& window);    // 914
void SwitchProgramLanguage(ValdoranProgram& p, TACW& window);    // 831
void TranslateProjectCommand(ValdoranProgram& p, TACW& window);  // 871

// Takes the language as program language: its dictionaries, translation on
// or off, the online-translation notice, the menus rebuilt, the message
// "Sprache des Programms ist nun " + name. False when the choice was refused.
void ApplyProgramLanguage(TACW& window, int language, bool notice);
// The language choice list (labels of 0..5 + further languages); a language
// without dictionary is refused with "Kein Wörterbuch" and asked again.
bool AskProgramLanguage(TACW& window, std::string_view caption, int& language);
// The built-in languages from German (or English) in a combo list; one
// without dictionary is refused with "Kein Wörterbuch!".
bool ChooseBuiltInLanguage(TACW& window, std::string_view caption, bool fromEnglish, int& language);
void ShowOnlineTranslationNotice(TACW& window);
// The program language in the settings store (HKEY_CURRENT_USER\Software\
// Valdoran\Programm, "Programmsprache"): -1 when none is stored; storing
// gives false when the store could not be written.
int StoredProgramLanguage();
bool StoreProgramLanguage(int language);
// At start-up: the stored program language, the available languages and, for a language other than
// German, its dictionaries and translation.
void LoadProgramLanguage();

// The dictionary service in the program: its boxes, the update questions
// and the entry dialog, the questions of a paint posted behind it, and the
// program language loaded. Removing it closes the dictionaries (writing
// changed indexes) and switches translation off.
// The dictionary folder becomes "Dictionarys/" beside the executable (the
// current folder without one).
void InstallTranslationService(const std::string& executable = {});
void RemoveTranslationService();

void RegisterDictionaryCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
