/*
 * Checks how CalcProzessTiming fits a process's cycle time to the base cycle and then expresses
 * step waits in that fitted cycle. Each test fills a record with InitProzessRec, changes waits or
 * step counts if it needs to, and only then calls CalcProzessTiming, which writes its results back
 * into the same record. The divider comes first, because the effective cycle it gives is the unit
 * in which the waits are counted. The tables concentrate on ties, limits and unusable base cycles.
 */
#include "project/settings/process_timing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "project/records/process_defaults.h"

namespace valdoran {
namespace {

struct DividerCase {
    Extended cycle;
    Extended base;
    std::int32_t divider;
    Extended effective;
    std::int32_t effectiveMs;
};

class ProzessDivider : public testing::TestWithParam<DividerCase> {};

TEST_P(ProzessDivider, FollowsTheBaseCycle) {
    const DividerCase& c = GetParam();
    auto p = std::make_unique<Prozess>();
    InitProzessRec(1, 1240101, *p, TReal6::From(c.cycle));
    CalcProzessTiming(*p, c.base);
    EXPECT_EQ(p->cycleDivider, c.divider);
    // The tolerance is relative because the result has passed through a 6-byte real. For an
    // expected 0 it shrinks to 0, so that row must match exactly.
    EXPECT_NEAR(static_cast<double>(p->effCycleTime.ToExtended()), static_cast<double>(c.effective),
                1e-9 * std::fabs(static_cast<double>(c.effective)));
    EXPECT_EQ(p->effCycleTimeMs, c.effectiveMs);
}

// In the last row the quotient is 1e33, so the divider stops at 2147483647, and 0.001 times that,
// 2147483.647, rounds to 2147484 ms. A base of 0 or -5 gives divider 1, which leaves the effective
// cycle equal to the base.
INSTANTIATE_TEST_SUITE_P(
    Table, ProzessDivider,
    testing::Values(DividerCase{250, 100, 2, 200, 200},  // 2.5 rounds to even
                    DividerCase{350, 100, 4, 400, 400},  // 3.5 rounds to even
                    DividerCase{150, 100, 2, 200, 200}, DividerCase{100, 100, 1, 100, 100},
                    DividerCase{40, 100, 1, 100, 100},  // below half a base cycle: still 1
                    DividerCase{50, 100, 1, 100, 100}, DividerCase{1000, 33.3L, 30, 999, 999},
                    DividerCase{100, 2.5L, 40, 100, 100}, DividerCase{10, 2.5L, 4, 10, 10},
                    DividerCase{5, 2, 2, 4, 4},    // 2.5
                    DividerCase{7, 2, 4, 8, 8},    // 3.5
                    DividerCase{100, 0, 1, 0, 0},  // no base cycle
                    DividerCase{100, -5, 1, -5, -5},
                    DividerCase{1e30L, 0.001L, std::numeric_limits<std::int32_t>::max(),
                                0.001L * std::numeric_limits<std::int32_t>::max(), 2147484}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

struct WaitCase {
    std::int16_t waitMs;
    Extended base;  // the process's cycle equals the base
    std::int16_t cycles;
    std::int16_t effectiveMs;
};

class StepWait : public testing::TestWithParam<WaitCase> {};

TEST_P(StepWait, CountsProcessCycles) {
    const WaitCase& c = GetParam();
    auto p = std::make_unique<Prozess>();
    InitProzessRec(1, 1240101, *p, TReal6::From(c.base));
    p->Logikblock(2).waitTime = c.waitMs;
    CalcProzessTiming(*p, c.base);
    EXPECT_EQ(p->Logikblock(2).waitCycles, c.cycles);
    EXPECT_EQ(p->Logikblock(2).effWaitTime, c.effectiveMs);
}

// In the last row 32767 / 0.5 is 65534 cycles, which is held at 32767, and 16383.5 ms then rounds
// to 16384. Negative waits and a base of 0 end at the minimum of one cycle.
INSTANTIATE_TEST_SUITE_P(Table, StepWait,
                         testing::Values(WaitCase{400, 100, 4, 400},
                                         WaitCase{50, 100, 1, 0},  // one cycle: no effective wait
                                         WaitCase{100, 100, 1, 0}, WaitCase{0, 100, 1, 0},
                                         WaitCase{150, 100, 2, 200},
                                         WaitCase{250, 100, 2, 200},  // 2.5 rounds to even
                                         WaitCase{350, 100, 4, 400}, WaitCase{1000, 33.3L, 30, 999},
                                         WaitCase{-400, 100, 1, 0},
                                         WaitCase{400, 0, 1, 0},  // no cycle time
                                         WaitCase{32767, 0.5L, 32767, 16384}),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST(StepWait, UsesTheEffectiveCycleOfTheProcess) {
    auto p = std::make_unique<Prozess>();
    InitProzessRec(1, 1240101, *p, TReal6::From(250.0L));
    CalcProzessTiming(*p, 100);  // effective 200 ms
    // The wait is the one InitProzessRec set. Its 400 ms result is 2 cycles of 200 ms; counted in
    // base cycles it would be 4.
    EXPECT_EQ(p->Logikblock(2).waitCycles, 2);
    EXPECT_EQ(p->Logikblock(2).effWaitTime, 400);
}

TEST(StepWait, LeavesStepsThatDoNotWaitBeforeTheyRun) {
    auto p = std::make_unique<Prozess>();
    InitProzessRec(1, 1240101, *p, TReal6::From(100.0L));
    p->stepCount = 5;
    for (int s = 1; s <= 100; ++s) {
        p->Logikblock(s).waitTime = 800;
        p->Logikblock(s).waitCycles = -7;
        p->Logikblock(s).effWaitTime = -9;
    }
    p->Logikblock(5).waitBeforeStep = 1;
    p->Logikblock(6).waitBeforeStep = 1;  // beyond the step count
    CalcProzessTiming(*p, 100);
    for (int s = 1; s <= 100; ++s) {
        // Step 2 already waits after InitProzessRec, and step 5 is the last one inside the count.
        // Both get 800 / 100 = 8 cycles, while the others must keep the markers -7 and -9.
        const bool computed = s == 2 || s == 5;
        EXPECT_EQ(p->Logikblock(s).waitCycles, computed ? 8 : -7) << s;
        EXPECT_EQ(p->Logikblock(s).effWaitTime, computed ? 800 : -9) << s;
    }
}

TEST(StepWait, ADamagedStepCountStaysInsideTheRecord) {
    auto p = std::make_unique<Prozess>();
    InitProzessRec(1, 1240101, *p, TReal6::From(100.0L));
    for (int s = 1; s <= 100; ++s) {
        p->Logikblock(s).waitBeforeStep = 1;
        p->Logikblock(s).waitTime = 300;
    }
    p->stepCount = 30000;
    CalcProzessTiming(*p, 100);
    EXPECT_EQ(p->Logikblock(100).waitCycles, 3);
    p->stepCount = -3;
    // Clears the first call's result, so that a step computed despite the negative count would
    // show up as 3.
    p->Logikblock(1).waitCycles = 0;
    CalcProzessTiming(*p, 100);
    EXPECT_EQ(p->Logikblock(1).waitCycles, 0);
}

}  // namespace
}  // namespace valdoran
