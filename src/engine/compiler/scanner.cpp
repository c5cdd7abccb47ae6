/*
 * Cuts one lexeme per call from a source text. The caller keeps the position and passes it back,
 * so the scanner has no state of its own. The first character behind the blanks chooses the rule,
 * and no error is reported.
 */
#include "engine/compiler/scanner.h"

namespace valdoran {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The character at i; a zero byte beyond the end, as in a zero-terminated text.
char At(std::string_view s, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < s.size() ? s[static_cast<std::size_t>(i)] : '\0';
}

}  // namespace

bool IsScannerDelimiter(char c) {
    switch (c) {
        case '\r':
        case ' ':
        case '!':
        case '(':
        case ')':
        case '*':
        case '+':
        case ',':
        case '-':
        case '/':
        case ':':
        case ';':
        case '<':
        case '=':
        case '>':
        case '[':
        case ']':
        case '{':
        case '}':
            return true;
        default:
            return false;
    }
}

// NextLexeme takes a line feed as part of an identifier, so it must be added here; otherwise a
// name behind "\r\n" would not count as a whole word.
bool IsWholeWordDelimiter(char c) {
    return c == '\n' || IsScannerDelimiter(c);
}

int LastCharIndex(std::string_view source) {
    return source.empty() ? 0 : static_cast<int>(source.size()) - 1;
}

void NextLexeme(std::string_view source, int& position, std::string& lexeme, bool& found) {
    found = false;
    lexeme.clear();
    const int last = LastCharIndex(source);
    while (position < last && At(source, position) == ' ') ++position;
    // The empty text needs its own test, because its last index is 0, as for a single character.
    if (position > last || source.empty()) return;

    const int start = position;
    const char c = At(source, position);
    if (IsDigit(c)) {
        // "1.5E-3;" gives 1.5E-3, while "1e5;" gives 1 and then the identifier e5. Dots are not
        // counted.
        while (position < last && (IsDigit(At(source, position)) || At(source, position) == '.'))
            ++position;
        if (position <= last && At(source, position) == 'E') {
            ++position;
            if (position <= last && At(source, position) == '-') ++position;
            while (position < last && IsDigit(At(source, position))) ++position;
        }
    } else if (c == '\'' || c == '"') {
        ++position;
        while (position <= last && At(source, position) != c) ++position;
        if (position <= last) ++position;  // the closing quote
    } else if (IsScannerDelimiter(c)) {
        // Other pairs stay apart: ":=" gives ":" and then "=".
        ++position;
        const char next = At(source, position);
        if (position <= last &&
            ((c == '<' && (next == '=' || next == '>')) || (c == '>' && next == '=')))
            ++position;
    } else {
        while (position <= last && !IsScannerDelimiter(At(source, position))) ++position;
        if (position > last) return;  // ran up to the end: no delimiter behind it
    }
    lexeme.assign(
        source.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(position - start)));
    found = true;
}

}  // namespace valdoran
