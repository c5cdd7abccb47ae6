/*
 * Puts a buffer in upper case and replaces whole words in it, one search hit per step;
 * ReplaceWords repeats the step until nothing is found, carrying position and count along.
 */
#include "foundation/text/word_replace.h"

#include "foundation/text/char_class.h"
#include "foundation/text/text_buffer.h"

namespace valdoran {

bool ReplaceNextWord(std::string_view word, std::string_view replacement, std::string& buffer,
                     std::size_t& p, std::size_t& count) {
    // The buffer's content ends at its first zero byte.
    buffer.resize(std::min(buffer.size(), buffer.find('\0')));
    // This also raises text inserted by an earlier step.
    for (char& c : buffer) c = ToUpperChar(c);
    if (word.empty()) return false;
    const std::size_t q = buffer.find(word, p);
    if (q == std::string::npos) return false;
    const std::size_t n = word.size();
    const TCharSet& separators = GetDefaultSeparators();
    const bool startsWord = q == 0 || separators.Contains(buffer[q - 1]);
    const bool endsWord = q + n >= buffer.size() || separators.Contains(buffer[q + n]);
    if (startsWord && endsWord) {
        buffer.replace(q, n, replacement);
        ++count;
        // Searching on behind the replacement keeps a replacement that contains the word from
        // being matched forever.
        p = q + replacement.size();
    } else {
        // With word AB and replacement X, "AB,CAB" becomes "X,CAB" with count 1.
        p = q + n;
    }
    return true;
}

std::size_t ReplaceWords(std::string_view word, std::string_view replacement, std::string& buffer) {
    std::size_t count = 0, p = 0;
    while (ReplaceNextWord(word, replacement, buffer, p, count)) {
    }
    return count;
}

}  // namespace valdoran
