#pragma once
// Whole-word replacement in a text that keeps the text as it is around the
// replaced words (the word is found without regard to letter case; words
// are separated by the program's token separators).

#include <string>
#include <string_view>

namespace valdoran {

std::string ReplaceWordKeepCase(std::string_view word, std::string_view replacement,
                                std::string_view text, std::size_t* count = nullptr);

}  // namespace valdoran
