#pragma once
// The compile entries: statement texts (and procedure and function bodies)
// and condition texts to token code.
//
// Every entry clears the code buffer, compiles, and copies the buffer to the
// caller's record also when compiling failed. On failure ok is false and
// the context's ErrorText holds the German message (empty for the few
// failures that have none); position is where scanning stopped (0-based),
// where the caller marks the error.

#include <string_view>

#include "engine/compiler/compile_context.h"
#include "project/code/code_record.h"

namespace valdoran {

struct TCompileResult {
    bool ok = false;
    int position = 0;        // where scanning stopped, 0-based
    int statementCount = 0;  // statements compiled, in blocks too
};

// A statement text: line ends become blanks and trailing blanks go; then
// statements until the text ends or one fails; then the structure checks.
TCompileResult CompileAnweisung(TCompileContext& context, std::string_view source, TCodeRec& code);

// A condition text: expression, comparison, expression, ended by ";" or a
// comparison; nothing behind is examined.
bool CompileBedingung(TCompileContext& context, std::string_view source, TCodeRec& code);

// The body of user procedure (isFunction false) or user function number:
// its parameter names are visible, an assignment to the function's name
// sets its result; a function whose result is never assigned fails with
// "Funktionsresultat nicht definiert". An unknown routine compiles as a
// plain statement text.
TCompileResult CompileProcFuncBody(TCompileContext& context, bool isFunction, int number,
                                   std::string_view source, TCodeRec& code);

}  // namespace valdoran
