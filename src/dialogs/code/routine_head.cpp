/*
 * Converts between a routine's record and its source text. ParseRoutineHead splits a typed head
 * from the body and collects messages instead of showing them, and RoutineHeadLine writes the head
 * in the form the parser reads. FindErrorLine and NumberSourceLines count lines alike, so a
 * reported line can be found in the listing.
 */
#include "dialogs/code/routine_head.h"

#include <algorithm>

#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"

namespace valdoran {

namespace {

constexpr std::size_t kHeadExamined = 255;
constexpr std::size_t kParamNameMax = 10;

std::string Trimmed(std::string_view s) {
    const std::size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos) return {};
    const std::size_t b = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(a, b - a + 1));
}

}  // namespace

// "procedure Move(var a;b);" gives the name Move, a as a var parameter and b with the default
// kind; bodyStart is the offset in full behind the ";" and one line break. A wrong first word does
// not stop the parsing, so later errors are reported too.
THeadParse ParseRoutineHead(std::string_view full, bool isFunction) {
    THeadParse out;
    const std::string_view text = full.substr(0, std::min(full.size(), kHeadExamined));
    const std::string expected = isFunction ? "FUNCTION" : "PROCEDURE";
    const std::size_t blank = text.find(' ');
    const std::string word = UpperCaseStr(Trimmed(text.substr(0, blank)));
    if (word != expected) {
        out.messages.push_back(word + " gefunden " + expected + " erwartet");
        out.ok = false;
    }
    std::size_t i = blank == std::string_view::npos ? text.size() : blank + 1;
    const std::size_t nameEnd = std::min(text.find_first_of("(;", i), text.size());
    out.name = Trimmed(text.substr(i, nameEnd - i));
    i = nameEnd;
    if (i < text.size() && text[i] == '(') {
        ++i;
        while (i < text.size()) {
            // Only ")" and ";" end a parameter: "a,b" stays one name, which the caller's
            // identifier check refuses, as it does the empty name from "()".
            const std::size_t end = std::min(text.find_first_of(");", i), text.size());
            std::string part = Trimmed(text.substr(i, end - i));
            TRoutineHeadParam param;
            const std::size_t gap = part.find(' ');
            if (gap != std::string::npos) {
                if (UpperCaseStr(part.substr(0, gap)) != "VAR") {
                    out.messages.push_back("VAR erwartet");
                    out.ok = false;
                }
                param.kind = pkVar;
                part = Trimmed(part.substr(gap + 1));
            }
            if (out.params.size() == kMaxRoutineParams) {
                out.messages.push_back("Höchstens 8 Parameter möglich"_cp);
                out.ok = false;
                i = text.size();
                break;
            }
            param.name = part.substr(0, std::min(part.size(), kParamNameMax));
            out.params.push_back(param);
            i = end;
            if (i >= text.size()) break;
            const char stop = text[i++];
            if (stop == ')') break;
        }
    }
    // The ";" behind the head and the line break begin the body.
    if (i < text.size() && text[i] == ';') ++i;
    if (i < full.size() && full[i] == '\r') ++i;
    if (i < full.size() && full[i] == '\n') ++i;
    out.bodyStart = i;
    return out;
}

std::string RoutineHeadLine(const TSysRoutineRec& head) {
    std::string line = head.isFunction ? "function " : "procedure ";
    line += head.name.str();
    const int count = std::min<int>(head.paramCount, int(kMaxRoutineParams));
    if (count > 0) {
        line += "(";
        for (int k = 0; k < count; ++k) {
            if (k > 0) line += ";";
            if (head.paramKinds[k] > 1) line += "var ";
            line += head.paramNames[k].str();
        }
        line += ")";
    }
    return line + ";\r\n";
}

int FindErrorLine(std::string_view text, int position) {
    const std::size_t end = std::size_t(std::clamp<int>(position, 0, int(text.size())));
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(end), '\n'));
}

std::string NumberSourceLines(std::string_view text) {
    std::string out;
    int line = 1;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view piece = text.substr(at, end - at);
        if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
        // A closing line break starts no further line: "a;\r\nb;\r\n" lists two lines. An empty
        // text still gives "1: ", because line is 1 then.
        if (end == text.size() && piece.empty() && line > 1) break;
        out += std::to_string(line++) + ": " + std::string(piece) + "\r\n";
        at = end + 1;
    }
    return out;
}

}  // namespace valdoran
