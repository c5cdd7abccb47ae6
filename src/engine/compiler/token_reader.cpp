// The token reader: the scanner's next lexeme, resolved and appended to the
// code buffer.

#include "engine/compiler/compile_context.h"
#include "engine/compiler/scanner.h"
#include "engine/language/tokens.h"
#include "foundation/text/cp1252.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/short_string.h"

namespace valdoran {

bool TCompileContext::NextRawLexeme(std::string& lexeme) {
    bool found = false;
    NextLexeme(source_, position, lexeme, found);
    return found;
}

// Takes the next lexeme, resolves it and appends the token to the code, so a success moves on both
// in the source and in the code. Running out of source is an error here, unlike in
// ReadOptionalToken.
bool TCompileContext::ReadToken(TResolved& t) {
    std::string lexeme;
    if (!NextRawLexeme(lexeme)) {
        SetError("makefindtoken" + WordToStrWidth(previousStep_, 5) + WordToStrWidth(step_, 5) +
                 " Codeende erreicht: ");
        errorContext_ = ClipText(source_, kCompileErrorContextCapacity);
        return false;
    }
    if (!ResolveLexeme(lexeme, t)) return false;
    return AppendToken(t.token, t.number, t.value);
}

bool TCompileContext::ReadTokenChecked(bool bracketsAllowed, TResolved& t) {
    if (!ReadToken(t)) return false;
    // The bracket is tested after ReadToken, so a refused "[" has already been appended to the
    // code when false comes back.
    if (t.token == tkIndexOpen && !bracketsAllowed) {
        SetError(" [ hier nicht zulässig"_cp);
        return false;
    }
    return true;
}

bool TCompileContext::PeekToken(TResolved& t) {
    const int start = position;
    std::string lexeme;
    const bool found = NextRawLexeme(lexeme);
    // The position goes back before the result is looked at, so a peek that fails at the end of
    // the source leaves it unchanged too.
    position = start;
    if (!found) {
        SetError("makefindtoken" + WordToStrWidth(previousStep_, 5) + WordToStrWidth(step_, 5) +
                 " Codeende erreicht: ");
        errorContext_ = ClipText(source_, kCompileErrorContextCapacity);
        return false;
    }
    return ResolveLexeme(lexeme, t);
}

bool TCompileContext::ReadTokenUnless(int stopToken, TResolved& t) {
    const int start = position;
    std::string lexeme;
    if (!NextRawLexeme(lexeme)) {
        SetError("testmakefindtoken2" + WordToStrWidth(previousStep_, 3) +
                 WordToStrWidth(step_, 3) + " Codeende erreicht: ");
        errorContext_ = ClipText(source_, kCompileErrorContextCapacity);
        return false;
    }
    if (!ResolveLexeme(lexeme, t)) return false;
    // At the stop token the lexeme is given back and nothing is appended, yet the result is true:
    // the caller tells the two cases apart by t.token.
    if (t.token == stopToken) {
        position = start;
        return true;
    }
    return AppendToken(t.token, t.number, t.value);
}

bool TCompileContext::ReadOptionalToken(int wantedToken, bool& found) {
    found = false;
    // Nothing left to read is no error for an optional token: the result is true with found false.
    if (position > sourceLength_) return true;
    const int start = position;
    const std::string errorBefore = errorText_;
    std::string lexeme;
    TResolved t;
    if (NextRawLexeme(lexeme) && ResolveLexeme(lexeme, t) && t.token == wantedToken) {
        // found is set before the append, so a failed append gives found true together with a
        // false result.
        found = true;
        return AppendToken(t.token, t.number, t.value);
    }
    position = start;
    errorText_ = errorBefore;  // a lexeme that is not the wanted one is no failure here
    return true;
}

}  // namespace valdoran
