/*
 * Turns parameter lists into declaration text and writes generated Pascal lines to a text file. A
 * routine descriptor is first copied into a TParamList; JoinParams renders such a list as one
 * string, while WriteProcHeader walks it itself because it has to break long lines. Converted
 * lines pass through WriteCodeLine, which indents by the global CodeIndentDepth, so the depth must
 * be set before a line is written.
 */
#include "project/code/declaration_texts.h"

#include <algorithm>

#include "foundation/text/strings.h"
#include "foundation/text/text_buffer.h"
#include "project/names/element_kinds.h"
#include "project/names/element_names.h"

namespace valdoran {

std::uint8_t CodeIndentDepth = 0;

namespace {

constexpr std::size_t kMaxSourceLines = 301;
constexpr std::size_t kSourceCapacity = 1000;

// A descriptor's count byte can reach 255 while the arrays hold 8 entries. The loops that render
// parameters run to this clamped value: 200 becomes 8, a negative count 0.
int EffectiveCount(const TParamList& p) {
    return std::clamp(p.count, 0, static_cast<int>(kMaxRoutineParams));
}

// One entry of a declaration list: kind name (unless 0), name and, when
// asked, the value type.
std::string ParamEntry(const TParamList& p, int a, bool withType) {
    const auto i = static_cast<std::size_t>(a);
    std::string entry;
    if (p.kinds[i] != 0) entry = GetParamKindName(p.kinds[i]) + " ";
    entry += ClipText(p.names[i], 10);
    if (withType) entry += ":" + GetValueTypeName(p.types[i]);
    return entry;
}

// A list without value types never prints its zero type codes, even when withTypes is set.
// Parameters X and Y of kind 0 without types give "X;Y"; a count of 0 gives an empty string.
std::string JoinParams(const TParamList& p, bool withTypes) {
    std::string out;
    const int count = EffectiveCount(p);
    for (int a = 0; a < count; ++a) {
        if (a > 0) out += ";";
        out += ParamEntry(p, a, withTypes && p.hasTypes);
    }
    return out;
}

}  // namespace

TParamList TParamList::Of(const TSysRoutineRec& r) {
    TParamList p;
    p.count = r.paramCount;
    // All 8 slots are copied whatever the count says; the count is cut only when the list is
    // rendered.
    for (std::size_t i = 0; i < kMaxRoutineParams; ++i) {
        p.kinds[i] = r.paramKinds[i];
        p.names[i] = r.paramNames[i].str();
        p.types[i] = r.paramDisplay[i];
    }
    p.hasTypes = true;
    return p;
}

bool HasPrefixNoCase(std::string_view text, std::string_view prefix) {
    const std::string t = UpperCaseStr(text);
    const std::string p = UpperCaseStr(prefix);
    // A text shorter than the prefix compares unequal; an empty prefix always matches.
    return t.compare(0, p.size(), p) == 0;
}

std::string MakeParamDeclList(const TParamList& params) {
    return JoinParams(params, false);
}

std::string MakeParamList(bool withTypes, const TParamList& params) {
    return JoinParams(params, withTypes);
}

void AppendCallParams(std::optional<int> resultType, bool withTypes, const TParamList& params,
                      std::string& text) {
    // Without parameters the brackets are left out, whereas AppendParamBrackets then appends "()".
    if (EffectiveCount(params) > 0) text += "(" + MakeParamList(withTypes, params) + ")";
    if (withTypes && resultType) text += ":" + GetValueTypeName(*resultType);
}

void AppendRoutineCallParams(const TSysRoutineRec& r, bool withTypes, std::string& text) {
    const std::optional<int> result =
        r.isFunction ? std::optional<int>(r.resultDisplay) : std::nullopt;
    AppendCallParams(result, withTypes, TParamList::Of(r), text);
}

void AppendParamBrackets(const TParamList& params, std::string& text) {
    text += "(" + MakeParamDeclList(params) + ")";
}

void WriteCodeLine(TTextFile& file, std::string_view text) {
    WriteTextLine(file, std::string(CodeIndentDepth, ' ') + ReplaceUmlauts(text));
}

void WriteGenLine(bool convert, TTextFile& file, std::string_view text) {
    if (convert) {
        WriteCodeLine(file, text);
    } else {
        WriteTextLine(file, text);
    }
}

void WriteTextLines(std::size_t width, TTextFile& file, std::string_view text) {
    // Without a zero byte find gives npos, the largest size_t, so the minimum keeps the whole
    // text.
    const std::string_view content = text.substr(0, std::min(text.find('\0'), text.size()));
    for (std::size_t pos = 0; pos < content.size();) {
        WriteTextLine(file, GetNextPCharLine(width, content, pos));
    }
}

void WriteProcHeader(std::size_t lineWidth, bool convert, TTextFile& file, TGenRoutineKind kind,
                     const TSysRoutineRec& routine) {
    std::string line;
    switch (kind) {
        case TGenRoutineKind::Function:
            line = "Function";
            break;
        case TGenRoutineKind::Statement:
            line = convert ? "Procedure" : "Anweisung";
            break;
        case TGenRoutineKind::Procedure:
            line = "Procedure";
            break;
    }
    line += " " + routine.name.str();
    const TParamList params = TParamList::Of(routine);
    const int count = EffectiveCount(params);
    if (count > 0) {
        line += "(";
        for (int a = 0; a < count; ++a) {
            const auto i = static_cast<std::size_t>(a);
            std::string entry = (params.kinds[i] != 0 ? "var " : "") +
                                ClipText(params.names[i], 10) + ":real" +
                                (a + 1 < count ? ";" : "");
            // The entry's own ";" counts towards the width. With lineWidth 20, "Procedure Foo("
            // has 14 characters and "a:real;" 7; 21 reaches the width, so the head is written
            // alone and the next line starts as "  a:real;".
            if (line.size() + entry.size() >= lineWidth) {
                WriteGenLine(convert, file, line);
                line = "  ";
            }
            line += entry;
        }
        line += ")";
    }
    if (kind == TGenRoutineKind::Function) line += ":real";
    line += ";";
    WriteGenLine(convert, file, line);
}

void WriteSourceLines(bool convert, std::size_t width, std::string_view source, TTextFile& file) {
    // Cutting to 1000 characters first means the zero byte is searched only within them.
    std::string_view content = source.substr(0, std::min(source.size(), kSourceCapacity));
    content = content.substr(0, std::min(content.find('\0'), content.size()));
    std::size_t pos = 0;
    for (std::size_t lines = 0; pos < content.size() && lines < kMaxSourceLines; ++lines) {
        const std::string line = GetNextPCharLine(width, content, pos);
        if (!line.empty()) WriteGenLine(convert, file, line);
    }
}

}  // namespace valdoran
