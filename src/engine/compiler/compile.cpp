/*
 * Compiles source text into token code in three forms: a statement sequence, a condition and a
 * routine body. Each prepares the text, starts the context with it, lets a TParser append tokens
 * there and copies the code out, even when parsing failed. Errors and the final position stay in
 * the context, and CompileProcFuncBody wraps CompileAnweisung with the routine's own state.
 */
#include "engine/compiler/compile.h"

#include <algorithm>

#include "engine/compiler/grammar.h"
#include "engine/compiler/structure_checks.h"
#include "project/code/source_text.h"

namespace valdoran {

namespace {

// The text up to its zero byte, at most 1000 characters.
std::string SourceText(std::string_view text) {
    const std::size_t zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);
    return std::string(text.substr(0, std::min(text.size(), kSourceTextCapacity)));
}

// Line ends out, trailing blanks off, and the text kept within its length.
std::string PrepareStatementSource(std::string_view text) {
    std::string out = NormalizeSourceForCompile(SourceText(text));
    GetSourceLength(out);
    return out;
}

}  // namespace

TCompileResult CompileAnweisung(TCompileContext& context, std::string_view source, TCodeRec& code) {
    context.Begin(PrepareStatementSource(source));
    TParser parser(context);
    TCompileResult result;
    bool ok = true;
    // At least one statement is parsed, even from an empty text. Positions count from 1, so the
    // loop goes on while the position is still within the text.
    do {
        ok = parser.Statement();
        if (ok) ++context.statementCount;
    } while (ok && context.position <= context.SourceLength());
    code = context.code;
    if (ok) {
        std::string error;
        std::size_t at = 0;
        // Runs only on code that parsed completely, so a syntax error is not replaced by a
        // structure error.
        ok = RunStructureChecks(context.code, error, at);
        if (!ok) {
            context.SetError(error);
            // The fault is marked at its keyword, not behind the text.
            if (at != 0) context.position = context.TokenEndPosition(at);
        }
    }
    result.ok = ok;
    result.position = context.position;
    result.statementCount = context.statementCount;
    return result;
}

bool CompileBedingung(TCompileContext& context, std::string_view source, TCodeRec& code) {
    std::string text = SourceText(source);
    // Unlike statements, a condition does not go through NormalizeSourceForCompile.
    GetSourceLength(text);
    context.Begin(text);
    TParser parser(context);
    const bool ok = parser.Relation(eeSemicolonOrComparison);
    code = context.code;
    return ok;
}

TCompileResult CompileProcFuncBody(TCompileContext& context, bool isFunction, int number,
                                   std::string_view source, TCodeRec& code) {
    const TSysRoutineRec* head = context.Project().Routine(
        isFunction ? TNameKind::UserFunction : TNameKind::UserProcedure, number);
    // Set before parsing so that the body is compiled as part of its routine; a procedure passes 0
    // as its function number. An unknown routine number compiles without this state.
    if (head) context.SetRoutineBody(*head, isFunction ? number : 0);
    TCompileResult result = CompileAnweisung(context, source, code);
    // Read before ClearRoutineBody ends the routine's state.
    const bool resultAssigned = context.FunctionResultAssigned();
    context.ClearRoutineBody();
    // Checked only after a successful compile, so an earlier error text is kept. The code has
    // already been handed out by then, so callers must look at result.ok.
    if (result.ok && isFunction && !resultAssigned) {
        context.SetError("Funktionsresultat nicht definiert");
        result.ok = false;
    }
    return result;
}

}  // namespace valdoran
