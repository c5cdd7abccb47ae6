/*
 * Gives message texts their translation and puts arguments in place of their "#" marks. Both
 * insertion routines first take the message through PreparedMessage, so a "#" is looked for in the
 * translated text. The three hook variables are shared program-wide state, and every call reads
 * them afresh.
 */
#include "foundation/text/text_hooks.h"

#include "foundation/text/short_string.h"

namespace valdoran {
namespace {

std::string Unchanged(std::string_view text) {
    return std::string(text);
}

// The message as the helpers work on it: cut, and translated while a
// translation is active.
std::string PreparedMessage(std::string_view message) {
    const std::string text = ClipText(message, kMaxShortStr);
    return TranslationActive ? ApplyTranslateHook(text) : text;
}

std::string Spaced(std::string_view arg) {
    return " " + std::string(arg) + " ";
}

}  // namespace

TTranslateHook TranslateHook = Unchanged;
bool TranslationActive = false;
TDiagnosticLineHook DiagnosticLineHook;

std::string ApplyTranslateHook(std::string_view text) {
    const std::string cut = ClipText(text, kMaxShortStr);
    // The result is cut again because a translation may be longer than its source.
    return TranslateHook ? ClipText(TranslateHook(cut), kMaxShortStr) : cut;
}

std::string InsertTextArg(std::string_view message, std::string_view arg) {
    const std::string text = PreparedMessage(message);
    const std::size_t hash = text.find('#');
    if (hash == std::string::npos) return text;
    // Blanks already around the "#" stay: "File # missing" with "A" has two blanks on each side of
    // the A.
    return ClipText(text.substr(0, hash) + Spaced(arg) + text.substr(hash + 1), kMaxShortStr);
}

std::string InsertTextArgs(std::string_view message, std::string_view arg1, std::string_view arg2) {
    const std::string text = PreparedMessage(message);
    const std::size_t first = text.find('#');
    if (first == std::string::npos) return text;
    // The second "#" is searched before the first argument goes in, so one inside arg1 cannot be
    // hit.
    std::string rest = text.substr(first + 1);
    const std::size_t second = rest.find('#');
    if (second != std::string::npos) rest.replace(second, 1, Spaced(arg2));
    return ClipText(text.substr(0, first) + Spaced(arg1) + rest, kMaxShortStr);
}

void WriteDiagnosticLine(std::string_view line) {
    if (DiagnosticLineHook) DiagnosticLineHook(line);
}

void ResetTextHooks() {
    TranslateHook = Unchanged;
    TranslationActive = false;
    DiagnosticLineHook = nullptr;
}

}  // namespace valdoran
