#include "export/html/source_tools.h"

#include <algorithm>
#include <cctype>

#include "foundation/files/file_io.h"
#include "foundation/files/path_map.h"
#include "foundation/text/strings.h"

namespace valdoran {

namespace {

bool IsSeparator(char c) {
    return !(std::isalnum(static_cast<unsigned char>(c)) || c == '_' ||
             static_cast<unsigned char>(c) >= 0x80);
}

constexpr std::string_view kNameEnd = " ()*+,-/:;=[]";

}  // namespace

TTextSearch SearchTextInBytes(std::string_view bytes, std::string_view text, bool caseSensitive,
                              int hitLimit, bool wholeWord, std::size_t blockSize) {
    TTextSearch r;
    r.ok = true;
    if (text.empty()) return r;
    const std::string needle = caseSensitive ? std::string(text) : UpperCaseStr(text);
    const std::string hay = caseSensitive ? std::string(bytes) : UpperCaseStr(bytes);
    // Blocks overlap by the text's length, so a hit across a border lies
    // whole in the next block; a position is counted once.
    std::size_t counted = 0;  // hits before this position are counted
    for (std::size_t start = 0; start < hay.size();) {
        const std::size_t end = std::min(hay.size(), start + blockSize);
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
    bytes.resize(bytes.empty() ? 0 : file.Read(bytes.data(), bytes.size()));
    file.Close();
    return SearchTextInBytes(bytes, text, caseSensitive, hitLimit, wholeWord);
}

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
        const std::optional<TSourceVar> v = name.empty() ? std::nullopt : lookup(UpperCaseStr(name));
        if (!v) {
            failing = name.empty() ? line.substr(k + 1) : name;
            return TSourceLineResult::NameMissing;
        }
        const std::string c1 = std::to_string(v->operandClass);
        const std::string n = std::to_string(v->number);
        std::size_t after = end;
        while (after < line.size() && line[after] == ' ') ++after;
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
    if (assignment) {
        if (!out.empty() && out.back() == ';')
            out.insert(out.end() - 1, ')');
        else
            out += ")";
    }
    return TSourceLineResult::Ok;
}

}  // namespace valdoran
