// Expressions, comparisons, conditions and indexed variables.
//
// Two levels of operators: a term is factors joined by "*", "/" (and the
// integer operators 5 and 6), an expression terms joined by "+" and "-";
// each level from left to right. Every operation is computed in extended
// precision and its result stored as a 6-byte real.

#include <cmath>
#include <cstdlib>

#include "engine/interpreter/expression.h"
#include "engine/interpreter/arith.h"
#include "engine/interpreter/code_program.h"
#include "engine/interpreter/interpreter.h"
#include "engine/interpreter/scopes.h"
#include "engine/language/keywords.h"
#include "engine/language/tokens.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/number_text.h"
#include "project/names/element_names.h"
#include "project/model/model.h"

namespace valdoran {

// The semicolon is tested before the end kind, so it also ends an expression inside a bracket or
// an argument. Callers that need a certain token must therefore compare the end token they get
// back, as Factor does for ")" and IndexedOperand for "]".
bool EndsByKind(int t, int endKind) {
    if (t == tkSemicolon) return true;
    switch (endKind) {
        case ekStatementEnd:
            return false;
        case ekParen:
            return t == tkCloseParen;
        case ekComma:
            return t == tkComma;
        case ekComparison:
            return IsComparisonToken(t);
        case ekConnective:
            return IsBoolConnective(t);
        case ekParenOrConnective:
            return t == tkCloseParen || IsBoolConnective(t);
        case ekCommaOrConnective:
            return t == tkComma || IsBoolConnective(t);
        case ekThen:
            return t == tkThen;
        case ekDo:
            return t == tkDo;
        case ekIndexClose:
            return t == tkIndexClose;
        case ekTo:
            return IsCountingLoopBound(t);
        default:
            return false;
    }
}

namespace {

std::string Num(long v) {
    return LongToStr(static_cast<std::int32_t>(v));
}

// A term ends at these tokens whatever the end kind.
bool EndsTerm(int t) {
    return IsSignToken(t) || IsBoolConnective(t) || IsComparisonToken(t) || IsLineEndToken(t);
}

}  // namespace

// Programs are looked up by start position alone, so one serves only if end kind and token count
// also match those it was built for. On a mismatch, or where its depth would pass the nesting
// limit, the tokens are evaluated instead and the program stays as it is.
bool Interpreter::EvalExpression(TCodeRun& r, int endKind, Extended& value, int& endToken) {
    if (!plainEvaluation) {
        TCodePrograms& programs = r.code->programs;
        const TCodeProgram& p = programs.expressions[r.position];
        // A build is tried only in the unknown state. p is a reference, so the test below sees the
        // state this call leaves.
        if (p.state == xpUnknown) BuildExpressionProgram(*r.code, r.count, r.position, endKind, programs);
        if (p.state == xpReady && p.endKind == endKind && p.count == r.count &&
            nesting_ + p.depth <= kMaxEvalNesting)
            return RunProgram(r, p, value, endToken);
    }
    return ExpressionByTokens(r, endKind, value, endToken);
}

// Works from left to right: for 10 - 4 - 3, value goes from 10 to 6 to 3. A failure in a term or
// an operation clears r.ok here, since Term itself just returns false.
bool Interpreter::ExpressionByTokens(TCodeRun& r, int endKind, Extended& value, int& endToken) {
    if (!EnterNesting()) return r.ok = false;
    NestingScope nest(nesting_);
    int stop = 0;
    if (!Term(r, endKind, value, stop)) return r.ok = false;
    while (stop == tkPlus || stop == tkMinus) {
        // The next Term overwrites stop with the token after the second operand, so the operator
        // must be kept first.
        const int op = stop;
        Extended b = 0;
        if (!Term(r, endKind, b, stop)) return r.ok = false;
        if (!Arith(op, value, b, value)) return r.ok = false;
    }
    // The end token is not checked against the end kind: a comparison token also ends an
    // expression in brackets, and it is the caller that refuses it.
    endToken = stop;
    return true;
}

// Multiplies and divides as it reads, so 12 / 4 * 2 gives 3 and then 6. The token that ends the
// term is consumed and handed back in stopToken, or 0 if the code ran out.
bool Interpreter::Term(TCodeRun& r, int endKind, Extended& value, int& stopToken) {
    if (!Factor(r, value)) return false;
    for (;;) {
        if (AtEnd(r)) {
            stopToken = 0;
            return true;
        }
        const int t = Peek(r);
        // This token is tested before the position moves on, so it stays unread for whoever
        // continues after the expression.
        if (t == tkElse) {
            stopToken = t;
            return true;
        }
        ++r.position;
        if (IsLineEndToken(t)) ++r.lineCounter;
        // A token that ends nothing is taken as an operator. The factor after it is evaluated
        // before Arith gets the token, so an error in that factor comes first.
        if (EndsTerm(t) || EndsByKind(t, endKind)) {
            stopToken = t;
            return true;
        }
        Extended b = 0;
        if (!Factor(r, b)) return false;
        if (!Arith(t, value, b, value)) return false;
    }
}

// A sign belongs to this one factor: -2 * 3 is (-2) * 3, and 4 * -2 is accepted and gives -8.
bool Interpreter::Factor(TCodeRun& r, Extended& value) {
    int t = 0, n = 0;
    if (!Read(r, t, n)) return false;
    bool negate = false;
    if (IsSignToken(t)) {
        negate = t == tkMinus;
        if (!Read(r, t, n)) return false;
        // Only a leading sign meets this test. In 3 - (2) the minus has already been consumed by
        // Term as an operator, so the bracket is allowed, whereas -(2) is refused.
        if (t == tkOpenParen) {
            ErrorLine("Klammer nach Vorzeichen");
            return false;
        }
    }
    bool ok = false;
    if (t == ocNumConst) {
        // Constants are numbered from 1, so operand 0 is refused like one beyond the count.
        ok = n >= 1 && n <= r.code->constantCount;
        if (ok)
            value = r.code->constants[n];
        else
            ErrorLine(" Lesefehler [" + Num(t) + " " + Num(n) + "]");
    } else if (IsVariableClass(t)) {
        TReal6 v;
        ok = ReadOperand(stackLevel_, t, n, v);
        value = v.ToExtended();
    } else if (t == tkOpenParen) {
        int end = 0;
        // Going back through EvalExpression lets the bracket use a program of its own even when
        // the expression around it is evaluated by tokens.
        ok = EvalExpression(r, ekParen, value, end);
        if (ok && end != tkCloseParen) {
            ErrorLine(") erwartet");
            ok = false;
        }
    } else if (t == tkPVar || t == tkAVar || t == tkIOVar) {
        int cls = 0, num = 0;
        TReal6 v;
        ok = IndexedOperand(r, t, cls, num) && ReadOperand(stackLevel_, cls, num, v);
        value = v.ToExtended();
    } else if (IsBuiltinFunctionToken(t)) {
        ok = CallBuiltinFunction(r, t, value);
    } else if (t == ocSysFunc) {
        ok = CallSysFunc(r, n, value);
    } else if (t == ocUserFunc) {
        TReal6 v;
        ok = CallUserRoutine(&r, true, n, nullptr, v);
        value = v.ToExtended();
    } else {
        ErrorLine("Operand erwartet: " + GetTokenMessageName(t));
    }
    if (!ok) return r.ok = false;
    // The negated value is rounded like the result of an operation, and a failed rounding ends the
    // run as well.
    if (negate) return Round(-value, value) || (r.ok = false);
    return true;
}

// "pvar", "avar" or "iovar", then "[" index "]": the variable of that index.
bool Interpreter::IndexedOperand(TCodeRun& r, int token, int& operandClass, int& number) {
    if (!Expect(r, tkIndexOpen, "[")) return false;
    Extended e = 0;
    int end = 0;
    if (!EvalExpression(r, ekIndexClose, e, end)) return false;
    if (end != tkIndexClose) {
        ErrorLine("] erwartet");
        return r.ok = false;
    }
    // The index is turned into a whole number before the range check, so the check and the error
    // line use the same number.
    const int n = RealToWordLimited(e);
    int limit = 0;
    switch (token) {
        case tkPVar:
            limit = kProzessVariablen;
            operandClass = kRefSysVar;
            break;
        case tkAVar:
            limit = static_cast<int>(model.variablen.Count());
            operandClass = kRefUserVar;
            break;
        default:
            limit = static_cast<int>(model.iovars.Count());
            operandClass = kRefIOVar;
            break;
    }
    int index = n;
    // An index out of range writes its error line in either case. With the ignore parameter set,
    // evaluation goes on with element 1; otherwise the run ends.
    if (n < 1 || n > limit) {
        ErrorLine(" Falscher Index " + GetTokenMessageName(token) + "[" + Num(n) + "]");
        if (!model.param.sysProcFehlerIgnorieren) return r.ok = false;
        index = 1;
    }
    // Process variables are a stretch of the system variables: pvar[1] is number kFirstPVarSysVar
    // and pvar[3] is two further on.
    number = token == tkPVar ? index + (kFirstPVarSysVar - 1) : index;
    return true;
}

// --- conditions

// At "(": whether the bracket opens the first operand of a comparison, that
// is, whether an operator or a comparison follows its closing bracket;
// otherwise it opens a bracketed condition.
bool Interpreter::BracketedComparisonAhead(const TCodeRun& r) const {
    // The plain evaluation scans for the matching bracket; otherwise the answer is read from a
    // table kept with the code. In (a + b) * 2 > c the "*" after the bracket gives true, while in
    // (a > b) und (c > d) the "und" gives false.
    if (!plainEvaluation) return r.code->comparisonAhead[r.position];
    int depth = 0;
    for (int k = r.position; k <= Count(r); ++k) {
        const int t = r.TokenAt(k);
        if (t == tkOpenParen) ++depth;
        if (t == tkCloseParen && --depth == 0) {
            const int next = k < Count(r) ? r.TokenAt(k + 1) : 0;
            return IsComparisonToken(next) || (next >= tkPlus && next <= tkDiv);
        }
    }
    return false;
}

// Connectives join bracketed conditions only; without a bracketed condition in front, exactly one
// comparison is read, up to the end kind.
bool Interpreter::EvalCondition(TCodeRun& r, int endKind, bool& value, int& endToken) {
    if (!EnterNesting()) return r.ok = false;
    NestingScope nest(nesting_);
    if (Peek(r) != tkOpenParen || BracketedComparisonAhead(r)) {
        return Comparison(r, endKind, value, endToken);
    }
    // Bracketed conditions, combined strictly from left to right, every one
    // evaluated.
    int connective = 0;
    for (;;) {
        int t = 0, n = 0;
        if (!Read(r, t, n)) return false;
        if (t != tkOpenParen) {
            ErrorLine("Klammerauf erwartet");
            return r.ok = false;
        }
        bool inner = false;
        int innerEnd = 0;
        // The inner condition is evaluated even when the result is already settled, because
        // evaluating it is also what moves the position past its tokens.
        if (!EvalCondition(r, ekParen, inner, innerEnd)) return false;
        if (innerEnd != tkCloseParen) {
            ErrorLine(") erwartet");
            return r.ok = false;
        }
        // There is no precedence: (1=1) oder (1=1) und (1=2) becomes true, then true und false, so
        // the result is false.
        if (connective == 0)
            value = inner;
        else if (connective == tkOr)
            value = value || inner;
        else
            value = value && inner;
        if (AtEnd(r)) {
            endToken = 0;
            return true;
        }
        if (!Read(r, t, n)) return false;
        // Connectives are tested before the end kind, so one continues the chain even where the
        // end kind would let it end an expression.
        if (IsBoolConnective(t)) {
            connective = t;
            continue;
        }
        if (EndsByKind(t, endKind)) {
            // This end token was read here and not by Term, so its line end has to be counted
            // here.
            if (IsLineEndToken(t)) ++r.lineCounter;
            endToken = t;
            return true;
        }
        ErrorLine(":Vergleichsop:" + GetTokenMessageName(t));
        return r.ok = false;
    }
}

// The first side is read up to a comparison token, which comes back as its end token and so
// becomes the operator. The second side then runs to the caller's end kind.
bool Interpreter::Comparison(TCodeRun& r, int endKind, bool& value, int& endToken) {
    const int start = r.position;
    Extended a = 0, b = 0;
    int op = 0;
    if (!EvalExpression(r, ekComparison, a, op)) {
        ErrorLine(":Vgl 1. Op. ist fehlerhaft");
        ErrorLine("Pos " + Num(start) + " Operand " + Num(r.TokenAt(start)) + " Token " +
                  Num(Peek(r)));
        return r.ok = false;
    }
    if (!IsComparisonToken(op)) {
        ErrorLine(":Vergleich Operarator ist fehlerhaft");
        return r.ok = false;
    }
    // A term also stops at tokens the end kind does not name, so the end is checked: in a = b = c
    // before "then" the second "=" is refused. The end of the code and the unread tkElse are
    // accepted for every end kind.
    if (!EvalExpression(r, endKind, b, endToken) ||
        (endToken != 0 && endToken != tkElse && !EndsByKind(endToken, endKind))) {
        ErrorLine(":Vergleich 2.Operand ist fehlerhaft");
        return r.ok = false;
    }
    CompareValues(op, a, b, value);
    if (debugMode >= 4) TraceEntry(true, trCompare, op, a, b);
    return true;
}

}  // namespace valdoran
