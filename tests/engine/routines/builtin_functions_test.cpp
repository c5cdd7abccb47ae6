/*
 * Checks EvalBuiltinFunction, which takes a token, two operands and a pair of options (tolerate
 * errors, counter) and gives back a value with two flags and an error text. A table drives the
 * plain results and the calculation errors. Separate tests cover toleration, tokens that are
 * refused, a call without a counter and the generator used when no random source is set. The
 * random source outlives a single test, so the tests that depend on it set it first.
 */
#include "engine/routines/builtin_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

#include "engine/language/tokens.h"
#include "engine/routines/routine_test_support.h"

namespace valdoran {
namespace {

constexpr Extended kPi = std::numbers::pi_v<Extended>;

using testing_support::Stored;  // x as it arrives from a stored 6-byte real

// One table row; y is 0 where the function has a single operand.
struct Call {
    int token;
    Extended x;
    Extended y;
    Extended expected;  // ignored when the call is a calculation error
    bool calcError;
};

// GoogleTest finds this by argument-dependent lookup and names a failing row with it, so it must
// stay in the namespace of Call.
std::ostream& operator<<(std::ostream& os, const Call& c) {
    return os << "token " << c.token << " (" << static_cast<double>(c.x) << ", "
              << static_cast<double>(c.y) << ")";
}

class BuiltinFunction : public testing::TestWithParam<Call> {
  protected:
    void SetUp() override {
        // A constant 0.25 makes tkZufall predictable: the argument 10 gives 10 * 0.25 = 2.5 in the
        // table.
        BuiltinRandomSource() = [] { return Extended(0.25); };
    }
    // Left in place, the constant would reach later tests in the same process.
    void TearDown() override { BuiltinRandomSource() = nullptr; }
};

TEST_P(BuiltinFunction, GivesItsValueOrACountedCalculationError) {
    const Call& c = GetParam();
    std::uint16_t count = 0;
    // Errors are not tolerated here, so ok must be the opposite of calcError, and the counter
    // leaves 0 only in error rows.
    const TBuiltinResult r = EvalBuiltinFunction(c.token, c.x, c.y, {false, &count});
    EXPECT_EQ(r.calcError, c.calcError);
    EXPECT_EQ(r.ok, !c.calcError);
    EXPECT_EQ(count, c.calcError ? 1 : 0);
    EXPECT_EQ(r.errorText, "");
    if (c.calcError) {
        EXPECT_EQ(r.value, 0);
    } else {
        // Angles come back as 6-byte reals.
        EXPECT_NEAR(static_cast<double>(r.value), static_cast<double>(c.expected), 1e-11);
    }
}

// Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4. For tkGDiv -1 becomes 65535, and
// 65535 / 2 is 32767; 65537 becomes 1, and 1 / 2 is 0. For tkModulo 65535 leaves 5 after division
// by 10. The divisors 65536 and 0.4 both end up as 0 and so give a calculation error.
INSTANTIATE_TEST_SUITE_P(
    Table, BuiltinFunction,
    testing::Values(Call{tkAbs, -2.5L, 0, 2.5L, false}, Call{tkArcSin, 1, 0, kPi / 2, false},
                    Call{tkArcSin, -1, 0, -kPi / 2, false}, Call{tkArcSin, 0.5L, 0, kPi / 6, false},
                    Call{tkArcSin, Stored(1.0000001L), 0, 0, true},
                    Call{tkArcSin, Stored(-1.0000001L), 0, 0, true}, Call{tkCos, 0, 0, 1, false},
                    Call{tkCos, kPi, 0, -1, false},
                    Call{tkCos, 1e19L, 0, 0, false},  // beyond the processor's range
                    Call{tkExp, 1, 0, std::numbers::e_v<Extended>, false},
                    Call{tkFrac, 2.75L, 0, 0.75L, false}, Call{tkFrac, -2.75L, 0, -0.75L, false},
                    Call{tkInt, -2.75L, 0, -2, false}, Call{tkInt, 2.75L, 0, 2, false},
                    Call{tkLn, std::numbers::e_v<Extended>, 0, 1, false}, Call{tkLn, 0, 0, 0, true},
                    Call{tkLn, -1, 0, 0, true}, Call{tkTan, 0, 0, 0, false},
                    Call{tkTan, kPi / 4, 0, 1, false}, Call{tkRound, 2.5L, 0, 2, false},
                    Call{tkRound, 3.5L, 0, 4, false}, Call{tkRound, -2.5L, 0, -2, false},
                    Call{tkRound, 2.51L, 0, 3, false}, Call{tkSin, kPi / 2, 0, 1, false},
                    Call{tkSin, -1e19L, 0, 0, false}, Call{tkZufall, 10, 0, 2.5L, false},
                    Call{tkZufall, 0, 0, 0, true}, Call{tkZufall, -1, 0, 0, true},
                    // arcustan takes y first, then x
                    Call{tkArcusTan, 1, 0, kPi / 2, false},
                    Call{tkArcusTan, -1, 0, -kPi / 2, false}, Call{tkArcusTan, 0, -1, kPi, false},
                    Call{tkArcusTan, 0, 1, 0, false}, Call{tkArcusTan, 1, 1, kPi / 4, false},
                    Call{tkArcusTan, -1, -1, -3 * kPi / 4, false}, Call{tkSqr, -3, 0, 9, false},
                    Call{tkSqrt, 0, 0, 0, false}, Call{tkSqrt, 16, 0, 4, false},
                    Call{tkSqrt, -1, 0, 0, true},
                    // gdiv and modulo work on the low 16 bits, unsigned
                    Call{tkGDiv, -1, 2, 32767, false}, Call{tkGDiv, 7, 2, 3, false},
                    Call{tkGDiv, 7.5L, 2, 4, false},  // 7.5 rounds to the even 8
                    Call{tkGDiv, 65537, 2, 0, false}, Call{tkGDiv, 1, 0, 0, true},
                    Call{tkModulo, 7, 3, 1, false}, Call{tkModulo, -1, 10, 5, false},
                    Call{tkModulo, 7, 65536, 0, true}, Call{tkModulo, 7, 0.4L, 0, true}));

TEST(BuiltinFunctionErrors, ToleratedCalculationErrorGoesOnWithZeroButIsCounted) {
    // Starting at 4 shows that the counter is raised, not set to 1.
    std::uint16_t count = 4;
    const TBuiltinResult r = EvalBuiltinFunction(tkLn, 0, 0, {true, &count});
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.calcError);
    EXPECT_EQ(r.value, 0);
    EXPECT_EQ(count, 5);
}

// A refused token is no calculation error: toleration does not rescue it and the counter stays
// untouched.
TEST(BuiltinFunctionErrors, CallsOfOtherTokensFailEvenWhenTolerated) {
    struct Case {
        int token;
        const char* text;
    };
    // The number is padded to two places, so 5 gets a blank after the colon while 17 and 123 get
    // none.
    const Case cases[] = {{5, "Funktionsaufruf fehlerhaft: 5"},
                          {17, "Funktionsaufruf fehlerhaft:17"},
                          {34, "Funktionsaufruf fehlerhaft:34"},
                          {75, "Funktionsaufruf fehlerhaft:75"},
                          {123, "Funktionsaufruf fehlerhaft:123"}};
    for (const Case& c : cases) {
        std::uint16_t count = 0;
        const TBuiltinResult r = EvalBuiltinFunction(c.token, 1, 1, {true, &count});
        EXPECT_FALSE(r.ok) << c.token;
        EXPECT_FALSE(r.calcError) << c.token;
        EXPECT_EQ(r.errorText, c.text);
        EXPECT_EQ(count, 0) << c.token;
        EXPECT_EQ(r.value, 0) << c.token;
    }
}

TEST(BuiltinFunctionErrors, WithoutACounterNothingIsCounted) {
    // Empty options mean no toleration and no counter; the error must still be reported in the
    // result.
    const TBuiltinResult r = EvalBuiltinFunction(tkSqrt, -4, 0, {});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.calcError);
}

TEST(BuiltinFunctionRandom, OwnGeneratorStaysBelowTheArgument) {
    // Without a source the function draws its own numbers, which must lie in the half-open range
    // from 0 up to 3.
    BuiltinRandomSource() = nullptr;
    for (int i = 0; i < 200; ++i) {
        const TBuiltinResult r = EvalBuiltinFunction(tkZufall, 3, 0, {});
        ASSERT_TRUE(r.ok);
        ASSERT_GE(r.value, 0);
        ASSERT_LT(r.value, 3);
    }
}

}  // namespace
}  // namespace valdoran
