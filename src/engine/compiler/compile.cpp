#include "engine/compiler/compile.h"

#include "engine/compiler/grammar.h"
#include "engine/compiler/structure_checks.h"
#include "foundation/messages.h"
#include "foundation/shortstr.h"

namespace valdoran {

namespace {

// The last index a statement text may reach.
constexpr std::size_t kSourceIndexLimit = 998;

// Line ends out, trailing blanks off, and the text kept within the last index.
std::string PrepareStatementSource(std::string_view text) {
    std::string out;
    const std::size_t zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);
    text = text.substr(0, std::min(text.size(), kMaxSourceText));
    out.reserve(text.size());
    for (char ch : text) {
        if (ch == '\r')
            out += ' ';
        else if (ch != '\n')
            out += ch;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    if (out.size() > kSourceIndexLimit + 1) {
        ShowMessageText("longstr zu lang:" + ClipText(out, 80));
        out.resize(kSourceIndexLimit);
    }
    return out;
}

}  // namespace

TCompileResult CompileAnweisung(TCompileContext& context, std::string_view source, TCodeRec& code) {
    context.Begin(PrepareStatementSource(source));
    TParser parser(context);
    TCompileResult result;
    bool ok = true;
    do {
        ok = parser.Statement();
        if (ok) ++context.statementCount;
    } while (ok && context.position <= context.SourceLength());
    code = context.code;
    if (ok) {
        std::string error;
        ok = RunStructureChecks(context.code, error);
        if (!ok) context.SetError(error);
    }
    result.ok = ok;
    result.position = context.position;
    result.statementCount = context.statementCount;
    return result;
}

bool CompileBedingung(TCompileContext& context, std::string_view source, TCodeRec& code) {
    context.Begin(source);
    TParser parser(context);
    const bool ok = parser.Relation(eeSemicolonOrComparison);
    code = context.code;
    return ok;
}

TCompileResult CompileProcFuncBody(TCompileContext& context, bool isFunction, int number,
                                   std::string_view source, TCodeRec& code) {
    const TSysRoutineRec* head = context.Project().Routine(
        isFunction ? TNameKind::UserFunction : TNameKind::UserProcedure, number);
    if (head) context.SetRoutineBody(*head, isFunction ? number : 0);
    TCompileResult result = CompileAnweisung(context, source, code);
    const bool resultAssigned = context.FunctionResultAssigned();
    context.ClearRoutineBody();
    if (result.ok && isFunction && !resultAssigned) {
        context.SetError("Funktionsresultat nicht definiert");
        result.ok = false;
    }
    return result;
}

}  // namespace valdoran
