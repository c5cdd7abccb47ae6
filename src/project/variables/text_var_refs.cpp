/*
 * Moves a text variable between its stored form, a plain text with piece ends and operand
 * references, and an editable line in which each reference stands as "#" and a name. ParseTextRefs
 * takes the names out of such a line and notes at which offset each one stood. FormatTextWithRefs
 * puts them back at those offsets through JoinTextPieces, which leaves the inserted text to a
 * callback so that the same walk can also insert values.
 */
#include "project/variables/text_var_refs.h"

#include <algorithm>

#include "foundation/messages/messages.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/short_string.h"
#include "project/names/identifier_lookup.h"
#include "project/names/operand_texts.h"
#include "project/names/project_translation.h"

namespace valdoran {

namespace {

constexpr std::size_t kTextCapacity = decltype(TTextVarRec::text)::capacity;

// The name after a "#": up to the next blank, else the next ".", else the end.
std::size_t NameEnd(std::string_view rest) {
    // A blank further on wins over an earlier ".", so "a.b c" gives the name "a.b" while "a.b" at
    // the end of the text gives only "a".
    std::size_t end = rest.find(' ');
    if (end == std::string_view::npos) end = rest.find('.');
    return end == std::string_view::npos ? rest.size() : end;
}

void Report(bool report, std::string_view text) {
    if (report) ShowMessageText(text);
}

}  // namespace

std::string JoinTextPieces(int translateFlag, const TTextVarRec& var, int refs,
                           const std::function<void(int r, std::string& out)>& appendRef) {
    const std::string_view text = var.text.view();
    std::size_t from = 0;
    std::string out;
    for (int r = 0; r < refs; ++r) {
        // The lower bound stops a piece end that runs backwards from making a negative length, the
        // upper one keeps substr inside the text. With ends 5 and 3 in 8 characters the pieces are
        // 0..5, an empty one and 5..8.
        const std::size_t end = std::clamp<std::size_t>(var.pieceEnds[r], from, text.size());
        out += TranslateIf(translateFlag, text.substr(from, end - from));
        appendRef(r, out);
        from = end;
    }
    out += TranslateIf(translateFlag, text.substr(from));
    return out;
}

std::string FormatTextWithRefs(const ProjectModel& m, int translateFlag, const TTextVarRec& var) {
    const int refs = std::min<int>(var.refCount, kTextVarMaxRefs);
    if (refs == 0) return TranslateIf(translateFlag, var.text.view());
    std::string out = JoinTextPieces(translateFlag, var, refs, [&](int r, std::string& text) {
        const TOperandRef& ref = var.refs[r];
        text += "#" + GetOperandText(m, ref.operandClass, ref.number);
    });
    if (translateFlag != 0) out += MakeTranslatedMark(translateFlag);
    return ClipText(out, kMaxShortStr);
}

bool ParseTextRefs(const ProjectModel& m, std::string_view input, bool report, TTextVarRec& var) {
    std::string_view rest = input.substr(0, std::min(input.size(), kMaxShortStr));
    // Parsing fills a copy, so each early return leaves the caller's record as it was.
    TTextVarRec parsed = var;
    parsed.refCount = 0;
    std::string text;
    while (parsed.refCount < kTextVarMaxRefs) {
        const std::size_t hash = rest.find('#');
        if (hash == std::string_view::npos) break;
        text += rest.substr(0, hash);
        rest.remove_prefix(hash + 1);
        const std::size_t nameLen = NameEnd(rest);
        const std::string name(rest.substr(0, nameLen));
        rest.remove_prefix(nameLen);
        if (name.empty()) return false;
        const TIdentifierHit hit = FindIdentifierText(m, name);
        if (!hit.found) {
            Report(report, "Variable " + name + " nicht gefunden");
            return false;
        }
        // The kind is stored below as the operand class, so only the kinds up to kIdentIOVar may
        // pass.
        if (hit.kind > kIdentIOVar) {
            Report(report, "vart:" + LongToStrWidth(hit.kind, 2));
            return false;
        }
        TOperandRef& ref = parsed.refs[parsed.refCount];
        ref = TOperandRef{};
        ref.operandClass = static_cast<std::uint16_t>(hit.kind);
        ref.number = static_cast<std::uint16_t>(hit.number);
        // The end counts characters without the names: "Druck #p1 bar" gives end 6 and, once the
        // rest is added, the text "Druck  bar" with both blanks kept.
        parsed.pieceEnds[parsed.refCount] =
            static_cast<std::uint8_t>(std::min(text.size(), kTextCapacity));
        ++parsed.refCount;
    }
    text += rest;
    parsed.text = text;
    var = parsed;
    return true;
}

}  // namespace valdoran
