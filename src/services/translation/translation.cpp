/*
 * Passes a text through a chain of steps: a cache, the removal of its decoration, the choice
 * between word and sentence dictionary, and the lookup itself, where test marks and update
 * questions come in. The decoration is then put back around the result. All steps share the one
 * state object behind Translation(), and a stamp made from it tells when cached results are out of
 * date. The rest finds, creates, opens and closes the dictionaries of a language; those of the old
 * language must be closed before another is selected, because selecting leaves open ones as they
 * are.
 */
#include "services/translation/translation.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "foundation/files/file_io.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/program_language.h"
#include "foundation/text/text_hooks.h"
#include "project/names/identifier_dictionary.h"

namespace valdoran {

namespace {

// Tests Windows-1252 bytes: ASCII letters, the German umlauts and sharp s. The "&" counts too, so
// a caption whose only letter-like character is the accelerator mark still passes HasLetter;
// Translate deals with the empty rest.
bool IsLetter(char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == 0xC4 || c == 0xD6 || c == 0xDC ||
           c == 0xE4 || c == 0xF6 || c == 0xFC || c == 0xDF || c == '&';
}

bool HasLetter(std::string_view s) { return std::any_of(s.begin(), s.end(), IsLetter); }

bool IsPunctuation(char c) {
    return c == '!' || c == ',' || c == '-' || c == '.' || c == ':' || c == ';' || c == '?';
}

// Digits separate words as well, so numbers inside a text are copied and not looked up. 0xA7 and
// 0xBB are the section sign and the closing angle quote in Windows-1252. The "&" is a separator
// here although IsLetter accepts it.
bool IsSeparator(char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= '0' && c <= '9') return true;
    static const std::string_view seps = " !\"$%&()*+,-./:;=?[\\]";
    return seps.find(char(c)) != std::string_view::npos || c == 0xA7 || c == 0xBB;
}

std::string Clip(std::string_view s, std::size_t n) { return std::string(s.substr(0, std::min(n, s.size()))); }

std::string NotFoundList(bool sentence) { return sentence ? "nfs.txt" : "nfw.txt"; }

// Compares whole lines exactly, reading the file anew at every call. A file that does not exist
// yields no lines and so counts as "not listed".
bool OnNotFoundList(bool sentence, const std::string& text) {
    std::ifstream in(NotFoundList(sentence), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == text) return true;
    }
    return false;
}

void AppendNotFound(bool sentence, const std::string& text) {
    std::ofstream out(NotFoundList(sentence), std::ios::binary | std::ios::app);
    out << text << "\r\n";
}

struct TCache {
    std::unordered_map<std::string, std::string> entries;
    std::uint64_t stamp = ~0ull;
};
TCache& Cache() {
    static TCache c;
    return c;
}

// Packs everything that can alter a result into one number, so one comparison shows whether the
// cache still holds. Word generation 1, sentence generation 3, language 1 and state 2 give
// 0x100003210. The language, at most 15, fits in bits 4 to 7, below the dictionary state at bit 8.
std::uint64_t CurrentStamp() {
    const TTranslationState& t = Translation();
    return (std::uint64_t(t.word.generation) << 32) ^ (std::uint64_t(t.sentence.generation) << 12) ^
           (std::uint64_t(t.current) << 4) ^ (std::uint64_t(t.testMode) << 1) ^ std::uint64_t(t.reverse) ^
           (std::uint64_t(t.dictionaryState) << 8);
}

// A question kept with the lookup result it arose from, so that it can be asked after the paint.
// The record counts only when found is true; the translation is empty when it is false.
struct TPendingQuestion {
    bool sentence;
    std::string text, translation;
    bool found;
    int record;
};
std::vector<TPendingQuestion>& Pending() {
    static std::vector<TPendingQuestion> p;
    return p;
}

// The update step for one looked-up text; false when it was not stored.
void AskUpdate(const TPendingQuestion& q) {
    TTranslationState& t = Translation();
    TDictionary& dic = q.sentence ? t.sentence : t.word;
    const int mode = t.updateMode;
    bool yes = false;
    std::string r = q.translation;
    if (mode == 1) {
        std::string text = q.text;
        // Shortens what the question displays; the entry added below still takes the full q.text.
        // Without a dot, find gives npos and the text stays whole.
        if (int(text.size()) == CurrentDicCapacity()) text = text.substr(0, text.find('.'));
        // Without a hook the answer stays no, so a missing text lands on the not-found list and is
        // not asked about again.
        if (UpdateQuestionHook())
            yes = UpdateQuestionHook()("Add", "Add:\"" + text + "\"=\"" + r + "\"");
        // A yes in mode 1 adds the source with an empty translation, to be filled in later.
        if (yes && !q.found) r.clear();
    } else if (EntryDialogHook()) {
        yes = EntryDialogHook()(q.text, r);
        if (q.sentence) ++t.counters.sentenceDialogs;
        else ++t.counters.wordDialogs;
    }
    if (yes && !q.found) {
        ++t.counters.added;
        // The entry goes in under q.text, the same spelling that was looked up, so the repeated
        // lookup in LookupIn can match it.
        AddDicEntry(dic, TDicPair{q.text, r});
    } else if (yes && q.found && r != q.translation) {
        // OK with an unchanged translation writes nothing, and neither does a refusal for an entry
        // that exists.
        ++t.counters.changed;
        UpdateDicEntry(dic, q.record, q.text, r);
    } else if (!yes && !q.found) {
        ++t.counters.listed;
        AppendNotFound(q.sentence, q.text);
    }
}

// A lookup in the word (sentence false) or sentence dictionary.
TDicLookup LookupIn(bool sentence, std::string_view textIn, bool wordByWord) {
    TTranslationState& t = Translation();
    TDictionary& dic = sentence ? t.sentence : t.word;
    std::string text(textIn);
    if (!sentence) {
        // The word dictionary is searched without the accelerator mark; just the first "&" is
        // taken out.
        const std::size_t amp = text.find('&');
        if (amp != std::string::npos) text.erase(amp, 1);
    }
    TDicLookup r = LookupDic(dic, text, t.reverse);
    // The test modes replace the result with a marked form: "<...>" holds the source (mode 1) or
    // the translation (mode 2) of the entry found, "{...}" the text that was missing. No update
    // question comes up in these modes.
    if (t.testMode == 1 || t.testMode == 2) {
        if (r.found) {
            const TDicPair pair = ReadDicPair(dic, r.record);
            r.result = "<" + (t.testMode == 1 ? pair.source : pair.translation) + ">";
        } else {
            r.result = "{" + text + "}";
        }
    } else if (!t.reverse && !t.updatePause && t.updateMode != 0) {
        int mode = t.updateMode;
        // Single words of a longer text get at most the yes/no question of mode 1, not a dialog
        // for each piece.
        if (wordByWord && mode > 1) mode = 1;
        // A usage flag of 0 means the entry has not been met since the flags were cleared. The
        // size check is needed because the record number indexes a separate vector.
        const bool usageClear = r.found && r.record >= 0 && std::size_t(r.record) < dic.usage.size() &&
                                dic.usage[std::size_t(r.record)] == 0;
        // A missing text is asked about unless the not-found list holds it; a found one just in
        // mode 3, at its first use.
        const bool ask = (!r.found && !OnNotFoundList(sentence, text)) || (r.found && mode == 3 && usageClear);
        if (ask) {
            TPendingQuestion q{sentence, text, r.found ? r.result : std::string(), r.found, r.record};
            // During a paint the question is queued and this call goes on with the result it has.
            // The queued question later follows the update mode in force at that time.
            if (t.paintDepth > 0) {
                Pending().push_back(q);
            } else {
                // AskUpdate reads the mode from the shared state, so the lowered mode is put there
                // for the call and the user's mode restored afterwards.
                const int saved = t.updateMode;
                t.updateMode = mode;
                AskUpdate(q);
                t.updateMode = saved;
                // Looks up again so that the caller gets the translation just entered or changed.
                r = LookupDic(dic, text, t.reverse);
            }
        }
    }
    // Marks the entry as met even when its question is still queued, which keeps repeated paints
    // from queuing the same found entry again in mode 3.
    if (r.found && r.record >= 0 && std::size_t(r.record) < dic.usage.size()) dic.usage[std::size_t(r.record)] = 1;
    return r;
}

// Splits at separators and copies these unchanged: "Datei 12 öffnen" leads to lookups of "Datei"
// and "öffnen", with the blanks and the 12 kept in place. Pieces without a letter are copied too.
std::string WordByWord(std::string_view text) {
    std::string out, token;
    auto flush = [&] {
        if (token.empty()) return;
        out += HasLetter(token) ? LookupIn(false, token, true).result : token;
        token.clear();
    };
    for (char c : text) {
        if (IsSeparator(c)) {
            flush();
            out.push_back(c);
        } else {
            token.push_back(c);
        }
    }
    // The last word has no separator behind it and would be lost without this.
    flush();
    return Clip(out, 120);
}

// A single word goes to the word dictionary, a text with blanks to the sentence dictionary, and in
// reverse mode to the word dictionary first. With the sentence dictionary closed (state 1), a
// forward text with blanks comes back untranslated.
std::string CoreTranslation(std::string_view textIn, bool& found) {
    TTranslationState& t = Translation();
    const std::string text = Clip(textIn, 120);
    ++t.counters.lookedUp;
    const bool single = text.find(' ') == std::string::npos;
    found = false;
    std::string result = text;
    if (single || t.reverse) {
        const TDicLookup w = LookupIn(false, text, false);
        found = w.found;
        result = w.result;
        if (!found && single) ++t.counters.wordsNotFound;
        // A missing word of letters alone has nothing to split, whereas "Ein/Aus" is translated as
        // "Ein" and "Aus" around the slash.
        if (!found && !std::all_of(text.begin(), text.end(), IsLetter)) {
            result = WordByWord(text);
        }
    }
    if (!found && !single && t.dictionaryState == 2) {
        const TDicLookup s = LookupIn(true, text, false);
        found = s.found;
        result = s.result;
        if (!found) {
            ++t.counters.sentencesNotFound;
            result = WordByWord(text);
        }
    }
    if (t.testMode == 1 || t.testMode == 2) result = Clip("[" + result + "]", 120);
    return result;
}

// A menu caption's accelerator survives its translation: the "&" goes
// before the first letter of the translation equal to the marked one (in
// any case), else before its first letter.
void KeepAccelerator(char marked, std::string& translation) {
    // A translation that brings its own mark keeps it. Otherwise "B&earbeiten" with "Edit" gives
    // "&Edit" by the equal letter, and "&Datei" with "File" gives "&File" by the first letter.
    if (translation.find('&') != std::string::npos) return;
    // The cast matters: umlauts are negative where char is signed, and std::tolower is undefined
    // for such values.
    const auto lower = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
    std::size_t at = std::string::npos;
    for (std::size_t i = 0; i < translation.size() && at == std::string::npos; ++i)
        if (lower(translation[i]) == lower(marked) && IsLetter(translation[i])) at = i;
    for (std::size_t i = 0; i < translation.size() && at == std::string::npos; ++i)
        if (IsLetter(translation[i])) at = i;
    if (at != std::string::npos) translation.insert(at, 1, '&');
}

// Peels the text from outside in and rebuilds it in the opposite order. From " &Datei: (12)" it
// takes the mark, one leading blank, the number " (12)" and the colon, looks up "Datei" and, given
// "File", returns " &File: (12)".
std::string Translate(std::string_view textIn, bool& hasText, bool& found) {
    found = false;
    std::string text = Clip(textIn, 255);
    hasText = HasLetter(text);
    if (!hasText) return text;
    const std::size_t amp = text.find('&');
    if (amp != std::string::npos) text.erase(amp, 1);
    std::size_t lead = 0, trail = 0;
    while (lead < text.size() && text[lead] == ' ') ++lead;
    text.erase(0, lead);
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
        ++trail;
    }
    std::string number;
    if (!text.empty() && text.back() == ')') {
        const std::size_t open = text.rfind('(');
        // Something must stand before the bracket, and what is inside must be digits alone;
        // "(neu)" or "()" stays part of the text to look up.
        if (open != std::string::npos && open >= 1 && open + 2 < text.size() + 1) {
            const std::string digits = text.substr(open + 1, text.size() - open - 2);
            if (!digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                // The blanks before the bracket move into the number part, so the spacing returns
                // exactly and the punctuation before them becomes the end of the text.
                std::size_t cut = open;
                while (cut > 0 && text[cut - 1] == ' ') --cut;
                number = text.substr(cut);
                text.erase(cut);
            }
        }
    }
    std::string punctuation;
    while (!text.empty() && IsPunctuation(text.back())) {
        // Characters are taken from the end, so inserting at the front keeps their order: "?!"
        // does not become "!?".
        punctuation.insert(punctuation.begin(), text.back());
        text.pop_back();
    }
    // Returns the input with its decoration untouched when nothing is left to look up, as for
    // "&...", or when there is no open word dictionary.
    if (text.empty() || !Translation().word.open) return std::string(textIn.substr(0, 255));
    std::string core = CoreTranslation(text, found);
    // The position was found before anything was cut from the front, so it is valid for textIn.
    // With the "&" at the very end it stands for itself, matches nothing, and the first letter
    // gets the mark.
    if (amp != std::string::npos) KeepAccelerator(textIn[amp + 1 < textIn.size() ? amp + 1 : amp], core);
    return Clip(std::string(lead, ' ') + core + punctuation + number + std::string(trail, ' '), 255);
}

}  // namespace

// Created at the first call and shared by the whole service; callers get a reference, so changes
// take effect at once.
TTranslationState& Translation() {
    static TTranslationState state;
    return state;
}

TUpdateQuestionHook& UpdateQuestionHook() {
    static TUpdateQuestionHook hook;
    return hook;
}

TEntryDialogHook& EntryDialogHook() {
    static TEntryDialogHook hook;
    return hook;
}

void InvalidateTranslationCache() {
    Cache().entries.clear();
    Cache().stamp = ~0ull;
}

std::string TranslateTextDirect(std::string_view text) {
    TTranslationState& t = Translation();
    // Remembered results serve only while nothing can ask or count differently.
    const bool cacheable = t.updateMode == 0 && t.testMode == 0 && t.paintDepth == 0;
    TCache& cache = Cache();
    if (cacheable) {
        const std::uint64_t stamp = CurrentStamp();
        // Any difference in the stamp drops the whole cache, as single entries do not record which
        // dictionary state they came from.
        if (cache.stamp != stamp) {
            cache.entries.clear();
            cache.stamp = stamp;
        }
        // The key is the undivided text, decoration included. A hit skips Translate, so it neither
        // raises the lookup counters nor sets usage flags.
        if (auto it = cache.entries.find(std::string(text)); it != cache.entries.end()) return it->second;
    }
    bool hasText = false, found = false;
    std::string result = Translate(text, hasText, found);
    if (cacheable) {
        cache.stamp = CurrentStamp();  // a lookup may have changed a dictionary
        // Bounds the memory by starting over rather than by removing old entries.
        if (cache.entries.size() > 20000) cache.entries.clear();
        cache.entries.emplace(std::string(text), result);
    }
    return result;
}

// With translation off or suspended the text comes back as it is, but still cut to 255 bytes, the
// same limit that Translate keeps.
std::string TranslateText(std::string_view text) {
    const TTranslationState& t = Translation();
    if (TranslationActive && t.notSuspended) return TranslateTextDirect(text);
    return std::string(text.substr(0, std::min<std::size_t>(255, text.size())));
}

// Goes past the cache, which holds no hasText or found, and past the on/off check of
// TranslateText.
std::string TranslateTextEx(std::string_view text, bool& hasText, bool& found) {
    return Translate(text, hasText, found);
}

std::string TranslateIdentifier(std::string_view name, bool& found) {
    TTranslationState& t = Translation();
    found = false;
    const int letters = int(std::count_if(name.begin(), name.end(), IsLetter));
    // Names with at most one letter, such as loop counters, are left alone; this path allows 120
    // characters, a looked-up name 20.
    if (!t.identifier.open || letters <= 1) return Clip(name, 120);
    const TDicLookup r = LookupDic(t.identifier, Clip(name, 120), false);
    found = r.found;
    std::string out;
    for (char c : r.result)
        if (c != ' ') out.push_back(c);
    // Blanks go first, then the length limit, then a bracketed remark: "Open File (old)" becomes
    // "OpenFile(old)" and finally "OpenFile". A bracket at the very start is kept, since cutting
    // there would leave an empty name.
    out = Clip(out, 20);
    const std::size_t open = out.find('(');
    if (open != std::string::npos && open > 0) out.erase(open);
    return out;
}

// The hook calls TranslateText, so SwitchTranslationOff takes effect without removing it.
void SetTranslateHook(bool on) {
    if (on) TranslateHook = [](std::string_view s) { return TranslateText(s); };
    else TranslateHook = nullptr;
    InvalidateTranslationCache();
}

// The functions capture nothing and read the state when called, so they stay right when
// dictionaries are opened or closed later.
void InstallIdentifierDictionaryHooks() {
    IdentifierDictionaryHooks& hooks = IdentifierDictionary();
    hooks.isOpen = [] { return Translation().identifier.open; };
    hooks.programInDictionaryLanguage = [] {
        return ProgramLanguage != 0 && TranslationActive && Translation().word.open;
    };
    hooks.translate = [](std::string_view name) {
        bool found = false;
        return TranslateIdentifier(name, found);
    };
}

void SwitchTranslationOn() {
    TranslationActive = true;
    Translation().notSuspended = true;
}

// Dictionaries and hook stay in place, which lets SwitchTranslationOn resume without opening
// anything.
void SwitchTranslationOff() { TranslationActive = false; }

// Number 7 is furtherLanguages[1]; a number without a name is shown as digits. The name passes
// through the translate hook, so it can appear in the current language.
std::string GetLanguageName(int language) {
    static const char* names[] = {"Deutsch", "Englisch", "Französisch", "Portugiesisch", "Spanisch", "Italienisch"};
    std::string name;
    if (language >= 0 && language <= 5) name = Cp1252(names[language]);
    else if (language >= 6 && language - 6 < int(Translation().furtherLanguages.size()))
        name = Translation().furtherLanguages[std::size_t(language - 6)];
    else name = std::to_string(language);
    return ApplyTranslateHook(name);
}

// German is the source language and needs no dictionary. For the others the answer is as old as
// the last ScanDictionaryLanguages, and the range check guards the array.
bool IsLanguageAvailable(int language) {
    if (language == 0) return true;
    return language >= 1 && language <= kMaxLanguage && Translation().wordPresent[language];
}

std::string GetLanguageLabel(int language) {
    std::string label = GetLanguageName(language);
    if (language >= 1 && !IsLanguageAvailable(language))
        label += " (" + ApplyTranslateHook("Kein Wörterbuch"_cp) + ")";
    return label;
}

std::string FurtherLanguagesFile() { return DictionaryFolder() + "Sprachen.txt"; }

namespace {

// Ten names, for the numbers 6 to 15.
constexpr int kMaxFurtherLanguages = kMaxLanguage - 5;

// The names of the further languages as their list holds them.
std::vector<std::string> ReadFurtherLanguages() {
    std::vector<std::string> names;
    std::ifstream in(FurtherLanguagesFile(), std::ios::binary);
    for (std::string line; std::getline(in, line) && int(names.size()) < kMaxFurtherLanguages;) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The position of a line decides the language number, the first line being 6, so an empty
        // line is kept as a name and does not shift those after it.
        names.push_back(Clip(line, kLanguageNameCapacity));
    }
    return names;
}

// Letter case ignored, also of the umlauts.
std::string FoldedName(std::string_view name) {
    std::string out(name);
    for (char& ch : out) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // In Windows-1252 the capitals 0xC0 to 0xDE lie 32 below their small letters; 0xD7 is the
        // multiplication sign and has none.
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) ch = char(c + 32);
    }
    return out;
}

// Refuses control characters and those that Windows forbids in file names.
bool FileNameCharacter(char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    return c >= 32 && c != 127 && std::string_view("\\/:*?\"<>|").find(ch) == std::string_view::npos;
}

}  // namespace

// Checks the name, settles the number, makes the files and enters the name in the list last, so
// that a listed language already has its dictionaries. The results Empty, BadCharacter and TooLong
// leave language untouched; Full leaves it at -1.
TNewLanguage MakeNewLanguage(std::string_view nameIn, int& language) {
    std::string name(nameIn);
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.empty()) return TNewLanguage::Empty;
    // The name ends up in file names ("<Sprache>.TXT" of the imports).
    if (!std::all_of(name.begin(), name.end(), FileNameCharacter) || name.back() == '.')
        return TNewLanguage::BadCharacter;
    if (int(name.size()) > kLanguageNameCapacity) return TNewLanguage::TooLong;
    // The checks below rely on the list of names and on the presence flags, so both are read fresh
    // from disk.
    ScanDictionaryLanguages();
    TTranslationState& t = Translation();
    static const char* builtIn[] = {"Deutsch", "Englisch", "Französisch", "Portugiesisch", "Spanisch", "Italienisch"};
    language = -1;
    for (int n = 0; n <= 5 + int(t.furtherLanguages.size()) && language < 0; ++n) {
        const std::string known = n <= 5 ? Cp1252(builtIn[n]) : t.furtherLanguages[std::size_t(n - 6)];
        // Compares with the German name and with the name as displayed, so a language is also
        // recognised under its translated name.
        if (FoldedName(known) == FoldedName(name) || FoldedName(GetLanguageName(n)) == FoldedName(name)) language = n;
    }
    // A built-in language from 1 to 5 without a word dictionary is the one match that goes on,
    // under its own number.
    if (language >= 0 && (language == 0 || language > 5 || IsLanguageAvailable(language))) return TNewLanguage::Exists;
    const bool further = language < 0;
    if (further) {
        if (int(t.furtherLanguages.size()) >= kMaxFurtherLanguages) return TNewLanguage::Full;
        // With two further languages present, the new one gets number 8.
        language = 6 + int(t.furtherLanguages.size());
    }
    // The dictionary files of the language, made where missing: one left by
    // an earlier language of the number is kept with its texts.
    std::vector<std::string> made;
    // Removes just the files made in this call; record files that existed before are not in the
    // list and survive.
    const auto undo = [&made] {
        std::error_code ec;
        for (const std::string& file : made) std::filesystem::remove(file, ec);
        return TNewLanguage::NotWritten;
    };
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(DictionaryFolder()), ec);
    for (TDicKind kind : {TDicKind::Word, TDicKind::Sentence, TDicKind::Identifier}) {
        for (const std::string& file : {DicRecordFileName(kind, 0), DicRecordFileName(kind, language)}) {
            if (std::filesystem::exists(file, ec)) continue;
            if (!ReplaceFileContent(file, "")) return undo();
            made.push_back(file);
        }
        // Both indexes now, so that the first opening has nothing to report.
        const std::string dicName = DicName(kind, language);
        for (const char* ext : {".id1", ".id2"}) std::filesystem::remove(dicName + ext, ec);
        // The message hook is taken out while the empty dictionary is opened and put back before
        // any return below, so the user sees no reports about missing indexes.
        TDicMessageHook reported = std::move(DicMessageHook());
        DicMessageHook() = nullptr;
        TDictionary dic;
        const bool opened = OpenDictionary(dic, kind, language, true);
        CloseDictionary(dic);
        DicMessageHook() = std::move(reported);
        for (const char* ext : {".id1", ".id2"}) {
            if (!std::filesystem::exists(dicName + ext, ec)) return undo();
            made.push_back(dicName + ext);
        }
        // Tested after the index files have been noted in made, so that undo removes them as well.
        if (!opened) return undo();
    }
    if (further) {
        std::string list;
        for (const std::string& known : t.furtherLanguages) list += known + "\r\n";
        if (!ReplaceFileContent(FurtherLanguagesFile(), list + name + "\r\n")) return undo();
    }
    ScanDictionaryLanguages();
    return IsLanguageAvailable(language) ? TNewLanguage::Made : undo();
}

int ScanDictionaryLanguages(bool* settingsChanged) {
    TTranslationState& t = Translation();
    t.furtherLanguages = ReadFurtherLanguages();
    int further = int(t.furtherLanguages.size());
    int withSentence = 0;
    std::error_code ec;
    for (int n = 1; n <= kMaxLanguage; ++n) {
        // Files beyond the named languages do not count: a dictionary numbered 9 is ignored while
        // the list has just two names.
        t.wordPresent[n] = n <= 5 + further && std::filesystem::exists(DicRecordFileName(TDicKind::Word, n), ec);
        t.sentencePresent[n] =
            n <= 5 + further && std::filesystem::exists(DicRecordFileName(TDicKind::Sentence, n), ec);
        if (t.sentencePresent[n]) ++withSentence;
    }
    // Drops names from the end while their sentence dictionary is missing. A gap in the middle
    // stays, because removing it would renumber the languages behind it. The flag is only ever set
    // to true, so the caller must initialise it.
    while (further > 0 && !t.sentencePresent[5 + further]) {
        --further;
        t.furtherLanguages.pop_back();
        if (settingsChanged) *settingsChanged = true;
    }
    return withSentence;
}

// Opens what is not open yet, so a change of language needs CloseDictionaries first. The hook is
// removed at the start and comes back only if both dictionaries are open and installHook asks for
// it.
void SelectLanguageDictionaries(int language, bool rebuild, bool installHook) {
    TTranslationState& t = Translation();
    t.current = TLanguage(language);
    t.dictionaryState = 0;
    SetTranslateHook(false);
    if (!t.word.open) OpenDictionary(t.word, TDicKind::Word, language, rebuild);
    if (t.word.open) {
        t.dictionaryState = 1;
        // The sentence dictionary is tried only once the word dictionary is open, as Translate
        // does nothing without the latter.
        if (!t.sentence.open) OpenDictionary(t.sentence, TDicKind::Sentence, language, rebuild);
    }
    if (t.word.open && t.sentence.open) {
        t.dictionaryState = 2;
        if (installHook) SetTranslateHook(true);
    }
    std::string missing;
    if (!t.word.open) missing = "Wörterbuch 1 nicht vorhanden!"_cp;
    if (!t.sentence.open) missing += (missing.empty() ? "" : " ") + "Wörterbuch 2 nicht vorhanden!"_cp;
    if (!missing.empty()) DicMessage(missing);
    InvalidateTranslationCache();
}

// Closes the identifier dictionary too, which SelectLanguageDictionaries does not open again. The
// current language number stays as it was.
void CloseDictionaries() {
    TTranslationState& t = Translation();
    for (TDictionary* d : {&t.word, &t.sentence, &t.identifier})
        if (d->open) CloseDictionary(*d);
    t.dictionaryState = 0;
    SetTranslateHook(false);
}

void ReopenDictionaries(int language) {
    CloseDictionaries();
    SelectLanguageDictionaries(language, false, true);
}

void ChangeDictionaryLanguage(int language, bool installHook) {
    CloseDictionaries();
    // German has no dictionary of its own, so 0 opens that of language 1.
    SelectLanguageDictionaries(language == 0 ? 1 : language, false, installHook);
}

// Tells whether the language is available, not whether opening succeeded. Choosing the current
// language again reopens nothing.
bool SelectDictionary(int language) {
    const bool available = language >= 1 && IsLanguageAvailable(language);
    if (available && language != Translation().current) ReopenDictionaries(language);
    return available;
}

void ResetTranslationCounters() { Translation().counters = {}; }

// Afterwards update mode 3 asks once more about every word or sentence entry it meets.
void ClearAllUsageFlags() {
    TTranslationState& t = Translation();
    std::fill(t.word.usage.begin(), t.word.usage.end(), 0);
    std::fill(t.sentence.usage.begin(), t.sentence.usage.end(), 0);
}

// Texts refused earlier can be asked about again after this. The error code keeps a missing file
// from throwing.
void ClearNotFoundLists() {
    std::error_code ec;
    std::filesystem::remove(NotFoundList(false), ec);
    std::filesystem::remove(NotFoundList(true), ec);
}

// Paints may nest, so each call needs its own EndTranslationPaint; until the count is back to 0,
// questions are queued and the cache is not used.
void BeginTranslationPaint() { ++Translation().paintDepth; }

std::function<void()>& PendingQuestionsHook() {
    static std::function<void()> hook;
    return hook;
}

void AskPendingTranslationQuestions() {
    std::vector<TPendingQuestion> pending;
    // Empties the shared queue before asking, so a question queued while a dialog is open cannot
    // disturb the loop and waits for the next round.
    pending.swap(Pending());
    for (const TPendingQuestion& q : pending) AskUpdate(q);
    if (!pending.empty()) InvalidateTranslationCache();
}

void EndTranslationPaint() {
    TTranslationState& t = Translation();
    // An end without a beginning does not push the count below 0.
    if (t.paintDepth > 0) --t.paintDepth;
    if (t.paintDepth > 0 || Pending().empty()) return;
    // The hook has to see to it that AskPendingTranslationQuestions runs later; until then the
    // questions stay queued.
    if (PendingQuestionsHook()) PendingQuestionsHook()();
    else AskPendingTranslationQuestions();
}

}  // namespace valdoran
