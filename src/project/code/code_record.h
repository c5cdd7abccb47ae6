#pragma once
// TCodeRec: the compiled token code of a statement, condition, user
// procedure or user function, stored inside its owner record and written to
// the project files exactly as held in memory (1234 bytes).
//
//   0     token count n (at most 350)
//   2     constant count c (at most 30)
//   4     350 token bytes; token k (1..n) at 3 + k
//   354   350 operand words; the operand of token k at 352 + 2k
//   1054  30 numeric constants (TReal6); constant j (1..c) at 1048 + 6j
//
// Each token byte is a token number (1..62) or an operand class (63 and
// up). A keyword token's operand word repeats its token number; a numeric
// constant's operand word is the index of its constant; every other class
// holds the element number within its kind. The tokens keep the order of
// the source text. A code record is cleared to zero bytes before compiling.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "foundation/numbers/real6.h"
#include "foundation/files/records.h"

namespace valdoran {

inline constexpr std::size_t kMaxCodeTokens = 350;
inline constexpr std::size_t kMaxCodeConstants = 30;

VALDORAN_PACKED_BEGIN
struct VALDORAN_PACKED TCodeRec {
    std::uint16_t tokenCount;
    std::uint16_t constantCount;
    std::uint8_t tokens[kMaxCodeTokens];
    std::uint16_t operands[kMaxCodeTokens];
    TReal6 constants[kMaxCodeConstants];

    // Every byte set to 0: no tokens, no constants.
    void Clear() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }

    bool Empty() const { return tokenCount == 0; }
    bool TokensFull() const { return tokenCount >= kMaxCodeTokens; }
    bool ConstantsFull() const { return constantCount >= kMaxCodeConstants; }

    // Token and operand k, constant j, counted from 1; a number outside the
    // record's capacity reads 0 (a damaged count is never trusted beyond it).
    std::uint8_t Token(std::size_t k) const {
        return k >= 1 && k <= kMaxCodeTokens ? tokens[k - 1] : 0;
    }
    std::uint16_t Operand(std::size_t k) const {
        return k >= 1 && k <= kMaxCodeTokens ? operands[k - 1] : 0;
    }
    TReal6 Constant(std::size_t j) const {
        return j >= 1 && j <= kMaxCodeConstants ? constants[j - 1] : TReal6{};
    }
};
VALDORAN_PACKED_END

static_assert(sizeof(TCodeRec) == 1234);
static_assert(offsetof(TCodeRec, tokenCount) == 0);
static_assert(offsetof(TCodeRec, constantCount) == 2);
static_assert(offsetof(TCodeRec, tokens) == 4);
static_assert(offsetof(TCodeRec, operands) == 354);
static_assert(offsetof(TCodeRec, constants) == 1054);

}  // namespace valdoran
