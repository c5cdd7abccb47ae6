#include "foundation/time/timing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/time/ticks.h"

namespace valdoran {
namespace {

// A tick source that advances by the next step of a list at every reading
// (the last step repeats), starting near the wrap of the 31-bit counter.
class SteppingTicks : public ::testing::Test {
  protected:
    void Use(std::vector<std::uint64_t> steps) {
        steps_ = std::move(steps);
        SetTickSource([this] {
            const std::uint64_t now = raw_;
            raw_ += steps_[std::min(index_, steps_.size() - 1)];
            ++index_;
            ++readings_;
            return now;
        });
    }
    void TearDown() override { SetTickSource({}); }
    std::uint64_t raw_ = kTickMask - 5;
    std::vector<std::uint64_t> steps_;
    std::size_t index_ = 0;
    int readings_ = 0;
};

TEST_F(SteppingTicks, WaitMsWaitsUntilTheSpanHasPassedAcrossTheWrap) {
    const struct {
        std::int32_t ms;
        int readings;
    } cases[] = {{0, 0}, {-5, 0}, {1, 2}, {10, 11}, {25, 26}};
    for (const auto& c : cases) {
        raw_ = kTickMask - 5;
        readings_ = 0;
        Use({1});
        WaitMs(c.ms);
        EXPECT_EQ(readings_, c.readings) << c.ms;
    }
}

TEST_F(SteppingTicks, CalibrationDoublesTheRoundsUntilASecondHasPassed) {
    // Start, end: 400 ms; start, end: 800 ms; start, end: 1600 ms.
    Use({400, 0, 800, 0, 1600, 0});
    EXPECT_EQ(CalibrateDelayLoop(), 500);  // 800000 rounds in 1600 ms
    raw_ = 0;
    index_ = 0;
    Use({1000, 0});
    EXPECT_EQ(CalibrateDelayLoop(), 200);
}

TEST_F(SteppingTicks, TickResolutionOfUnevenSteps) {
    // Each reading advances: the changes come at steps of 0/16, 0/15 ... ms.
    Use({0, 16, 0, 15, 0, 16, 0, 15, 0, 16, 0, 15, 0, 16, 0, 15, 0, 16, 0, 15, 0, 16, 0, 15});
    const TTickResolution r = MeasureTickResolution();
    EXPECT_EQ(r.minStep, 15);
    EXPECT_EQ(r.maxStep, 16);
    EXPECT_EQ(r.mean, 15);  // 155 ms over ten steps
}

}  // namespace
}  // namespace valdoran
