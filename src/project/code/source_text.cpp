/*
 * Prepares source texts for compiling and for display on one line. The helpers differ in how they
 * treat line breaks: deleting them joins the neighbouring words, replacing them by a blank keeps
 * the words apart. GetSourceLength alone changes the caller's string.
 */
#include "project/code/source_text.h"

#include <algorithm>

#include "foundation/messages/messages.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/short_string.h"

namespace valdoran {

namespace {
constexpr std::string_view kNoStatement = "Keine Anweisung";
}

int GetSourceLength(std::string& text) {
    const std::size_t zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
    // Must come before the subtraction below, because size() is unsigned and 0 - 1 would wrap to a
    // huge number.
    if (text.empty()) return 0;
    if (text.size() - 1 > static_cast<std::size_t>(kSourceLengthLimit)) {
        ShowMessageText("longstr zu lang:" + ClipText(text, 80));
        text.resize(kSourceLengthLimit);
        return kSourceLengthLimit;
    }
    return static_cast<int>(text.size()) - 1;
}

std::string NormalizeSourceForCompile(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // CR LF ends up as one blank, while a lone line feed vanishes: "a", CR, LF, "b" gives "a
        // b".
        if (c == '\r')
            out += ' ';
        else if (c != '\n')
            out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string RemoveLineEnds(std::string_view text) {
    std::string out(text);
    std::erase_if(out, [](char c) { return c == '\r' || c == '\n'; });
    return out;
}

std::string GetCodeTextStart(std::size_t width, std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && out.size() < width; ++i) {
        const char c = text[i];
        if (c == '\0') break;
        if (c == '\r' || c == '\n') {
            // Skipping the line feed of a CR LF pair keeps it from adding a second blank.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string GetSourceLine(std::size_t max, std::string_view text) {
    // Line ends go before the cut, so they use up none of the max characters.
    return ClipText(RemoveLineEnds(text), max);
}

std::string GetAnweisungText(std::size_t max, const anweisung& statement) {
    switch (statement.kind) {
        case kAnweisungEmpty:
            return std::string(kNoStatement);
        case kAnweisungCode:
            return GetSourceLine(max, RoutineText(statement.text));
        default:
            ShowMessageText("Anweisungsart falsch" + SmallIntToStr(statement.kind));
            return std::string(kNoStatement);
    }
}

std::string GetBedingungSource(const bedingung& condition) {
    return std::string(condition.text.view());
}

}  // namespace valdoran
