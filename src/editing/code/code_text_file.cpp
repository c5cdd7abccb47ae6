/*
 * Converts the source texts of a project to one editable text and puts such a text back into the
 * model. Writing goes over functions, procedures, statements and conditions and gives each a block
 * with a head line; reading splits the text at those head lines, looks the element up by kind and
 * name and stores the body if it differs. Both directions share the same name functions and
 * element ranges, so a name written for a statement or condition is found again as long as the
 * model's names and numbers have not changed in between.
 */
#include "editing/code/code_text_file.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "foundation/files/file_io.h"
#include "foundation/files/path_map.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "project/model/message_shortcuts.h"

namespace valdoran {

namespace {

const std::string kFileRule(61, '*');
const std::string kSeparator = "{" + std::string(53, '*') + "}";
constexpr const char* kLineEnd = "\r\n";

struct TKeyword {
    TCodeBlockKind kind;
    const char* word;
};
// The blank at the end belongs to the word, so a source line that starts with "Functional" opens
// no block. The comparison is case-sensitive.
constexpr TKeyword kKeywords[] = {
    {TCodeBlockKind::Procedure, "Procedure "},
    {TCodeBlockKind::Function, "Function "},
    {TCodeBlockKind::Statement, "Anweisung "},
    {TCodeBlockKind::Condition, "Bedingung "},
};

// Strips blanks only; a tab counts as text, so a keyword behind a tab is not taken as a head line.
std::string Trim(std::string_view s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    const std::size_t b = s.find_last_not_of(' ');
    return std::string(s.substr(a, b - a + 1));
}

// The lines of a text at its line ends (CR LF, LF or CR).
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // CR LF is one line end; without this step it would give an extra empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    // A last line without a line end still counts, while a line end at the very end adds no empty
    // line: "a", CR LF, "b", CR LF gives two lines.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// A line that is one comment: "{" .. the first "}" at its end.
bool IsCommentLine(const std::string& line) {
    const std::string t = Trim(line);
    // The first closing brace has to be the last character: "{a}" is a comment line, "{a} x {b}"
    // is not, because its first "}" stands in front of code.
    return !t.empty() && t.front() == '{' && t.find('}') == t.size() - 1;
}

std::string HeadLine(const procfunctyp& r, bool function) {
    // With parameters this gives "Function F(a:real;var b:real):real;", without them "Function
    // F:real;". ReadCodeFileLine cuts the name at the first "(", ":" or ";", so both forms lead
    // back to "F".
    std::string line = std::string(function ? "Function " : "Procedure ") + r.head.name.str();
    // The stored count is capped at the size of the parameter arrays, which the loop below
    // indexes.
    const int params = std::min<int>(r.head.paramCount, int(kMaxRoutineParams));
    if (params > 0) {
        line += "(";
        for (int k = 0; k < params; ++k) {
            if (k) line += ";";
            if (r.head.paramKinds[k] == pkVar) line += "var ";
            line += r.head.paramNames[k].str() + ":real";
        }
        line += ")";
    }
    return line + (function ? ":real;" : ";");
}

void Block(std::string& out, const std::string& head, const std::string& source,
           const std::string& description, bool withDescription, int width) {
    out += kLineEnd;
    out += kSeparator + kLineEnd;
    if (withDescription && !description.empty()) {
        const std::size_t w = std::size_t(std::clamp(width, 20, 250));
        for (std::string line : SplitLines(description)) {
            // A brace inside a description would close the comment early. Such a line would no
            // longer pass IsCommentLine, and on reading back it would be added to the body of the
            // block before it.
            std::replace(line.begin(), line.end(), '{', '(');
            std::replace(line.begin(), line.end(), '}', ')');
            // Cuts the line into pieces of w characters: 120 characters at width 50 give pieces of
            // 50, 50 and 20. The test for 0 lets an empty description line through once, as "{}".
            for (std::size_t at = 0; at < line.size() || at == 0; at += w) {
                out += "{" + line.substr(at, w) + "}" + kLineEnd;
                if (line.empty()) break;
            }
        }
        out += kSeparator + kLineEnd;
    }
    out += head + kLineEnd;
    for (const std::string& line : SplitLines(source)) out += line + kLineEnd;
}

// Counts the element itself too, so a result of 1 means that no other element in the range has the
// name.
template <class Name>
int CountNamed(int first, int last, const Name& nameOf, const std::string& name) {
    int count = 0;
    for (int k = first; k <= last; ++k) count += nameOf(k) == name;
    return count;
}

std::string NumberedName(const char* prefix, const std::string& own, int n, int sameNamed) {
    const std::string numbered = prefix + std::to_string(n);
    // An own name that looks like a generated one is not used, since it could equal the generated
    // name of another element: statement 3 with the own name "Anweisung7" is written as
    // "Anweisung3". "Anweisung7x" and the bare "Anweisung" stay as they are if no other element
    // has them.
    const bool looksNumbered = own.rfind(prefix, 0) == 0 && own.size() > std::string(prefix).size() &&
                               std::all_of(own.begin() + long(std::string(prefix).size()), own.end(),
                                           [](char c) { return c >= '0' && c <= '9'; });
    return own.empty() || sameNamed > 1 || looksNumbered ? numbered : own;
}

int StatementCount(const ProjectModel& m) {
    // The count is capped at the last valid index, so the loops over the table cannot run past its
    // end.
    return std::min<int>(m.anweisungen->count, kMaxAnweisungIndex);
}
int ConditionCount(const ProjectModel& m) {
    return std::min<int>(m.bedingungen->count, kBedingungSlots - 1);
}

}  // namespace

TCodeHeadLine ReadCodeFileLine(const std::string& line) {
    const std::string t = Trim(line);
    for (const TKeyword& k : kKeywords) {
        const std::string word = k.word;
        if (t.rfind(word, 0) != 0) continue;
        std::string name = t.substr(word.size());
        const std::size_t end = name.find_first_of("(:;");
        // "Function F(a:real):real;" leaves "F". A line without any of these characters, such as a
        // statement's head line, keeps the whole rest as its name.
        if (end != std::string::npos) name.resize(end);
        return {k.kind, Trim(name)};
    }
    return {};
}

std::string CodeFileAnweisungName(const ProjectModel& m, int n) {
    auto own = [&](int k) { return GetAnweisungNameIfFixed(*m.anweisungen, k); };
    const std::string name = own(n);
    return NumberedName("Anweisung", name, n, CountNamed(1, StatementCount(m), own, name));
}

std::string CodeFileBedingungName(const ProjectModel& m, int n) {
    auto own = [&](int k) { return m.bedingungen->items[k].name.str(); };
    const std::string name = own(n);
    // Conditions are counted from 2, here as in CodeFileText and FindNamed; the three have to
    // agree, or a written name would not be found again.
    return NumberedName("Bedingung", name, n, CountNamed(2, ConditionCount(m), own, name));
}

std::string CodeFileText(const ProjectModel& m, bool withDescriptions, int width) {
    std::string out;
    out += "{" + kFileRule + "}" + kLineEnd;
    out += "{* Prozedur-, Funktions- und Anweisungs-Köpfe nicht ändern!!!!*}"_cp + kLineEnd;
    out += "{" + kFileRule + "}" + kLineEnd;
    // Functions come first, then procedures. The order does not matter for reading, which finds
    // every block by its head line.
    for (bool function : {true, false}) {
        const TProcFuncTable& t = function ? *m.ufuncs : *m.uprocs;
        for (int n = 1; n <= std::min<int>(t.count, kProcFuncCapacity); ++n) {
            const procfunctyp& r = *t.Find(n);
            Block(out, HeadLine(r, function), RoutineText(r.text), r.head.helpText.str(),
                  withDescriptions, width);
        }
    }
    for (int n = 1; n <= StatementCount(m); ++n)
        Block(out, "Anweisung " + CodeFileAnweisungName(m, n),
              RoutineText(m.anweisungen->items[n].text), {}, false, width);
    for (int n = 2; n <= ConditionCount(m); ++n)
        Block(out, "Bedingung " + CodeFileBedingungName(m, n), m.bedingungen->items[n].text.str(),
              {}, false, width);
    return out;
}

bool WriteCodeFileText(const std::string& text, const std::string& fileName) {
    TFile file;
    try {
        // An Open that returns false and an exception while writing both end at the message below;
        // only a completed Close returns true.
        if (file.Open(MapPath(fileName), TFileMode::Replace)) {
            file.Write(text);
            file.Close();
            return true;
        }
    } catch (const std::exception&) {
        file.Discard();
    }
    ShowFehlerMeldung("Die Datei " + fileName + " konnte nicht geschrieben werden");
    return false;
}

bool WriteCodeFile(const ProjectModel& m, bool withDescriptions, int width,
                   const std::string& fileName) {
    return WriteCodeFileText(CodeFileText(m, withDescriptions, width), fileName);
}

namespace {

// The element a head line names; 0 when there is none. Equal names: the
// last one.
int FindNamed(const ProjectModel& m, const TCodeHeadLine& head) {
    // The loops do not stop at a match, so a later element of the same name replaces an earlier
    // one. 0 is free as the "not found" value because numbers start at 1, for conditions at 2.
    int found = 0;
    switch (head.kind) {
        case TCodeBlockKind::Procedure:
        case TCodeBlockKind::Function: {
            // Routines with addInLibrary set are passed over in the search; a block that names one
            // is reported as not found and changes nothing.
            const TProcFuncTable& t = head.kind == TCodeBlockKind::Function ? *m.ufuncs : *m.uprocs;
            for (int n = 1; n <= std::min<int>(t.count, kProcFuncCapacity); ++n)
                if (t.Find(n)->head.name.str() == head.name && t.Find(n)->head.addInLibrary == 0)
                    found = n;
            break;
        }
        case TCodeBlockKind::Statement:
            for (int n = 1; n <= StatementCount(m); ++n)
                if (CodeFileAnweisungName(m, n) == head.name) found = n;
            break;
        case TCodeBlockKind::Condition:
            for (int n = 2; n <= ConditionCount(m); ++n)
                if (CodeFileBedingungName(m, n) == head.name) found = n;
            break;
        default: break;
    }
    return found;
}

const char* NotFoundText(TCodeBlockKind kind) {
    switch (kind) {
        case TCodeBlockKind::Procedure: return "Prozedur nicht gefunden:";
        case TCodeBlockKind::Function: return "Funktion nicht gefunden:";
        case TCodeBlockKind::Condition: return "Bedingung nicht gefunden:";
        default: return "Anweisung nicht gefunden:";
    }
}

// Stores a body in its element; a body too long for it is refused.
void StoreBody(ProjectModel& m, const TCodeHeadLine& head, int n, const std::string& body) {
    // The length is checked before anything is stored, so a long body is refused as a whole and
    // never cut off. A condition takes up to 120 characters, the other kinds one less than the
    // routine text field.
    const std::size_t capacity = head.kind == TCodeBlockKind::Condition ? 120 : kRoutineTextField - 1;
    if (body.size() > capacity) {
        ShowFehlerMeldung(head.name + ": Text zu lang (" + std::to_string(body.size()) + " > " +
                          std::to_string(capacity) + " Zeichen), nicht übernommen"_cp);
        return;
    }
    switch (head.kind) {
        case TCodeBlockKind::Procedure:
        case TCodeBlockKind::Function: {
            const bool function = head.kind == TCodeBlockKind::Function;
            procfunctyp& r = *(function ? *m.ufuncs : *m.uprocs).Find(n);
            // An equal text returns before the change flag is set, here and in the cases below, so
            // reading back an unedited block does not mark its project part as changed.
            if (RoutineText(r.text) == body) return;
            SetRoutineText(r.text, body);
            m.changeFlags[function ? cfUfuncs : cfUprocs] = kChangedByEditor;
            return;
        }
        case TCodeBlockKind::Statement: {
            anweisung& a = m.anweisungen->items[n];
            if (RoutineText(a.text) == body) return;
            SetRoutineText(a.text, body);
            // Besides recording the edit, this keeps the statement from being picked as a free
            // slot in copy_on_write.cpp, which takes only entries with edited at 0.
            a.edited = 1;
            m.changeFlags[cfAnweisungen] = kChangedByEditor;
            return;
        }
        case TCodeBlockKind::Condition: {
            bedingung& b = m.bedingungen->items[n];
            if (b.text.str() == body) return;
            b.text = body;
            b.edited = 1;
            m.changeFlags[cfBedingungen] = kChangedByEditor;
            return;
        }
        default: return;
    }
}

}  // namespace

void ReadCodeText(ProjectModel& m, const std::string& text) {
    const std::vector<std::string> lines = SplitLines(text);
    // The lines ahead of the first head line, such as the three lines that open the file, belong
    // to no element and are skipped.
    std::size_t i = 0;
    while (i < lines.size() && ReadCodeFileLine(lines[i]).kind == TCodeBlockKind::None) ++i;
    while (i < lines.size()) {
        // i stands on a head line at the start of each pass. Stepping past it here is what lets
        // the inner loop run to the next head line and the outer loop come to an end.
        const TCodeHeadLine head = ReadCodeFileLine(lines[i++]);
        std::vector<std::string> body;
        // A line that is one comment in braces belongs to no body (the
        // separators and descriptions are such lines); a comment after
        // code stays with its line.
        while (i < lines.size() && ReadCodeFileLine(lines[i]).kind == TCodeBlockKind::None) {
            if (!IsCommentLine(lines[i])) body.push_back(lines[i]);
            ++i;
        }
        // The empty line in front of the next block is no part of this body.
        while (!body.empty() && Trim(body.back()).empty()) body.pop_back();
        std::string source;
        // The lines are joined with CR LF whatever line ends the text had, and none follows the
        // last line. StoreBody compares this form with the stored text. A head line with nothing
        // below it gives an empty source, which replaces the element's text.
        for (std::size_t k = 0; k < body.size(); ++k) source += (k ? kLineEnd : "") + body[k];
        const int n = FindNamed(m, head);
        if (n == 0) {
            ShowMeldung(NotFoundText(head.kind) + head.name);
            continue;
        }
        StoreBody(m, head, n, source);
    }
}

bool ReadCodeFileText(const std::string& fileName, std::string& text) {
    TFile file;
    try {
        if (!file.Open(MapPath(fileName), TFileMode::Read)) {
            ShowMeldung("Datei nicht gefunden " + fileName);
            return false;
        }
        text.resize(std::size_t(file.Size()));
        // Cuts the buffer to the bytes really read, in case Read delivers fewer than the file
        // size. After an exception the text may be partly filled, so callers use it only when the
        // result is true.
        text.resize(file.Read(text.data(), text.size()));
        file.Close();
    } catch (const std::exception&) {
        ShowFehlerMeldung("Die Datei " + fileName + " konnte nicht gelesen werden!");
        return false;
    }
    return true;
}

bool ReadCodeFile(ProjectModel& m, const std::string& fileName) {
    std::string text;
    if (!ReadCodeFileText(fileName, text)) return false;
    // True means that the file could be read; blocks with unknown names or oversized bodies are
    // reported by messages and do not change the result.
    ReadCodeText(m, text);
    return true;
}

}  // namespace valdoran
