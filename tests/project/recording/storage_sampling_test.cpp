// Sampling of storage processes by cycles and by time, and their reset
// before a run.

#include <gtest/gtest.h>

#include <vector>

#include "project/support/names_fixture.h"
#include "project/recording/storage_process_run.h"
#include "project/recording/storage_sampling.h"
#include "project/run/system_variables.h"

namespace valdoran {
namespace {

// Runs the sampling of storage processes with hooks that note which process got a row, with what
// time, and which one stored a record. A process is sampled either by counting cycles or by the
// date and time system variable. Both ways fill a row, but only the storing kind also stores it.
// The reset works out the cycles per sample and makes processes idle, so a test that samples after
// it sets the kind again first.
class StorageSamplingTest : public testing_fixture::NamesTest {
  protected:
    void SetUp() override {
        NamesTest::SetUp();
        FillSysVars(10);
        m->speicherprozesse.SetCount(3);
        hooks.fillRow = [this](int n, TSpeicherprozRec&, TReal6 time) {
            filled.push_back({n, time.ToExtended()});
        };
        hooks.storeRecord = [this](int n, TSpeicherprozRec&) { stored.push_back(n); };
    }
    // The returned object works on the process record in the model, so settings made through a
    // temporary one last.
    SpeicherprozessRun Run(int n) { return SpeicherprozessRun(m->speicherprozesse[n]); }
    void Sample(std::uint32_t ticks) { SampleSpeicherprozesse(*m, ticks, hooks); }

    TStorageSamplingHooks hooks;
    std::vector<std::pair<int, Extended>> filled;
    std::vector<int> stored;
};

TEST_F(StorageSamplingTest, ByCyclesEveryNthCycleWithTheTimeSinceTheStart) {
    auto r = Run(1);
    r.SetTimeKind(1);
    r.SetKind(kSpeichStoring);
    r.SetCyclesPerSample(3);
    r.SetStartTicks(1000);
    Run(2).SetKind(kSpeichManual);  // sampled by statements only
    Run(3).SetKind(kSpeichHistory);
    Run(3).SetTimeKind(1);
    Run(3).SetCyclesPerSample(1);
    Run(3).SetStartTicks(1000);
    // Six cycles of 10 ticks. Process 1 is due at 1030 and 1060, which gives times 30 and 60 from
    // its start at 1000; process 3 is due in each cycle. Within one call the lower process number
    // comes first.
    for (std::uint32_t t = 1010; t <= 1060; t += 10) Sample(t);
    const std::vector<std::pair<int, Extended>> expected = {{3, 10}, {3, 20}, {1, 30}, {3, 30},
                                                            {3, 40}, {3, 50}, {1, 60}, {3, 60}};
    EXPECT_EQ(filled, expected);
    EXPECT_EQ(stored, (std::vector<int>{1, 1}));  // only the storing kind writes
    EXPECT_EQ(Run(1).CycleCounter(), 0);
}

TEST_F(StorageSamplingTest, ByTimeWhenTheClockHasPassedTheNextSampleTime) {
    auto r = Run(1);
    r.SetTimeKind(0);
    r.SetKind(kSpeichHistory);
    // The clock must be later than this time, not equal to it. 100 gives no row, 101 gives one and
    // moves the time on by 2 seconds to 102, then 103 gives the next and moves it to 104. The step
    // starts from the planned time, not from the clock, so lateness does not add up.
    r.SetNextSampleTime(100);
    m->speicherprozesse[1].intervall = TReal6::From(2000);
    for (Extended now : {100, 101, 102, 103, 104}) {
        m->sysvars[kSysVarDateTime].wert = TReal6::From(now);
        Sample(0);
    }
    EXPECT_EQ(filled, (std::vector<std::pair<int, Extended>>{{1, 101}, {1, 103}}));
    EXPECT_EQ(r.NextSampleTime(), 104);
    EXPECT_TRUE(stored.empty());
}

// A run of 100 ms cycles for three seconds: the clock (system variable 3)
// moves on by the cycle, the cycles per sample come from the reset.
TEST_F(StorageSamplingTest, TheIntervalIsHonouredBelowAndBetweenWholeSeconds) {
    struct Case {
        Extended interval;
        std::uint8_t timeKind;
        std::size_t rows;  // in 30 cycles
    } cases[] = {
        {200, 0, 15}, {500, 0, 6}, {1500, 0, 2}, {300, 0, 10},
        {1000, 0, 3}, {200, 1, 15}, {500, 1, 6},
    };
    m->param.basistaktMs = TReal6::From(100);
    m->speicherprozesse.SetCount(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " ms, time kind " << int(c.timeKind));
        m->speicherprozesse[1].intervall = TReal6::From(c.interval);
        // The interval must be set before the reset, which derives the cycles per sample from it,
        // and the kind after it, since the reset leaves the process idle.
        ResetSpeicherprozesse(*m);
        auto r = Run(1);
        r.SetTimeKind(c.timeKind);
        r.SetKind(kSpeichStoring);
        // Both time bases start together: cycle 1 is 100 ticks after 0 and a tenth of a second
        // after 1000.
        r.SetStartTicks(0);
        r.SetNextSampleTime(1000);
        stored.clear();
        filled.clear();
        for (int cycle = 1; cycle <= 30; ++cycle) {
            m->sysvars[kSysVarDateTime].wert = TReal6::From(1000 + cycle / 10.0L);
            Sample(static_cast<std::uint32_t>(cycle * 100));
        }
        // The run lasts 3000 ms, so an interval of 300 gives 10 rows and one of 1500 gives 2.
        EXPECT_EQ(stored.size(), c.rows);
        // Evenly spaced: every row one interval after the one before.
        if (c.interval < 1000) {
            for (std::size_t k = 1; k < filled.size(); ++k) {
                // Row times are milliseconds when sampling by cycles but seconds when sampling by
                // the clock, hence the division.
                EXPECT_NEAR(filled[k].second - filled[k - 1].second,
                            c.timeKind == 1 ? c.interval : c.interval / 1000, 1e-6);
            }
        }
    }
}

TEST_F(StorageSamplingTest, TheResetMakesEveryProcessIdleWithItsCyclesPerSample) {
    m->param.basistaktMs = TReal6::From(20);
    struct Case {
        Extended interval;
        std::int32_t perSample;
    } cases[] = {{1000, 50}, {5, 1}, {70, 4}};
    // With a 20 ms cycle, 1000 ms is 50 cycles, 70 ms is 3.5 and becomes 4, and 5 ms is less than
    // one cycle but still counts as 1.
    for (int n = 1; n <= 3; ++n) {
        m->speicherprozesse[n].intervall = TReal6::From(cases[n - 1].interval);
        Run(n).SetKind(kSpeichStoring);
        Run(n).SetCycleCounter(77);
        Run(n).SetFileState(kSpeichFileOpen);
        Run(n).SetTimeKind(1);
    }
    ResetSpeicherprozesse(*m);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(Run(n).Kind(), kSpeichIdle);
        EXPECT_EQ(Run(n).FileState(), kSpeichFileClosedOverwrite);
        EXPECT_EQ(Run(n).CycleCounter(), 0);
        EXPECT_EQ(Run(n).CyclesPerSample(), cases[n - 1].perSample);
        EXPECT_TRUE(Run(n).ByCycles());  // a definition field stays
    }
    // A cycle time of 0 cannot be divided by; the result is then one cycle per sample.
    m->param.basistaktMs = TReal6::From(0);
    ResetSpeicherprozesse(*m);
    EXPECT_EQ(Run(1).CyclesPerSample(), 1);
}

}  // namespace
}  // namespace valdoran
