/*
 * Runs the translation dictionaries of the program: their views, entry editing, search, import and
 * export, the choice of the program language, and the translation of project texts and text files.
 * The commands share the state returned by Translation(), which holds the open dictionaries, the
 * current language, the direction and the update and test modes. InstallTranslationService has to
 * run first: it fixes the dictionary folder, sets the hooks and loads the stored language. A
 * command that borrows another language's dictionary for a job selects the previous one again when
 * the job ends.
 */
#include "ui/mainwindow/commands/dictionary_commands.h"

#include <algorithm>
#include <filesystem>

#include <QTimer>

#include "foundation/text/cp1252.h"
#include "foundation/text/program_language.h"
#include "foundation/text/text_hooks.h"
#include "engine/program/program_startup.h"
#include "project/model/model.h"
#include "project/names/identifier_dictionary.h"
#include "project/program/program_state.h"
#include "services/settings/settings_store.h"
#include "services/translation/translation.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/generic/choice_dialogs.h"
#include "ui/framework/generic/input_dialogs.h"
#include "foundation/files/file_io.h"
#include "foundation/files/files.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/files/text_file.h"
#include "foundation/text/strings.h"
#include "project/model/change_flags.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_record.h"
#include "visu/editing/visu_element_commands.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/mainwindow/windows/extra_windows.h"
#include "ui/framework/menu_builder.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr std::uint16_t kViewWortWoerterbuch = 79;
constexpr std::uint16_t kViewSatzWoerterbuch = 80;
constexpr std::uint16_t kViewSystemWoerterbuch = 92;

// Search state of the dictionary views.
struct TDicViewState {
    // Kept in capitals, because SearchDicView compares it with the capitals of each entry.
    std::string search;
    // 1 searches the source texts, any other value the translations.
    int field = 2;
    // The index position, counted from 1, where the next search starts. It can be one past the
    // last entry after a hit on that entry.
    int next = 1;
};
// There is one state for all windows, so a search text entered in one dictionary view also serves
// the next search in another.
TDicViewState& ViewState() {
    static TDicViewState s;
    return s;
}

// Finds the dictionary from the window's view type. The result is null for other views and also
// when the matching dictionary is closed, so callers must check it before each use.
TDictionary* ShownDictionary(TACW& window) {
    TTranslationState& t = Translation();
    if (window.viewType == kViewWortWoerterbuch && t.word.open) return &t.word;
    if (window.viewType == kViewSatzWoerterbuch && t.sentence.open) return &t.sentence;
    if (window.viewType == kViewSystemWoerterbuch && t.identifier.open) return &t.identifier;
    return nullptr;
}

constexpr TMenuNumber kMenuDicPopup = 105;

// The menu of a view in the extra list window: "Zurück" alone.
constexpr TMenuNumber kMenuExtraView = 171;

// A child window shows the view itself; from the main window's menu it goes
// to the extra list window (when that is free), whose pop-up menu holds the
// view's commands.
void EnterDicView(TACW& caller, std::uint16_t view, TDictionary& d, std::string_view caption) {
    TACW* window = &caller;
    // Index 0 is the main window. Its view is not replaced; the dictionary goes to the extra
    // window, or nothing happens when that window is not available.
    if (caller.childIndex == 0) {
        if (!CheckZusatzfensterFree(view)) return;
        SelectZusatzfenster();
        if (!NextViewWindow) return;
        window = NextViewWindow;
        EnterView(caller, window, view, kMenuExtraView, caption);
    } else {
        ShowView(*window, view, window->menuNumber);
    }
    SetWindowPopupMenu(*window, kMenuDicPopup);
    window->currentLine = 1;
    // An empty dictionary still gets the range 1 to 1, so the upper end does not fall below the
    // lower one.
    SetLineRange(*window, 1, std::max<int>(1, d.sourceIndex->count), 0);
    // The search begins at the top again, while the search text itself is kept.
    ViewState().next = 1;
    RepaintWindow(*window);
}

// The program language kept across starts in the settings store.
constexpr const char* kLanguageKey = "HKEY_CURRENT_USER\\Software\\Valdoran\\Programm";
constexpr const char* kLanguageValue = "Programmsprache";

// The languages found beyond the built-in numbers 0 to 5. With two of them the highest language
// number is 5 + 2 = 7.
int FurtherLanguageCount() { return int(Translation().furtherLanguages.size()); }

// Changes the letters a to z only; umlauts stay as they are, so "für" becomes "FüR". Search text
// and entries both go through here, and a search therefore still tells "ü" from "Ü".
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return s;
}

}  // namespace

// The old menu is released before the new one is built. The menu's callback refers to the window,
// so the menu must not outlive the window that owns it.
void SetWindowPopupMenu(TACW& window, TMenuNumber menuNumber) {
    window.popupMenu.reset();
    window.popupMenu = BuildPopupFromCatalogue(MainWindowHooks().menuCatalogue, menuNumber, true,
                                               [&window](TMenuItem& item) { window.menuitemproc(item); });
    window.popupFlag = 1;
}

// Turns a row of the list, counted from 1, into an entry number. A sentence entry takes two rows:
// with top 5, rows 3 and 4 both give 5 + 2 - 1 = 6. With one row an entry, row 3 gives 5 + 3 - 1 =
// 7. Without a hit the position is 0.
void DicRowToEntry(int row, int top, bool sentence, int count, int& position, bool& hit) {
    position = 0;
    hit = false;
    if (row < 1) return;
    const int n = top + (sentence ? (row + 1) / 2 : row) - 1;
    if (n < 1 || n > count) return;
    position = n;
    hit = true;
}

bool SelectDicViewRow(TACW& window, int textRow) {
    TDictionary* d = ShownDictionary(window);
    if (!d) return false;
    // The entries are drawn one a row from the third text row on.
    int position = 0;
    bool hit = false;
    // Text row 3 becomes list row 1, and the two rows above it give 0 or less and so no hit. The
    // one-row form is used for the sentence dictionary too, because this view draws each entry on
    // a single row.
    DicRowToEntry(textRow - 2, std::max<int>(1, window.verticalRange.position), false, d->sourceIndex->count,
                  position, hit);
    if (!hit) return false;
    window.currentLine = std::uint16_t(position);
    RepaintWindow(window);
    return true;
}

// Asks for an entry in one or two steps. The translation is changed only when true is returned.
// The source may already hold the new input when the second step is cancelled, so a caller must
// drop both texts after false.
bool EditDicEntryDialog(TACW& window, bool sentence, std::string& source, std::string& translation,
                        bool askSource) {
    const bool saved = TranslationActive;
    // Translation is off while the dialogs are open, so that the texts being edited appear as they
    // are stored. The function has a single exit, which restores the saved state.
    TranslationActive = false;
    bool ok = true;
    if (askSource) ok = AskTextInput(window.Ref(), "Quelltext eingeben", "Text:", 0, sentence ? 120 : 40, source);
    std::string r = translation;
    if (ok && sentence) {
        std::string caption = "Übersetzung"_cp;
        // A translation that is missing or equal to the source is replaced by a proposal built
        // from the dictionaries, and the caption tells the user which of the two cases it was.
        if (r.empty() || r == source) {
            caption += r.empty() ? " WFW Leer" : " WFW ident";
            r = TranslateTextDirect(source);
        }
        ok = AskMultilineText(window.Ref(), caption, "\"" + source + "\"", r, 90, 120, 0);
        ++Translation().counters.sentenceDialogs;
    } else if (ok) {
        std::string caption = source;
        // A word without a translation starts with the source word as the text to edit, and the
        // caption marks that it was empty.
        if (r.empty()) {
            r = source;
            caption += "(Leer)";
        }
        ok = AskTextInput(window.Ref(), caption, "Übers:"_cp, 0, 40, r);
        ++Translation().counters.wordDialogs;
    }
    if (ok) translation = r;
    TranslationActive = saved;
    return ok;
}

void ShowWordDictionary(ValdoranProgram&, TACW& window) {
    TTranslationState& t = Translation();
    // A closed dictionary is opened for the program language. Without one the language last used
    // counts, and failing that language 1.
    if (!t.word.open) ReopenDictionaries(ProgramLanguage != 0 ? ProgramLanguage : (t.current != 0 ? t.current : 1));
    if (!t.word.open) return;  // the dictionary service has reported what is missing
    EnterDicView(window, kViewWortWoerterbuch, t.word, "Wort-Wörterbuch"_cp);
}

void ShowSentenceDictionary(ValdoranProgram&, TACW& window) {
    TTranslationState& t = Translation();
    // Unlike the word dictionary, this one is not opened here; the user is told to open the
    // dictionaries first.
    if (!t.sentence.open) {
        ShowNote(window.Ref(), "zuerst Wörterbuch öffnen"_cp);
        return;
    }
    EnterDicView(window, kViewSatzWoerterbuch, t.sentence, "Satz-Wörterbuch"_cp);
}

void ShowIdentifierDictionary(ValdoranProgram&, TACW& window) {
    TTranslationState& t = Translation();
    if (!t.identifier.open) {
        const int language = ProgramLanguage != 0 ? ProgramLanguage : (t.current != 0 ? t.current : 1);
        // A language without one gets an empty identifier dictionary when
        // the user wants it; its entries are made in the view.
        const std::string files[] = {DicRecordFileName(TDicKind::Identifier, 0),
                                     DicRecordFileName(TDicKind::Identifier, language)};
        std::error_code error;
        // With an error code, exists answers false on failure instead of throwing, so a file that
        // cannot be examined counts as missing.
        const bool missing = !std::filesystem::exists(files[0], error) || !std::filesystem::exists(files[1], error);
        if (missing) {
            if (!AskQuestion(window.Ref(), "System-Wörterbuch "_cp + GetLanguageName(language) + " anlegen?")) return;
            // Only the file that is absent is written, so an existing half of the pair keeps its
            // entries. The first file that cannot be written ends the command.
            for (const std::string& file : files)
                if (!std::filesystem::exists(file, error) && !ReplaceFileContent(file, "")) {
                    ShowNote(window.Ref(), "Datei nicht geschrieben: " + file);
                    return;
                }
        }
        OpenDictionary(t.identifier, TDicKind::Identifier, language, missing);
    }
    // Checked once more, because opening can fail even when both files exist.
    if (!t.identifier.open) {
        ShowNote(window.Ref(), "zuerst Wörterbuch öffnen"_cp);
        return;
    }
    EnterDicView(window, kViewSystemWoerterbuch, t.identifier, "System-Wörterbuch"_cp);
}

void ToggleUpdateMode(ValdoranProgram&, TACW& window) {
    TTranslationState& t = Translation();
    // Update mode collects texts that have no translation, which needs a program language and both
    // dictionaries. When one of these is lacking the mode is set to 0, even if it was on before.
    if (ProgramLanguage == 0) {
        ShowNote(window.Ref(), "Keine Programmsprache");
        t.updateMode = 0;
        return;
    }
    ShowNote(window.Ref(), "Solange die Aktualiserung aktiv ist, werden nicht gefundene Texte nach Abfrage in die Wörterbücher aufgenommen"_cp);
    if (!t.word.open || !t.sentence.open) {
        t.updateMode = 0;
        ShowNote(window.Ref(), "Wörterbücher nicht geöffnet"_cp);
        return;
    }
    t.testMode = 0;
    // The pause covers the questions asked below, so that their own texts are not collected as
    // missing translations. It must be taken back before the function ends.
    t.updatePause = true;
    if (t.updateMode != 0) {
        if (AskQuestion(window.Ref(), "Wörterbuchaktualisierung beenden?"_cp)) t.updateMode = 0;
    } else if (AskQuestion(window.Ref(), "Nicht übersetzbare Texte nach Abfrage ins Wörterbuch aufnehmen"_cp)) {
        ClearAllUsageFlags();
        if (AskQuestion(window.Ref(), "Informationen über die nicht zu übersetzenden Texte löschen?"_cp))
            ClearNotFoundLists();
        t.updateMode = 1;
    }
    t.updatePause = false;
    // Texts already looked up are dropped from the cache, so that the next paint looks them up
    // under the new mode.
    InvalidateTranslationCache();
}

void EditUntranslatedEntries(ValdoranProgram&, TACW& window) {
    TDictionary* d = ShownDictionary(window);
    if (!d) {
        ShowNote(window.Ref(), "zuerst Wörterbuch öffnen"_cp);
        return;
    }
    // The sentence dictionary is recognised by its address; it needs the larger dialog with
    // several lines.
    const bool sentence = d == &Translation().sentence;
    bool any = false;
    int position = 1;
    // The position moves on only past translated or cancelled entries. After an update the same
    // position is read again, because a changed source text can move the entry in the index and
    // bring another one to this place. If the entry stayed, it now has a translation and is
    // stepped over.
    while (position <= d->sourceIndex->count) {
        const int record = d->sourceIndex->entries[std::size_t(position)].record;
        TDicPair pair = ReadDicPair(*d, record);
        if (!pair.translation.empty()) {
            ++position;
            continue;
        }
        any = true;
        window.currentLine = std::uint16_t(position);
        RepaintWindow(window);
        if (EditDicEntryDialog(window, sentence, pair.source, pair.translation, true)) {
            UpdateDicEntry(*d, record, pair.source, pair.translation);
            if (pair.translation.empty()) break;  // left empty: it would come up again at once
        } else {
            if (AskQuestion(window.Ref(), "Beenden?")) break;
            // The user refused this entry but wants to go on, so it is left without a translation.
            ++position;
        }
    }
    RepaintWindow(window);
    if (!any) ShowNote(window.Ref(), "Keine nicht übersetzten Strings vorhanden"_cp);
}

void EditDicViewEntry(ValdoranProgram&, TACW& window) {
    TDictionary* d = ShownDictionary(window);
    if (!d) return;
    const int position = window.currentLine;
    if (position < 1 || position > d->sourceIndex->count) return;
    // The index is ordered for display, while the record number tells where the entry is stored.
    // Reading and updating go by record, selection goes by position.
    const int record = d->sourceIndex->entries[std::size_t(position)].record;
    TDicPair pair = ReadDicPair(*d, record);
    if (!EditDicEntryDialog(window, d == &Translation().sentence, pair.source, pair.translation, true)) return;
    const int moved = UpdateDicEntry(*d, record, pair.source, pair.translation);
    // A changed source text can give the entry a new position; the selection follows it when the
    // update reports one.
    if (moved > 0) window.currentLine = std::uint16_t(moved);
    RepaintWindow(window);
}

void NewDicViewEntry(ValdoranProgram&, TACW& window) {
    TDictionary* d = ShownDictionary(window);
    if (!d) return;
    TDicPair pair;
    if (!EditDicEntryDialog(window, d == &Translation().sentence, pair.source, pair.translation, true)) return;
    // An entry without a source text could not be looked up, so it is dropped without a message.
    if (pair.source.empty()) return;
    AddDicEntry(*d, pair);
    SetLineRange(window, 1, std::max<int>(1, d->sourceIndex->count), 0);
    RepaintWindow(window);
}

void DeleteDicViewEntry(ValdoranProgram&, TACW& window) {
    TDictionary* d = ShownDictionary(window);
    // The current line can lie beyond the end, for instance after the last entry was deleted, so
    // it is checked against the count before each deletion.
    if (!d || window.currentLine < 1 || window.currentLine > d->sourceIndex->count) return;
    if (!AskQuestion(window.Ref(), "Eintrag löschen?"_cp)) return;
    // Deletion goes by index position, not by record number as in the edit commands.
    DeleteDicEntry(*d, window.currentLine);
    SetLineRange(window, 1, std::max<int>(1, d->sourceIndex->count), 0);
    RepaintWindow(window);
}

void ExportDictionaryCommand(ValdoranProgram&, TACW& window) {
    TTranslationState& t = Translation();
    // The word dictionary must be open even when the sentence file is exported; the chosen
    // dictionary is checked again below.
    if (!t.word.open) {
        ShowNote(window.Ref(), "zuerst Wörterbuch öffnen"_cp);
        return;
    }
    TChoiceTextArray texts{}, hints{};
    texts[0] = "Wortdatei";
    texts[1] = "Satzdatei";
    std::int16_t kind = 0;
    if (!AskChoiceRadio(window.Ref(), 10, 40, "Wörterbuch Exportieren"_cp, "Wörterbuchart"_cp, 0, 1, texts, hints, kind))
        return;
    TDictionary& d = kind == 1 ? t.sentence : t.word;
    if (!d.open) {
        ShowNote(window.Ref(), "zuerst Wörterbuch öffnen"_cp);
        return;
    }
    // Copied now, because the next question overwrites the same text array.
    const std::string kindName = texts[std::size_t(kind)].str();
    texts[0] = "Texte";
    texts[1] = "Übersetzungen"_cp;
    std::int16_t what = 0;
    if (!AskChoiceRadio(window.Ref(), 10, 40, kind == 1 ? "Satzdatei exportieren" : "Wortdatei exportieren", "", 0, 1,
                        texts, hints, what))
        return;
    // The proposed name ends in "q" for the source texts and "z" for the translations, so the two
    // exports of one dictionary do not overwrite each other.
    std::string file = d.name + (what == 0 ? "q" : "z") + ".TXT";
    if (!AskTextInput(window.Ref(), kindName + " Exportieren in", "TextDatei", 1, 250, file)) return;
    const bool onlyUntranslated = AskQuestion(window.Ref(), "Nur nicht übersetzte Einträge exportieren?"_cp);
    const bool lineNumbers = AskQuestion(window.Ref(), "Zeilennummern hinzufügen?"_cp);
    // The choice is counted from 0 and the export's column from 1: choice 0 writes column 1, the
    // texts, and choice 1 writes column 2, the translations. A negative result means that the file
    // was not written.
    const int count = ExportDictionary(d, file, what == 0 ? 1 : 2, onlyUntranslated, lineNumbers);
    if (count < 0) {
        ShowNote(window.Ref(), "Datei nicht geschrieben: " + file);
        return;
    }
    ShowNote(window.Ref(), kindName + " Exportiert:" + std::to_string(count));
}

void ChooseTestMode(ValdoranProgram&, TACW& window) {
    ShowNote(window.Ref(),
             "Wörterbuchtest:\r[  ] kennzeichnet zu übersetzenden String\r<  > kennzeichnet als Einheit übersetzten String\r"
             "{  } kennzeichnet nicht übersetzbaren String\rWörterbuchtest wird nur bei Wörterbuchverwendung(Programmsprache<>Deutsch) aktiv\r"_cp);
    TChoiceTextArray texts{}, hints{};
    texts[0] = "kein Wörterbuchtest"_cp;
    texts[1] = "Wörterbuchtest, Texte in Originalsprache"_cp;
    texts[2] = "Wörterbuchtest, übersetzte Texte"_cp;
    std::int16_t index = std::int16_t(Translation().testMode);
    if (!AskChoiceRadio(window.Ref(), 10, 50, "Wörterbuchtestart wählen"_cp, "Wörterbuchtestart"_cp, 0, 2, texts,
                        hints, index))
        return;
    if (index < 0 || index > 2) return;
    // The marks are part of the translated text, so a new mode needs fresh translations and a
    // repaint; an unchanged choice skips both.
    if (index != Translation().testMode) {
        Translation().testMode = index;
        InvalidateTranslationCache();
        RepaintShownChildWindows();
    }
}

void SearchDicView(TACW& window, bool backward) {
    TDictionary* d = ShownDictionary(window);
    if (!d) {
        ShowNote(window.Ref(), "zuerst Wörterbuch öffnen"_cp);
        return;
    }
    TDicViewState& s = ViewState();
    if (s.search.empty()) {
        ShowNote(window.Ref(), "Kein Suchstring");
        return;
    }
    const int count = d->sourceIndex->count;
    // After a hit on the last entry the stored position is count + 1. A backward search starts at
    // the last entry instead, while a forward search ends at once with the message.
    int position = backward ? std::min(s.next, count) : s.next;
    for (;;) {
        if (position < 1 || position > count) break;
        const TDicPair pair = ReadDicPair(*d, d->sourceIndex->entries[std::size_t(position)].record);
        if (Upper(s.field == 1 ? pair.source : pair.translation).find(s.search) != std::string::npos) {
            window.currentLine = std::uint16_t(position);
            SetLineRange(window, 1, count, 0);
            // The hit is shown with up to ten entries above it: entry 25 puts row 15 at the top,
            // entry 4 puts row 1 there.
            window.verticalRange.position = std::int16_t(std::max(1, position - 10));  // the top row
            // The next search goes on beside the hit in the same direction. A forward hit at 12
            // leaves 13, a backward hit leaves 11, and the value does not fall below 1. A search
            // without a hit leaves it unchanged.
            s.next = backward ? (position == 1 ? 1 : position - 1) : position + 1;
            RepaintWindow(window);
            return;
        }
        if (backward) {
            // Entry 1 is examined only as the starting position.
            if (--position < 2) break;
        } else {
            ++position;
        }
    }
    ShowNote(window.Ref(), "Nicht gefunden");
}

void AskDicSearch(TACW& window, int field) {
    if (!ShownDictionary(window)) {
        ShowNote(window.Ref(), "zuerst Wörterbuch öffnen"_cp);
        return;
    }
    std::string text;
    // Cancelling keeps the previous search text and position, so a repeated search still works.
    if (!AskTextInput(window.Ref(), "Suchen", "Suchen", 0, 80, text)) return;
    TDicViewState& s = ViewState();
    s.search = Upper(text);
    s.field = field;
    s.next = 1;
    SearchDicView(window, false);
}

void SearchDicView(ValdoranProgram&, TACW& window) {
    // This command searches the translations; the search in the source texts is registered
    // separately with field 1.
    AskDicSearch(window, 2);
}

// Repeats the choice until a language with a dictionary is picked or the user cancels. The result
// is written only on success, so the caller's value survives a cancel.
bool AskProgramLanguage(TACW& window, std::string_view caption, int& language) {
    ScanDictionaryLanguages();
    // The list covers the built-in languages 0 to 5 and then the further ones, so the list index
    // is the language number itself.
    const int last = 5 + FurtherLanguageCount();
    TChoiceTextArray texts{}, hints{};
    for (int i = 0; i <= last; ++i) texts[std::size_t(i)] = GetLanguageLabel(i);
    std::int16_t index = std::int16_t(ProgramLanguage);
    for (;;) {
        if (!AskChoiceList(window.Ref(), 10, 40, caption, "Sprache", 0, last, texts, hints, index)) return false;
        if (index < 0 || index > last) return false;
        if (IsLanguageAvailable(index)) break;
        ShowNote(window.Ref(), ApplyTranslateHook("Kein Wörterbuch"_cp));
    }
    language = index;
    return true;
}

bool ChooseBuiltInLanguage(TACW& window, std::string_view caption, bool fromEnglish, int& language) {
    ScanDictionaryLanguages();
    // Leaving out language 0, German, shifts the list by one. Index 0 then stands for language 1,
    // and the shift is added again for the availability check and for the result.
    const int first = fromEnglish ? 1 : 0;
    TChoiceTextArray texts{}, hints{};
    for (int i = first; i <= 5; ++i) texts[std::size_t(i - first)] = GetLanguageLabel(i);
    std::int16_t index = 0;
    for (;;) {
        if (!AskChoiceCombo(window.Ref(), 10, 40, caption, "Sprache", 0, 5 - first, texts, hints, index)) return false;
        if (index < 0 || index > 5 - first) return false;
        if (IsLanguageAvailable(index + first)) break;
        ShowNote(window.Ref(), ApplyTranslateHook("Kein Wörterbuch!"_cp));
    }
    language = index + first;
    return true;
}

void ShowOnlineTranslationNotice(TACW& window) {
    ShowNote(window.Ref(),
             "Online Translation is active.\rOnline Translation extremely reduces program performance.\r"
             "The Phrases used by Online-Translation have been automaticly generated.\r"
             "The Phrases therefore may be incorrect.");
}

// Gives -1 for a value that is missing, is no number or does not fit the one byte in which the
// program language is kept. Callers treat it as nothing stored; 0 is a valid choice.
int StoredProgramLanguage() {
    const TRegValue* v = TSettingsStore::Program().Value(kLanguageKey, kLanguageValue);
    if (!v || !v->isNumber || v->number < 0 || v->number > 255) return -1;
    return int(v->number);
}

bool StoreProgramLanguage(int language) {
    TSettingsStore& store = TSettingsStore::Program();
    // An unchanged value is not written again, so the settings file is left alone.
    if (StoredProgramLanguage() == language) return true;
    store.SetValue(kLanguageKey, kLanguageValue, {true, language, {}});
    return store.Save();  // a damaged store is reported and left as it is
}

void ApplyProgramLanguage(TACW& window, int language, bool notice) {
    // For a foreign language the old dictionaries are closed before the new ones are selected.
    // Translation is switched on only if the word dictionary really opened; for language 0 it is
    // switched off with all dictionaries closed.
    if (language != 0) {
        CloseDictionaries();
        SelectLanguageDictionaries(language, false, true);
        if (Translation().word.open) {
            SwitchTranslationOn();
            if (notice) ShowOnlineTranslationNotice(window);
        } else {
            SwitchTranslationOff();
        }
    } else {
        CloseDictionaries();
        SwitchTranslationOff();
    }
    // The language is set before the menu, the message and the windows are renewed, since all of
    // them are meant to appear in it.
    SetProgramLanguage(std::uint8_t(language));
    StoreProgramLanguage(language);
    RebuildMenu(window);
    ShowWindowMessage(window, ApplyTranslateHook("Sprache des Programms ist nun ") + GetLanguageName(language));
    RepaintShownChildWindows();
    RepaintWindow(window);
}

void ChooseProgramLanguage(ValdoranProgram&, TACW& window) {
    int language = 0;
    if (!AskProgramLanguage(window, "Sprache", language)) return;
    ApplyProgramLanguage(window, language, false);
}

void SwitchProgramLanguage(ValdoranProgram&, TACW& window) {
    int language = 0;
    if (!AskProgramLanguage(window, "Programmsprache wählen"_cp, language)) return;
    // Whether to show the notice is worked out before the call, while ProgramLanguage still holds
    // the old language. The notice appears only on a change to a foreign language.
    ApplyProgramLanguage(window, language, language != 0 && language != ProgramLanguage);
}

void LoadProgramLanguage() {
    // Without a stored value ProgramLanguage keeps the value it had before.
    if (const int stored = StoredProgramLanguage(); stored >= 0) ProgramLanguage = std::uint8_t(stored);
    ScanDictionaryLanguages();
    // If the dictionary of the stored language is gone, the program starts in language 0 instead
    // of with a language that cannot be shown.
    if (ProgramLanguage != 0 && !IsLanguageAvailable(ProgramLanguage)) SetProgramLanguage(0);
    if (ProgramLanguage == 0) return;
    CloseDictionaries();
    SelectLanguageDictionaries(ProgramLanguage, false, true);
    if (Translation().word.open) SwitchTranslationOn();
}

namespace {
// The dictionaries lie below the program's folder (the current folder
// once the program has started), also after a project from elsewhere made
// its folder the current one.
constexpr const char* kDictionarySubfolder = "Dictionarys/";
// Notes that the folder was made absolute here. This tells such a folder from one that was set
// elsewhere, which must not be replaced.
bool& DictionaryFolderAnchored() {
    static bool anchored = false;
    return anchored;
}
}  // namespace

void InstallTranslationService(const std::string& executable) {
    // The folder is fixed only when it is still the relative default or was fixed here earlier. An
    // executable /opt/app/prog gives /opt/app/Dictionarys/; without a path the current folder is
    // taken. On an error the folder stays as it was.
    if (DictionaryFolderAnchored() || DictionaryFolder() == kDictionarySubfolder) {
        std::error_code error;
        const std::filesystem::path folder = executable.empty()
                                                 ? std::filesystem::current_path(error)
                                                 : std::filesystem::absolute(executable, error).parent_path();
        if (!error) {
            DictionaryFolder() = (folder / kDictionarySubfolder).string();
            DictionaryFolderAnchored() = true;
        }
    }
    // The hooks are set before LoadProgramLanguage at the end, because opening the dictionaries
    // can already have something to report.
    DicMessageHook() = [](std::string_view text) { ShowNote(nullptr, text); };
    UpdateQuestionHook() = [](std::string_view, std::string_view text) {
        const bool saved = TranslationActive;
        // Translation is off during the question, since looking up the question's own text could
        // raise another one.
        TranslationActive = false;
        const bool yes = AskQuestion(nullptr, text);
        TranslationActive = saved;
        return yes;
    };
    EntryDialogHook() = [](const std::string& source, std::string& translation) {
        // The entry dialog needs the main window as its owner; without it the request counts as
        // cancelled.
        TACW* main = WindowTable[0];
        if (!main) return false;
        std::string s = source;
        // A blank in the source makes it a sentence. The source is not asked for here, and the
        // copy is passed only because the dialog takes a text it may change.
        return EditDicEntryDialog(*main, source.find(' ') != std::string::npos, s, translation, false);
    };
    // Questions that came up while a window painted are asked after the paint.
    PendingQuestionsHook() = [] { QTimer::singleShot(0, [] { AskPendingTranslationQuestions(); }); };
    InstallIdentifierDictionaryHooks();
    // This comes last: it needs the final folder and the hooks set above.
    LoadProgramLanguage();
}

void RemoveTranslationService() {
    CloseDictionaries();
    // Only a folder fixed by the installation goes back to the relative default. With the flag
    // cleared too, a later installation can fix the folder anew.
    if (DictionaryFolderAnchored()) DictionaryFolder() = kDictionarySubfolder;
    DictionaryFolderAnchored() = false;
    SwitchTranslationOff();
    Translation().current = 0;
    // The hooks are cleared so that no dialog is opened through them after the service has been
    // removed.
    DicMessageHook() = nullptr;
    UpdateQuestionHook() = nullptr;
    EntryDialogHook() = nullptr;
    PendingQuestionsHook() = nullptr;
    ResetIdentifierDictionary();
}

int TProjectTranslationStats::Percentage() const {
    // Uses whole numbers: 40 elements with 10 not found give 30 * 100 / 40 = 75. Without any
    // elements the project counts as fully translated, which also avoids a division by zero.
    return elements == 0 ? 100 : (elements - notFound) * 100 / elements;
}

namespace {

// The element kinds whose caption a project translation passes through the
// dictionaries: the input and output fields, texts, buttons and frames.
bool HasTranslatedCaption(std::uint8_t kind) {
    return (kind >= 1 && kind <= 5) || kind == 7 || kind == 8 || kind == 17 || kind == 18 || kind == 21 ||
           kind == 23 || (kind >= 41 && kind <= 43);
}

// The elements of the data sets of a group; the current set counts by the
// group, the others by their head.
void ForEachVisuElement(VisuGroup& group, int sets, int current, std::uint16_t currentCount,
                        const std::function<void(VisuRecordSpan)>& visit) {
    if (!group.sets) return;
    // Sets are numbered from 1 but stored from 0, and their number is limited by the array, so a
    // larger count in the project data does no harm.
    for (int set = 1; set <= sets && set <= int(kVisuDatensaetze); ++set) {
        VisuDatensatzSlot& slot = (*group.sets)[std::size_t(set - 1)];
        const std::size_t count = std::min<std::size_t>(
            set == current ? currentCount : GetVisuHeadCount(VisuRecord(slot, 0)), kMaxVisuElemente);
        // Record 0 is the head of the set, so the elements start at 1.
        for (std::size_t n = 1; n <= count; ++n) visit(VisuRecord(slot, n));
    }
}

}  // namespace

// Runs all translatable project texts through the dictionaries. With replace false it is a trial
// run: it counts in the same way but leaves the texts and change flags alone. Both runs reset the
// counters, so statistics of an earlier run must be shown before the next one starts.
TProjectTranslationStats TranslateProjectTexts(ProjectModel& m, VisuDatasets* sets, bool replace) {
    TProjectTranslationStats st;
    ResetTranslationCounters();
    // Test mode would put its marks around the results, and these would then be stored in the
    // project texts.
    Translation().testMode = 0;
    Translation().updatePause = false;
    // One text through the translation; the result, or the text itself
    // when it is to stay.
    const auto translate = [&st, replace](const std::string& text, bool& changed) {
        changed = false;
        // Empty texts are not counted, so they do not affect the percentage.
        if (text.empty()) return text;
        bool hasText = false, found = false;
        const std::string result = TranslateTextEx(text, hasText, found);
        if (hasText) ++st.elements;
        if (!found) ++st.notFound;
        // An empty result counts neither as unchanged nor as translated, and the original text
        // stays.
        if (result == text) ++st.unchanged;
        else if (!result.empty()) {
            ++st.translated;
            // A trial run counts the text as translated but reports no change, so the callers
            // below store nothing.
            changed = replace;
            if (replace) return result;
        }
        return text;
    };
    bool changed = false;
    // Texts with a backslash or a colon, and names of media files, are taken for file names and
    // left alone, because a translated path would no longer lead to its file. A text such as
    // "Druck: hoch" stays as it is for the same reason.
    const auto isFileName = [](std::string_view t) {
        return t.find('\\') != std::string_view::npos || t.find(':') != std::string_view::npos ||
               IsMediaFileName(t);
    };
    const struct {
        VisuGroup* group;
        int part;
        int number;
    } groups[] = {{&m.visu, cfVisu, 1}, {&m.bedfeld, cfBedienfelder, 2}};
    for (const auto& g : groups) {
        const int count = g.number == 1 ? m.param.visuDatensaetze : m.param.bedienfeldDatensaetze;
        // Without the data sets object the current number is 0, which matches no set, so each set
        // is counted by its own head.
        const int current = sets ? sets->CurrentNr(g.number) : 0;
        const std::uint16_t currentCount = sets ? sets->ElementCount(g.number) : 0;
        bool groupChanged = false;
        ForEachVisuElement(*g.group, count, current, currentCount, [&](VisuRecordSpan element) {
            if (!HasTranslatedCaption(element[kVisuKindAt])) return;
            const std::string caption = GetVisuObjectOwnName(element);
            // A leading underscore keeps a caption out of the translation and out of the
            // statistics.
            if (caption.starts_with('_')) return;
            const std::string result = translate(caption, changed);
            if (!changed) return;
            SetVisuObjectOwnName(element, result);
            groupChanged = true;
        });
        // The group's flag is set once after all its sets, and only if a caption was really
        // replaced.
        if (groupChanged) m.changeFlags[std::size_t(g.part)] = kChangedByEditor;
    }
    for (std::size_t i = 1; i <= m.textvars.Count(); ++i) {
        TTextVarRec& v = m.textvars[i];
        const std::string text = v.text.str();
        // Skipped before the translation, so file names do not appear in the statistics either.
        if (isFileName(text)) continue;
        const std::string result = translate(text, changed);
        if (!changed) continue;
        v.text = std::string_view(result);
        m.changeFlags[cfTextVars] = kChangedByEditor;
    }
    if (const std::string result = translate(m.param.beschreibung.str(), changed); changed) {
        m.param.beschreibung = std::string_view(result);
        m.changeFlags[cfProjekt] = kChangedByEditor;
    }
    for (std::size_t i = 1; i <= m.variablen.Count(); ++i)
        if (const std::string result = translate(m.variablen[i].anwendername.str(), changed); changed) {
            m.variablen[i].anwendername = std::string_view(result);
            m.changeFlags[cfVariablen] = kChangedByEditor;
        }
    for (std::size_t i = 1; i <= m.iovars.Count(); ++i)
        if (const std::string result = translate(m.iovars[i].anwendername.str(), changed); changed) {
            m.iovars[i].anwendername = std::string_view(result);
            m.changeFlags[cfIOVars] = kChangedByEditor;
        }
    return st;
}

std::string ProjectTranslationStatisticsText(const TProjectTranslationStats& st) {
    // The number is filled up with blanks to four characters, so 75 becomes "  75".
    std::string percent = std::to_string(st.Percentage());
    while (percent.size() < 4) percent.insert(percent.begin(), ' ');
    // The line for missing words reads the shared counters, not the statistics passed in. The text
    // must therefore be built before the next run resets them.
    return "Elemente: " + std::to_string(st.elements) + "\r" + "Übersetzte Elemente: "_cp +
           std::to_string(st.translated) + "\r" + "Nicht im Wörterbuch:   "_cp +
           std::to_string(Translation().counters.wordsNotFound + Translation().counters.sentencesNotFound) + "\r" +
           "Projekt zu " + percent + " % übersetzt"_cp;
}

std::string DictionaryUpdateStatisticsText() {
    // Reads the shared counters, so it describes the last run and has to be called before another
    // one resets them.
    const TTranslationCounters& c = Translation().counters;
    return "Hinzugefügt: "_cp + std::to_string(c.added) + "\r" + "Geändert:   "_cp + std::to_string(c.changed) + "\r" +
           "Hinzugefügt zur Liste nicht zu übersetzender Wöerter: "_cp + std::to_string(c.listed);
}

namespace {

// The update mode of a dictionary update from the project, preset with the
// current one; false when cancelled.
bool AskUpdateMode(TACW& window, int& mode) {
    TChoiceTextArray texts{}, hints{};
    texts[0] = "Keine Aktion während der Übersetzung"_cp;
    texts[1] = "Nicht übersetzte Texte nach Abfrage ins Wörterbuch aufnehmen"_cp;
    texts[2] = "Eingabe bei nicht übersetzbaren Texten"_cp;
    texts[3] = "Eingabe bei allen noch nicht übersetzten Texten"_cp;
    // The preset is limited to the four choices offered, so an odd mode value still selects one of
    // them.
    std::int16_t index = std::int16_t(std::clamp(Translation().updateMode, 0, 3));
    if (!AskChoiceRadio(window.Ref(), 10, 60, "Übersetzungsart wählen"_cp, "Übersetzungsart"_cp, 0, 3, texts, hints,
                        index) ||
        index < 0 || index > 3)
        return false;
    mode = index;
    return true;
}

}  // namespace

void TranslateProjectCommand(ValdoranProgram& p, TACW& window) {
    ProjectModel& m = p.Model();
    ShowNote(window.Ref(), "Die Änderung der Projektsprache bewirkt die Übersetzung aller Projekttexte (Visualisierung, Bedienfeld, Textvariable) in die gewählte Sprache."_cp);
    TChoiceTextArray texts{}, hints{};
    texts[0] = "Projektsprache ohne Übersetzung ändern?"_cp;
    texts[1] = "Nur Wörterbücher aktualisieren"_cp;
    texts[2] = "Projekt übersetzen"_cp;
    // Translating the project is preset. Choice 0 changes just the language number, and choice 1
    // fills the dictionaries without touching the project texts.
    std::int16_t choice = 2;
    const int projectLanguage = m.param.projektSprache;
    if (!AskChoiceRadio(window.Ref(), 10, 50, "Projekt-Übersetzung  Projektsprache:"_cp + GetLanguageLabel(projectLanguage),
                        "", 0, 2, texts, hints, choice))
        return;
    const bool update = choice == 1;
    int target = 0;
    // A German project needs a target language, and language 0 is left out of that list. A project
    // in another language can only go back to German, so nothing is asked and the target stays 0.
    if (choice == 0 || projectLanguage == 0) {
        if (!ChooseBuiltInLanguage(window, "Projektsprache wählen"_cp, choice != 0, target)) return;
        if (choice == 0) {
            m.param.projektSprache = std::uint8_t(target);
            m.changeFlags[cfProjekt] = kChangedByEditor;
            return;
        }
    } else if (update) {
        ShowNote(window.Ref(), "Aktualisiung nur bei Übersetzung von Deutsch in eine andere Sprache möglich!"_cp);
        return;
    }
    TTranslationState& t = Translation();
    // Remembered so that the dictionary in use for the program itself can be selected again at the
    // end.
    const int previous = t.current;
    const bool reverse = target == 0;
    // The dictionaries lead from German to a foreign language, so the foreign side decides which
    // one is opened. Going from 0 to 3 uses dictionary 3 forwards, and going from 2 to 0 uses
    // dictionary 2 in reverse.
    const int dictionaryLanguage = reverse ? projectLanguage : target;
    if (dictionaryLanguage == 0 || !SelectDictionary(dictionaryLanguage) || !t.word.open) {
        ShowNote(window.Ref(), "Die Wörterbücher "_cp + GetLanguageLabel(dictionaryLanguage) + " konnten nicht geöffnet werden"_cp);
        return;
    }
    t.reverse = reverse;
    // The trial run shows how much the dictionaries cover before the user decides whether to go
    // ahead.
    if (projectLanguage == target) ShowNote(window.Ref(), "Projektsprache=Programmsprache");
    else ShowNote(window.Ref(), ProjectTranslationStatisticsText(TranslateProjectTexts(m, &p.VisuSets(), false)));
    int mode = 0;
    // The update mode is asked for only after a yes and only for an update; cancelling it skips
    // the whole run.
    if (AskQuestion(window.Ref(), update ? "Aktualisierung durchführen ?"_cp : "Übersetzung durchführen ?"_cp) &&
        (!update || AskUpdateMode(window, mode))) {
        if (update && mode != 0 &&
            AskQuestion(window.Ref(), "Informationen über die nicht zu übersetzenden Texte löschen?"_cp))
            ClearNotFoundLists();
        ClearAllUsageFlags();
        // The chosen update mode is in force while the project's texts are
        // looked up: each text it asks about goes into the dictionaries.
        const int savedMode = t.updateMode;
        if (update) t.updateMode = mode;
        // An update passes false for replace: it looks the texts up so that missing ones are
        // collected, but leaves the project as it is.
        const TProjectTranslationStats st = TranslateProjectTexts(m, &p.VisuSets(), !update);
        // The earlier mode is back before any message appears, so the update mode covers the
        // project's texts alone.
        t.updateMode = savedMode;
        InvalidateTranslationCache();
        if (update) {
            ShowNote(window.Ref(), st.elements > 0 ? DictionaryUpdateStatisticsText()
                                                   : "Wörterbücher konnten nicht aktualisiert werden!"_cp);
        } else {
            // The new project language is recorded even when no text was found in the
            // dictionaries.
            m.param.projektSprache = std::uint8_t(target);
            m.changeFlags[cfProjekt] = kChangedByEditor;
            ShowNote(window.Ref(), st.elements > 0 || st.translated > 0 ? ProjectTranslationStatisticsText(st)
                                                                        : "Projekttexte konnten nicht übersetzt werden!"_cp);
        }
    }
    // Direction and dictionary are restored also when the user declined, because both were already
    // changed for the trial run.
    t.reverse = false;
    if (previous != 0 && previous != t.current) SelectDictionary(previous);
    RepaintShownChildWindows();
}

namespace {

// The kind word of a choice between the word and the sentence file; false
// when cancelled.
bool AskDictionaryKind(TACW& window, std::string_view title, std::int16_t& kind) {
    TChoiceTextArray texts{}, hints{};
    texts[0] = "Wortdatei";
    texts[1] = "Satzdatei";
    // Starts with the word file and gives 0 for words or 1 for sentences, which the callers turn
    // into the matching dictionary.
    kind = 0;
    return AskChoiceRadio(window.Ref(), 10, 40, title, "Wörterbuchart"_cp, 0, 1, texts, hints, kind) &&
           kind >= 0 && kind <= 1;
}

// A project text offered to the dictionaries: to the sentence dictionary
// with a blank in it, else to the word dictionary; asked when new.
void OfferToDictionary(TACW& window, std::string text) {
    TrimStr(text);
    if (text.empty()) return;
    TTranslationState& t = Translation();
    // The text is trimmed first, so that a blank at either end does not make a single word a
    // sentence.
    TDictionary& d = text.find(' ') != std::string::npos ? t.sentence : t.word;
    // A closed dictionary or a text it already holds is passed over silently, so going through a
    // project again asks only about texts not yet taken in.
    if (!d.open || DicHoldsSource(d, text)) return;
    if (!AskQuestion(window.Ref(), "Add to Dict:" + text)) return;
    std::string translation;
    // The length of the input is limited to what the dictionary can store.
    if (!AskTextInput(window.Ref(), "Übersetzung eingeben"_cp, "Übersetzung"_cp, 0, d.capacity, translation)) return;
    AddDicEntryBoth(d, TDicPair{text, translation});
}

// Gives the top-level window that holds the client area, as the owner of a separate viewer; null
// when the window has no client area.
QWidget* OwnerWidget(TACW& window) {
    QWidget* client = window.ClientWidget();
    return client ? client->window() : nullptr;
}

}  // namespace

void CopyEnglishDictionaryCommand(ValdoranProgram&, TACW& window) {
    TTranslationState& t = Translation();
    if (!t.word.open) {
        ShowNote(window.Ref(), "zuerst Wörterbuch öffnen"_cp);
        return;
    }
    constexpr int kEnglish = 1;
    const int language = t.current;
    // Language 0 has no dictionary to fill, and English itself is the one copied, so only
    // languages from 2 on can receive the copy.
    if (language <= kEnglish) {
        ShowNote(window.Ref(), "Das aktuelle Wörterbuch ist "_cp + GetLanguageName(language) +
                                   ": zuerst das Wörterbuch einer weiteren Sprache wählen"_cp);
        return;
    }
    if (!AskQuestion(window.Ref(), "Engl. WB auf aktuelles WB kopieren und Übersetzung importieren?"_cp)) return;
    std::int16_t kind = 0;
    if (!AskDictionaryKind(window, "Übersetzung Importieren"_cp, kind)) return;
    const TDicKind dicKind = kind == 1 ? TDicKind::Sentence : TDicKind::Word;
    TDictionary& d = kind == 1 ? t.sentence : t.word;
    if (!d.open) {
        ShowNote(window.Ref(), "zuerst Wörterbuch öffnen"_cp);
        return;
    }
    const std::string english = DicRecordFileName(dicKind, kEnglish);
    std::error_code error;
    // Checked before the file question, so the user does not choose a file for a copy that cannot
    // be made.
    if (!std::filesystem::is_regular_file(english, error)) {
        ShowNote(window.Ref(), "Englisches Wörterbuch nicht vorhanden: "_cp + english + "; nichts geändert"_cp);
        return;
    }
    const std::string kindName = kind == 1 ? "Satzdatei" : "Wortdatei";
    std::string translation = GetLanguageName(language) + ".TXT";
    if (!AskOpenFileName(window.Ref(), "TextDatei", kindName + " Übersetzung importieren aus"_cp, ".TXT", translation))
        return;
    TDicTakeOver result;
    // Takes the English entries over into the current dictionary together with the translations
    // from the text file. The result is the number taken over, -1 when the text file cannot be
    // read, or -2 when the dictionary cannot be written.
    const int count =
        TakeOverTranslations(d, DicRecordFileName(dicKind, language), english, MapPath(translation), &result);
    if (count == -1) {
        ShowNote(window.Ref(), "Datei nicht lesbar: "_cp + translation + "; nichts geändert"_cp);
        return;
    }
    if (count == -2) {
        ShowNote(window.Ref(), "Wörterbuch nicht geschrieben: "_cp + DicRecordFileName(dicKind, language) +
                                   "; nichts geändert"_cp);
        return;
    }
    // The menus and windows renewed below would otherwise still get texts from the old dictionary.
    InvalidateTranslationCache();
    std::string text = kindName + ": Englisches Wörterbuch kopiert, Übersetzung importiert: "_cp + std::to_string(count);
    if (result.unmatched > 0) text += "\rOhne Eintragsnummer: "_cp + std::to_string(result.unmatched);
    // The command can come from a child window, so the main window's menu is rebuilt too, but not
    // twice when it is the caller.
    ShowNote(window.Ref(), text);
    // The menus show the new translations at once.
    if (TACW* main = WindowTable[0]; main && main != &window) RebuildMenu(*main);
    RebuildMenu(window);
    RepaintShownChildWindows();
    RepaintWindow(window);
}

void NewLanguageCommand(ValdoranProgram&, TACW& window) {
    std::string name;
    // The name is kept between rounds, so the user can correct it after a refusal.
    for (;;) {
        if (!AskTextInput(window.Ref(), "Neue Sprache", "Name der neuen Sprache:", 0, kLanguageNameCapacity, name))
            return;
        int language = 0;
        const TNewLanguage made = MakeNewLanguage(name, language);
        std::string refusal;
        // Reasons that another name can cure set a refusal text and ask again. When all numbers
        // are taken or the files cannot be written, a new name would not help and the command
        // ends.
        switch (made) {
            case TNewLanguage::Made: {
                // The new language is made but not selected; the message tells how to choose and
                // fill it.
                ShowNote(window.Ref(), "Sprache "_cp + GetLanguageName(language) +
                                           " angelegt (leere Wort-, Satz- und System-Wörterbücher).\r"
                                           "Mit \"Wörterbuch wählen\" wählen, mit \"Engl. WB kopieren, Übers. "
                                           "importieren..\" aus dem englischen Wörterbuch füllen."_cp);
                if (TACW* main = WindowTable[0]; main && main != &window) RebuildMenu(*main);
                RebuildMenu(window);
                return;
            }
            case TNewLanguage::Empty: refusal = "Bitte einen Namen eingeben"; break;
            case TNewLanguage::BadCharacter:
                refusal = "Der Name darf keines der Zeichen \\ / : * ? \" < > | enthalten und nicht mit einem Punkt enden";
                break;
            case TNewLanguage::TooLong:
                refusal = "Der Name darf höchstens "_cp + std::to_string(kLanguageNameCapacity) + " Zeichen lang sein";
                break;
            case TNewLanguage::Exists: refusal = "Die Sprache " + GetLanguageName(language) + " gibt es schon"; break;
            case TNewLanguage::Full:
                ShowNote(window.Ref(), "Keine weitere Sprache möglich: alle 15 Sprachnummern sind belegt"_cp);
                return;
            case TNewLanguage::NotWritten:
                ShowNote(window.Ref(), "Wörterbücher nicht geschrieben in "_cp + DictionaryFolder() + "; nichts geändert"_cp);
                return;
        }
        ShowNote(window.Ref(), refusal);
    }
}

void ImportTranslationCommand(ValdoranProgram& p, TACW& window) {
    TTranslationState& t = Translation();
    if (!t.word.open) {
        ShowNote(window.Ref(), "zuerst Wörterbuch öffnen"_cp);
        return;
    }
    ProjectModel& m = p.Model();
    // The command has two parts. First the project's own texts are offered one by one, then a pair
    // of text files is imported. Cancelling the second part keeps the entries made in the first.
    ShowNote(window.Ref(), "addtextvarstrings2todict");
    for (std::size_t i = 1; i <= m.textvars.Count(); ++i) OfferToDictionary(window, m.textvars[i].text.str());
    ShowNote(window.Ref(), "addcaptions2todict");
    // Only the current data set of the first group is searched, and only its visible input and
    // output elements.
    if (VisuDatensatzSlot* visu = p.VisuSets().Current(1)) {
        const int count = p.VisuSets().ElementCount(1);
        for (int n = 1; n <= count && n <= kMaxVisuElemente; ++n) {
            const ConstVisuRecordSpan element = VisuRecord(*visu, std::size_t(n));
            if (IsVisuObjectVisible(element) && IsVisuInOutKind(element[kVisuKindAt]))
                OfferToDictionary(window, GetVisuObjectOwnName(element));
        }
    }
    std::int16_t kind = 0;
    if (!AskDictionaryKind(window, "Übersetzung Importieren"_cp, kind)) return;
    TDictionary& d = kind == 1 ? t.sentence : t.word;
    if (!d.open) {
        ShowNote(window.Ref(), "zuerst Wörterbuch öffnen"_cp);
        return;
    }
    const std::string kindName = kind == 1 ? "Satzdatei" : "Wortdatei";
    std::string source = GetLanguageName(0) + ".TXT";
    if (!AskOpenFileName(window.Ref(), "TextDatei", kindName + " Quelltest importieren aus", ".TXT", source)) return;
    std::string translation = GetLanguageName(t.current) + ".TXT";
    if (!AskOpenFileName(window.Ref(), "TextDatei", kindName + " Übersetzung importieren aus"_cp, ".TXT", translation))
        return;
    // Both names go through the path mapping before the files are opened; a negative count means
    // that they could not be read.
    const int count = ImportDictionary(MapPath(source), MapPath(translation), d);
    if (count < 0) {
        ShowNote(window.Ref(), "Datei nicht lesbar: " + source + " / " + translation);
        return;
    }
    ShowNote(window.Ref(), kindName + " Übersetzung Importiert: "_cp + std::to_string(count));
    RepaintWindow(window);
}

// Joins lines until a full stop, so that a sentence running over several lines is looked up as a
// whole. The lines "Motor ist" and "an. Pumpe" give "Motor ist an." as one piece, while "Pumpe"
// waits for what follows. False means that one of the files could not be opened.
bool TranslateTextFile(const std::string& source, const std::string& target,
                       const std::function<void(int)>& progress) {
    TTextFile in;
    if (!OpenTextRead(in, source)) return false;
    TTextFile out;
    if (!OpenTextWrite(out, target)) return false;
    // At least 1, because the progress is divided by it and the source may be empty.
    const std::int64_t size = std::max<std::int64_t>(1, GetFileSizeBytes(source));
    std::int64_t read = 0;
    int shown = -1;
    std::string buffer, line;
    const auto put = [&out](const std::string& piece) { out.WriteLine(TranslateTextDirect(piece)); };
    while (in.ReadLine(line)) {
        // Two is added for the line end that ReadLine leaves out. Where line ends are shorter the
        // sum gets too large, which is why the percentage is limited to 100.
        read += std::int64_t(line.size()) + 2;
        // Half the size is added to round to the nearest number: 50 of 200 bytes give (5000 + 100)
        // / 200 = 25.
        const int percent = int(std::min<std::int64_t>(100, (read * 100 + size / 2) / size));
        // Reported only when the number changes. As shown starts at -1, the first line is reported
        // even at 0 percent.
        if (percent != shown && progress) progress(percent);
        shown = percent;
        TrimStr(line);
        // Blank lines are dropped: they do not end a sentence and do not appear in the target
        // file.
        if (line.empty()) continue;
        if (!buffer.empty()) buffer += ' ';
        buffer += line;
        // One line can complete several sentences, and each is written on its own line. Any full
        // stop ends a piece, the one after an abbreviation too.
        for (std::size_t dot; (dot = buffer.find('.')) != std::string::npos;) {
            put(buffer.substr(0, dot + 1));
            buffer.erase(0, dot + 1);
            TrimStr(buffer);
        }
        // Text without a full stop, such as a table, is written once 80 characters have gathered,
        // so the buffer does not grow with the file.
        if (buffer.size() >= 80) {
            put(buffer);
            buffer.clear();
        }
    }
    // The end of the text may lack a full stop; without this the rest would be lost.
    if (!buffer.empty()) put(buffer);
    in.Close();
    out.Close();
    return true;
}

void TranslateTextFileCommand(ValdoranProgram&, TACW& window) {
    std::string source;
    if (!AskOpenFileName(window.Ref(), "TextDatei", "Quelltext", ".TXT", source)) return;
    int from = 0, to = 0;
    if (!ChooseBuiltInLanguage(window, "Sprache des Quelltexts", false, from)) return;
    // One side is always German: a foreign text goes into German, a German one into the language
    // chosen next.
    if (from != 0) {
        if (!AskQuestion(window.Ref(), "Text ins Deutsche übersetzen?"_cp)) return;
    } else if (!ChooseBuiltInLanguage(window, "Übersetzen in"_cp, true, to)) {
        return;
    }
    // The proposed target carries the name of the target language, which keeps it apart from the
    // source file.
    std::string target = StripFileExt(source) + "_" + GetLanguageName(from != 0 ? 0 : to) + ".TXT";
    if (!AskSaveFileName(window.Ref(), "TextDatei", "Übersetzung speichern"_cp, ".TXT", target)) return;
    TTranslationState& t = Translation();
    const int previous = t.current;
    const int foreign = from != 0 ? from : to;
    if (!SelectDictionary(foreign)) return;  // the dictionary service has said what is missing
    // Reverse looks texts up from the foreign side. It is taken back right after the run, since
    // all other lookups share this state.
    t.reverse = from != 0;
    const bool written = TranslateTextFile(source, target, [](int percent) {
        SetStatusPanel(3, std::to_string(percent) + " %");
    });
    t.reverse = false;
    // The earlier dictionary and the status panel are restored before the result is checked, so
    // this happens after a failure as well.
    if (previous != 0 && previous != t.current) SelectDictionary(previous);
    SetStatusPanel(3, "");
    if (!written) {
        ShowNote(window.Ref(), "Datei nicht lesbar oder nicht schreibbar: " + source + " / " + target);
        return;
    }
    if (AskQuestion(window.Ref(), "Übersetzung beendet! Übersetzung zeigen?"_cp))
        ShowTextViewer(OwnerWidget(window), "Übersetzung"_cp, zkTextViewer, false, ExtraWindows().textViewer,
                       target, false);
}

void ClearVariableDisplayNames(ValdoranProgram& p, TACW& window) {
    ProjectModel& m = p.Model();
    // Clears the display names of all variables and I/O variables without asking. Both parts are
    // marked as changed even if no name was set.
    for (std::size_t i = 1; i <= m.variablen.Count(); ++i) m.variablen[i].anwendername = "";
    for (std::size_t i = 1; i <= m.iovars.Count(); ++i) m.iovars[i].anwendername = "";
    m.changeFlags[cfVariablen] = kChangedByEditor;
    m.changeFlags[cfIOVars] = kChangedByEditor;
    RepaintShownChildWindows();
    RepaintWindow(window);
}

void RegisterDictionaryCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    // Makes a handler from a plain function by adding the program pointer. The function pointer is
    // copied into the handler, so the handlers do not depend on this local helper after the
    // registration.
    const auto on = [p](void (*command)(ValdoranProgram&, TACW&)) {
        return [p, command](TACW& window, TCommandCode) { command(*p, window); };
    };
    r.Register(TDispatcher::Child, 370, on(ShowWordDictionary));
    r.Register(TDispatcher::Child, 371, on(ShowSentenceDictionary));
    r.Register(TDispatcher::Child, 374, on(ShowIdentifierDictionary));
    r.Register(TDispatcher::Child, 375, on(ToggleUpdateMode));
    r.Register(TDispatcher::Child, 377, on(EditDicViewEntry));
    r.Register(TDispatcher::Child, 378, on(NewDicViewEntry));
    r.Register(TDispatcher::Child, 380, on(DeleteDicViewEntry));
    r.Register(TDispatcher::Child, 594, on(ExportDictionaryCommand));
    r.Register(TDispatcher::Child, 781, on(EditUntranslatedEntries));
    r.Register(TDispatcher::Child, 831, on(SwitchProgramLanguage));
    r.Register(TDispatcher::Child, 841, on(ChooseTestMode));
    r.Register(TDispatcher::Child, 864, on(SearchDicView));
    // The search commands need just the window, so they are registered directly instead of through
    // the helper.
    r.Register(TDispatcher::Child, 595, [](TACW& window, TCommandCode) { AskDicSearch(window, 1); });
    r.Register(TDispatcher::Child, 596, [](TACW& window, TCommandCode) { SearchDicView(window, false); });
    r.Register(TDispatcher::Child, 865, [](TACW& window, TCommandCode) { SearchDicView(window, true); });
    r.Register(TDispatcher::Child, 885, [](TACW& window, TCommandCode) {
        if (const TDictionary* d = ShownDictionary(window))
            ShowDicStatistics(*d);
        else
            ShowNote(window.Ref(), "zuerst Wörterbuch öffnen"_cp);
    });
    r.Register(TDispatcher::Child, 826, on(CopyEnglishDictionaryCommand));
    r.Register(TDispatcher::Child, 884, on(NewLanguageCommand));
    r.Register(TDispatcher::Child, 886, on(ImportTranslationCommand));
    r.Register(TDispatcher::Child, 903, on(TranslateTextFileCommand));
    // This command and the project translation belong to the main window's dispatcher, because
    // they change the whole project and not the view of one child window.
    r.Register(TDispatcher::Main, 872, on(ClearVariableDisplayNames));
    r.Register(TDispatcher::Child, 914, on(ChooseProgramLanguage));
    r.Register(TDispatcher::Main, 871, on(TranslateProjectCommand));
}

}  // namespace valdoran
