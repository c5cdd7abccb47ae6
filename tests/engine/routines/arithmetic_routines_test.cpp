/*
 * Calls the arithmetic routines by name through the RoutineTest fixture and checks the result, the
 * ok flag and the values left behind. Functions of plain values and procedures that write to their
 * arguments run from tables, one test per row, with a tolerance that grows with the expected
 * value. The routines for a variable's recorded minimum and maximum work on a small model instead,
 * which their fixture fills anew for each test. Single tests cover what a table row cannot show:
 * exact bit patterns, and flags or counters that are cleared by being read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/routines/routine_test_support.h"
#include "foundation/numbers/angles.h"
#include "project/variables/variable_access.h"

namespace valdoran {
namespace {

using testing_support::Arg;
using testing_support::CallResult;
using testing_support::RoutineTest;
using testing_support::Stored;

// Scaled by 1 plus the size of the expected value: near 0 it allows about 1e-9, at 180 about
// 1.8e-7. A fixed limit would be too strict for large values, which are stored as TReal6 with
// fewer digits than Extended.
constexpr Extended kTol = 1e-9L;

// --- functions of plain values

using testing_support::FunctionCase;

class ArithFunctionTest : public RoutineTest, public ::testing::WithParamInterface<FunctionCase> {};

TEST_P(ArithFunctionTest, GivesResultAndOk) {
    const FunctionCase& c = GetParam();
    CallResult r;
    // A braced argument list has its length fixed in the source, so rows with one or two arguments
    // get their own call. Longer rows are filled with zeros to eight: Maxi with 3, 4, 9, 2 is
    // called with 3, 4, 9, 2, 0, 0, 0, 0, and the count of 3 in front keeps the zeros out of the
    // result.
    switch (c.args.size()) {
        case 1:
            r = CallFunction(c.routine, {c.args[0]});
            break;
        case 2:
            r = CallFunction(c.routine, {c.args[0], c.args[1]});
            break;
        default: {
            std::vector<Extended> a = c.args;
            a.resize(8, 0);
            r = CallFunction(c.routine, {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]});
        }
    }
    EXPECT_NEAR(static_cast<double>(r.result), static_cast<double>(c.result),
                static_cast<double>(kTol * (1 + std::fabs(c.result))));
    EXPECT_EQ(r.ok, c.ok);
}

// Maxi, Mini and Mittelwert take a rounded count first, valid from 2 to 7: 2.4 counts as 2, so the
// mean of 1, 2 and 100 is 1.5. Outside that range Maxi and Mini give 0 with ok, while Mittelwert
// fails. Bit rounds both arguments, halves to even: 4.5 becomes 4, whose bit 0 is clear. GZDIV and
// GZMOD round before dividing, so 7.6 and 2.4 give 8 / 2 = 4 with remainder 0, and a divisor of
// 0.4 counts as zero and fails.
INSTANTIATE_TEST_SUITE_P(
    Table, ArithFunctionTest,
    ::testing::Values(
        FunctionCase{"MaxiOfThree", "Maxi", {3, 4, 9, 2}, 9, true},
        FunctionCase{"MiniOfThree", "Mini", {3, 4, 9, 2}, 2, true},
        FunctionCase{"MeanOfFour", "Mittelwert", {4, 1, 2, 3, 4}, 2.5L, true},
        FunctionCase{"MaxiOfAllSeven", "Maxi", {7, 1, 2, 3, 4, 5, 6, 7}, 7, true},
        FunctionCase{"MiniOfAllSeven", "Mini", {7, 7, 6, 5, 4, 3, 2, -1}, -1, true},
        FunctionCase{"MaxiIgnoresValuesBeyondCount", "Maxi", {2, 1, 2, 99}, 2, true},
        FunctionCase{"MeanCountRounds", "Mittelwert", {2.4L, 1, 2, 100}, 1.5L, true},
        FunctionCase{"MaxiOfOneIsZero", "Maxi", {1, 5}, 0, true},
        FunctionCase{"MiniOfEightIsZero", "Mini", {8, 1, 2, 3, 4, 5, 6, 7}, 0, true},
        FunctionCase{"MaxiNegativeCountIsZero", "Maxi", {-3, 5, 6}, 0, true},
        FunctionCase{"MeanOfOneFails", "Mittelwert", {1, 5}, 0, false},
        FunctionCase{"MeanOfEightFails", "Mittelwert", {8, 1, 2, 3, 4, 5, 6, 7}, 0, false},
        FunctionCase{"MeanOfNothingFails", "Mittelwert", {0}, 0, false},
        FunctionCase{"BitFifteen", "Bit", {32768, 15}, 1, true},
        FunctionCase{"BitSixteenFails", "Bit", {65536, 16}, 0, false},
        FunctionCase{"BitOfRoundedValue", "Bit", {5.4L, 0}, 1, true},
        FunctionCase{"BitRoundsHalfToEven", "Bit", {4.5L, 0}, 0, true},
        FunctionCase{"BitClear", "Bit", {65536, 15}, 0, true},
        FunctionCase{"BitOfNegative", "Bit", {-1, 15}, 1, true},
        FunctionCase{"BitNumberRounds", "Bit", {2, 0.6L}, 1, true},
        FunctionCase{"GZDIVTruncatesTowardZero", "GZDIV", {-7, 2}, -3, true},
        FunctionCase{"GZMODTakesDividendSign", "GZMOD", {-7, 2}, -1, true},
        FunctionCase{"GZDIVRoundsArguments", "GZDIV", {7.6L, 2.4L}, 4, true},
        FunctionCase{"GZMODRoundsArguments", "GZMOD", {7.6L, 2.4L}, 0, true},
        FunctionCase{"GZDIVNegativeDivisor", "GZDIV", {7, -2}, -3, true},
        FunctionCase{"GZMODNegativeDivisor", "GZMOD", {7, -2}, 1, true},
        FunctionCase{"GZMODBothNegative", "GZMOD", {-7, -2}, -1, true},
        FunctionCase{"GZDIVSaturates", "GZDIV", {-3e9L, 1}, -2147483647, true},
        FunctionCase{"GZDIVByZeroFails", "GZDIV", {5, 0}, 0, false},
        FunctionCase{"GZMODByRoundedZeroFails", "GZMOD", {5, 0.4L}, 0, false},
        FunctionCase{"DegreesOfPi", "Gradwinkel", {Pi6().ToExtended()}, 180, true},
        FunctionCase{"DegreesOfOne", "Gradwinkel", {1}, 57.295779513082320877L, true},
        FunctionCase{"RadiansOfNinety", "Bogenwinkel", {90}, Pi6().ToExtended() / 2, true},
        FunctionCase{"DegreesOverflowFails", "Gradwinkel", {1e38L}, 0, false}),
    [](const ::testing::TestParamInfo<FunctionCase>& i) { return std::string(i.param.label); });

// Compared without a tolerance, because a half or full turn must land on the stored constants
// themselves and a small error would otherwise go unseen.
TEST_F(RoutineTest, HalfAndFullTurnsConvertExactly) {
    EXPECT_EQ(CallFunction("Bogenwinkel", {180}).result, Pi6().ToExtended());
    EXPECT_EQ(CallFunction("Bogenwinkel", {360}).result, TwoPi6().ToExtended());
    EXPECT_EQ(CallFunction("Gradwinkel", {TwoPi6().ToExtended()}).result, 360);
}

TEST_F(RoutineTest, CalculationErrorsAreTakenOnce) {
    // Reading takes the counter: the first call returns 3 and sets it to 0, so the second finds
    // nothing.
    figures.divByZeroCount = 3;
    const CallResult first = CallFunction("Rechenfehler", {});
    EXPECT_TRUE(first.ok);
    EXPECT_EQ(first.result, 3);
    EXPECT_EQ(figures.divByZeroCount, 0);
    EXPECT_EQ(CallFunction("Rechenfehler", {}).result, 0);
}

// --- procedures on var arguments: the slots after the call

struct ProcedureCase {
    const char* label;
    const char* routine;
    std::vector<Extended> args;
    // May be shorter than the argument list; slots that are not listed are not checked.
    std::vector<Extended> slots;  // the first slots after the call
    // False does not imply unchanged slots: AddTo leaves its 1e38 alone on overflow, but
    // MakeZaehlwert still updates the count and the old value when it reports a value out of
    // range.
    bool ok;
};

class ArithProcedureTest : public RoutineTest,
                           public ::testing::WithParamInterface<ProcedureCase> {};

TEST_P(ArithProcedureTest, LeavesSlotsAndOk) {
    const ProcedureCase& c = GetParam();
    std::vector<Extended> a = c.args;
    // No row has more than four arguments, so one call with four serves the whole table; the slots
    // added here hold 0.
    a.resize(4, 0);
    const CallResult r = CallProcedure(c.routine, {a[0], a[1], a[2], a[3]});
    EXPECT_EQ(r.ok, c.ok);
    // The expected values count from 0, the slots of the call from 1.
    for (std::size_t k = 0; k < c.slots.size(); ++k) {
        EXPECT_NEAR(static_cast<double>(r.Slot(static_cast<int>(k) + 1)),
                    static_cast<double>(c.slots[k]),
                    static_cast<double>(kTol * (1 + std::fabs(c.slots[k]))))
            << "slot " << k + 1;
    }
}

// Pi as the routines store it, not a longer one, so the rows at plus and minus pi test the very
// edge, where the angle must stay as it is.
const Extended kPi6 = Pi6().ToExtended();
// One full turn, which AdaptWinkel adds or takes away: 7 becomes about -0.717 and -4 about 2.283.
// For 1e30 the expected value starts from Stored, because rounding such a number to a slot moves
// it by far more than a turn.
const Extended kTwoPi6 = TwoPi6().ToExtended();

INSTANTIATE_TEST_SUITE_P(
    Table, ArithProcedureTest,
    ::testing::Values(
        ProcedureCase{"AddTo", "AddTo", {5, 2.5L}, {7.5L, 2.5L}, true},
        ProcedureCase{"MulWith", "MulWith", {3, -2}, {-6, -2}, true},
        ProcedureCase{"AddToOverflowFailsUnchanged", "AddTo", {1e38L, 1e38L}, {1e38L}, false},
        ProcedureCase{"MulWithOverflowFailsUnchanged", "MulWith", {1e30L, 1e30L}, {1e30L}, false},
        ProcedureCase{"AktuBitClearsOnRoundedZero", "AktuBit", {15, 3, 0.4L}, {7}, true},
        ProcedureCase{"AktuBitSets", "AktuBit", {5.4L, 1, 1}, {7}, true},
        ProcedureCase{"AktuBitClampsValue", "AktuBit", {0, 2, 300}, {4}, true},
        ProcedureCase{"AktuBitNegativeValueClears", "AktuBit", {15, 0, -5}, {14}, true},
        ProcedureCase{"AktuBitSignBit", "AktuBit", {0, 31, 1}, {-2147483648.0L}, true},
        ProcedureCase{"AktuBitThirtyTwoFails", "AktuBit", {9, 32, 1}, {9}, false},
        ProcedureCase{"AktuBitBeyondByteFails", "AktuBit", {9, 1000, 1}, {9}, false},
        ProcedureCase{"AktuMinMaxLowersMin", "AktuMinMax", {5, 7, 9}, {5, 5, 9}, true},
        ProcedureCase{"AktuMinMaxRaisesMax", "AktuMinMax", {5, 1, 3}, {5, 1, 5}, true},
        ProcedureCase{"AktuMinMaxInside", "AktuMinMax", {5, 1, 9}, {5, 1, 9}, true},
        ProcedureCase{"AktuMinMaxBoth", "AktuMinMax", {5, 7, 3}, {5, 5, 5}, true},
        ProcedureCase{"ZaehlerCountsChange", "Zaehler", {1, 1, 0, 10}, {1, 1, 1, 11}, true},
        ProcedureCase{
            "ZaehlerKeepsUnroundedSignal", "Zaehler", {2, 0.6L, 0, 10}, {2, 0.6L, 0.6L, 12}, true},
        ProcedureCase{
            "ZaehlerIgnoresSameRounded", "Zaehler", {-1, 0.4L, 0, 10}, {-1, 0.4L, 0, 10}, true},
        ProcedureCase{"ZaehlerCountsDown", "Zaehler", {-1, 0, 1, 10}, {-1, 0, 0, 9}, true},
        ProcedureCase{"ZaehlwertWrapsUpwards", "MakeZaehlwert", {10, 3, 98, 100}, {15, 3, 3}, true},
        ProcedureCase{
            "ZaehlwertWrapsDownwards", "MakeZaehlwert", {10, 98, 3, 100}, {5, 98, 98}, true},
        ProcedureCase{"ZaehlwertPlainStep", "MakeZaehlwert", {10, 60, 50, 100}, {20, 60, 60}, true},
        ProcedureCase{
            "ZaehlwertHalfRangeIsWrap", "MakeZaehlwert", {10, 50, 0, 100}, {-40, 50, 50}, true},
        ProcedureCase{"ZaehlwertNoStep", "MakeZaehlwert", {10.4L, 5, 5, 100}, {10.4L, 5, 5}, true},
        ProcedureCase{"ZaehlwertOutOfRangeStillUpdates",
                      "MakeZaehlwert",
                      {10, 130, 90, 100},
                      {50, 130, 130},
                      false},
        ProcedureCase{
            "ZaehlwertRoundsCount", "MakeZaehlwert", {10.4L, 6, 5, 100}, {11, 6, 6}, true},
        ProcedureCase{"ZaehlwertSaturatedValues",
                      "MakeZaehlwert",
                      {0, 3e9L, -3e9L, 2},
                      {4294967292.0L, 3e9L, 2147483647.0L},
                      false},
        ProcedureCase{"AdaptWinkelAbovePi", "AdaptWinkel", {7}, {7 - kTwoPi6}, true},
        ProcedureCase{"AdaptWinkelBelowMinusPi", "AdaptWinkel", {-4}, {-4 + kTwoPi6}, true},
        ProcedureCase{"AdaptWinkelKeepsPi", "AdaptWinkel", {kPi6}, {kPi6}, true},
        ProcedureCase{"AdaptWinkelKeepsMinusPi", "AdaptWinkel", {-kPi6}, {-kPi6}, true},
        ProcedureCase{"AdaptWinkelHugeEndsInRange",
                      "AdaptWinkel",
                      {1e30L},
                      {std::remainder(Stored(1e30L), kTwoPi6)},
                      true}),
    [](const ::testing::TestParamInfo<ProcedureCase>& i) { return std::string(i.param.label); });

// Looks at the stored TReal6 itself instead of the converted slot, so even a difference in the
// last bit fails.
TEST_F(RoutineTest, AdaptWinkelOfExactValuesIsBitExact) {
    EXPECT_EQ(CallProcedure("AdaptWinkel", {kPi6}).block.values[0], Pi6());
    EXPECT_EQ(CallProcedure("AdaptWinkel", {7}).block.values[0], TReal6::From(7 - kTwoPi6));
}

// --- the recorded minimum and maximum of a variable

class MinMaxRoutineTest : public RoutineTest {
  protected:
    // Minimum, maximum and current value all differ, within a variable and between the two, so a
    // routine that reads the wrong field or table gives a wrong number. The 77 of the system
    // variable is a trap: Maximum must answer 0 for it, not 77. User variable 2 only exists to set
    // the upper limit of valid numbers.
    MinMaxRoutineTest() {
        model.variablen.SetCount(2);
        AVAR& v = model.variablen[1];
        v.runMinimum = -2;
        v.runMaximum = 8;
        v.wert = 3;
        model.iovars.SetCount(1);
        IOVAR& io = model.iovars[1];
        io.runMinimum = 0;
        io.runMaximum = 100;
        io.wert = 50;
        model.sysvars.SetCount(1);
        model.sysvars[1].runMaximum = 77;
        model.textvars.SetCount(1);
    }
    AVAR& var() { return model.variablen[1]; }
    IOVAR& io() { return model.iovars[1]; }
};

struct RefCase {
    const char* label;
    const char* function;
    // The class as a routine receives it; user and IO variables can come under two numbers each,
    // see the table.
    int operandClass;
    int number;
    Extended result;
};

class RecordedMinMaxTest : public MinMaxRoutineTest,
                           public ::testing::WithParamInterface<RefCase> {};

TEST_P(RecordedMinMaxTest, ReadsWithoutFailing) {
    const RefCase& c = GetParam();
    const CallResult r = CallFunction(c.function, {Arg::Var(c.operandClass, c.number)});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.result, c.result);
}

// 72 and 73 are the compiled numbers for user and IO variables and must reach the same entries as
// kClassVar and kClassIOVar. What has no recorded range gives 0 and still ok: system and text
// variables, user variable 5 where only two exist, and a slot of the caller itself.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordedMinMaxTest,
    ::testing::Values(RefCase{"UserMaximum", "Maximum", kClassVar, 1, 8},
                      RefCase{"UserMinimum", "Minimum", kClassVar, 1, -2},
                      RefCase{"UserInCompiledNumbering", "Maximum", 72, 1, 8},
                      RefCase{"IOMaximum", "Maximum", kClassIOVar, 1, 100},
                      RefCase{"IOMinimumCompiledNumbering", "Minimum", 73, 1, 0},
                      RefCase{"SystemVariableIsZero", "Maximum", kClassSysVar, 1, 0},
                      RefCase{"TextVariableIsZero", "Maximum", kClassTextVar, 1, 0},
                      RefCase{"UnknownUserVariableIsZero", "Maximum", kClassVar, 5, 0},
                      RefCase{"OwnSlotIsZero", "Minimum", 3, 1, 0}),
    [](const ::testing::TestParamInfo<RefCase>& i) { return std::string(i.param.label); });

TEST_F(MinMaxRoutineTest, SetMaxAndSetMinStoreOnUserAndIOVariables) {
    EXPECT_TRUE(CallProcedure("SetMax", {Arg::Var(kClassVar, 1), 20}).ok);
    EXPECT_EQ(var().runMaximum.ToExtended(), 20);
    // The other end of the range must not move when one end is set.
    EXPECT_EQ(var().runMinimum.ToExtended(), -2);
    EXPECT_TRUE(CallProcedure("SetMin", {Arg::Var(73, 1), -5}).ok);
    EXPECT_EQ(io().runMinimum.ToExtended(), -5);
    EXPECT_EQ(io().runMaximum.ToExtended(), 100);
}

TEST_F(MinMaxRoutineTest, OtherArgumentsFailAndChangeNothing) {
    // Wrong in two ways: the first two are classes without a settable range, the last two are
    // numbers just outside their tables, 3 where two variables exist and 0 below the first entry.
    const std::vector<Arg> others = {Arg::Var(kClassSysVar, 1), Arg::Var(kClassTextVar, 1),
                                     Arg::Var(kClassVar, 2 + 1), Arg::Var(kClassIOVar, 0)};
    for (const Arg& a : others) {
        // Puts class and number into one figure for the failure message; class 73 with number 1
        // would show as 73001.
        SCOPED_TRACE(a.operandClass * 1000 + a.number);
        EXPECT_FALSE(CallProcedure("SetMax", {a, 20}).ok);
        EXPECT_FALSE(CallProcedure("SetMin", {a, 20}).ok);
        EXPECT_FALSE(CallProcedure("ResetMinMax", {a}).ok);
    }
    // A refused call must not write before it fails, so the values from the fixture have to be
    // there still.
    EXPECT_EQ(model.sysvars[1].runMaximum.ToExtended(), 77);
    EXPECT_EQ(var().runMaximum.ToExtended(), 8);
}

// Both ends collapse onto the current value: -2 to 8 becomes 3 to 3 for the user variable, and 0
// to 100 becomes 50 to 50 for the IO variable.
TEST_F(MinMaxRoutineTest, ResetMinMaxTakesTheCurrentValue) {
    EXPECT_TRUE(CallProcedure("ResetMinMax", {Arg::Var(kClassVar, 1)}).ok);
    EXPECT_EQ(var().runMinimum.ToExtended(), 3);
    EXPECT_EQ(var().runMaximum.ToExtended(), 3);
    EXPECT_TRUE(CallProcedure("ResetMinMax", {Arg::Var(kClassIOVar, 1)}).ok);
    EXPECT_EQ(io().runMinimum.ToExtended(), 50);
    EXPECT_EQ(io().runMaximum.ToExtended(), 50);
}

TEST_F(MinMaxRoutineTest, RangeErrorIsReadOnceAndCleared) {
    // Both flags are set before the loop, so clearing the one of the user variable must leave the
    // one of the IO variable for the second pass.
    var().betriebsbereich.violated = 1;
    io().betriebsbereich.violated = 1;
    for (const Arg& a : {Arg::Var(kClassVar, 1), Arg::Var(kClassIOVar, 1)}) {
        const CallResult first = CallFunction("BetrBerFehler", {a});
        EXPECT_TRUE(first.ok);
        EXPECT_EQ(first.result, 1);
        EXPECT_EQ(CallFunction("BetrBerFehler", {a}).result, 0);
    }
    EXPECT_EQ(var().betriebsbereich.violated, 0);
    // The permitted range's flag is another one.
    var().zulaessigerBereich.violated = 1;
    EXPECT_EQ(CallFunction("BetrBerFehler", {Arg::Var(kClassVar, 1)}).result, 0);
    // The call must neither report this flag nor clear it on the way.
    EXPECT_EQ(var().zulaessigerBereich.violated, 1);
}

// Unlike SetMax, SetMin and ResetMinMax, which fail on such arguments, this function answers 0 and
// stays ok, so a caller cannot tell an unknown variable from one without an error.
TEST_F(MinMaxRoutineTest, RangeErrorOfOtherArgumentsIsZeroWithoutFailing) {
    for (const Arg& a : {Arg::Var(kClassSysVar, 1), Arg::Var(kClassVar, 9), Arg::Var(3, 1)}) {
        const CallResult r = CallFunction("BetrBerFehler", {a});
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.result, 0);
    }
}

}  // namespace
}  // namespace valdoran
