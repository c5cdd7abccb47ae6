// The statement forms: assignments, if, block, case, while, repeat, the
// counting loop and the list statements, and skipping by structure.

#include <algorithm>

#include "engine/compiler/compiler_tables.h"
#include "engine/interpreter/expression.h"
#include "engine/interpreter/interpreter.h"
#include "engine/interpreter/scopes.h"
#include "engine/language/keywords.h"
#include "engine/language/token_help.h"
#include "project/variables/text_var_refs.h"
#include "engine/language/tokens.h"
#include "foundation/text/cp1252.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/real6_double.h"
#include "foundation/numbers/real_text.h"
#include "foundation/messages/ui_hooks.h"
#include "project/names/element_names.h"
#include "project/model/model.h"
#include "project/names/operand_texts.h"
#include "project/variables/variable_access.h"

namespace valdoran {

namespace {

// Text constant n of the program's compiler tables.
bool ProgramTextConstant(int n, std::string& text) {
    const TCompilerTables& tables = CompilerTables();
    // Text constants count from 1, so n equal to the count is the last valid one. On failure text
    // stays untouched.
    if (n < 1 || static_cast<std::size_t>(n) > tables.TextConstantCount()) return false;
    text = tables.TextConstant(static_cast<std::size_t>(n));
    return true;
}

std::string Num(long v) {
    return LongToStr(static_cast<std::int32_t>(v));
}

// Where a statement ended: ";" (consumed), "sonst" (left), a line end or
// the end of the code.
bool EndsStatement(int t) {
    return t == 0 || t == tkElse || IsLineEndToken(t);
}

// Position and line counter are saved as a pair: rewinding the position alone would count the
// lines of a loop body again on each pass.
struct Mark {
    std::uint16_t position;
    std::uint16_t lineCounter;
};

Mark MarkOf(const TCodeRun& r) {
    return {r.position, r.lineCounter};
}

// r.ok and r.result are not part of the mark, so a rewind neither clears an error nor takes back a
// result.
void Restore(TCodeRun& r, Mark m) {
    r.position = m.position;
    r.lineCounter = m.lineCounter;
}

}  // namespace

// --- assignments

bool Interpreter::Assignment(TCodeRun& r, int operandClass, int number) {
    int t = 0, n = 0;
    if (!Read(r, t, n)) return false;
    if (t != tkEqual) {
        ErrorLine("Zuweisung nicht gefunden " + Num(t));
        return false;
    }
    Extended value = 0;
    int end = 0;
    // The expression is evaluated and its end checked before anything is written, so a faulty
    // statement leaves the variable as it was.
    if (!EvalExpression(r, ekStatementEnd, value, end)) return false;
    if (!EndsStatement(end)) {
        ErrorLine("; erwartet");
        return false;
    }
    // The value is held as Extended up to here and becomes a 6-byte real for the write.
    return WriteOperand(stackLevel_, operandClass, number, TReal6::From(value));
}

bool Interpreter::IndexedAssignment(TCodeRun& r, int token) {
    int cls = 0, n = 0;
    // IndexedOperand turns the index into a plain class and number and must leave r in front of
    // the "=", which Assignment reads next.
    return IndexedOperand(r, token, cls, n) && Assignment(r, cls, n);
}

bool Interpreter::TextAssignment(TCodeRun& r, int number) {
    int t = 0, n = 0;
    if (!Read(r, t, n)) return false;
    // The "=" is optional: when the first token is already the text constant, it is used directly.
    if (t == tkEqual && !Read(r, t, n)) return false;
    if (t != ocTextConst) {
        ErrorLine("Zuweisung nicht gefunden " + Num(t));
        return false;
    }
    std::string text;
    // With the hook set, the program's own constant table is not consulted.
    const bool found =
        hooks.textConstant ? hooks.textConstant(n, text) : ProgramTextConstant(n, text);
    if (!found) {
        ErrorLine(" Lesefehler [" + Num(ocTextConst) + " " + Num(n) + "]");
        return false;
    }
    // Must precede the access below, where number indexes the text variables.
    if (!IsTextVarNrValid(model, number)) {
        ErrorLine(" " + Num(stackLevel_) + ":Cschreibfehler [" + Num(ocTextVar) + " " +
                  Num(number) + "]");
        return false;
    }
    TTextVarRec& var = model.textvars[static_cast<std::size_t>(number)];
    if (hooks.storeText) {
        hooks.storeText(text, var);
    } else if (!ParseTextRefs(model, text, false, var)) {
        var.text = text;  // references that do not resolve: the plain text
        var.refCount = 0;
    }
    // The text is already stored here, so a missing ";" fails the statement without undoing the
    // assignment.
    if (!Expect(r, tkSemicolon, ";")) return false;
    ++r.lineCounter;
    return true;
}

bool Interpreter::ResultAssignment(TCodeRun& r, int token) {
    Extended value = 0;
    int end = 0;
    // One message covers a missing "=", a faulty expression and a wrong end; an error line from
    // the evaluation can precede it.
    if (!Expect(r, tkEqual, "=") || !EvalExpression(r, ekStatementEnd, value, end) ||
        !EndsStatement(end)) {
        ErrorLine("Fehler funcres " + Num(token));
        return false;
    }
    // Goes into the code run and not into a variable. Execution carries on afterwards, and a later
    // result assignment replaces this one.
    r.result = TReal6::From(value);
    return true;
}

// --- if, block, case

bool Interpreter::IfStatement(TCodeRun& r) {
    bool c = false;
    int end = 0;
    if (!EvalCondition(r, ekThen, c, end)) return false;
    if (end != tkThen) {
        ErrorLine(GetTokenMessageName(tkThen) + " erwartet");
        return false;
    }
    if (c) {
        // RunCodeLine reports failure through r.ok. A statement in front of "sonst" leaves that
        // token unread, so the Peek below finds it. With nested ifs the inner one sees it first
        // and takes it.
        RunCodeLine(r);
        if (!r.ok) return false;
        if (Peek(r) == tkElse) {
            ++r.position;
            return SkipStatement(r);
        }
        return true;
    }
    // The untaken part is passed over by structure, so a block or loop in it counts as one
    // statement.
    if (!SkipStatement(r)) return false;
    if (Peek(r) == tkElse) {
        ++r.position;
        RunCodeLine(r);
        return r.ok;
    }
    return true;
}

bool Interpreter::BlockStatement(TCodeRun& r) {
    while (Peek(r) != tkEnd) {
        // Tested on each turn, since without an "ende" the loop condition alone would never stop
        // at the end of the code.
        if (AtEnd(r)) {
            int t = 0, n = 0;
            return Read(r, t, n);  // writes the error line
        }
        RunCodeLine(r);
        if (!r.ok) return false;
    }
    ++r.position;
    // After "ende" a ";" is consumed and counted as a line, "sonst" is left for the enclosing if,
    // and the end of the code is accepted. Anything else is an error.
    const int t = Peek(r);
    if (t == tkSemicolon) {
        ++r.position;
        ++r.lineCounter;
    } else if (t != tkElse && t != 0) {
        ErrorLine("Semikolon nach End erwartet:" + GetTokenMessageName(t) + Num(t));
        return false;
    }
    return true;
}

bool Interpreter::CaseStatement(TCodeRun& r) {
    int t = 0, n = 0;
    if (!Read(r, t, n)) return false;
    TReal6 v;
    // The selector has to be a single variable operand, not an expression; SkipStatement relies on
    // this when it steps over exactly one token.
    if (!IsVariableClass(t) || !ReadOperand(stackLevel_, t, n, v)) {
        SetRunError(kErrStructure, " case:" + GetTokenMessageName(t) + " Variable erwartet", r.ok);
        return false;
    }
    // Selector and labels are both converted to whole numbers by RealToLong and compared as such.
    const std::int32_t selector = RealToLong(v.ToExtended());
    bool matched = false;
    int label = 0;
    // Each label is one number constant followed by one statement. There is no "sonst" part:
    // without a match every statement is skipped and the case ends normally.
    while (Peek(r) == ocNumConst) {
        const int c = r.OperandAt(r.position);
        ++r.position;
        ++label;
        // Constant numbers run from 1 to constantCount; the check guards the array access below.
        if (c < 1 || c > r.code->constantCount) {
            ErrorLine(" Lesefehler [" + Num(ocNumConst) + " " + Num(c) + "]");
            return false;
        }
        const std::int32_t value = RealToLong(r.code->constants[c]);
        // The first match wins. With labels 1, 3, 3 and selector 3 the second statement runs, the
        // trace line ends in "=3 exec:2", and the third statement is skipped.
        if (!matched && value == selector) {
            matched = true;
            WriteRunTraceLine(GetOperandText(model, NormalizeOperandClass(t), n) + "=" +
                              Num(selector) + " exec:" + Num(label));
            RunCodeLine(r);
            if (!r.ok) return false;
        } else if (!SkipStatement(r)) {
            return false;
        }
    }
    if (!Read(r, t, n)) return false;
    if (t != tkEnd) {
        SetRunError(kErrStructure, " case:" + GetTokenMessageName(t) + " found end erwartet", r.ok);
        return false;
    }
    if (!Read(r, t, n)) return false;
    if (t != tkSemicolon) {
        SetRunError(kErrStructure, " case:" + GetTokenMessageName(t) + " found ; erwartet", r.ok);
        return false;
    }
    ++r.lineCounter;
    return true;
}

// --- loops

// One more pass of a while, repeat, counting or "machbis" loop; false
// (error 109) past the project's limit.
bool Interpreter::LoopPass(int& passes) {
    ++passes;
    const int limit = model.param.maxWhileDurchlaeufe;
    // A limit of 0 switches the check off. With a limit of 100 the 100th call still succeeds and
    // the 101st fails.
    if (limit == 0 || passes <= limit) return true;
    // A local flag that SetRunError needs; callers learn of the failure from the return value.
    bool ok = true;
    SetRunError(kErrLoopLimit,
                "loop-Schleife mehr als " + LongToStrWidth(limit, 2) + " mal durchlaufen", ok);
    return false;
}

bool Interpreter::WhileStatement(TCodeRun& r) {
    const Mark condition = MarkOf(r);
    Mark body{};
    int passes = 0;
    for (;;) {
        // The condition is read again from the code on each pass, with the line counter rewound
        // along with it.
        Restore(r, condition);
        bool c = false;
        int end = 0;
        if (!EvalCondition(r, ekDo, c, end)) return false;
        if (end != tkDo) {
            ErrorLine(GetTokenMessageName(tkDo) + " erwartet");
            return false;
        }
        // Marked before the condition is tested, so the way out below has a valid body position
        // even if the loop never runs.
        body = MarkOf(r);
        if (!c) break;
        RunCodeLine(r);
        if (!r.ok) return false;
        // Counted after the body: with a limit of 5 a sixth pass still runs its body before the
        // loop fails.
        if (!LoopPass(passes)) return false;
        // Keeps messages handled while a long loop holds the program.
        ProcessPendingMessages();
        if (CatchUp()) break;
    }
    // Two ways lead here: a false condition leaves r in front of the body, a catch-up leaves it
    // behind. Going back to the body and skipping it once brings both to the same place.
    Restore(r, body);
    return SkipStatement(r);
}

// A due run tick (the catch-up flag) stops the lines of a pass early: the
// rest of them is passed over, the condition is evaluated as after a whole
// pass, and the loop ends whatever it gives.
bool Interpreter::RepeatStatement(TCodeRun& r) {
    const Mark start = MarkOf(r);
    int passes = 0;
    for (;;) {
        Restore(r, start);
        bool caughtUp = false;
        while (Peek(r) != tkUntil) {
            if (AtEnd(r)) {
                int t = 0, n = 0;
                return Read(r, t, n);
            }
            // Skipping still moves r through the remaining lines, so "until" is found by structure
            // and the line counter stays right.
            if (caughtUp) {
                if (!SkipStatement(r)) return false;
                continue;
            }
            RunCodeLine(r);
            if (!r.ok) return false;
            caughtUp = CatchUp();
        }
        ++r.position;
        bool c = false;
        int end = 0;
        if (!EvalCondition(r, ekStatementEnd, c, end)) return false;
        if (end != tkSemicolon && end != 0) {
            ErrorLine("; erwartet");
            return false;
        }
        // Tested before LoopPass, so a loop that ends on its last allowed pass raises no limit
        // error.
        if (c || caughtUp) return true;
        if (!LoopPass(passes)) return false;
    }
}

bool Interpreter::ForStatement(TCodeRun& r) {
    int t = 0, v = 0;
    if (!Read(r, t, v)) return false;
    // Indexed operands are not accepted; class and number are kept and used for every later read
    // and write of the counter.
    if (t != ocSysVar && t != ocUserVar && t != ocIOVar && t != ocParam) {
        SetRunError(kErrStructure, "variable erwartet", r.ok);
        return false;
    }
    const int cls = t;
    int eq = 0, n = 0;
    if (!Read(r, eq, n)) return false;
    if (eq != tkEqual) {
        SetRunError(kErrStructure, "= erwartet", r.ok);
        return false;
    }
    // Both bounds are evaluated once, before the counter gets its start value. An end expression
    // that uses the counter therefore sees its old value, and changes made in the body do not move
    // the bound.
    Extended e1 = 0, e2 = 0;
    int end = 0;
    if (!EvalExpression(r, ekTo, e1, end) || !IsCountingLoopBound(end)) {
        SetRunError(kErrStructure, "forstart", r.ok);
        return false;
    }
    if (!EvalExpression(r, ekDo, e2, end) || end != tkDo) {
        SetRunError(kErrStructure, "forende", r.ok);
        return false;
    }
    if (!WriteOperand(stackLevel_, cls, v, TReal6::From(e1))) {
        SetRunError(kErrStructure, "for setvarwert", r.ok);
        return false;
    }
    // The bound is tested only after a pass, so the body runs at least once. From 1 to 3 it runs
    // with 1, 2 and 3, and the counter is left at 4.
    const Mark body = MarkOf(r);
    const Extended bound = e2;
    // Passes count against the loop limit as in the while loop, so that a
    // huge bound (a damaged statement) ends with an error instead of
    // holding the program inside one cycle.
    int passes = 0;
    for (;;) {
        Restore(r, body);
        RunCodeLine(r);
        if (!r.ok) {
            // If the body has already recorded its error, SetRunError keeps that one; this text is
            // recorded only when the record is still empty.
            SetRunError(kErrStructure, "for execpcodezeile", r.ok);
            return false;
        }
        if (!LoopPass(passes)) return false;
        TReal6 current, next;
        // The counter is read back from the variable, so a body that changes it changes the number
        // of passes.
        if (!ReadOperand(stackLevel_, cls, v, current) || !Increment(current, next) ||
            !WriteOperand(stackLevel_, cls, v, next)) {
            SetRunError(kErrStructure, "for setvarwert", r.ok);
            return false;
        }
        // r stands behind the body after the last pass, so unlike in the while loop nothing is
        // left to skip.
        if (!(next.ToExtended() <= bound)) return true;
        // Beyond 2^39 adding 1 no longer changes a 6-byte real: the loop
        // would never end.
        if (next == current) {
            SetRunError(kErrStructure, "for: Zählvariable wächst nicht"_cp, r.ok);
            return false;
        }
    }
}

// current + 1 as a 6-byte real: on doubles when the sum is exact
// (real6_double.h), else in extended precision.
bool Interpreter::Increment(const TReal6& current, TReal6& next) {
    // The double path is a shortcut: if the sum is not exact or Round refuses it, the extended
    // path below decides. plainEvaluation switches the shortcut off.
    if (!plainEvaluation) {
        const double c = real6_double::ToDouble(current);
        const double sum = c + 1;
        double rounded = 0;
        if (real6_double::SumIsExact(c, 1.0, sum) && real6_double::Round(sum, rounded)) {
            next = real6_double::FromExactDouble(rounded);
            return true;
        }
    }
    return Store(current.ToExtended() + 1, next);
}

// --- list statements

bool Interpreter::ListStatement(TCodeRun& r, int token) {
    // Makes error lines name this list statement until the method returns.
    RoutineScope routine(*this, rcListStatement, token);
    const TListStatementParams p = GetListStatementParams(token);
    TSysParamBlock block;
    InitParamBlock(stackLevel_ + 1, block);
    block.count = static_cast<std::uint16_t>(p.count);
    // The kinds tell ParseArguments what each argument has to be, so they must be set before it is
    // called.
    for (int k = 0; k < p.count; ++k) block.kinds[k] = p.kinds[k];
    // Taken in front of the arguments, because tkMachBis goes back to read them again for every
    // pass.
    const Mark args = MarkOf(r);
    if (!ParseArguments(r, block)) return false;
    // The line end of the call itself must be gone first; the line counts below start with the
    // line after it.
    ConsumeLineEnd(r);
    // Lets a count fall slightly below 0, as rounding may leave it, and caps it at the largest
    // 16-bit number.
    const auto countOk = [](const TReal6& x) {
        const Extended v = x.ToExtended();
        return v >= -0.001L && v <= 65535;
    };
    const auto runLines = [&](int lines) {
        for (int k = 0; k < lines; ++k) {
            RunCodeLine(r);
            if (!r.ok) {
                TraceEntry(true, trError, 3);
                return false;
            }
        }
        return true;
    };
    const std::string lineText = " Zeile:" + Num(currentLine_) + " " + GetTokenMessageName(token);
    if (token == tkWaehle) {
        const int a = RealToWordLimited(block.values[0].ToExtended());
        const int b = RealToWordLimited(block.values[1].ToExtended());
        // Runs line a of the b lines that follow and passes over the rest: with a = 2 and b = 4 it
        // skips 1, runs 1 and skips 2.
        if (b >= 1 && a >= 1 && a <= b)
            return SkipLines(r, a - 1) && runLines(1) && SkipLines(r, b - a);
        ErrorLine(" Select(" + Num(a) + "," + Num(b) + ") :Parameterfehler!");
        // The error line is written either way. If the project ignores such errors, all b lines
        // are passed over and none runs, for example with a = 5 and b = 4.
        if (!model.param.sysProcFehlerIgnorieren) return false;
        return SkipLines(r, b);
    }
    if (token == tkMachBis) {
        if (!countOk(block.values[1])) {
            ErrorLine(lineText + "-Prozedur: Parameterliste fehlerhaft");
            return false;
        }
        // The line count is fixed by the first reading; later passes parse both arguments again
        // but use just the condition.
        const int b = RealToWordLimited(block.values[1].ToExtended());
        const Mark lines = MarkOf(r);
        int passes = 0;
        // Any value other than 0 means another pass. A condition that stays so is ended by the
        // loop limit, as this loop does not ask CatchUp.
        while (block.values[0].ToExtended() != 0) {
            if (!runLines(b) || !LoopPass(passes)) return false;
            Restore(r, args);
            if (!ParseArguments(r, block)) return false;
            ConsumeLineEnd(r);
        }
        Restore(r, lines);
        return SkipLines(r, b);
    }
    if (!countOk(block.values[1]) || !countOk(block.values[2])) {
        ErrorLine(lineText + ":Parameter fehlerhaft");
        return false;
    }
    const int b = RealToWordLimited(block.values[1].ToExtended());
    const int e = RealToWordLimited(block.values[2].ToExtended());
    // The first argument is the condition, the others are the lengths of two line groups in a row.
    // With counts 2 and 3, a condition other than 0 runs 2 lines and skips 3; a condition of 0
    // skips 2 and runs 3.
    if (block.values[0].ToExtended() != 0) return runLines(b) && SkipLines(r, e);
    return SkipLines(r, b) && runLines(e);
}

// --- skipping

// A code line of a list statement: up to and with its line end.
bool Interpreter::SkipLine(TCodeRun& r) {
    // Counts line ends and ignores structure, unlike SkipStatement: a block spread over several
    // line ends takes several calls.
    while (!AtEnd(r)) {
        const int t = r.TokenAt(r.position++);
        if (IsLineEndToken(t)) {
            ++r.lineCounter;
            return true;
        }
    }
    TraceEntry(true, trError, 2);
    return r.ok = false;
}

bool Interpreter::SkipLines(TCodeRun& r, int count) {
    // A count of 0 succeeds without moving, which the callers above use, as in skipping a - 1
    // lines for a = 1.
    for (int k = 0; k < count; ++k)
        if (!SkipLine(r)) return false;
    return true;
}

// Up to and with the next token t (at the end of the code: fails).
bool Interpreter::SkipToToken(TCodeRun& r, int token) {
    // Stops at the first match and keeps no count of nesting, so it suits tokens that close a
    // condition or loop head; bodies need SkipStatement.
    while (!AtEnd(r)) {
        const int t = r.TokenAt(r.position++);
        if (IsLineEndToken(t)) ++r.lineCounter;
        if (t == token) return true;
    }
    ErrorLine("Überspringen endet hinter Codeende"_cp);
    return r.ok = false;
}

// A condition up to and with the ";" that ends it.
bool Interpreter::SkipCondition(TCodeRun& r) {
    return SkipToToken(r, tkSemicolon);
}

// One statement passed over by its structure: an if with its then and else
// parts, a block to its matching "ende", a loop with its body, a case to its
// "ende", any other statement to its ";" (or in front of "sonst").
bool Interpreter::SkipStatement(TCodeRun& r) {
    // The decoded table is indexed by position in the whole code, so it is used only when the run
    // extends to the end of that code.
    if (!plainEvaluation && r.count == r.code->count && !AtEnd(r)) {
        // The decoded skip, when it succeeds within the nesting bound.
        const TDecodedSkip& s = r.code->skips[r.position];
        // An end of 0 marks a statement without a decoded skip. Adding its depth to the current
        // nesting holds the shortcut to the same bound as the recursion; otherwise the walk below
        // runs and reports the error.
        if (s.end != 0 && nesting_ + s.depth <= kMaxEvalNesting) {
            r.position = s.end;
            r.lineCounter = static_cast<std::uint16_t>(r.lineCounter + s.lines);
            return true;
        }
    }
    // The bound is checked before the scope raises the counter; the scope lowers it again on every
    // return below.
    if (!EnterNesting()) return r.ok = false;
    NestingScope nest(nesting_);
    if (AtEnd(r)) {
        int t = 0, n = 0;
        return Read(r, t, n);
    }
    const int t = r.TokenAt(r.position++);
    switch (t) {
        case tkSemicolon:
        case tkLineEnd:
            ++r.lineCounter;
            return true;
        case tkIf:
            if (!SkipToToken(r, tkThen) || !SkipStatement(r)) return false;
            // Mirrors IfStatement: the then part stops in front of "sonst", and the else part
            // belongs to the innermost if.
            if (Peek(r) == tkElse) {
                ++r.position;
                return SkipStatement(r);
            }
            return true;
        case tkBegin:
            // Nested blocks are consumed whole by the recursive call, so the "ende" seen here is
            // the matching one. Without one, the loop relies on the AtEnd branch above to fail.
            while (Peek(r) != tkEnd)
                if (!SkipStatement(r)) return false;
            ++r.position;
            // Only a ";" is consumed; any other token stays unread and, unlike in BlockStatement,
            // is no error here.
            if (Peek(r) == tkSemicolon) {
                ++r.position;
                ++r.lineCounter;
            }
            return true;
        case tkWhile:
        case tkFor:
            // Skips the head up to its "do" and then the body as one statement, whatever its
            // structure.
            return SkipToToken(r, tkDo) && SkipStatement(r);
        case tkRepeat:
            while (Peek(r) != tkUntil)
                if (!SkipStatement(r)) return false;
            ++r.position;
            return SkipCondition(r);
        case tkCase:
            ++r.position;  // the selector
            // Label and statement are passed over in pairs, so an "ende" inside a statement is not
            // mistaken for that of the case.
            while (Peek(r) == ocNumConst) {
                ++r.position;
                if (!SkipStatement(r)) return false;
            }
            return SkipToToken(r, tkEnd) && SkipToToken(r, tkSemicolon);
        default:
            break;
    }
    // A statement cannot begin with an expression token; this means r does not stand at the start
    // of one, so the skip stops with error 12.
    if (IsExpressionToken(t)) {
        SetRunError(kErrSkip, "skippcodezeile:" + GetTokenMessageName(t), r.ok);
        return false;
    }
    while (!AtEnd(r)) {
        const int next = r.TokenAt(r.position);
        // Left unread so that the enclosing if can find it.
        if (next == tkElse) return true;
        ++r.position;
        if (IsLineEndToken(next)) {
            ++r.lineCounter;
            return true;
        }
    }
    // The end of the code ends a statement too, in line with EndsStatement.
    return true;
}

}  // namespace valdoran
