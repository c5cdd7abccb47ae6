// The run timer on the real monotonic clock and Qt's event loop: a project
// runs for 10 s at a cycle time of 10 ms; every deadline becomes exactly
// one cycle, in order (the counting variable follows the cycle counter),
// none lost. The start latency and the overruns are printed as figures, not
// judged: the benchmark (bench/run_timer_bench) measures them.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/program/program_startup.h"
#include "engine/support/counting_project.h"
#include "platform/monotonic_deadlines.h"
#include "ui/framework/menu_builder.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/support/core_window_fixture.h"

namespace valdoran {
namespace {

class RunTimerClockTest : public testing_support::CoreWindowProgramTest {};

TEST_F(RunTimerClockTest, TenSecondsAtTenMillisecondsRunEveryCycleOnceAndInOrder) {
    TAW& main = CoreWindowProgramTest::StartProgram();
    const auto vars = testing_support::MakeCountingProject(core->Model(), 10);
    auto* source = dynamic_cast<TMonotonicDeadlines*>(main.timers.Find(kTimerRunCycle)->Source());
    ASSERT_NE(source, nullptr);

    // Each run tick: the lateness of its delivery, and the counter against
    // the cycle counter before the tick's cycles run.
    std::vector<std::int64_t> lateness;
    int outOfOrder = 0;
    const auto dispatch = MainWindowHooks().dispatchTimerTick;
    MainWindowHooks().dispatchTimerTick = [&](int tag) {
        if (tag == kTimerRunCycle) {
            lateness.push_back(source->LastLatenessMicros());
            const Extended counter = core->Model().variablen[std::size_t(vars.counter)].wert.ToExtended();
            if (counter != core->Clock().Taktzaehler) ++outOfOrder;
        }
        dispatch(tag);
    };

    main.ExecMenuCommand(210);
    main.ExecMenuCommand(240);
    ASSERT_TRUE(core->Running());
    QEventLoop loop;
    QTimer::singleShot(10'000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    const std::uint64_t deadlines = source->Deadlines();
    main.ExecMenuCommand(241);
    ASSERT_FALSE(core->Running());

    TProjectRun& run = *ProjectRun();
    const Extended counter = core->Model().variablen[std::size_t(vars.counter)].wert.ToExtended();
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(run.cyclesRun, deadlines);
    EXPECT_EQ(counter, Extended(run.cyclesRun));
    EXPECT_EQ(core->Clock().Taktzaehler, std::int32_t(run.cyclesRun));
    EXPECT_GT(deadlines, 0u);

    std::sort(lateness.begin(), lateness.end());
    ASSERT_FALSE(lateness.empty());
    const auto at = [&](double q) { return lateness[std::size_t(q * double(lateness.size() - 1))]; };
    std::printf("run timer 10 ms: %llu cycles, start latency p50 %lld us, p99 %lld us, max %lld us, "
                "overruns %u\n",
                static_cast<unsigned long long>(run.cyclesRun), static_cast<long long>(at(0.5)),
                static_cast<long long>(at(0.99)), static_cast<long long>(lateness.back()),
                run.missedTicks);
}

}  // namespace
}  // namespace valdoran
