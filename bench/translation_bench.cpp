// Lookups of TranslateText on menu-like texts against a std::unordered_map of
// the same pairs, measured in the same run: the ratio is what counts. With
// the window program built, also the rebuild of the main menu's tree from
// the menu catalogue right after a switch to English (every caption and
// hint through the dictionaries, nothing remembered yet) against the same
// rebuild in German.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/text/text_hooks.h"
#include "services/translation/translation.h"
#ifdef VALDORAN_MENU_BENCH
#include <set>

#include "ui/mainwindow/menus/menu_catalogue.h"
#endif

namespace {

using namespace valdoran;

struct TFixture {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::filesystem::path dir;
    TFixture() {
        dir = std::filesystem::temp_directory_path() / "translation_bench";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        DictionaryFolder() = dir.string() + "/";
        // Texts of different first letters, as menu captions are.
        for (int i = 0; i < 400; ++i)
            pairs.push_back({std::string(1, char('A' + i % 26)) + "eintrag" + std::to_string(i), "Entry" + std::to_string(i)});
        auto write = [](const std::string& name, int cap, const std::vector<std::string>& texts) {
            std::ofstream out(name, std::ios::binary);
            for (const std::string& t : texts) {
                std::string rec(std::size_t(cap + 1), '\0');
                rec[0] = char(t.size());
                rec.replace(1, t.size(), t);
                out.write(rec.data(), std::streamsize(rec.size()));
            }
        };
        std::vector<std::string> src, dst;
        for (auto& [s, t] : pairs) {
            src.push_back(s);
            dst.push_back(t);
        }
        write(DicRecordFileName(TDicKind::Word, 0), 40, src);
        write(DicRecordFileName(TDicKind::Word, 1), 40, dst);
        write(DicRecordFileName(TDicKind::Sentence, 0), 120, {"Alle Werte"});
        write(DicRecordFileName(TDicKind::Sentence, 1), 120, {"All values"});
        ScanDictionaryLanguages();
        SelectLanguageDictionaries(1, false, true);
        SwitchTranslationOn();
        for (auto& pair : pairs) TranslateText(pair.first);  // the steady state of a running program
    }
};

TFixture& Fixture() {
    static TFixture f;
    return f;
}

void BM_TranslateText(benchmark::State& state) {
    TFixture& f = Fixture();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TranslateText(f.pairs[i].first));
        i = (i + 1) % f.pairs.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TranslateText);

// Every lookup reads the dictionary (the remembered results dropped first).
void BM_TranslateTextUncached(benchmark::State& state) {
    TFixture& f = Fixture();
    std::size_t i = 0;
    for (auto _ : state) {
        InvalidateTranslationCache();
        benchmark::DoNotOptimize(TranslateText(f.pairs[i].first));
        i = (i + 1) % f.pairs.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TranslateTextUncached);

void BM_UnorderedMap(benchmark::State& state) {
    TFixture& f = Fixture();
    std::unordered_map<std::string, std::string> map(f.pairs.begin(), f.pairs.end());
    std::size_t i = 0;
    for (auto _ : state) {
        auto it = map.find(f.pairs[i].first);
        benchmark::DoNotOptimize(std::string(it->second));
        i = (i + 1) % f.pairs.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnorderedMap);

#ifdef VALDORAN_MENU_BENCH
// The menus a rebuild of the main menu fills: 170 and every submenu below it.
int BuildMenuTree(int menu, std::set<int>& seen) {
    if (!seen.insert(menu).second) return 0;
    TMenuItemDefs entries{};
    const int count = GetMenuDefinition(menu, entries);
    int built = 1;
    for (int i = 1; i <= count && i < int(entries.size()); ++i)
        if (entries[std::size_t(i)].submenu > 0) built += BuildMenuTree(entries[std::size_t(i)].submenu, seen);
    return built;
}

// Dictionaries holding every caption and hint of the tree, so that a rebuild
// in English translates each of them.
struct TMenuFixture {
    TMenuFixture() {
        TFixture& f = Fixture();
        SwitchTranslationOff();
        std::vector<std::string> words, sentences;
        std::set<int> seen;
        for (int menu = 0; menu <= kLastMenuNumber; ++menu) {
            TMenuItemDefs entries{};
            const int count = GetMenuDefinition(menu, entries);
            for (int i = 1; i <= count && i < int(entries.size()); ++i)
                for (std::string text : {entries[std::size_t(i)].caption.str(), entries[std::size_t(i)].hint.str()}) {
                    std::erase(text, '&');
                    std::erase(text, '\xBB');  // the submenu mark comes after the translation
                    while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
                    if (text.empty()) continue;
                    (text.find(' ') == std::string::npos ? words : sentences).push_back(text);
                }
        }
        auto write = [](TDicKind kind, int cap, const std::vector<std::string>& texts, bool english) {
            std::ofstream out(DicRecordFileName(kind, english ? 1 : 0), std::ios::binary);
            std::set<std::string> done;
            for (const std::string& source : texts) {
                if (!done.insert(source).second || done.size() > 1000) continue;
                const std::string t = english ? ("EN " + source).substr(0, std::size_t(cap)) : source.substr(0, std::size_t(cap));
                std::string rec(std::size_t(cap + 1), '\0');
                rec[0] = char(t.size());
                rec.replace(1, t.size(), t);
                out.write(rec.data(), std::streamsize(rec.size()));
            }
        };
        for (bool english : {false, true}) {
            write(TDicKind::Word, 40, words, english);
            write(TDicKind::Sentence, 120, sentences, english);
        }
        (void)f;
        CloseDictionaries();
        ScanDictionaryLanguages();
        SelectLanguageDictionaries(1, false, true);
    }
};

// The rebuild right after the switch: nothing remembered yet.
void BM_MenuRebuildAfterSwitchToEnglish(benchmark::State& state) {
    static TMenuFixture menus;
    SwitchTranslationOn();
    int built = 0;
    for (auto _ : state) {
        InvalidateTranslationCache();
        std::set<int> seen;
        built = BuildMenuTree(kMenuMain, seen);
        benchmark::DoNotOptimize(built);
    }
    state.counters["menus"] = built;
    SwitchTranslationOff();
}
BENCHMARK(BM_MenuRebuildAfterSwitchToEnglish)->Unit(benchmark::kMicrosecond);

// The same rebuild in German: the peer of the ratio.
void BM_MenuRebuildGerman(benchmark::State& state) {
    static TMenuFixture menus;
    SwitchTranslationOff();
    int built = 0;
    for (auto _ : state) {
        std::set<int> seen;
        built = BuildMenuTree(kMenuMain, seen);
        benchmark::DoNotOptimize(built);
    }
    state.counters["menus"] = built;
}
BENCHMARK(BM_MenuRebuildGerman)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
