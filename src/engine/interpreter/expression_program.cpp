/*
 * Translates the tokens of an expression once into operations in a shared pool, operands before
 * their operator. BuildExpressionProgram lets a recursive descent go from Expression through Term
 * to Factor, and each level appends its operation after those of its operands. The entry at the
 * start position then gets the range of operations and the place where the expression ends; if the
 * descent gives up, the pool space is returned. Entries are found by token position, so they hold
 * only for the code they were built from, and Reset must come before the table serves other code.
 */
#include "engine/interpreter/expression_program.h"

#include <algorithm>

#include "engine/interpreter/decoded_code.h"
#include "engine/interpreter/expression.h"
#include "engine/language/token_help.h"
#include "engine/language/tokens.h"

namespace valdoran {

// Cleared entries are back in the unknown state. The old operations may stay, since with used at 0
// they are overwritten and no entry refers to them.
void TExpressionPrograms::Reset() {
    std::fill(std::begin(at), std::end(at), TExpressionProgram{});
    used = 0;
}

}  // namespace valdoran

namespace valdoran {

namespace {

// Walks the tokens of an expression exactly as the token-by-token
// evaluation reads them (Interpreter::ExpressionByTokens, Term, Factor and
// the built-in functions), writing ops instead of computing; any token
// that evaluation would refuse or that needs more than values gives up.
class ProgramBuilder {
  public:
    ProgramBuilder(const TDecodedCode& code, int count, int start, TExpressionPrograms& programs)
        : c_(code), count_(count), start_(start), pos_(start), p_(programs) {}

    // The entry is filled only after the whole expression has been translated. The limits on depth
    // (200) and stack (32) keep both values within their 8-bit fields.
    bool Build(int endKind, TExpressionProgram& out) {
        first_ = p_.used;
        int endToken = 0;
        if (!Expression(endKind, endToken, 1)) return false;
        out.first = static_cast<std::uint16_t>(first_);
        out.size = static_cast<std::uint16_t>(p_.used - first_);
        out.end = static_cast<std::uint16_t>(pos_);
        out.lines = static_cast<std::uint16_t>(lines_);
        out.count = static_cast<std::uint16_t>(count_);
        out.endToken = static_cast<std::uint8_t>(endToken);
        out.endKind = static_cast<std::uint8_t>(endKind);
        out.depth = static_cast<std::uint8_t>(maxDepth_);
        out.stack = static_cast<std::uint8_t>(maxStack_);
        return true;
    }

  private:
    // Positions run up to and including count_, so the code has ended only beyond it.
    bool AtEnd() const { return pos_ > count_; }
    int Peek() const { return AtEnd() ? 0 : c_.tokens[pos_]; }
    bool Read(int& t, int& n) {
        if (AtEnd()) return false;
        t = c_.tokens[pos_];
        n = c_.operands[pos_];
        ++pos_;
        return true;
    }

    // Follows the stack height the values will have at run time and gives up when the pool or the
    // stack would overflow. The position is the one reached so far: in a + b; the addition is
    // written after the ";" was read, just where the token evaluation would compute it.
    bool Emit(TExprOpKind kind, int token, int number, int stackChange) {
        if (p_.used >= TExpressionPrograms::kMaxOps) return false;
        stack_ += stackChange;
        if (stack_ > static_cast<int>(TExpressionPrograms::kMaxStack)) return false;
        maxStack_ = std::max(maxStack_, stack_);
        TExprOp& op = p_.ops[p_.used++];
        op.kind = kind;
        op.token = static_cast<std::uint8_t>(token);
        op.number = static_cast<std::uint16_t>(number);
        op.position = static_cast<std::uint16_t>(pos_);
        op.lines = static_cast<std::uint16_t>(lines_);
        return true;
    }

    static bool EndsTerm(int t) {
        return IsSignToken(t) || IsBoolConnective(t) || IsComparisonToken(t) || IsLineEndToken(t);
    }

    // For 2 + 3 * 4 the operations are 2, 3, 4, "*", "+", and the stack height goes 1, 2, 3, 2, 1,
    // so the program needs three places.
    bool Expression(int endKind, int& endToken, int depth) {
        if (depth > 200) return false;
        maxDepth_ = std::max(maxDepth_, depth);
        int stop = 0;
        if (!Term(endKind, stop, depth)) return false;
        while (stop == tkPlus || stop == tkMinus) {
            const int op = stop;
            if (!Term(endKind, stop, depth)) return false;
            if (!Emit(xoArith, op, 0, -1)) return false;
        }
        endToken = stop;
        return true;
    }

    // Must consume tokens and count line ends exactly as Interpreter::Term does, or the stored end
    // position and line count would not match the token evaluation.
    bool Term(int endKind, int& stop, int depth) {
        if (!Factor(depth)) return false;
        for (;;) {
            if (AtEnd()) {
                stop = 0;
                return true;
            }
            const int t = Peek();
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
            if (!Factor(depth)) return false;
            if (!Emit(xoArith, t, 0, -1)) return false;
        }
    }

    bool Factor(int depth) {
        int t = 0, n = 0;
        if (!Read(t, n)) return false;
        bool negate = false;
        if (IsSignToken(t)) {
            negate = t == tkMinus;
            // Giving up on a sign before a bracket leaves the error line to the token evaluation.
            if (!Read(t, n) || t == tkOpenParen) return false;
        }
        if (t == ocNumConst) {
            if (n < 1 || n > c_.constantCount || !Emit(xoConst, t, n, 1)) return false;
        } else if (IsVariableClass(t)) {
            // Only class and number are stored, not the value, so the program stays usable when
            // the variable changes.
            if (!Emit(xoVar, t, n, 1)) return false;
        } else if (t == tkOpenParen) {
            int end = 0;
            if (!Expression(ekParen, end, depth + 1) || end != tkCloseParen) return false;
        } else if (IsBuiltinFunctionToken(t)) {
            if (!Builtin(t, depth)) return false;
        } else {
            return false;
        }
        // The sign follows its operand and comes before any further factor: -2 * 3 becomes 2,
        // negate, 3, "*".
        return !negate || Emit(xoNeg, tkMinus, 0, 0);
    }

    bool Builtin(int t, int depth) {
        // Counts the functions currently open, as it is lowered again below, so 16 limits their
        // nesting and not their number in an expression.
        if (++builtins_ > 16) return false;
        const int argc = GetFunctionArgCount(t);
        int open = 0, n = 0;
        if (!Read(open, n) || open != tkOpenParen) return false;
        if (!Emit(xoEnter, t, argc, 0)) return false;
        for (int k = 0; k < argc; ++k) {
            const bool last = k == argc - 1;
            int end = 0;
            if (!Expression(last ? ekParen : ekComma, end, depth + 1)) return false;
            if (end != (last ? tkCloseParen : tkComma)) return false;
        }
        --builtins_;
        // The arguments are replaced by one result: two arguments lower the stack by 1, one
        // argument leaves it unchanged.
        return Emit(xoBuiltin, t, argc, 1 - argc);
    }

    const TDecodedCode& c_;
    int count_;
    int start_;
    int pos_;
    int lines_ = 0;
    int first_ = 0;
    int stack_ = 0;
    int maxStack_ = 0;
    int maxDepth_ = 0;
    int builtins_ = 0;
    TExpressionPrograms& p_;
};

}  // namespace

void BuildExpressionProgram(const TDecodedCode& code, int count, int start, int endKind,
                            TExpressionPrograms& programs) {
    TExpressionProgram& program = programs.at[start];
    // A failed build may already have written operations. Restoring this mark frees them, so
    // failed attempts do not use up the pool.
    const std::uint16_t used = programs.used;
    ProgramBuilder builder(code, count, start, programs);
    if (builder.Build(endKind, program)) {
        program.state = xpReady;
    } else {
        programs.used = used;
        program = TExpressionProgram{};
        // Set after the entry is cleared, as clearing alone would leave it unknown and invite
        // another attempt. A build that failed for lack of room in the pool also stays in this
        // state until Reset.
        program.state = xpNone;
    }
}

}  // namespace valdoran
