// English dictionaries as the program fills them: new (empty) record files
// opened, pairs added through the dictionary service, the indexes written
// when the dictionaries close; the import texts as the export writes them.

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "files/dictionary_files.h"
#include "files/file_set.h"
#include "services/translation/dictionary.h"
#include "services/translation/translation.h"
#include "support/fuzz_support.h"

using namespace valdoran;

VALDORAN_FUZZ_SEEDS(dictionary) {
    const std::string dir = fuzz::ScratchPath("seed-dictionaries");
    fuzz::WriteFileSet(dir, "", {});
    // The caller's folder is put back before the seed is written, since a relative seed folder
    // would otherwise be looked up inside the dictionary folder.
    const std::filesystem::path caller = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    DictionaryFolder() = dir + "/";
    const int language = fuzz::kDictionaryLanguage;
    // Opening each stream and closing it at once leaves an empty record file: three kinds times
    // languages 0 and 1 make six files.
    for (TDicKind kind : {TDicKind::Word, TDicKind::Sentence, TDicKind::Identifier})
        for (int l : {0, language}) std::ofstream(DicRecordFileName(kind, l), std::ios::binary);

    struct TKind {
        TDictionary* dic;
        TDicKind kind;
        std::vector<TDicPair> pairs;
    };
    // The entries below point at the service's own dictionaries, so the pairs land in the state
    // that the export and CloseDictionaries work on.
    TTranslationState& t = Translation();
    const TKind kinds[] = {
        {&t.word, TDicKind::Word, {{"Datei", "File"}, {"Speichern", "Save"}, {"Pumpe", "Pump"},
                                   {"Ventil", "Valve"}, {"Start", "Start"}}},
        {&t.sentence, TDicKind::Sentence, {{"Der Tank ist voll", "The tank is full"},
                                           {"Wörterbuch 1 nicht vorhanden!", "No dictionary 1!"}}},
        {&t.identifier, TDicKind::Identifier, {{"Zaehler", "Counter"}, {"Pumpe", "Pump"}}}};
    for (const TKind& k : kinds) {
        if (!OpenDictionary(*k.dic, k.kind, language, true))
            throw std::runtime_error("a new dictionary did not open");
        for (const TDicPair& pair : k.pairs)
            if (AddDicEntryBoth(*k.dic, pair) < 0) throw std::runtime_error("a pair was not added");
    }
    // Side 1 goes to the German text and side 2 to the English one; both are exported while the
    // word dictionary is still open.
    if (ExportDictionary(t.word, dir + "/import-de.txt", 1, false, true) < 0 ||
        ExportDictionary(t.word, dir + "/import-en.txt", 2, false, true) < 0)
        throw std::runtime_error("the dictionary was not exported");
    // Closing has to come before packing, because the indexes are written only then and the seed
    // would lack their contents.
    CloseDictionaries();
    std::filesystem::current_path(caller);
    fuzz::WriteSeed(folder, "english", fuzz::PackFileSet(dir, "", fuzz::kDictionaryFiles));
}
