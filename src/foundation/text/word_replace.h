#pragma once
// Replacing whole words in a zero-terminated text buffer.

#include <cstddef>
#include <string>
#include <string_view>

namespace valdoran {

// One step from the 0-based position p: the whole buffer is put in upper
// case (in place), the word (compared byte by byte, so given in upper case)
// is searched from p. A whole-word match (the characters on both sides, where
// there are any, are separators: LF CR blank ! ( ) * + , - / : ; < = > [ ] { })
// is replaced, count grows by 1 and p moves past the replacement; a match
// that is no whole word is passed over. False when the word was not found.
bool ReplaceNextWord(std::string_view word, std::string_view replacement, std::string& buffer,
                     std::size_t& p, std::size_t& count);

// Replaces every whole-word occurrence of word in the buffer (which ends up
// in upper case); returns the number of replacements. An empty word
// replaces nothing.
std::size_t ReplaceWords(std::string_view word, std::string_view replacement, std::string& buffer);

}  // namespace valdoran
