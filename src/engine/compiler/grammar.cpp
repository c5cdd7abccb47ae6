/*
 * Checks statements by recursive descent and leaves their tokens in the context's code buffer.
 * Statement dispatches on the first token; assigned values, conditions and arguments lead to
 * Expression, which alternates Operand with operators, while Operand goes back into Expression for
 * parentheses, indexes and arguments. Tokens are stored as they are read, so the code keeps source
 * order, and a token read too far or in another meaning is dropped or recoded afterwards.
 * Expression also consumes the token that ends it, except else, which it puts back for
 * IfStatement. A false result ends the parse.
 */
#include "engine/compiler/grammar.h"

#include <algorithm>
#include <string>

#include "engine/language/keywords.h"
#include "engine/language/token_help.h"
#include "engine/language/tokens.h"
#include "foundation/text/cp1252.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/number_text.h"

namespace valdoran {

namespace {

constexpr int kMaxParamNumber = 8;  // parameters of the routine being compiled

std::string Num(int v) {
    return LongToStr(v);
}

// The written form of token t in the current table; empty for classes.
std::string KeywordText(int t) {
    return std::string(CurrentKeywordTable().Entry(t));
}

bool EndsExpression(int t, int endKind) {
    switch (endKind) {
        case eeParen:
            return t == tkCloseParen;
        case eeComma:
            return t == tkComma;
        case eeSemicolon:
            return t == tkSemicolon;
        case eeComparison:
            return IsComparisonToken(t);
        case eeParenOrComparison:
            return t == tkCloseParen || IsComparisonToken(t);
        case eeCommaOrComparison:
            return t == tkComma || IsComparisonToken(t);
        case eeSemicolonOrComparison:
            return t == tkSemicolon || IsComparisonToken(t);
        case eeThen:
            return t == tkThen;
        case eeDo:
            return t == tkDo;
        case eeIndexClose:
            return t == tkIndexClose;
        case eeTo:
            return IsCountingLoopBound(t);
        default:
            return false;
    }
}

// The token that ends a condition of an end kind.
int ConditionEndToken(int endKind) {
    switch (endKind) {
        case eeParen:
            return tkCloseParen;
        case eeComma:
            return tkComma;
        case eeSemicolon:
            return tkSemicolon;
        case eeThen:
            return tkThen;
        case eeDo:
            return tkDo;
        default:
            return 0;
    }
}

bool IsSelectorClass(int t) {
    return t == ocSysVar || t == ocUserVar || t == ocIOVar || t == ocParam;
}

bool IsCaseLabel(int t) {
    return t == ocNumConst || IsSelectorClass(t);
}

bool IsIndexKeyword(int t) {
    return t == tkPVar || t == tkAVar || t == tkIOVar;
}

}  // namespace

// The given error is set only when a different token was read; when the read itself fails, the
// error text is left as it is.
bool TParser::Expect(int wanted, std::string_view error) {
    TResolved t;
    if (!Read(t)) return false;
    if (t.token == wanted) return true;
    c_.SetError(error);
    return false;
}

bool TParser::ExpectOpenParen(std::string_view why) {
    // Kept to quote what stands where "(" was due: for "p 5;" the slice from here to the new
    // position is " 5", and its leading blank is cut.
    const int before = c_.position;
    TResolved t;
    if (!Read(t)) return false;
    if (t.token == tkOpenParen) return true;
    std::string found = c_.Source().substr(std::size_t(std::max(before, 0)),
                                           std::size_t(std::max(c_.position - before, 0)));
    found.erase(0, found.find_first_not_of(" \t"));
    c_.SetError(" ( erwartet: " + std::string(why) + ", gefunden: " + found);
    return false;
}

bool TParser::Statement() {
    c_.EnterStep(psStatement);
    TResolved s;
    if (!Read(s)) return false;
    switch (s.token) {
        case tkSemicolon:
        case tkLineEnd:
            return true;
        case tkIf:
            return IfStatement();
        case tkCase:
            return CaseStatement();
        case tkWhile:
            return Condition(eeDo) && Statement();
        case tkRepeat:
            return RepeatStatement();
        case tkFor:
            return ForStatement();
        case tkCommentOpen:
            return Comment();
        case tkBegin:
            return Block();
        // Lowering nesting is what ends the loop in Block. The semicolon is optional so that else
        // can follow, as in "begin ... end else ...".
        case tkEnd: {
            bool found = false;
            if (!c_.ReadOptionalToken(tkSemicolon, found)) return false;
            --c_.nesting;
            return true;
        }
        default:
            break;
    }
    // At the start of a statement the name of the function being compiled means its result, not a
    // call. Its token is already stored as a user function and is therefore recoded in place;
    // inside an expression the same name stays a call.
    if (s.token == ocUserFunc && c_.FunctionNumber() != 0 && s.number == c_.FunctionNumber()) {
        c_.RecodeToken(c_.code.tokenCount, ocFuncResult, false);
        c_.SetFunctionResultAssigned();
        return Assignment();
    }
    if (IsIndexKeyword(s.token)) return Index() && Assignment();
    if (IsVariableClass(s.token)) {
        if (s.token == ocTextVar) c_.textAssignment = true;
        if (c_.Project().AssignmentRefused(s.token, s.number)) {
            c_.SetError("Der Variable können keine Werte zugewiesen werden!"_cp);
            return false;
        }
        return Assignment();
    }
    return ProcedureCall(s);
}

bool TParser::IfStatement() {
    if (!Condition(eeThen) || !Statement()) return false;
    bool elseFound = false;
    // The innermost if looks for else first: in "if (a < b) then if (c < d) then x = 1 else x =
    // 2;" the else belongs to the second if. A then part that ended with ";" may be followed by
    // else too.
    if (!c_.ReadOptionalToken(tkElse, elseFound)) return false;
    return !elseFound || Statement();
}

bool TParser::CaseStatement() {
    TResolved selector;
    if (!Read(selector)) return false;
    if (!IsSelectorClass(selector.token)) {
        c_.SetError("Variable erwartet:" + Num(selector.token));
        ShowMessageText("case " + GetTokenName(selector.token));
        return false;
    }
    TResolved t;
    for (;;) {
        if (!Read(t)) return false;
        // Each label takes one statement; the first token that is no label must be the closing
        // end. That end is read here and not by Statement, so nesting stays unchanged.
        if (!IsCaseLabel(t.token)) break;
        if (!Statement()) {
            ShowMessageText("case code");
            return false;
        }
    }
    if (t.token != tkEnd) {
        ShowMessageText("case end");
        c_.SetError(KeywordText(tkEnd) + " erwartet");
        return false;
    }
    if (!Read(t)) return false;
    if (t.token != tkSemicolon) {
        ShowMessageText("case ;");
        c_.SetError(" ; erwartet");
        return false;
    }
    return true;
}

bool TParser::RepeatStatement() {
    bool untilFound = false;
    while (!untilFound) {
        // Running out of text and a failing statement give the same message, which replaces the
        // statement's own.
        if (c_.position > c_.SourceLength() || !Statement()) {
            c_.SetError("until erwartet");
            return false;
        }
        if (!c_.ReadOptionalToken(tkUntil, untilFound)) return false;
    }
    return Condition(eeSemicolon);
}

bool TParser::ForStatement() {
    TResolved v;
    if (!Read(v)) return false;
    if (!IsSelectorClass(v.token)) {
        c_.SetError("Variable erwartet:" + Num(v.token));
        return false;
    }
    if (!Expect(tkEqual, "= erwartet")) return false;
    // In "for i = 1 to 10 do" this expression consumes the bound word and the next one consumes
    // do, so the body starts right behind them.
    if (!Expression(eeTo)) {
        c_.SetError("to erwartet");
        return false;
    }
    // German writes until and to alike; here it is the bound.
    if (c_.code.Token(c_.code.tokenCount) == tkUntil)
        c_.RecodeToken(c_.code.tokenCount, tkTo, true);
    if (!Expression(eeDo)) {
        c_.SetError("do erwartet");
        return false;
    }
    return Statement();
}

bool TParser::Comment() {
    // The opening token is already stored and must go, as comments leave no code. What follows is
    // read as raw lexemes, because resolving would fail on unknown words.
    c_.DropLastToken();
    std::string lexeme;
    for (;;) {
        const int before = c_.position;
        // A lexeme that does not move the position counts as the end of the text; otherwise an
        // unclosed comment could loop forever.
        if (!c_.NextSourceLexeme(lexeme) || c_.position == before) {
            c_.SetError(" } erwartet");
            return false;
        }
        if (lexeme == "}") return true;
    }
}

bool TParser::Block() {
    // The depth outside this block, so that nested blocks wait for their own end: from 0 this
    // begin makes 1, an inner begin 2, and the inner end returns to 1, which stops the inner loop
    // only. If the text runs out first, the result is still true and nesting stays raised.
    const int outer = c_.nesting++;
    do {
        if (!Statement()) return false;
        ++c_.statementCount;
    } while (c_.nesting != outer && c_.position <= c_.SourceLength());
    return true;
}

bool TParser::Assignment() {
    c_.EnterStep(psAssignment);
    if (!Expect(tkEqual, " = erwartet !")) return false;
    // Set by Statement for a text variable and cleared on use, so that the next assignment starts
    // without it. A text variable takes a single constant, no expression.
    if (c_.textAssignment) {
        c_.textAssignment = false;
        return Expect(ocTextConst, "Textkonstante erwartet") && Expect(tkSemicolon, " ; erwartet");
    }
    return Expression(eeSemicolon);
}

bool TParser::Index() {
    TResolved t;
    // This read has to allow brackets, as "[" is refused otherwise. Expression then consumes the
    // "]".
    if (!c_.ReadTokenChecked(true, t)) return false;
    if (t.token != tkIndexOpen) {
        c_.SetError(" [ erwartet");
        return false;
    }
    return Expression(eeIndexClose);
}

// For "a + 2 * b;" with eeSemicolon this reads a, +, 2, *, b and stops at ";". Operators are not
// ranked here; their tokens just stay in source order. An else ends the expression whatever the
// end kind, which lets "then x = 1 else" do without a semicolon.
bool TParser::Expression(int endKind) {
    c_.EnterStep(psExpression);
    if (!Operand()) return false;
    for (;;) {
        TResolved t;
        if (!c_.ReadTokenUnless(tkElse, t)) return false;
        if (t.token == tkElse || EndsExpression(t.token, endKind)) return true;
        if (IsArithOperator(t.token)) {
            if (!Operand()) return false;
            continue;
        }
        c_.SetError(Num(endKind) + LongToStrWidth(t.token, 6) + " + - * / erwartet! ");
        // A token that ends another construct ends this expression too early.
        if (t.token == tkComma || t.token == tkCloseParen || t.token == tkSemicolon ||
            t.token == tkThen || IsBoolConnective(t.token))
            return false;
        // The integer operators stand between two operands; anything else is
        // no part of an expression.
        if (t.token != tkMod && t.token != tkDiv) return false;
        if (!Operand()) return false;
    }
}

// Holds the operand's number against the present size of its table: user variable 12 with 10
// defined fails with "12/10" in the message. Parameters are held to the fixed limit, not to the
// routine's own count. A class without a case keeps count 0, so a number above 0 fails.
bool TParser::CountCheck(const TResolved& t) {
    int count = 0;
    switch (t.token) {
        case ocTextVar:
            count = c_.Project().Count(TNameKind::TextVar);
            break;
        case ocAddInVar:
            count = static_cast<int>(c_.Tables().AddInVarCount());
            break;
        case ocStorageProcess:
            count = c_.Project().Count(TNameKind::StorageProcess);
            break;
        case ocSysVar:
            count = c_.Project().Count(TNameKind::SysVar);
            break;
        case ocUserVar:
            count = c_.Project().Count(TNameKind::UserVar);
            break;
        case ocIOVar:
            count = c_.Project().Count(TNameKind::IOVar);
            break;
        case ocParam:
            count = kMaxParamNumber;
            break;
        default:
            break;
    }
    if (t.number <= count) return true;
    c_.SetError("Art:" + Num(t.token) + " falsche Varnr:" + Num(t.number) + "/" + Num(count));
    return false;
}

bool TParser::Operand() {
    c_.EnterStep(psOperand);
    TResolved t;
    if (!Read(t)) return false;
    if (t.token == ocTextConst) {
        c_.SetError("Textkonstante hier nicht zulässig"_cp);
        return false;
    }
    if (t.token == tkOpenParen) return Expression(eeParen);
    // The sign stays in the code as its own token, and t becomes the operand behind it for the
    // tests below.
    if (IsSignToken(t.token) && !Read(t)) return false;
    if (IsIndexKeyword(t.token)) return Index();
    if (IsBuiltinFunctionToken(t.token)) {
        c_.EnterStep(psBuiltinCall);
        if (!Expect(tkOpenParen, "\"(\" erwartet!")) return false;
        // ParamList reads one kind per argument, so GetFunctionArgCount must not exceed the two
        // entries here.
        const int kinds[2] = {pkValue, pkValue};
        return ParamList(TRoutineCall{-1, t.token}, GetFunctionArgCount(t.token), kinds);
    }
    if (IsVariableClass(t.token)) return CountCheck(t);
    if (t.token == ocSysFunc) return RoutineCall(rkSysFunction, t.number);
    if (t.token == ocUserFunc) return RoutineCall(rkUserFunction, t.number);
    if (t.token == ocNumConst) return true;
    c_.SetError(KeywordText(t.token) + " Bezeichner nicht klassifizierbar: ");
    return false;
}

bool TParser::ProcedureCall(const TResolved& s) {
    c_.EnterStep(psProcedureCall);
    bool ok = false;
    if (IsListStatementToken(s.token)) {
        ok = ListStatementCall(s.token);
    } else if (s.token == ocSysProc) {
        ok = RoutineCall(rkSysProcedure, s.number);
    } else if (s.token == ocUserProc) {
        ok = RoutineCall(rkUserProcedure, s.number);
    } else {
        c_.SetError("Prozedur erwartet");
    }
    if (!ok) return false;
    TResolved t;
    // In "if (a < b) then p(1) else q(2);" the else ends the first call and is put back for
    // IfStatement.
    if (!c_.ReadTokenUnless(tkElse, t)) return false;
    if (t.token != tkSemicolon && t.token != tkElse) {
        c_.SetError(" ; erwartet");
        return false;
    }
    return true;
}

bool TParser::RoutineCall(int kind, int number) {
    c_.EnterStep(psRoutineCall);
    // Indexed by TRoutineKind, so the order must follow that enum.
    static constexpr TNameKind kKinds[] = {TNameKind::SysProcedure, TNameKind::UserProcedure,
                                           TNameKind::SysFunction, TNameKind::UserFunction};
    const TSysRoutineRec* d = c_.Project().Routine(kKinds[kind], number);
    // No descriptor counts as no parameters, so d is not null wherever count is above 0. The cap
    // keeps count within the kinds array below.
    const int count = d ? std::min<int>(d->paramCount, static_cast<int>(kMaxRoutineParams)) : 0;
    TResolved t;
    if (count == 0) {
        c_.EnterStep(psEmptyParamList);
        // Empty parentheses are optional: "p;" and "p();" both pass. Telling them apart takes a
        // read, which is undone by restoring the position and dropping the token.
        const int before = c_.position;
        if (!Read(t)) return false;
        if (t.token != tkOpenParen) {
            c_.position = before;
            c_.DropLastToken();
            return true;
        }
        return Expect(tkCloseParen, " ) erwartet. Parz=0");
    }
    const std::string routine = d ? d->name.str() : std::string("die Routine");
    if (!ExpectOpenParen(routine + " braucht " + Num(count) + " Parameter in Klammern"))
        return false;
    int kinds[kMaxRoutineParams];
    for (int i = 0; i < count; ++i) kinds[i] = d->paramKinds[i];
    return ParamList(TRoutineCall{kind, number}, count, kinds);
}

bool TParser::ListStatementCall(int token) {
    c_.EnterStep(psListStatementCall);
    if (!Expect(tkOpenParen, "\"(\" erwartet!")) return false;
    const TListStatementParams p = GetListStatementParams(token);
    int kinds[3];
    for (int i = 0; i < p.count; ++i) kinds[i] = p.kinds[i];
    // Kind -1 matches no TRoutineKind, so VariableParam cannot take a list statement for one of
    // the IO procedures, whatever its token number.
    return ParamList(TRoutineCall{-1, token}, p.count, kinds);
}

bool TParser::ParamList(TRoutineCall call, int count, const int* kinds) {
    // An argument may contain calls that set currentCall for their own parameters; putting it back
    // lets VariableParam see the outer call again for the arguments that follow.
    const TRoutineCall saved = c_.currentCall;
    c_.currentCall = call;
    bool ok = true;
    for (int i = 1; i <= count && ok; ++i) {
        const bool last = i == count;
        // In f(a, b) the first argument ends at "," and the second at ")". Expression, Condition
        // and Relation consume that token themselves; after a constant or a variable
        // SeparatorCheck reads it.
        const int end = last ? eeParen : eeComma;
        switch (kinds[i - 1]) {
            case pkCondition: {
                TResolved next;
                // A condition argument may be bare, "a < b", or a chain of relations in
                // parentheses. Peeking leaves the "(" unread, since Condition expects to read it
                // itself.
                ok = c_.PeekToken(next) &&
                     (next.token == tkOpenParen ? Condition(end) : Relation(end));
                break;
            }
            case pkConstant: {
                c_.EnterStep(psConstantParam);
                TResolved t;
                ok = Read(t);
                if (ok && t.token != ocNumConst) {
                    c_.SetError("Konstante erwartet");
                    ok = false;
                }
                ok = ok && SeparatorCheck(last, count);
                break;
            }
            case pkValue:
                ok = Expression(end);
                break;
            default:
                ok = VariableParam() && SeparatorCheck(last, count);
                break;
        }
    }
    c_.currentCall = saved;
    return ok;
}

bool TParser::VariableParam() {
    TResolved t;
    if (!Read(t)) return false;
    const TRoutineCall& call = c_.currentCall;
    const bool ioProcedure = call.kind == rkSysProcedure && (call.number == 1 || call.number == 2);
    if (ioProcedure) {
        const bool input = call.number == 1;
        // Even IO kinds are inputs. For procedure 2 input is false, so kind 3 compares false with
        // false and passes, while kind 4 compares true with false and fails.
        if (t.token == ocIOVar && (c_.Project().IOVarKind(t.number) % 2 == 0) == input) return true;
        if (t.token == ocParam && c_.Project().ParamsAsIOArguments()) return true;
        c_.SetError(input ? "Input-IO-Variable erwartet" : "Output-IO-Variable erwartet");
        return false;
    }
    if (IsVariableClass(t.token)) return true;
    if (IsIndexKeyword(t.token)) return Index();
    c_.SetError("Variable erwartet:" + Num(t.token));
    return false;
}

bool TParser::SeparatorCheck(bool last, int count) {
    c_.EnterStep(psSeparator);
    TResolved t;
    if (!Read(t)) return false;
    if (t.token == (last ? tkCloseParen : tkComma)) return true;
    c_.SetError(std::string(last ? " ) erwartet" : " , erwartet") + ". Parz=" + Num(count));
    return false;
}

// In "(a < b) and (c < d) then" the loop runs twice and stops at then. Connectives are not ranked
// here, only stored in order.
bool TParser::Condition(int endKind) {
    const int endToken = ConditionEndToken(endKind);
    for (;;) {
        if (!ParenRelation()) return false;
        TResolved t;
        if (!Read(t)) return false;
        if (t.token == endToken) return true;
        if (!IsBoolConnective(t.token)) {
            c_.SetError("boolausdruckfehler:" + KeywordText(t.token));
            return false;
        }
    }
}

bool TParser::ParenRelation() {
    if (!ExpectOpenParen("jeder Vergleich einer Bedingung steht in Klammern, z.B. (a < b)"))
        return false;
    TResolved next;
    if (!c_.PeekToken(next)) return false;
    // A second "(" opens a nested condition, as in "((a < b) and (c < d))", and the nested
    // Condition consumes the outer ")". A parenthesised sum therefore cannot begin the left side
    // of a relation.
    if (next.token == tkOpenParen) return Condition(eeParen);
    return Expression(eeComparison) && Expression(eeParen);
}

bool TParser::Relation(int endKind) {
    // The first expression consumes the comparison and the second the end token, so nothing is
    // left to read between or behind them.
    return Expression(eeComparison) && Expression(endKind);
}

}  // namespace valdoran
