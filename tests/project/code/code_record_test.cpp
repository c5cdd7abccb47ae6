/*
 * Checks a code record byte by byte: that clearing it leaves zeros, that it reports full at its
 * limits, and that numbers outside it are refused. Each test fills or clears its record first, so
 * no result depends on what a new one holds.
 */
#include "project/code/code_record.h"

#include <gtest/gtest.h>

#include <cstring>

namespace valdoran {
namespace {

TEST(CodeRecord, ClearLeavesOnlyZeroBytes) {
    TCodeRec code;
    // The nonzero fill makes any byte that Clear() misses show up, padding included.
    std::memset(static_cast<void*>(&code), 0xAB, sizeof code);
    code.Clear();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&code);
    for (std::size_t i = 0; i < sizeof code; ++i) ASSERT_EQ(bytes[i], 0) << i;
    EXPECT_TRUE(code.Empty());
}

TEST(CodeRecord, IsFullAt350TokensAnd30Constants) {
    TCodeRec code;
    code.Clear();
    struct Case {
        std::uint16_t tokens;
        std::uint16_t constants;
        bool tokensFull;
        bool constantsFull;
    };
    for (const Case c :
         {Case{0, 0, false, false}, Case{349, 29, false, false}, Case{350, 30, true, true}}) {
        code.tokenCount = c.tokens;
        code.constantCount = c.constants;
        EXPECT_EQ(code.TokensFull(), c.tokensFull) << c.tokens;
        EXPECT_EQ(code.ConstantsFull(), c.constantsFull) << c.constants;
    }
}

TEST(CodeRecord, NumbersOutsideTheRecordReadZero) {
    TCodeRec code;
    std::memset(static_cast<void*>(&code), 0xFF, sizeof code);  // a damaged record
    // Numbers start at 1. With every byte 0xFF, a zero can only come from the range check, while
    // token 350 still reads the stored byte.
    EXPECT_EQ(code.Token(0), 0);
    EXPECT_EQ(code.Token(351), 0);
    EXPECT_EQ(code.Operand(0), 0);
    EXPECT_EQ(code.Operand(351), 0);
    EXPECT_TRUE(code.Constant(0).IsZero());
    EXPECT_TRUE(code.Constant(31).IsZero());
    EXPECT_EQ(code.Token(350), 0xFF);
    EXPECT_EQ(code.Operand(350), 0xFFFF);
}

}  // namespace
}  // namespace valdoran
