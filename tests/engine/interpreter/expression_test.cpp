/*
 * Token codes written in the fixture's word notation go through the interpreter here, and the
 * tests compare the value, error line or counter that comes out. Two tables run assignments
 * through RunCode, one for codes that succeed and one for codes that fail, and a third hands
 * conditions to EvalConditionCode. The single tests between them set a parameter or a flag in the
 * model first and then look at the run error, the counters or the read counts. A test gets its own
 * model and interpreter from the fixture, so variables not set beforehand start fresh.
 */
#include <gtest/gtest.h>

#include "engine/interpreter/interp_fixture.h"

namespace valdoran::testing_interp {
namespace {

struct ArithCase {
    const char* code;   // assigns v1; v2 = 5, v3 = -2 beforehand
    Extended expected;  // rounded to a 6-byte real
    int divByZero;
};

class ArithmeticTest : public InterpreterTest, public ::testing::WithParamInterface<ArithCase> {};

// The expected value takes the same trip through a 6-byte real as the stored one, so exact
// comparison works even for 1 / 3. A stack level of 0 afterwards shows that the evaluation removed
// all it had pushed.
TEST_P(ArithmeticTest, AssignsTheValueOfTheExpression) {
    const ArithCase& c = GetParam();
    SetV(2, 5);
    SetV(3, -2);
    const TCodeRun r = Run(c.code);
    ASSERT_TRUE(r.ok) << c.code;
    EXPECT_EQ(V(1), TReal6::From(c.expected).ToExtended()) << c.code;
    EXPECT_EQ(in.counters.divByZeroCount, c.divByZero);
    EXPECT_EQ(in.StackLevel(), 0);
}

// Division by zero yields 0 and the sum goes on: 1 + 5 / 0 + 2 / 0 is 1 + 0 + 0 = 1 with two
// counts. For mod and div a zero divisor gives back the left operand and leaves that counter
// alone. 7.6 div 2 becomes 8 div 2 = 4. The gdiv result equals 65535 div 2, which is -1 read as an
// unsigned 16-bit word.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArithmeticTest,
    ::testing::Values(
        ArithCase{"v1 = 2 + 3 * 4 ;", 14, 0},  // * before +
        ArithCase{"v1 = 10 - 4 - 3 ;", 3, 0},  // left to right
        ArithCase{"v1 = 24 / 4 / 2 ;", 3, 0}, ArithCase{"v1 = ( 2 + 3 ) * 4 ;", 20, 0},
        ArithCase{"v1 = 0 - ( 1 + v2 ) ;", -6, 0}, ArithCase{"v1 = - v2 * 2 ;", -10, 0},
        ArithCase{"v1 = v2 - - 1 ;", 6, 0}, ArithCase{"v1 = 7 / 0 ;", 0, 1},  // defined: 0, counted
        ArithCase{"v1 = 1 + v2 / 0 + 2 / 0 ;", 1, 2},
        ArithCase{"v1 = 1 / 3 ;", 1.0L / 3, 0},  // stored as a 6-byte real
        ArithCase{"v1 = 7 mod 3 ;", 1, 0}, ArithCase{"v1 = - 7 mod 3 ;", -1, 0},  // sign of a
        ArithCase{"v1 = 7 div 2 ;", 3, 0}, ArithCase{"v1 = v3 div 2 ;", -1, 0},   // truncating
        ArithCase{"v1 = 7 mod 0 ;", 7, 0},                                        // b = 0 leaves a
        ArithCase{"v1 = 7 div 0 ;", 7, 0},
        ArithCase{"v1 = 7.6 div 2 ;", 4, 0},  // rounded to integers first
        ArithCase{"v1 = sqrt ( 16 ) + abs ( v3 ) ;", 6, 0},
        ArithCase{"v1 = gdiv ( - 1 , 2 ) ;", 32767, 0},
        ArithCase{"v1 = 2 * ( 3 + ( 4 - 1 ) * 2 ) ;", 18, 0}));

struct FailCase {
    const char* code;
    const char* line;  // part of an error line
};

class FailingExpressionTest : public InterpreterTest,
                              public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailingExpressionTest, FailsWithItsErrorLineAndLeavesTheVariable) {
    const FailCase& c = GetParam();
    // A start value other than 0 tells an untouched variable from one that a failed assignment has
    // set to 0.
    SetV(1, 42);
    const TCodeRun r = Run(c.code);
    EXPECT_FALSE(r.ok) << c.code;
    EXPECT_EQ(V(1), 42) << c.code;
    EXPECT_TRUE(HasLine(c.line)) << c.code << " lacks " << c.line;
}

// v9 lies beyond the fixture's six variables. The code "v1 = 1 +" has four tokens, so looking for
// the missing operand reads position 5 of 4, the two numbers in its error line. A sign directly
// before a bracket is refused, which is why the arithmetic cases write 0 - ( ... ).
INSTANTIATE_TEST_SUITE_P(Cases, FailingExpressionTest,
                         ::testing::Values(FailCase{"v1 = - ( 1 ) ;", "Klammer nach Vorzeichen"},
                                           FailCase{"v1 = ln ( 0 ) ;",
                                                    "Codepos"},  // a calculation error
                                           FailCase{"v1 2 ;", "Zuweisung nicht gefunden 70"},
                                           FailCase{"v1 = v9 ;", " Lesefehler [72 9]"},
                                           FailCase{"v1 = ( 1 + 2 ;", "erwartet"},
                                           FailCase{"v1 = 1 +", "read hinter codeende 5 4"},
                                           FailCase{"v1 = 1e30 * 1e30 ;", "Gleitkomma"}));

// The same ln ( 0 ) ends the run in the failing cases. With the parameter set it counts as 0, so 5
// + 0 is stored, and the counter is what still tells of the error.
TEST_F(InterpreterTest, ToleratedCalculationErrorGoesOnWithZero) {
    m.param.rechenfehlerIgnorieren = 1;
    ASSERT_TRUE(Run("v1 = 5 + ln ( 0 ) ;").ok);
    EXPECT_EQ(V(1), 5);
    EXPECT_EQ(in.counters.calcErrorCount, 1);
}

// exp ( 100 ) is about 2.7e43, too large for a 6-byte real. The search text is plain ASCII, so the
// match does not depend on how an umlaut in the message is encoded.
TEST_F(InterpreterTest, OverflowBecomesARunErrorWithoutException) {
    const TCodeRun r = Run("v1 = exp ( 100 ) ;");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(m.runError.errorNr, kErrSkip);
    EXPECT_NE(m.runError.text.str().find("berlauf"), std::string::npos);
}

TEST_F(InterpreterTest, AssignmentToAConstantFailsWithTheWriteErrorLine) {
    m.variablen[2].istKonstante = 1;
    EXPECT_FALSE(Run("v2 = 1 ;").ok);
    EXPECT_TRUE(HasLine(" 0:Cschreibfehler [72 2]"));
}

// --- conditions

struct CondCase {
    const char* code;  // v1 = 1, v2 = 2, v3 = 3
    bool expected;
};

class ConditionTest : public InterpreterTest, public ::testing::WithParamInterface<CondCase> {};

TEST_P(ConditionTest, GivesItsValue) {
    SetV(1, 1);
    SetV(2, 2);
    SetV(3, 3);
    // Starting from the opposite value makes the test fail if the evaluation succeeds without
    // writing its result.
    bool value = !GetParam().expected;
    ASSERT_TRUE(Cond(GetParam().code, value)) << GetParam().code;
    EXPECT_EQ(value, GetParam().expected) << GetParam().code;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConditionTest,
    ::testing::Values(CondCase{"v1 = 1", true}, CondCase{"v1 < 1", false},
                      CondCase{"v1 <= 1", true}, CondCase{"v2 > 1", true},
                      CondCase{"v2 >= 3", false}, CondCase{"v1 <> 1", false},
                      CondCase{"v1 ! 2", true}, CondCase{"v1 + v2 = v3 ;", true},
                      CondCase{"( v1 + 1 ) * 2 = 4", true},  // a bracketed operand
                      CondCase{"( v1 = 1 ) and ( v2 = 9 )", false},
                      CondCase{"( v1 = 1 ) or ( v2 = 9 )", true},
                      // strictly left to right: (false and false) or true
                      CondCase{"( v1 = 9 ) and ( v2 = 9 ) or ( v3 = 3 )", true},
                      // and (true or false) and false: no precedence of "und"
                      CondCase{"( v1 = 1 ) or ( v2 = 9 ) and ( v3 = 9 )", false},
                      CondCase{"( ( v1 = 1 ) and ( v2 = 2 ) ) and ( v3 = 3 )", true},
                      // exact, without tolerance
                      CondCase{"1 / 3 = 0.3333333333", false}, CondCase{"v1 + 0.0000001 > 1", true},
                      CondCase{"0.5 + 0.25 = 0.75", true}));

// The first comparison is already false, yet v2 and v3 are read once each: "and" does not cut the
// evaluation short, and no operand is read twice.
TEST_F(InterpreterTest, EveryBracketedConditionIsEvaluated) {
    SetV(1, 0);
    bool value = true;
    ASSERT_TRUE(Cond("( v1 = 1 ) and ( v2 = 1 ) and ( v3 = 1 )", value));
    EXPECT_FALSE(value);
    for (int n : {1, 2, 3}) EXPECT_EQ(m.variablen[static_cast<std::size_t>(n)].runReads, 1) << n;
}

// Three ways to fail: no tokens at all, an expression that ends without a comparison, and a
// variable where "and" or "or" has to join two brackets.
TEST_F(InterpreterTest, EmptyOrBrokenConditionFails) {
    bool value = true;
    EXPECT_FALSE(Cond("", value));
    EXPECT_FALSE(Cond("v1 + 1", value));  // no comparison
    EXPECT_TRUE(HasLine(":Vergleich Operarator ist fehlerhaft"));
    EXPECT_FALSE(Cond("( v1 = 1 ) v2 ( v2 = 1 )", value));
    EXPECT_TRUE(HasLine(":Vergleichsop:"));
}

}  // namespace
}  // namespace valdoran::testing_interp
