/*
 * Searches source text for a string, turns Pascal source with #names into Get and Put calls, and
 * adapts an assembler source. ConvertSourceFile works line by line: ConvertSourceLine replaces the
 * names through the caller's lookup, with one comment flag carried from line to line, and
 * CheckRoutine then compares the exported headings gathered on the way with the expected routines.
 * AdaptAsmSource swaps an include name and inserts two text files after their labels. Both build
 * their result in memory and write it only after the last step that can reject the input, so a
 * rejected source leaves the target untouched.
 */
#include "export/html/source_tools.h"

#include <algorithm>
#include <cctype>

#include "foundation/files/file_io.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"

namespace valdoran {

namespace {

// Bytes from 0x80 up count as word characters, so an umlaut does not split a word. The cast is
// needed because isalnum is undefined for negative char values.
bool IsSeparator(char c) {
    return !(std::isalnum(static_cast<unsigned char>(c)) || c == '_' ||
             static_cast<unsigned char>(c) >= 0x80);
}

// The characters that end a #name or a routine name. One that is not listed, such as '.', belongs
// to the name.
constexpr std::string_view kNameEnd = " ()*+,-/:;=[]";

}  // namespace

TTextSearch SearchTextInBytes(std::string_view bytes, std::string_view text, bool caseSensitive,
                              int hitLimit, bool wholeWord, std::size_t blockSize) {
    TTextSearch r;
    r.ok = true;
    if (text.empty()) return r;
    const std::string needle = caseSensitive ? std::string(text) : UpperCaseStr(text);
    // Positions found in hay are also used in bytes, so the upper-case copy must keep the length
    // of the text.
    const std::string hay = caseSensitive ? std::string(bytes) : UpperCaseStr(bytes);
    // Blocks overlap by the text's length, so a hit across a border lies
    // whole in the next block; a position is counted once.
    std::size_t counted = 0;  // hits before this position are counted
    for (std::size_t start = 0; start < hay.size();) {
        const std::size_t end = std::min(hay.size(), start + blockSize);
        // Going on at at + 1 also finds overlapping hits: "aa" occurs twice in "aaa". A hit that
        // reaches past the block's end is left to the next block.
        for (std::size_t at = hay.find(needle, start); at != std::string::npos && at + needle.size() <= end;
             at = hay.find(needle, at + 1)) {
            if (at < counted) continue;
            counted = at + 1;
            if (wholeWord && ((at > 0 && !IsSeparator(hay[at - 1])) ||
                              (at + needle.size() < hay.size() && !IsSeparator(hay[at + needle.size()]))))
                continue;
            if (r.hits == 0) {
                r.firstLineNumber = 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + at, '\n'));
                const std::size_t from = bytes.rfind('\n', at);
                const std::size_t lineStart = from == std::string_view::npos ? 0 : from + 1;
                const std::size_t to = bytes.find('\n', at);
                std::string line(bytes.substr(lineStart, (to == std::string_view::npos ? bytes.size() : to) - lineStart));
                for (char& c : line)
                    if (c == '\r' || c == '\n') c = ' ';
                r.firstLine = line.substr(0, 250);
            }
            ++r.hits;
            if (hitLimit > 0 && r.hits >= hitLimit) return r;
        }
        if (end >= hay.size()) break;
        // With a text of 3 characters and blocks of 10, the second block starts at 8, the first
        // position whose hit would cross the border. blockSize must be at least the text's length,
        // or start would not advance.
        start = end - std::min(end, needle.size() - 1);
    }
    return r;
}

TTextSearch SearchTextInFile(std::string_view path, std::string_view text, bool caseSensitive,
                             int hitLimit, bool wholeWord) {
    TFile file;
    if (!file.Open(MapPath(path), TFileMode::Read)) return {};
    const std::int64_t size = file.Size();
    std::string bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    // Cut to the number of bytes really read, so that a short read leaves no zero bytes to be
    // searched.
    bytes.resize(bytes.empty() ? 0 : file.Read(bytes.data(), bytes.size()));
    file.Close();
    return SearchTextInBytes(bytes, text, caseSensitive, hitLimit, wholeWord);
}

// Outside comments #name becomes a Get call, or the opening of a Put call when := follows. With A
// as class 2 number 5 and B as class 1 number 7, "#A:=#B+1;" becomes
// "Put(ptr2,2,5,Get(ptr1,1,7)+1);". inComment comes from the previous line and is handed on to the
// next; out is only complete when the result is Ok.
TSourceLineResult ConvertSourceLine(const std::string& line, const TSourceVarLookup& lookup,
                                    bool& inComment, std::string& out, std::string& failing) {
    out.clear();
    bool assignment = false;
    for (std::size_t k = 0; k < line.size();) {
        const char c = line[k];
        if (c == '{') inComment = true;
        if (c == '}') inComment = false;
        if (c != '#' || inComment) {
            out += c;
            ++k;
            continue;
        }
        std::size_t end = k + 1;
        while (end < line.size() && kNameEnd.find(line[end]) == std::string_view::npos && line[end] != '#')
            ++end;
        const std::string name = line.substr(k + 1, end - k - 1);
        // The lookup gets the name in upper case, and is not asked at all for a '#' without a
        // name.
        const std::optional<TSourceVar> v = name.empty() ? std::nullopt : lookup(UpperCaseStr(name));
        if (!v) {
            failing = name.empty() ? line.substr(k + 1) : name;
            return TSourceLineResult::NameMissing;
        }
        const std::string c1 = std::to_string(v->operandClass);
        const std::string n = std::to_string(v->number);
        std::size_t after = end;
        while (after < line.size() && line[after] == ' ') ++after;
        // after may equal the line's length here, which compare allows; it then finds no match and
        // the name is read with Get. Spaces before := are dropped, while those after a read name
        // stay because k goes back to end.
        if (line.compare(after, 2, ":=") == 0) {
            if (assignment) return TSourceLineResult::TwoAssignments;
            assignment = true;
            out += "Put(ptr" + c1 + "," + c1 + "," + n + ",";
            k = after + 2;
        } else {
            out += "Get(ptr" + c1 + "," + c1 + "," + n + ")";
            k = end;
        }
    }
    // The open Put call is closed at the end of the line, in front of a ';' if that is the last
    // character.
    if (assignment) {
        if (!out.empty() && out.back() == ';')
            out.insert(out.end() - 1, ')');
        else
            out += ")";
    }
    return TSourceLineResult::Ok;
}

namespace {

bool ReadWhole(std::string_view path, std::string& bytes) { return ReadWholeFile(MapPath(path), bytes); }

bool WriteWhole(std::string_view path, std::string_view bytes) { return ReplaceFileContent(MapPath(path), bytes); }

// The lines of a text without their line ends.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        // A text ending in a line feed gives no extra empty line, so line numbers counted from
        // this list match the source.
        start = end + 1;
    }
    return lines;
}

std::string Trimmed(std::string s) {
    TrimStr(s);
    return s;
}

struct THeader {
    bool function = false;
    std::string text;  // after the keyword, trimmed
};

// The header's name: up to the first separator, upper case, at most 20.
std::string HeaderName(const std::string& text) {
    std::size_t end = 0;
    while (end < text.size() && kNameEnd.find(text[end]) == std::string_view::npos) ++end;
    return UpperCaseStr(text.substr(0, std::min<std::size_t>(end, 20)));
}

// Looks up the exported heading of one expected routine and notes what differs. Kind and name must
// both match, the name without regard to case and only in its first 20 characters. Each kind of
// deviation adds one definition error per routine, however many parameters have it.
void CheckRoutine(const TExternalRoutine& r, const std::vector<THeader>& headers, TSourceConversion& out) {
    const std::string kind = r.function ? "Funktion " : "Prozedur ";
    const std::string upper = UpperCaseStr(r.name.substr(0, 20));
    const THeader* found = nullptr;
    for (const THeader& h : headers)
        if (h.function == r.function && HeaderName(h.text) == upper) {
            found = &h;
            break;
        }
    if (found == nullptr) {
        out.notes.push_back(kind + r.name + " :Definition nicht gefunden!");
        ++out.definitionErrors;
        return;
    }
    std::size_t nameEnd = 0;
    while (nameEnd < found->text.size() && kNameEnd.find(found->text[nameEnd]) == std::string_view::npos)
        ++nameEnd;
    const std::string rest = Trimmed(found->text.substr(nameEnd));
    out.notes.push_back(r.name + " :" + rest + "*");
    if (rest.size() <= 4 || rest[0] != '(') return;
    int count = 0;
    bool noVar = false, wrongType = false;
    std::size_t k = 1;
    // Each pass takes one group up to ';' or ')'. "(var a,b:real;var c:real)" gives the groups
    // "var a,b:real" and "var c:real" and a count of 3.
    while (k < rest.size()) {
        std::size_t end = rest.find_first_of(";)", k);
        if (end == std::string::npos) end = rest.size();
        std::string part = Trimmed(rest.substr(k, end - k));
        const bool last = end >= rest.size() || rest[end] == ')';
        k = end + 1;
        if (!part.empty()) {
            std::string upperPart = UpperCaseStr(part);
            if (upperPart.rfind("VAR ", 0) == 0)
                upperPart = Trimmed(upperPart.substr(4));
            else
                noVar = true;
            const std::size_t colon = upperPart.find(':');
            const std::string names = upperPart.substr(0, colon);
            // The bound includes names.size() because a moves to b + 1, which is past the end
            // after the last name. Empty pieces between commas are not counted.
            for (std::size_t a = 0; a <= names.size();) {
                std::size_t b = names.find(',', a);
                if (b == std::string::npos) b = names.size();
                if (!Trimmed(names.substr(a, b - a)).empty()) ++count;
                a = b + 1;
            }
            const std::string type = colon == std::string::npos ? "" : Trimmed(upperPart.substr(colon + 1));
            if (type != "REAL") wrongType = true;
        }
        if (last) break;
    }
    if (count != r.paramCount) {
        out.notes.push_back(kind + r.name + ": falsche Parameterzahl: " + std::to_string(r.paramCount) + " " +
                            std::to_string(count));
        ++out.definitionErrors;
    }
    if (noVar) {
        out.notes.push_back(kind + r.name + " : Alle Parameter müssen VAR-Parameter sein!"_cp);
        ++out.definitionErrors;
    }
    if (wrongType) {
        out.notes.push_back(kind + r.name + ": Falscher Parametertyp ");
        ++out.definitionErrors;
    }
}

}  // namespace

// Result codes: 1 source not readable, 2 source empty, 3 target not written, 4 a line that could
// not be converted, with its number from 1 in line. Deviating headings are only noted and counted;
// they do not change the result, and the target is already written by then.
TSourceConversion ConvertSourceFile(std::string_view source, std::string_view target,
                                    const TSourceVarLookup& lookup,
                                    const std::vector<TExternalRoutine>& routines) {
    TSourceConversion r;
    std::string bytes;
    if (!ReadWhole(source, bytes)) {
        r.result = 1;
        return r;
    }
    if (bytes.empty()) {
        r.result = 2;
        return r;
    }
    std::vector<THeader> headers;
    std::string out;
    bool inComment = false;
    const std::vector<std::string> lines = SplitLines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::string converted;
        if (line.find('#') != std::string::npos) {
            std::string failing;
            if (ConvertSourceLine(line, lookup, inComment, converted, failing) != TSourceLineResult::Ok) {
                r.result = 4;
                r.line = static_cast<int>(i) + 1;
                // A second assignment in a line sets no failing name, so the whole line is given
                // instead.
                r.failing = failing.empty() ? line : failing;
                return r;
            }
        } else {
            converted = line;
            // Lines without '#' must still move the comment flag, or a '#' further down in a
            // comment of several lines would be taken for a name.
            for (char c : line) {
                if (c == '{') inComment = true;
                if (c == '}') inComment = false;
            }
        }
        out += converted + "\r\n";
        if (inComment) continue;
        const std::string upper = UpperCaseStr(line);
        // A heading counts only when EXPORT stands on the same line; at most 80 are kept.
        if (upper.find("EXPORT") == std::string::npos || headers.size() >= 80) continue;
        for (const auto& [keyword, function] : {std::pair{"PROCEDURE", false}, std::pair{"FUNCTION", true}}) {
            const std::size_t at = upper.find(keyword);
            if (at == std::string::npos) continue;
            headers.push_back({function, Trimmed(line.substr(at + std::string_view(keyword).size())).substr(0, 80)});
            break;
        }
    }
    if (!WriteWhole(target, out)) {
        r.result = 3;
        return r;
    }
    // Functions are checked before procedures, so the notes come in that order whatever the order
    // of routines.
    for (const bool function : {true, false})
        for (const TExternalRoutine& routine : routines)
            if (routine.function == function) CheckRoutine(routine, headers, r);
    return r;
}

namespace {

// Inserts the text file's content after the line holding the label.
bool InsertAfterLabel(std::string& text, std::string_view label, const std::string& insertPath,
                      TAsmAdaption& r) {
    std::string insert;
    if (!ReadWhole(insertPath, insert)) {
        r.messages.push_back(insertPath + " nicht gefunden");
        return false;
    }
    const std::size_t at = text.find(label);
    if (at == std::string::npos) {
        r.messages.push_back(std::string(label) + " not found");
        return false;
    }
    std::size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    // When the label stands on a last line without a line end, the inserted text needs its own
    // line break to start on a new line.
    if (end == text.size() && (text.empty() || text.back() != '\n')) insert = "\r\n" + insert;
    text.insert(end, insert);
    return true;
}

}  // namespace

TAsmAdaption AdaptAsmSource(std::string_view path) {
    TAsmAdaption r;
    std::string text;
    if (!ReadWhole(path, text)) {
        r.messages.push_back("not found:" + std::string(path));
        return r;
    }
    std::vector<std::string> labels;
    std::string duplicate;
    for (const std::string& line : SplitLines(text)) {
        // Searching from index 3 ignores a colon in the first three columns and keeps colon - 1
        // valid. A colon after a space is not taken as a label.
        const std::size_t colon = line.find(':', 3);
        if (colon == std::string::npos || line[colon - 1] == ' ') continue;
        const std::string label = Trimmed(line.substr(0, colon));
        if (std::find(labels.begin(), labels.end(), label) != labels.end()) {
            duplicate = label;
            break;
        }
        labels.push_back(label);
    }
    // A duplicate label is only reported; the adaption goes on.
    r.messages.push_back(duplicate.empty() ? "Labels:" + std::to_string(labels.size()) : "Dupli:" + duplicate);
    constexpr std::string_view kOld = "m103def.inc", kNew = "m128defn.inc";
    const std::size_t include = text.find(kOld);
    if (include == std::string::npos) {
        r.messages.push_back(std::string(kOld) + " not found");
        return r;
    }
    // Only the first occurrence is replaced, and only in memory: a missing label or insert file
    // below still leaves the source file unchanged.
    text.replace(include, kOld.size(), kNew);
    const std::string folder = GetFileDir(std::string(path));
    if (!InsertAfterLabel(text, "intvekt1_:", folder + "intvekt1.txt", r)) return r;
    // This label is searched in the text that already contains the first insertion.
    if (!InsertAfterLabel(text, "RESET:", folder + "intvekt2.txt", r)) return r;
    if (!WriteWhole(path, text)) {
        r.messages.push_back(std::string(path) + " rename error");
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace valdoran
