// The dictionaries as the translation service reads them: the languages
// found in the folder, the word and sentence dictionaries of a language with
// their indexes (checked, rebuilt when they do not fit), texts translated
// through them both ways, the identifier dictionary, the statistics and an
// export, then an import of two text files; all from one input split into
// the files of the dictionary folder.

#include <filesystem>

#include "files/dictionary_files.h"
#include "files/file_set.h"
#include "files/input_scope.h"
#include "foundation/text/cp1252.h"
#include "services/translation/dictionary.h"
#include "services/translation/translation.h"
#include "support/fuzz_support.h"

using namespace valdoran;

namespace {

void Lookups(const TDictionary& dic) {
    for (const char* text : {"Pumpe", "Der Tank ist voll", "Datei", "Start", "xyz"}) {
        LookupDic(dic, text, false);
        LookupDic(dic, text, true);
        DicHoldsSource(dic, text);
    }
    FindDicSourceText(dic, "Ventil");
    const int records = DicRecordCount(dic);
    for (int position : {0, 1, records / 2, records - 1, records}) ReadDicPair(dic, position);
    ShowDicStatistics(dic);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::TInputScope scope;
    const std::string folder =
        fuzz::WriteInputFiles("dictionaries", "", data, size, fuzz::kDictionaryFiles).folder;
    // The lists of texts not found are written to the current folder.
    const std::filesystem::path caller = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    DictionaryFolder() = folder + "/";
    DicMessageHook() = nullptr;

    TTranslationState& t = Translation();
    ScanDictionaryLanguages();
    SelectLanguageDictionaries(fuzz::kDictionaryLanguage, false, true);
    for (const char* text : {"Datei", "&Speichern...", "Der Tank ist voll (3)", "  Pumpe: ",
                             "Wörterbuch 1 nicht vorhanden!"})
        TranslateText(Cp1252(text));
    Lookups(t.word);
    Lookups(t.sentence);
    OpenDictionary(t.identifier, TDicKind::Identifier, fuzz::kDictionaryLanguage, false);
    bool found = false;
    for (const char* name : {"Zaehler", "Pumpe(1)", "Ventil offen"}) TranslateIdentifier(name, found);
    Lookups(t.identifier);
    ExportDictionary(t.word, folder + "/export.txt", 2, false, true);
    ImportDictionary(folder + "/import-de.txt", folder + "/import-en.txt", t.word);

    CloseDictionaries();
    SetTranslateHook(false);
    ResetTranslationCounters();
    ClearNotFoundLists();
    std::filesystem::current_path(caller);
    return 0;
}
