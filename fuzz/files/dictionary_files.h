#pragma once
// The files of the English dictionaries in the dictionary folder, for the
// dictionary target and its seeds: the word, sentence and identifier
// dictionaries (German record file, English record file, both indexes) and
// the two text files of an import.

#include <array>
#include <string_view>

namespace valdoran::fuzz {

inline constexpr std::array<std::string_view, 20> kDictionaryFiles = {
    "WDIC.tad",      "WDIC1.tad",     "DeEnWDic.id1",  "DeEnWDic.id2",  "ULVSDIC.tad",
    "ULVSDIC1.tad",  "DeEnSDic.id1",  "DeEnSDic.id2",  "BDIC.tad",      "BDIC1.tad",
    "DeEnBDic.id1",  "DeEnBDic.id2",  "import-de.txt", "import-en.txt", "WDIC2.tad",
    "ULVSDIC2.tad",  "DeFrWDic.id1",  "DeFrWDic.id2",  "DeFrSDic.id1",  "DeFrSDic.id2"};

inline constexpr int kDictionaryLanguage = 1;

}  // namespace valdoran::fuzz
