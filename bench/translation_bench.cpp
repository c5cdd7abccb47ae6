// Lookups of TranslateText on menu-like texts against a std::unordered_map of
// the same pairs, measured in the same run: the ratio is what counts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/text/text_hooks.h"
#include "services/translation/translation.h"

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

}  // namespace
