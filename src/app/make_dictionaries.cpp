// valdoran-dictionaries: makes the dictionaries the program ships.
//
//   valdoran-dictionaries collect FOLDER
//     passes the captions and hints of the main window's menus and the
//     program's language texts through the translation in update mode, answering every
//     question with yes, so that each text the program would look up lands in
//     an empty word or sentence dictionary; then exports both German sides
//     with line numbers to FOLDER/Deutsch_Wort.txt and FOLDER/Deutsch_Satz.txt.
//     Their translations are written beside them, numbered the same way.
//   valdoran-dictionaries make TEXT_FOLDER PROGRAM_FOLDER LANGUAGE
//     imports the numbered German files and the translations
//     <Language>_Wort.txt / <Language>_Satz.txt into new record files and
//     indexes and puts them as PROGRAM_FOLDER/Dictionarys/, where the program
//     looks for them. The folder is made beside it first and takes the old
//     one's place only when complete.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "services/translation/dictionary.h"
#include "services/translation/translation.h"
#include "ui/mainwindow/menus/program_texts.h"

namespace {

using namespace valdoran;
namespace fs = std::filesystem;

bool MakeEmptyDictionary(TDicKind kind, int language) {
    for (const std::string& file : {DicRecordFileName(kind, 0), DicRecordFileName(kind, language)}) {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        if (!f) return false;
        std::fclose(f);
    }
    return true;
}

std::string Slashed(const fs::path& folder) { return (folder / "").string(); }

int Collect(const fs::path& out) {
    std::error_code ec;
    const fs::path work = fs::absolute(out, ec) / "collect.tmp";
    fs::remove_all(work, ec);
    fs::create_directories(work, ec);
    if (ec) {
        std::fprintf(stderr, "cannot make %s\n", work.c_str());
        return 1;
    }
    const fs::path previous = fs::current_path();
    fs::current_path(work);  // the not-found lists of the update mode lie here
    DictionaryFolder() = Slashed(work);
    constexpr int kLanguage = 1;
    if (!MakeEmptyDictionary(TDicKind::Word, kLanguage) || !MakeEmptyDictionary(TDicKind::Sentence, kLanguage)) {
        std::fprintf(stderr, "cannot write in %s\n", work.c_str());
        return 1;
    }
    SelectLanguageDictionaries(kLanguage, true, false);
    TTranslationState& t = Translation();
    if (t.dictionaryState != 2) return 1;
    UpdateQuestionHook() = [](std::string_view, std::string_view) { return true; };
    t.updateMode = 1;
    for (const std::string& text : ShippedDictionaryTexts()) TranslateTextDirect(text);
    t.updateMode = 0;
    UpdateQuestionHook() = nullptr;
    fs::current_path(previous);
    const fs::path folder = fs::absolute(out);
    const int words = ExportDictionary(t.word, (folder / "Deutsch_Wort.txt").string(), 1, false, true);
    const int sentences = ExportDictionary(t.sentence, (folder / "Deutsch_Satz.txt").string(), 1, false, true);
    CloseDictionaries();
    fs::remove_all(work, ec);
    if (words < 0 || sentences < 0) {
        std::fprintf(stderr, "cannot write the text files in %s\n", folder.c_str());
        return 1;
    }
    std::printf("%d words, %d sentences\n", words, sentences);
    return 0;
}

int Make(const fs::path& texts, const fs::path& program, int language) {
    std::error_code ec;
    const fs::path target = program / "Dictionarys";
    const fs::path fresh = program / "Dictionarys.new";
    fs::remove_all(fresh, ec);
    DictionaryFolder() = Slashed(fresh);
    const std::string name = GetLanguageName(language);
    for (auto [kind, part] : {std::pair{TDicKind::Word, "_Wort.txt"}, std::pair{TDicKind::Sentence, "_Satz.txt"}}) {
        const int n = MakeDictionary(kind, language, (texts / ("Deutsch" + std::string(part))).string(),
                                     (texts / (name + part)).string());
        if (n <= 0) {
            std::fprintf(stderr, "no dictionary made from %s%s\n", name.c_str(), part);
            return 1;
        }
    }
    const fs::path old = program / "Dictionarys.old";
    fs::remove_all(old, ec);
    if (fs::exists(target)) fs::rename(target, old, ec);
    fs::rename(fresh, target, ec);
    if (ec) {
        std::fprintf(stderr, "cannot put %s in place\n", target.c_str());
        return 1;
    }
    fs::remove_all(old, ec);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The tool's own messages, not the update mode's boxes.
    DicMessageHook() = [](std::string_view text) {
        if (text.rfind("importiert:", 0) == 0 || text.find("not opened") != std::string_view::npos)
            std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
    };
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "collect" && argc == 3) return Collect(argv[2]);
    if (mode == "make" && argc == 5) return Make(argv[2], argv[3], std::atoi(argv[4]));
    std::fprintf(stderr, "usage: %s collect FOLDER | make TEXT_FOLDER PROGRAM_FOLDER LANGUAGE\n", argc > 0 ? argv[0] : "");
    return 2;
}
