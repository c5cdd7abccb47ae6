/*
 * Maintains the token code that the parser builds: parallel token and operand arrays plus a table
 * of numeric constants. A number token's operand is the 1-based index of its constant, so
 * AppendToken and DropLastToken change both tables together. AppendToken also notes the source
 * position after each token, which TokenEndPosition later returns for placing errors.
 */
#include "engine/compiler/code_buffer.h"

#include <algorithm>
#include <cstring>

#include "engine/compiler/compile_context.h"
#include "engine/language/tokens.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"

namespace valdoran {

namespace {

// Limits the loops to the array size when a record carries a count that is too large.
std::size_t TokenCount(const TCodeRec& code) {
    return std::min<std::size_t>(code.tokenCount, kMaxCodeTokens);
}

std::size_t ConstantCount(const TCodeRec& code) {
    return std::min<std::size_t>(code.constantCount, kMaxCodeConstants);
}

}  // namespace

void ClearCode(TCodeRec& code) {
    code.Clear();
}

bool CodeRecEqual(const TCodeRec& a, const TCodeRec& b) {
    if (a.tokenCount != b.tokenCount || a.constantCount != b.constantCount) return false;
    for (std::size_t k = 1; k <= TokenCount(a); ++k) {
        if (a.Token(k) != b.Token(k) || a.Operand(k) != b.Operand(k)) return false;
    }
    for (std::size_t j = 1; j <= ConstantCount(a); ++j) {
        // Constants are compared byte by byte, not as numbers.
        if (std::memcmp(&a.constants[j - 1], &b.constants[j - 1], sizeof(TReal6)) != 0)
            return false;
    }
    return true;
}

void RenumberOperandsAfterDelete(int deletedNumber, int operandClass, TCodeRec& code) {
    for (std::size_t k = 0; k < TokenCount(code); ++k) {
        // With deletedNumber 4, operand 5 becomes 4, while 3 and 4 stay as they are.
        if (code.tokens[k] == operandClass && code.operands[k] > deletedNumber) --code.operands[k];
    }
}

bool TCompileContext::AppendToken(int token, int number, TReal6 value) {
    if (code.tokenCount >= kMaxCodeTokens) {
        SetError("Codesegmentgrenze erreicht");
        return false;
    }
    bool ok = true;
    const std::size_t k = ++code.tokenCount;
    std::uint16_t operand = static_cast<std::uint16_t>(number);
    // For a numeric constant the number argument is replaced by the index of the new constant;
    // equal values are not merged.
    if (token == ocNumConst) {
        if (code.constantCount < kMaxCodeConstants) {
            const std::size_t c = ++code.constantCount;
            code.constants[c - 1] = value;
            operand = static_cast<std::uint16_t>(c);
        } else {
            SetError(InsertTextArg("Maximal # Konstanten zulässig! "_cp, "30"));
            ok = false;
        }
    }
    code.tokens[k - 1] = static_cast<std::uint8_t>(token);
    code.operands[k - 1] = operand;
    tokenEnds_[k - 1] = position;
    return ok;
}

int TCompileContext::TokenEndPosition(std::size_t k) const {
    // A k outside the code gives the current position.
    return k >= 1 && k <= code.tokenCount && k <= kMaxCodeTokens ? tokenEnds_[k - 1] : position;
}

void TCompileContext::RecodeToken(std::size_t k, int token, bool keyword) {
    if (k < 1 || k > code.tokenCount) return;
    code.tokens[k - 1] = static_cast<std::uint8_t>(token);
    // A keyword's operand repeats its token code; for other tokens the operand is kept.
    if (keyword) code.operands[k - 1] = static_cast<std::uint16_t>(token);
}

void TCompileContext::DropLastToken() {
    if (code.tokenCount == 0) return;
    const std::size_t k = code.tokenCount--;
    // The constant goes only if it is the last one, so the indexes held by earlier tokens stay
    // valid. With three constants, dropping a token with operand 3 leaves two.
    if (code.tokens[k - 1] == ocNumConst && code.constantCount > 0 &&
        code.operands[k - 1] == code.constantCount) {
        code.constants[code.constantCount - 1] = TReal6{};
        --code.constantCount;
    }
    // Cleared so that no old bytes remain behind the count.
    code.tokens[k - 1] = 0;
    code.operands[k - 1] = 0;
}

}  // namespace valdoran
