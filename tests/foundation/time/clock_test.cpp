#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <numbers>
#include <thread>

#include "foundation/time/date_locale.h"
#include "foundation/time/date_text.h"
#include "foundation/time/delay_loop.h"
#include "foundation/time/system_clock.h"
#include "foundation/time/ticks.h"
#include "foundation/time/time_of_day.h"
#include "foundation/support/tz_guard.h"

namespace valdoran {
namespace {

TEST(TimeOfDay, PartsAndBack) {
    EXPECT_EQ(TimeToSecs(23, 59, 59), 86399);
    EXPECT_EQ(TimeToSecs(0, 0, 0), 0);
    EXPECT_EQ(TimeToMs(1, 2, 3, 45), 3723450);
    EXPECT_EQ(TimeToMs(23, 59, 59, 99), 86399990);

    struct Row {
        std::int32_t secs;
        TTimeParts plain, clamped;
    };
    const Row rows[] = {
        {0, {0, 0, 0}, {0, 0, 0}},        {86399, {23, 59, 59}, {23, 59, 59}},
        {90000, {25, 0, 0}, {25, 0, 0}},  // hours are not limited to 23
        {3723, {1, 2, 3}, {1, 2, 3}},     {-5, {0, 0, -5}, {0, 0, 0}},
        {-3725, {-1, -2, -5}, {0, 0, 0}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(SecsToTimeParts(r.secs), r.plain) << r.secs;
        EXPECT_EQ(SecsToTimePartsClamped(r.secs), r.clamped) << r.secs;
    }
    EXPECT_EQ(MsToTimeParts(3723456), (TTimeParts{1, 2, 3, 456}));
    EXPECT_EQ(MsToTimeParts(90000000), (TTimeParts{25, 0, 0, 0}));
    EXPECT_EQ(MinutesToHourMin(545), (TTimeParts{9, 5, 0, 0}));
    EXPECT_EQ(MinutesToHourMin(1440), (TTimeParts{24, 0, 0, 0}));
}

// Installs a fixed "now" for the life of the object.
class FixedNow {
  public:
    explicit FixedNow(TDateTimeValue now) {
        SetNowHook([now] { return now; });
    }
    ~FixedNow() { SetNowHook({}); }
};

TEST(SystemClock, EverythingReadsTheInstalledNow) {
    UseSystemDateFormat = false;
    FixedNow now({2003, 1, 15, 7, 8, 9, 567});
    EXPECT_EQ(GetTodayPacked(), 1030115);
    std::uint16_t y, m, d, wd;
    GetTodayParts(y, m, d, wd);
    EXPECT_EQ(y, 103);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(d, 15);
    EXPECT_EQ(wd, 3);  // Wednesday, counted from Sunday
    int h, n, s, hs;
    GetTimeNowParts(h, n, s, hs);
    EXPECT_EQ(h * 10000 + n * 100 + s, 70809);
    EXPECT_EQ(hs, 56);
    EXPECT_EQ(GetTimeOfDaySecs(), 25689);
    EXPECT_EQ(GetTimeOfDayMs(), 25689567);
    EXPECT_EQ(GetNowLinZeit(), 1110 * 86400 + 25689);

    EXPECT_EQ(GetTodayStr(), "15.01.03");
    EXPECT_EQ(GetTimeNowStr(), "07:08:09");
    EXPECT_EQ(GetTimeNowMsStr(), "07:08:09:560");  // from the hundredths
    EXPECT_EQ(GetDateTimeNowStr(), "15.01.03 07:08:09");
}

TEST(SystemClock, DateTimeNowReadsTheClockOnce) {
    // a clock that passes midnight between two readings must not mix days
    UseSystemDateFormat = false;
    int reads = 0;
    SetNowHook([&reads] {
        return ++reads == 1 ? TDateTimeValue{2003, 1, 15, 23, 59, 59, 999}
                            : TDateTimeValue{2003, 1, 16, 0, 0, 0, 0};
    });
    EXPECT_EQ(GetDateTimeNowStr(), "15.01.03 23:59:59");
    EXPECT_EQ(reads, 1);
    SetNowHook({});
}

TEST(SystemClock, RealClockGivesLocalTime) {
    TzGuard utc("UTC");
    using namespace std::chrono;
    const auto t = system_clock::time_point(sys_days{year{2003} / 1 / 15}) + hours(12) +
                   minutes(34) + seconds(56) + milliseconds(789);
    EXPECT_EQ(LocalDateTimeOf(t), (TDateTimeValue{2003, 1, 15, 12, 34, 56, 789}));
    {
        TzGuard berlin("CET-1CEST,M3.5.0,M10.5.0/3");
        EXPECT_EQ(LocalDateTimeOf(t), (TDateTimeValue{2003, 1, 15, 13, 34, 56, 789}));
    }
    SetNowHook({});
    const TDateTimeValue now = ReadSystemClock();
    EXPECT_GE(now.year, 2024);
    EXPECT_TRUE(SystemDateExists(now.year, now.month, now.day));
}

TEST(Ticks, DifferencesAbsorbTheWrap) {
    struct Row {
        std::uint32_t later, earlier;
        std::int32_t diff;
    };
    const Row rows[] = {
        {10, 5, 5},
        {5, 10, 2147483643},  // a negative difference has 2^31 added
        {7, 7, 0},
        {0x10, 0x7FFFFFF0, 0x20},  // across the 31-bit wrap
        {0x7FFFFFFF, 0, 0x7FFFFFFF},
    };
    for (const Row& r : rows) EXPECT_EQ(TickDiff(r.later, r.earlier), r.diff) << r.later;
}

TEST(Ticks, CounterWrapsWithin31Bits) {
    std::uint64_t raw = 0x7FFFFFF0;
    SetTickSource([&raw] { return raw; });
    const std::uint32_t before = GetTicks();
    EXPECT_EQ(before, 0x7FFFFFF0u);
    raw += 0x20;
    const std::uint32_t after = GetTicks();
    EXPECT_EQ(after, 0x10u);
    EXPECT_EQ(TickDiff(after, before), 0x20);
    raw = 0x1'0000'0005;  // far beyond 32 bits
    EXPECT_EQ(GetTicks(), 5u);
    SetTickSource({});

    // the real counter runs forward
    const std::uint32_t a = GetTicks();
    const std::uint32_t b = GetTicks();
    EXPECT_LE(a, kTickMask);
    EXPECT_GE(TickDiff(b, a), 0);
    EXPECT_LT(TickDiff(b, a), 1000);
}

TEST(DelayLoop, RunsTheCalibratedNumberOfPasses) {
    struct Row {
        std::int32_t rate, microseconds;
        std::int64_t passes;
    };
    const Row rows[] = {
        {1000, 3, 3}, {2000, 5, 10}, {1500, 1, 2}, {1400, 1, 1},
        {0, 100, 0},  {-5, 100, 0},  {1000, 0, 0}, {1000, -3, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(RunDelayLoop(r.rate, r.microseconds), r.passes)
            << r.rate << " " << r.microseconds;

    // each pass squares (frac(x) + pi), held as a 6-byte real
    const Extended pi = std::numbers::pi_v<Extended>;
    Extended x = DelayLoopStep(0);
    EXPECT_EQ(x, TReal6::From(pi * pi).ToExtended());
    for (int i = 0; i < 50; ++i) {
        x = DelayLoopStep(x);
        ASSERT_GE(x, pi * pi);
        ASSERT_LT(x, (pi + 1) * (pi + 1));
        ASSERT_EQ(x, TReal6::From(x).ToExtended());
    }
    DelayLoopRate = 0;
    DelayMicroseconds(1000000);  // not yet calibrated: returns at once
}

// The start-up measures on a thread of its own: the rate is there the
// first time it is asked for, however long the measurement takes, and it
// is measured on another thread than the one that asks; a second start
// settles the first one before it.
TEST(DelayLoop, TheCalibrationRunsBesideTheCallerAndIsWaitedForOnce) {
    DelayLoopRate = 0;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::thread::id measuredOn;
    StartDelayLoopCalibration([released, &measuredOn] {
        measuredOn = std::this_thread::get_id();
        released.wait();
        return 4711;
    });
    EXPECT_EQ(DelayLoopRate, 0);  // still under way: the caller went on
    release.set_value();
    EXPECT_EQ(CalibratedDelayLoopRate(), 4711);
    EXPECT_NE(measuredOn, std::this_thread::get_id());
    DelayLoopRate = 12;  // set by hand after the measurement: it stays
    EXPECT_EQ(CalibratedDelayLoopRate(), 12);

    StartDelayLoopCalibration([] { return 1; });
    StartDelayLoopCalibration([] { return 2; });
    EXPECT_EQ(CalibratedDelayLoopRate(), 2);
    StartDelayLoopCalibration(nullptr);  // nothing to measure: the rate stays
    EXPECT_EQ(CalibratedDelayLoopRate(), 2);
    DelayLoopRate = 0;
}

}  // namespace
}  // namespace valdoran
