/*
 * Copies a text from left to right, putting the replacement in place of whole words that match
 * regardless of case.
 */
#include "ui/framework/generic/word_replace_keep_case.h"

#include <cstring>

#include "foundation/text/char_class.h"

namespace valdoran {

namespace {

bool Separator(char c) {
    // strchr also finds the terminating zero, hence the extra test. A full stop is not a
    // separator, so "ab." does not match "ab".
    return std::strchr("\n\r !()*+,-/:;<=>[]{}", c) != nullptr && c != '\0';
}

bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToUpperChar(a[i]) != ToUpperChar(b[i])) return false;
    return true;
}

}  // namespace

std::string ReplaceWordKeepCase(std::string_view word, std::string_view replacement,
                                std::string_view text, std::size_t* count) {
    std::size_t n = 0;
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const bool start = i == 0 || Separator(text[i - 1]);
        const std::size_t end = i + word.size();
        // An empty word must fail here, or i could stand still. Word "ab" and replacement "x" turn
        // "AB cab,ab" into "x cab,x", count 2.
        if (!word.empty() && start && end <= text.size() &&
            SameNoCase(text.substr(i, word.size()), word) &&
            (end == text.size() || Separator(text[end]))) {
            out += replacement;
            i = end;
            ++n;
        } else {
            out += text[i++];
        }
    }
    if (count) *count = n;
    return out;
}

}  // namespace valdoran
