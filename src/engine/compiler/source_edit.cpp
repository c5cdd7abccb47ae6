/*
 * Searches and renames in source texts without using the scanner, by comparing upper-cased copies.
 * Upper-casing works character by character, so a position found in the copy is valid in the
 * original, where the word borders are tested and the replacement is made. The confirmation mode
 * is one shared flag that outlives a call, so a "no" also silences later replacements until it is
 * set again.
 */
#include "engine/compiler/source_edit.h"

#include <algorithm>

#include "engine/compiler/scanner.h"
#include "foundation/text/char_class.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/strings.h"

namespace valdoran {

namespace {

constexpr std::size_t kSourceCapacity = 1000;
constexpr std::size_t kQuestionSourceShown = 250;

// Characters behind the capacity are dropped, so a match that reaches beyond them is not found.
std::string UpperSource(std::string_view s) {
    std::string out(s.substr(0, std::min(s.size(), kSourceCapacity)));
    for (char& ch : out) ch = ToUpperChar(ch);
    return out;
}

std::string W3(std::size_t v) {
    return LongToStrWidth(static_cast<std::int32_t>(v), 3);
}

// message:position count name source-from-position; false for "no".
bool AskStep(std::string_view message, std::size_t position, std::size_t count,
             std::string_view name, std::string_view source) {
    // The position is limited to the text's length because substr throws beyond it.
    const std::string tail(source.substr(std::min(position, source.size()), kQuestionSourceShown));
    return AskYesNo(std::string(message) + ":" + W3(position) + W3(count) + " " +
                    std::string(name) + " " + tail);
}

}  // namespace

bool& ReplaceConfirmationMode() {
    static bool mode = false;
    return mode;
}

TTextHit FindTextInSource(std::string_view pattern, std::string_view source, int from) {
    const std::string upper = UpperSource(source);
    if (from < 0) from = 0;
    const std::size_t start = static_cast<std::size_t>(from);
    if (pattern.empty() || start > upper.size()) return {};
    const std::size_t p = upper.find(pattern, start);
    if (p == std::string::npos) return {};
    return {true, static_cast<int>(p)};
}

int ReplaceTextInSource(std::string_view oldName, std::string_view newName, std::string& source) {
    // The search compares the pattern as given, so the old name is put in upper case here.
    const std::string pattern = UpperSource(oldName);
    if (pattern.empty()) return 0;
    bool& confirm = ReplaceConfirmationMode();
    int replaced = 0;
    int found = 0;
    std::size_t pos = 0;
    for (;;) {
        if (confirm) ShowMessageText("Strlen=" + W3(source.size()) + W3(pattern.size()));
        const TTextHit hit = FindTextInSource(pattern, source, static_cast<int>(pos));
        if (!hit.found) break;
        ++found;
        const std::size_t p = static_cast<std::size_t>(hit.position);
        const std::size_t after = p + pattern.size();
        const bool startsWord = p == 0 || IsWholeWordDelimiter(source[p - 1]);
        const bool endsWord = after >= source.size() || IsWholeWordDelimiter(source[after]);
        if (startsWord && endsWord) {
            source.replace(p, pattern.size(), newName);
            if (source.size() > kSourceCapacity) source.resize(kSourceCapacity);
            // Going on behind the new name keeps it from being searched again: replacing A by "A
            // B" would otherwise find its own A without end.
            pos = p + newName.size();
            ++replaced;
        } else {
            if (confirm) {
                // One of the two borders failed. If it was not the left one, after lies inside the
                // text, so either index is valid.
                const char breaker = !startsWord ? source[p - 1] : source[after];
                if (!AskStep(std::string(1, breaker) + " Repl", p, 0, oldName, source))
                    confirm = false;
            }
            pos = after;
        }
        // With p = 996 and a new name of 10 characters, pos is 1006 in a text cut to 1000, and the
        // loop ends.
        if (pos > source.size()) break;
    }
    if (confirm && found > 0 &&
        !AskStep("Replaced", 0, static_cast<std::size_t>(replaced), newName, source))
        confirm = false;
    return replaced;
}

}  // namespace valdoran
