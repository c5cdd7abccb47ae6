// Tagged timers sharing one handler.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <vector>

#include "platform/timers.h"

namespace valdoran {
namespace {

TEST(TimersTest, RunningNeedsEnabledAndAnInterval) {
    struct Case {
        int interval;
        bool enabled;
        bool running;
    };
    const Case cases[] = {
        {100, true, true}, {100, false, false}, {0, true, false}, {0, false, false}};
    for (const Case& c : cases) {
        TTimer timer(7);
        timer.SetInterval(c.interval);
        timer.SetEnabled(c.enabled);
        EXPECT_EQ(timer.Running(), c.running) << c.interval << " " << c.enabled;
    }
    TTimer timer;
    timer.SetEnabled(true);
    timer.SetInterval(0);  // an enabled timer stops at interval 0 ...
    EXPECT_FALSE(timer.Running());
    EXPECT_TRUE(timer.Enabled());
    timer.SetInterval(50);  // ... and runs again with an interval
    EXPECT_TRUE(timer.Running());
    timer.SetInterval(-5);
    EXPECT_EQ(timer.Interval(), 0);
    EXPECT_FALSE(timer.Running());
}

TEST(TimersTest, OneHandlerGetsTheTagOfEachTimer) {
    TTimerSet set;
    std::vector<int> tags;
    set.onTimer = [&](int tag) { tags.push_back(tag); };
    for (const int tag : {106, 101, 102, 103, 104, 105}) set.Add(tag, 1000);
    EXPECT_EQ(set.Count(), 6u);
    set.Find(102)->Tick();
    set.Find(106)->Tick();
    set.Find(101)->Tick();
    EXPECT_EQ(tags, (std::vector<int>{102, 106, 101}));
    EXPECT_EQ(set.Find(107), nullptr);
    // Adding a tag again gives the same timer with the new interval.
    TTimer& again = set.Add(103, 250);
    EXPECT_EQ(&again, set.Find(103));
    EXPECT_EQ(again.Interval(), 250);
    EXPECT_FALSE(again.Enabled());
}

TEST(TimersTest, ATickInsideTheHandlerReachesItAgain) {
    // A modal box inside the handler runs the message loop; the handler
    // itself decides what such a tick does (a catch-up flag, for instance).
    TTimerSet set;
    int depth = 0, deepest = 0, calls = 0;
    set.onTimer = [&](int) {
        ++calls;
        deepest = std::max(deepest, ++depth);
        if (depth == 1) set.Find(1)->Tick();
        --depth;
    };
    set.Add(1, 100);
    set.Find(1)->Tick();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(deepest, 2);
}

TEST(TimersTest, TheHandlerMayFreeTheTimersOfTheSet) {
    TTimerSet set;
    int calls = 0;
    set.onTimer = [&](int tag) {
        ++calls;
        if (tag == 1) set.Remove(1);
        if (tag == 2) set.Clear();
    };
    set.Add(1, 100).SetEnabled(true);
    set.Add(2, 100).SetEnabled(true);
    set.Add(3, 100).SetEnabled(true);
    set.Find(1)->Tick();
    EXPECT_EQ(set.Find(1), nullptr);
    set.Find(2)->Tick();
    EXPECT_EQ(set.Count(), 0u);
    EXPECT_EQ(calls, 2);
    set.Add(4, 100);  // frees the retired timers
    EXPECT_EQ(set.Count(), 1u);
}

TEST(TimersTest, AnEnabledTimerTicksFromTheMessageLoop) {
    TTimerSet set;
    int ticks = 0;
    set.onTimer = [&](int tag) {
        EXPECT_EQ(tag, 105);
        if (++ticks == 2) set.Find(105)->SetEnabled(false);
    };
    set.Add(105, 1).SetEnabled(true);
    QElapsedTimer guard;
    guard.start();
    while (ticks < 2 && guard.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(set.Find(105)->Running());
}

}  // namespace
}  // namespace valdoran
