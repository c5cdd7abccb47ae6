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
    r.SetNextSampleTime(100);
    m->speicherprozesse[1].intervall = TReal6::From(2000);
    for (Extended now : {100, 101, 102, 103, 104}) {
        m->sysvars[kSysVarDateTime].wert = TReal6::From(now);
        Sample(0);
    }
    EXPECT_EQ(filled, (std::vector<std::pair<int, Extended>>{{1, 101}, {1, 103}}));
    EXPECT_EQ(r.NextSampleTime(), 104);
    EXPECT_TRUE(stored.empty());

    // An interval below 500 ms moves the sample time by nothing.
    filled.clear();
    m->speicherprozesse[1].intervall = TReal6::From(499);
    r.SetNextSampleTime(100);
    for (int k = 0; k < 3; ++k) Sample(0);
    EXPECT_EQ(filled.size(), 3u);
}

TEST_F(StorageSamplingTest, TheResetMakesEveryProcessIdleWithItsCyclesPerSample) {
    m->param.basistaktMs = TReal6::From(20);
    struct Case {
        Extended interval;
        std::int32_t perSample;
    } cases[] = {{1000, 50}, {5, 1}, {70, 4}};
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
    m->param.basistaktMs = TReal6::From(0);
    ResetSpeicherprozesse(*m);
    EXPECT_EQ(Run(1).CyclesPerSample(), 1);
}

}  // namespace
}  // namespace valdoran
