/*
 * Translates decoded token code into flat lists of ops, so that an expression, a condition, a line
 * or a run of lines can be executed without reading its tokens again. The Build functions at the
 * end set up a ProgramBuilder at a start position, and its recursive methods read tokens and
 * append ops to the one array shared by the programs in TCodePrograms. Operands come before their
 * operators, as for a stack machine, and jumps hold op indexes filled in once their targets are
 * known. If a form is not covered, the build returns false up to BuildInto, which takes back the
 * ops and marks the place as having no program.
 */
#include "engine/interpreter/code_program.h"

#include <algorithm>

#include "engine/interpreter/decoded_code.h"
#include "engine/interpreter/expression.h"
#include "engine/language/keywords.h"
#include "engine/language/token_help.h"
#include "engine/language/tokens.h"

namespace valdoran {

// Programs refer to their ops by index, so they and `used` must be cleared together: a program
// kept beyond this point would point at ops that later builds overwrite.
void TCodePrograms::Reset() {
    std::fill(std::begin(expressions), std::end(expressions), TCodeProgram{});
    std::fill(std::begin(lines), std::end(lines), TCodeProgram{});
    std::fill(std::begin(runs), std::end(runs), TCodeProgram{});
    condition = TCodeProgram{};
    used = 0;
    frames.Reset();
}

namespace {

// Walks the tokens exactly as the token-by-token run reads them
// (Interpreter::RunCodeLine and the statements it runs, Condition,
// Comparison, ExpressionByTokens, Term, Factor and the built-in
// functions), writing ops instead of running; any token that run would
// refuse or that needs more than these forms gives up.
class ProgramBuilder {
  public:
    ProgramBuilder(const TDecodedCode& code, int count, int start, TCodePrograms& programs)
        : c_(code), count_(count), pos_(start), p_(programs) {}

    // Writes the ops of one expression. The token it stopped at and the end kind it was built for
    // are kept in the program, because both shape where the expression ends.
    bool BuildExpression(int endKind, TCodeProgram& out) {
        first_ = p_.used;
        int endToken = 0;
        if (!Expression(endKind, endToken, 1)) return false;
        Finish(out);
        out.endToken = static_cast<std::uint8_t>(endToken);
        out.endKind = static_cast<std::uint8_t>(endKind);
        return true;
    }

    bool BuildLine(TCodeProgram& out) {
        first_ = p_.used;
        if (!Line(1)) return false;
        Finish(out);
        return true;
    }

    // A condition's code (EvalConditionCode): a condition that ends at ";".
    bool BuildCondition(TCodeProgram& out) {
        first_ = p_.used;
        int endToken = 0;
        if (!Condition(ekStatementEnd, endToken, 1) || endToken != tkSemicolon) return false;
        Finish(out);
        out.endToken = static_cast<std::uint8_t>(endToken);
        return true;
    }

    // Lines one after the other, each with its location, up to the first
    // that has no program (or the end).
    bool BuildRun(TCodeProgram& out) {
        first_ = p_.used;
        int built = 0;
        while (!AtEnd()) {
            // A line that fails halfway has already written ops and moved on, so these four are
            // saved to cut the run back to the last complete line. The run then ends at pos_, the
            // first token it does not cover.
            const int used = p_.used, pos = pos_, lines = lines_, stack = stack_;
            if (!EmitLine(pos_, lines_) || !Line(1)) {
                p_.used = static_cast<std::uint16_t>(used);
                pos_ = pos;
                lines_ = lines;
                stack_ = stack;
                break;
            }
            ++built;
        }
        // A run needs at least two lines; with fewer the build fails and its ops are given back.
        if (built < 2) return false;
        Finish(out);
        return true;
    }

  private:
    static constexpr int kMaxDepth = 200;

    // Records the finished range: if first_ is 40 and the builder has used ops up to 47, the
    // program has first 40 and size 7. `end` is the first unread token and `lines` the line ends
    // passed on the way.
    void Finish(TCodeProgram& out) const {
        out.first = static_cast<std::uint16_t>(first_);
        out.size = static_cast<std::uint16_t>(p_.used - first_);
        out.end = static_cast<std::uint16_t>(pos_);
        out.lines = static_cast<std::uint16_t>(lines_);
        out.count = static_cast<std::uint16_t>(count_);
        out.depth = static_cast<std::uint16_t>(maxDepth_);
    }

    bool AtEnd() const { return pos_ > count_; }
    // Token positions run from 1 to count_, and 0 stands for the end of the code; callers accept 0
    // as an end token on that basis.
    int Peek() const { return AtEnd() ? 0 : c_.tokens[pos_]; }
    bool Read(int& t, int& n) {
        if (AtEnd()) return false;
        t = c_.tokens[pos_];
        n = c_.operands[pos_];
        ++pos_;
        return true;
    }
    // Keeps the deepest nesting for the program's `depth` and gives up beyond kMaxDepth, which
    // also bounds the builder's own recursion.
    bool Enter(int depth) {
        maxDepth_ = std::max(maxDepth_, depth);
        return depth <= kMaxDepth;
    }

    // The op written, or nullptr when the ops or the stack are full.
    TProgramOp* Emit(TProgramOpKind kind, int token, int number, int stackChange) {
        if (p_.used >= TCodePrograms::kMaxOps) return nullptr;
        // stack_ follows at build time how many values the op leaves: +1 for a push, -1 for a
        // two-operand operator. Testing it here ensures that a finished program stays within
        // kMaxStack.
        stack_ += stackChange;
        if (stack_ > static_cast<int>(TCodePrograms::kMaxStack)) return nullptr;
        TProgramOp& op = p_.ops[p_.used++];
        // The slot may still hold an op from a build that was taken back, so it is cleared before
        // the fields are set.
        op = TProgramOp{};
        op.kind = kind;
        op.token = static_cast<std::uint8_t>(token);
        op.number = static_cast<std::uint16_t>(number);
        // pos_ is already behind the tokens read, so this is the place the token run would have
        // reached at this step. With the lines, the comparison start and the failure code it
        // describes the state for this op.
        op.position = static_cast<std::uint16_t>(pos_);
        op.lines = static_cast<std::uint16_t>(lines_);
        op.compareStart = static_cast<std::uint16_t>(compareStart_);
        op.failure = failure_;
        op.loops = static_cast<std::uint8_t>(loops_);
        return &op;
    }
    // The last op written, when it belongs to this program.
    TProgramOp* Last() { return p_.used > first_ ? &p_.ops[p_.used - 1] : nullptr; }

    // An operator; with a constant or a variable just read as its right
    // operand, one op that takes the operand itself.
    bool EmitArith(int op) {
        // The last op produced the right operand, so if it is a bare load it is the whole operand.
        // For a + 2 the ops "load a, load 2" become "load a, add constant 2", and the stack count
        // drops from 2 to 1. After a product or a negation the last op is another kind, and a
        // separate xoArith is written.
        TProgramOp* last = Last();
        if (last && (last->kind == xoConst || last->kind == xoVar)) {
            if (last->kind == xoVar) {
                // The operator is about to replace token, position and lines, so the variable's
                // class and the place where it was read move to fields of their own first.
                last->varClass = last->token;
                last->readPosition = last->position;
                last->readLines = last->lines;
            }
            last->kind = last->kind == xoConst ? xoArithConst : xoArithVar;
            last->token = static_cast<std::uint8_t>(op);
            last->position = static_cast<std::uint16_t>(pos_);
            last->lines = static_cast<std::uint16_t>(lines_);
            --stack_;
            return true;
        }
        return Emit(xoArith, op, 0, -1) != nullptr;
    }

    // The jump over the parts an if does not run; right after a comparison,
    // one op that compares and jumps.
    TProgramOp* EmitJumpFalse() {
        TProgramOp* last = Last();
        // The comparison's result would be taken off the stack at once, hence the --stack_. The
        // number field is free in an xoCompare and receives the jump target from the caller. After
        // joined conditions the last op is an xoJoin, so the plain jump is used.
        if (last && last->kind == xoCompare) {
            last->kind = xoCompareJump;
            --stack_;
            return last;
        }
        return Emit(xoJumpFalse, 0, 0, -1);
    }

    bool EmitLine(int start, int linesBefore) {
        TProgramOp* op = Emit(xoLine, 0, start, 0);
        // Emit has stored the current line count; when an enclosing line's location is restored,
        // its own earlier count must replace it.
        if (op) op->lines = static_cast<std::uint16_t>(linesBefore);
        return op != nullptr;
    }

    // --- lines (RunCodeLine)

    // A line nested in another (the parts of an if, the lines of a block):
    // it runs with its own location, and the enclosing one's comes back.
    bool NestedLine(int outerStart, int outerLines, int depth) {
        return EmitLine(pos_, lines_) && Line(depth) && EmitLine(outerStart, outerLines);
    }

    bool Line(int depth) {
        if (!Enter(depth)) return false;
        int t = 0, n = 0;
        if (!Read(t, n)) return false;
        switch (t) {
            case tkIf:
                return If(depth);
            case tkBegin:
                return Block(depth);
            case tkFor:
                return For(depth);
            case tkWhile:
                return While(depth);
            case ocAddInVar:
            case ocSysVar:
            case ocUserVar:
            case ocIOVar:
            case ocParam:
                return Assignment(t, n, depth);
            // Statements without a form here, such as procedure calls, make the build fail, and
            // with it the whole enclosing line.
            default:
                return false;
        }
    }

    static bool EndsStatement(int t) { return t == 0 || t == tkElse || IsLineEndToken(t); }

    // x = a + 2; becomes: load a, add constant 2, store to x. The class and number of x wait in
    // the parameters until the value is on the stack. A closing ";" has been consumed by the
    // expression, an "else" has not.
    bool Assignment(int cls, int number, int depth) {
        int t = 0, n = 0;
        if (!Read(t, n) || t != tkEqual) return false;
        int end = 0;
        if (!Expression(ekStatementEnd, end, depth + 1) || !EndsStatement(end)) return false;
        return Emit(xoStore, cls, number, -1) != nullptr;
    }

    // The decoded skip of the statement at `start` passes exactly what
    // running it passed (up to `end`, `lines` line ends).
    bool SkipMatches(int start, int end, int lines, int depth) {
        // A jump over a part lands where the built part ended, so that place and its line ends
        // must agree with the decoded skip. The skip's own depth also goes into the maximum, since
        // the part may be passed over instead of run.
        const TDecodedSkip& s = c_.skips[start];
        if (s.end != end || s.lines != lines) return false;
        return Enter(depth + s.depth);
    }

    bool If(int depth) {
        // The "if" has already been read, so its own position is pos_ - 1.
        const int lineStart = pos_ - 1, lineLines = lines_;
        int end = 0;
        if (!Condition(ekThen, end, depth + 1) || end != tkThen) return false;
        TProgramOp* toElse = EmitJumpFalse();
        if (!toElse) return false;
        const int thenStart = pos_, thenLines = lines_;
        if (!NestedLine(lineStart, lineLines, depth + 1)) return false;
        if (!SkipMatches(thenStart, pos_, lines_ - thenLines, depth + 1)) return false;
        if (Peek() != tkElse) {
            // The jump was written without a target; the next free op index is the first one
            // behind the then part. The pointer is still good because ops are appended to the
            // array without moving earlier ones.
            toElse->number = p_.used;
            return true;
        }
        ++pos_;
        // This jump closes the then part and must be written before toElse gets its target. If the
        // then part ends at op 9, the jump is op 10 and a false condition goes to op 11, the start
        // of the else part.
        TProgramOp* toEnd = Emit(xoJump, 0, 0, 0);
        if (!toEnd) return false;
        toElse->number = p_.used;
        const int elseStart = pos_, elseLines = lines_;
        if (!NestedLine(lineStart, lineLines, depth + 1)) return false;
        if (!SkipMatches(elseStart, pos_, lines_ - elseLines, depth + 1)) return false;
        toEnd->number = p_.used;
        return true;
    }

    // The counting loop (Interpreter::ForStatement): the first value and the
    // bound, the variable set, the body, then the pass and the step that
    // jump back to the body while the variable stays within the bound.
    bool For(int depth) {
        const int lineStart = pos_ - 1, lineLines = lines_;
        int cls = 0, number = 0, t = 0, n = 0;
        if (!Read(cls, number)) return false;
        if (cls != ocSysVar && cls != ocUserVar && cls != ocIOVar && cls != ocParam) return false;
        if (!Read(t, n) || t != tkEqual || loops_ >= kMaxProgramLoops) return false;
        int end = 0;
        // failure_ is stamped on the ops written while it is set, so a failing op tells whether
        // the first value, the bound or the setting of the variable was at fault. It must be back
        // at fcNone before the body is written.
        failure_ = fcForStart;
        const bool first = Expression(ekTo, end, depth + 1) && IsCountingLoopBound(end);
        failure_ = fcForEnd;
        const bool bound = first && Expression(ekDo, end, depth + 1) && end == tkDo;
        failure_ = fcForValue;
        // Takes the first value and the bound off the stack, which is why the bound is evaluated
        // once and not per pass.
        const bool start = bound && Emit(xoForStart, cls, number, -2) != nullptr;
        failure_ = fcNone;
        if (!start) return false;
        const int body = p_.used;
        // Raised for the body alone, so xoForStart and xoForNext carry the same loop number, while
        // a loop inside the body gets the next one.
        ++loops_;
        const bool bodyOk = NestedLine(lineStart, lineLines, depth + 1);
        --loops_;
        if (!bodyOk) return false;
        TProgramOp* next = Emit(xoForNext, cls, number, 0);
        if (!next) return false;
        // The target is the first op of the body, its xoLine, so every further pass sets the
        // body's location again.
        next->target = static_cast<std::uint16_t>(body);
        return true;
    }

    // The while loop (Interpreter::WhileStatement): the condition, the body,
    // the pass that jumps back to the condition; a false condition or a due
    // run cycle goes on behind the body, where passing over it ends.
    bool While(int depth) {
        const int lineStart = pos_ - 1, lineLines = lines_;
        if (whiles_ >= kMaxProgramLoops) return false;
        TProgramOp* start = Emit(xoWhileStart, 0, 0, 0);
        if (!start) return false;
        // An outer loop has slot 0 and one directly inside its body slot 1. whiles_ is lowered
        // again before xoWhileNext is written, so both ops of a loop share one slot.
        start->slot = static_cast<std::uint8_t>(whiles_);
        const int condition = p_.used;  // each pass evaluates it from its start again
        int end = 0;
        if (!Condition(ekDo, end, depth + 1) || end != tkDo) return false;
        TProgramOp* toEnd = EmitJumpFalse();
        if (!toEnd) return false;
        const int bodyStart = pos_, bodyLines = lines_;
        ++whiles_;
        const bool bodyOk = NestedLine(lineStart, lineLines, depth + 1);
        --whiles_;
        if (!bodyOk || !SkipMatches(bodyStart, pos_, lines_ - bodyLines, depth + 1)) return false;
        TProgramOp* next = Emit(xoWhileNext, 0, 0, 0);
        if (!next) return false;
        next->slot = static_cast<std::uint8_t>(whiles_);
        next->target = static_cast<std::uint16_t>(condition);
        // Set after xoWhileNext has been written, so a false condition leaves behind the jump back
        // and not onto it.
        toEnd->number = p_.used;
        return true;
    }

    bool Block(int depth) {
        const int lineStart = pos_ - 1, lineLines = lines_;
        while (Peek() != tkEnd) {
            // Peek gives 0 at the end of the code, which is not "end"; without the AtEnd test a
            // block left open would not be told apart here.
            if (AtEnd() || !NestedLine(lineStart, lineLines, depth + 1)) return false;
        }
        ++pos_;
        // A ";" after "end" belongs to the block and counts as a line end. An "else" stays unread
        // for the enclosing If, and another token gives up.
        const int t = Peek();
        if (t == tkSemicolon) {
            ++pos_;
            ++lines_;
            return true;
        }
        return t == tkElse || t == 0;
    }

    // --- conditions (Condition, Comparison)

    bool Condition(int endKind, int& endToken, int depth) {
        if (!Enter(depth)) return false;
        // An opening parenthesis may belong to an expression, as in (a + b) * 2 > c, or to a
        // condition, as in (a > 1) and (b > 2). The decoded comparisonAhead flag decides without
        // trying both.
        if (Peek() != tkOpenParen || c_.comparisonAhead[pos_]) return Comparison(endKind, endToken, depth);
        int connective = 0;
        for (;;) {
            int t = 0, n = 0;
            if (!Read(t, n) || t != tkOpenParen) return false;
            int innerEnd = 0;
            if (!Condition(ekParen, innerEnd, depth + 1) || innerEnd != tkCloseParen) return false;
            // Each join is written as soon as its right side is there, so connectives work
            // strictly from left to right: (A) or (B) and (C) gives (A or B) and C, with no
            // precedence between them.
            if (connective != 0 && !Emit(xoJoin, connective, 0, -1)) return false;
            if (AtEnd()) {
                endToken = 0;
                return true;
            }
            if (!Read(t, n)) return false;
            if (IsBoolConnective(t)) {
                connective = t;
                continue;
            }
            if (!EndsByKind(t, endKind)) return false;
            if (IsLineEndToken(t)) ++lines_;
            endToken = t;
            return true;
        }
    }

    bool Comparison(int endKind, int& endToken, int depth) {
        // The ops of both sides carry the position where the comparison starts and which side they
        // belong to. Both marks are cleared before the xoCompare itself is written.
        compareStart_ = pos_;
        failure_ = fcCompareFirst;
        int op = 0;
        const bool firstOk = Expression(ekComparison, op, depth + 1);
        failure_ = fcCompareSecond;
        const bool secondOk = firstOk && IsComparisonToken(op) &&
                              Expression(endKind, endToken, depth + 1) &&
                              (endToken == 0 || endToken == tkElse || EndsByKind(endToken, endKind));
        failure_ = fcNone;
        compareStart_ = 0;
        return secondOk && Emit(xoCompare, op, 0, -1) != nullptr;
    }

    // --- expressions (ExpressionByTokens, Term, Factor)

    static bool EndsTerm(int t) {
        // These end a term for every end kind; Term also stops at "else" and at the tokens of the
        // kind asked for.
        return IsSignToken(t) || IsBoolConnective(t) || IsComparisonToken(t) || IsLineEndToken(t);
    }

    // Joins terms from left to right: a - b - c computes a - b first. The sign that ended one term
    // is the operator before the next, so it is kept in `op` before Term overwrites `stop`.
    bool Expression(int endKind, int& endToken, int depth) {
        if (!Enter(depth)) return false;
        int stop = 0;
        if (!Term(endKind, stop, depth)) return false;
        while (stop == tkPlus || stop == tkMinus) {
            const int op = stop;
            if (!Term(endKind, stop, depth) || !EmitArith(op)) return false;
        }
        endToken = stop;
        return true;
    }

    bool Term(int endKind, int& stop, int depth) {
        if (!Factor(depth)) return false;
        for (;;) {
            if (AtEnd()) {
                stop = 0;
                return true;
            }
            const int t = Peek();
            // "else" is the one end token left unread, because If looks for it with Peek after the
            // then part. The others are consumed, and a line end is counted here.
            if (t == tkElse) {
                stop = t;
                return true;
            }
            ++pos_;
            if (IsLineEndToken(t)) ++lines_;
            if (EndsTerm(t) || EndsByKind(t, endKind)) {
                stop = t;
                return true;
            }
            // A token that ends nothing is taken as the operator before the next factor. For a * b
            // + c this writes load a, multiply by b, and stops at "+"; Expression then adds c.
            if (!Factor(depth) || !EmitArith(t)) return false;
        }
    }

    bool Factor(int depth) {
        int t = 0, n = 0;
        if (!Read(t, n)) return false;
        bool negate = false;
        if (IsSignToken(t)) {
            negate = t == tkMinus;
            // One sign is allowed, and not before a parenthesis; -(a + b) therefore gets no
            // program.
            if (!Read(t, n) || t == tkOpenParen) return false;
        }
        if (t == ocNumConst) {
            if (n < 1 || n > c_.constantCount || !Emit(xoConst, t, n, 1)) return false;
        } else if (IsVariableClass(t)) {
            if (!Emit(xoVar, t, n, 1)) return false;
        } else if (t == tkOpenParen) {
            int end = 0;
            if (!Expression(ekParen, end, depth + 1) || end != tkCloseParen) return false;
        } else if (IsBuiltinFunctionToken(t)) {
            if (!Builtin(t, depth)) return false;
        } else {
            return false;
        }
        // The negation follows its operand directly, so in -a * b it applies to a before the
        // product.
        return !negate || Emit(xoNeg, tkMinus, 0, 0);
    }

    bool Builtin(int t, int depth) {
        // Counts nesting, not calls: the count goes down again after each function, so the limit
        // of 16 applies to functions inside each other's arguments.
        if (++builtins_ > 16) return false;
        const int argc = GetFunctionArgCount(t);
        int open = 0, n = 0;
        if (!Read(open, n) || open != tkOpenParen) return false;
        // Written before the arguments, so their ops run after the function has been entered, as
        // in CallBuiltinFunction, which opens its scope before evaluating them.
        if (!Emit(xoEnter, t, argc, 0)) return false;
        for (int k = 0; k < argc; ++k) {
            const bool last = k == argc - 1;
            int end = 0;
            if (!Expression(last ? ekParen : ekComma, end, depth + 1)) return false;
            if (end != (last ? tkCloseParen : tkComma)) return false;
        }
        --builtins_;
        // The arguments are replaced by one result: the stack count stays the same for one
        // argument and drops by 1 for two.
        return Emit(xoBuiltin, t, argc, 1 - argc) != nullptr;
    }

    const TDecodedCode& c_;
    int first_ = 0;  // the program's first op
    int count_;
    int pos_;
    int lines_ = 0;
    int stack_ = 0;
    int maxDepth_ = 0;
    int builtins_ = 0;
    int compareStart_ = 0;
    std::uint8_t failure_ = fcNone;
    int loops_ = 0;   // counting-loop bodies the ops being written are in
    int whiles_ = 0;  // while-loop bodies the ops being written are in
    TCodePrograms& p_;
};

template <class BuildFn>
void BuildInto(TCodeProgram& program, TCodePrograms& programs, BuildFn build) {
    // Ops of a failed build lie at the end of the shared array, so resetting `used` removes them.
    // The xpNone state then records that this place was tried without success.
    const std::uint16_t used = programs.used;
    if (build(program)) {
        program.state = xpReady;
    } else {
        programs.used = used;
        program = TCodeProgram{};
        program.state = xpNone;
    }
}

}  // namespace

void BuildExpressionProgram(const TDecodedCode& code, int count, int start, int endKind,
                            TCodePrograms& programs) {
    ProgramBuilder builder(code, count, start, programs);
    // There is one slot per start position whatever the end kind, so a program from an earlier
    // build with another kind is replaced.
    BuildInto(programs.expressions[start], programs,
              [&](TCodeProgram& p) { return builder.BuildExpression(endKind, p); });
}

void BuildRunProgram(const TDecodedCode& code, int count, int start, TCodePrograms& programs) {
    ProgramBuilder builder(code, count, start, programs);
    // Runs and single lines have separate slots, so the same start position can have one of each.
    BuildInto(programs.runs[start], programs, [&](TCodeProgram& p) { return builder.BuildRun(p); });
}

void BuildConditionProgram(const TDecodedCode& code, int count, TCodePrograms& programs) {
    // A condition's code is one whole condition, so it starts at token 1 and needs a single slot.
    ProgramBuilder builder(code, count, 1, programs);
    BuildInto(programs.condition, programs, [&](TCodeProgram& p) { return builder.BuildCondition(p); });
}

void BuildLineProgram(const TDecodedCode& code, int count, int start, TCodePrograms& programs) {
    ProgramBuilder builder(code, count, start, programs);
    BuildInto(programs.lines[start], programs, [&](TCodeProgram& p) { return builder.BuildLine(p); });
}

}  // namespace valdoran
