/*
 * Calls the date and time routines by name through RoutineTest and compares their results, ok
 * flags and written-back arguments. Two tables cover the routines that work on their arguments
 * alone; a third fixture replaces the tick source and the clock for those that read the time.
 * Dates are numbers built as (year - 1900) * 10000 + month * 100 + day, so 1000101 is 1 January
 * 2000. Linear time counts seconds from the start of that day.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/routines/routine_test_support.h"
#include "foundation/time/system_clock.h"
#include "foundation/time/ticks.h"

namespace valdoran {
namespace {

using testing_support::CallResult;
using testing_support::RoutineTest;

// Seconds in a day, the step between two dates in linear time.
constexpr Extended kDay = 86400;

using testing_support::FunctionCase;

class DateTimeFunctionTest : public RoutineTest,
                             public ::testing::WithParamInterface<FunctionCase> {};

TEST_P(DateTimeFunctionTest, GivesResultAndOk) {
    const FunctionCase& c = GetParam();
    // A row must carry one or two arguments: an empty list would be read past its end, and a third
    // argument would be ignored.
    const CallResult r = c.args.size() == 1 ? CallFunction(c.routine, {c.args[0]})
                                            : CallFunction(c.routine, {c.args[0], c.args[1]});
    EXPECT_EQ(r.result, c.result);
    EXPECT_EQ(r.ok, c.ok);
}

// Zeitabstand is the first time minus the second, plus 86400 if negative: 3600 - 7200 + 86400 =
// 82800. Times outside the day still give that value, but with ok false. LiWochentag counts from
// Monday as 0, so the start, a Saturday, gives 5. Day 59 is 29 February, after 31 days of January
// and 28 of February. The last row spans 100 years with 25 leap days, 36525 days or 3155760000
// seconds, more than a signed 32-bit integer holds.
INSTANTIATE_TEST_SUITE_P(
    Table, DateTimeFunctionTest,
    ::testing::Values(
        FunctionCase{"TimeDistAcrossMidnight", "Zeitabstand", {3600, 7200}, 82800, true},
        FunctionCase{"TimeDistSameDay", "Zeitabstand", {7200, 3600}, 3600, true},
        FunctionCase{"TimeDistLastSecond", "Zeitabstand", {0, 86399}, 1, true},
        FunctionCase{"TimeDistEqual", "Zeitabstand", {500, 500}, 0, true},
        FunctionCase{"TimeDistRoundsArguments", "Zeitabstand", {10.6L, 0.4L}, 11, true},
        FunctionCase{"TimeDistBeyondDayFailsWithValue", "Zeitabstand", {90000, 0}, 90000, false},
        FunctionCase{"TimeDistFullDayFails", "Zeitabstand", {0, 86400}, 0, false},
        FunctionCase{"TimeDistNegativeFails", "Zeitabstand", {-1, 0}, 86399, false},
        FunctionCase{"DaycountForward", "Tagzahl", {1000101, 1000102}, 1, true},
        FunctionCase{"DaycountBackward", "Tagzahl", {1000102, 1000101}, -1, true},
        FunctionCase{"DaycountLeapYear", "Tagzahl", {1000101, 1010101}, 366, true},
        FunctionCase{"DaycountBefore2000", "Tagzahl", {991231, 1000101}, 1, true},
        FunctionCase{"WeekdayOfStartIsSaturday", "LiWochentag", {0}, 5, true},
        FunctionCase{"WeekdayMonday", "LiWochentag", {kDay * 2}, 0, true},
        FunctionCase{"WeekdaySundayEvening", "LiWochentag", {kDay * 2 - 1}, 6, true},
        FunctionCase{"WeekdayNegativeFails", "LiWochentag", {-1}, 0, false},
        FunctionCase{"DateOfStart", "LiDatum", {0}, 1000101, true},
        FunctionCase{"DateOfFebruary", "LiDatum", {kDay * 31 + 5}, 1000201, true},
        FunctionCase{"DateOfLeapDay", "LiDatum", {kDay * 59}, 1000229, true},
        FunctionCase{"DateNegativeFails", "LiDatum", {-1}, 0, false},
        FunctionCase{"TimeOfDay", "LiUhrzeit", {kDay + 3661}, 3661, true},
        FunctionCase{"TimeOfDayRounds", "LiUhrzeit", {59.5L}, 60, true},
        FunctionCase{"TimeOfDayNegativeFails", "LiUhrzeit", {-5}, 0, false},
        FunctionCase{"LinTimeAnyTime", "Linzeit", {1000131, 90000}, 30 * kDay + 90000, true},
        FunctionCase{"LinTimeNegativeTime", "Linzeit", {1000101, -10}, -10, true},
        FunctionCase{"LinTimeBefore2000", "Linzeit", {991231, 0}, -kDay, true},
        FunctionCase{"LinTimeThirtyFirstFebruaryFails", "Linzeit", {1000231, 0}, 0, false},
        FunctionCase{"LinTimeNoDateFails", "Linzeit", {0, 100}, 0, false},
        FunctionCase{
            "LinTimeBeyond32BitsDoesNotWrap", "Linzeit", {2000101, 0}, 36525 * kDay, true}),
    [](const ::testing::TestParamInfo<FunctionCase>& i) { return std::string(i.param.label); });

// Slots count from 1, so Slot(1) is the first argument after the call.
TEST_F(RoutineTest, MikroSecGivesZeroAndKeepsItsArgument) {
    const CallResult r = CallFunction("MikroSec", {42});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.Slot(1), 42);
}

// One row for a routine that answers through its var arguments. The label becomes part of the test
// name, so it must be unique and hold only letters, digits or underscores.
struct SplitCase {
    const char* label;
    const char* routine;
    Extended input;
    std::vector<Extended> parts;  // the slots after the input's
    bool ok;
};

class DateSplitTest : public RoutineTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(DateSplitTest, WritesItsVarArguments) {
    const SplitCase& c = GetParam();
    // The var arguments hold 7 before the call.
    const CallResult r = CallProcedure(c.routine, {c.input, 7, 7, 7});
    EXPECT_EQ(r.ok, c.ok);
    // Slot 1 is the input, so part k is found in slot k + 2. Only the listed parts are compared:
    // three for DatumSplit, two for LinzeitSplit.
    for (std::size_t k = 0; k < c.parts.size(); ++k)
        EXPECT_EQ(r.Slot(static_cast<int>(k) + 2), c.parts[k]) << "part " << k + 1;
}

// DatumSplit only takes the digits apart: 1181399 gives 118, 13 and 99, though no such date
// exists. A zero day or month becomes 1, but an input of zero or below gives three zeros.
// LinzeitSplit fails on a negative input instead, and the 7s that remain show that it wrote
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, DateSplitTest,
    ::testing::Values(
        SplitCase{"DateParts", "DatumSplit", 1231231, {123, 12, 31}, true},
        SplitCase{"DayZeroGivenAsOne", "DatumSplit", 1180500, {118, 5, 1}, true},
        SplitCase{"MonthZeroGivenAsOne", "DatumSplit", 1180015, {118, 1, 15}, true},
        SplitCase{"NoValidityTest", "DatumSplit", 1181399, {118, 13, 99}, true},
        SplitCase{"ZeroGivesZeros", "DatumSplit", 0, {0, 0, 0}, true},
        SplitCase{"NegativeGivesZeros", "DatumSplit", -5, {0, 0, 0}, true},
        SplitCase{"LinTimeParts", "LinzeitSplit", kDay * 31 + 7200, {1000201, 7200}, true},
        SplitCase{"LinTimeStart", "LinzeitSplit", 0, {1000101, 0}, true},
        SplitCase{"LinTimeNegativeFailsUnchanged", "LinzeitSplit", -1, {7, 7}, false}),
    [](const ::testing::TestParamInfo<SplitCase>& i) { return std::string(i.param.label); });

// --- the clock

class ClockRoutineTest : public RoutineTest {
  protected:
    // The hooks read the members at the time of each call, so a test can move the clock by
    // assigning to ticks or now.
    ClockRoutineTest() {
        SetTickSource([this] { return ticks; });
        SetNowHook([this] { return now; });
    }
    // Both hooks hold a pointer to this fixture and must be gone before it is destroyed.
    ~ClockRoutineTest() override {
        SetTickSource({});
        SetNowHook({});
    }
    std::uint64_t ticks = 0;
    // Ten and a half seconds into 2 January 2000.
    TDateTimeValue now{2000, 1, 2, 0, 0, 10, 500};
};

TEST_F(ClockRoutineTest, MillisecondsSinceTheRunStarted) {
    figures.startTicks = 1000;
    ticks = 1500;
    EXPECT_EQ(CallFunction("Getmstime", {}).result, 500);
    // across the wrap of the 31-bit tick count
    figures.startTicks = 0x7FFFFF00u;
    // 0x100 ticks lead up to 0x80000000 and 0x10 follow, so the distance must be 0x110, or 272 ms.
    ticks = 0x80000010u;
    EXPECT_EQ(CallFunction("Getmstime", {}).result, 0x110);
}

TEST_F(ClockRoutineTest, LinearTimeOfNow) {
    // One full day and 10 seconds; the half second is dropped, not rounded up.
    EXPECT_EQ(CallFunction("Getlitime", {}).result, kDay + 10);
    now = {2018, 5, 1, 12, 0, 0, 0};
    // The same linear time goes back through the three splitting routines, which must agree on
    // noon of 1 May 2018.
    const Extended lin = CallFunction("Getlitime", {}).result;
    EXPECT_EQ(CallFunction("LiDatum", {lin}).result, 1180501);
    EXPECT_EQ(CallFunction("LiUhrzeit", {lin}).result, 12 * 3600);
    EXPECT_EQ(CallFunction("LiWochentag", {lin}).result, 1);  // a Tuesday
}

}  // namespace
}  // namespace valdoran
