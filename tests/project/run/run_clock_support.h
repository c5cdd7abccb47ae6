#pragma once
// A run clock on a model of a few processes, with a scripted process cycle
// in place of the engine's, a tick counter advanced by hand and a fixed
// system clock.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "foundation/time/system_clock.h"
#include "foundation/time/ticks.h"
#include "project/support/names_fixture.h"
#include "project/run/run_clock.h"
#include "project/link/slave_link.h"
#include "project/run/system_variables.h"

namespace valdoran::testing_clock {

class RunClockTest : public testing_fixture::NamesTest {
  protected:
    void SetUp() override {
        NamesTest::SetUp();
        ResetSlaveLink();
        SetTickSource([this] { return ticks; });
        SetNowHook([] { return TDateTimeValue{2026, 12, 16, 10, 30, 15, 0}; });
        FillSysVars(200);
        clock = std::make_unique<RunClock>(*m);
        clock->hooks.runProzessCycle = [this](const TProzessCycleOptions& o, Prozess&,
                                              TProzessRunRec& run) {
            const int n = m->prozesse.CurrentNr();
            ran.push_back(n);
            options = o;
            if (onCycle) onCycle(n, run);
        };
    }
    void TearDown() override {
        clock.reset();
        ResetSlaveLink();
        SetTickSource({});
        SetNowHook({});
        NamesTest::TearDown();
    }

    // Processes 1..count, each of `steps` steps, divider 1, active at step 1
    // with a cleared divider counter; all take part in the run.
    void Processes(int count, int steps = 5) {
        m->param.prozessZahl = static_cast<std::uint8_t>(count);
        for (int p = 1; p <= count; ++p) {
            m->prozesse[p].stepCount = static_cast<std::int16_t>(steps);
            m->prozesse[p].cycleDivider = 1;
            TProzessRunRec& run = m->RunState(p);
            run.active = 1;
            run.schritt = 1;
        }
        clock->RunningProzessCount = static_cast<std::uint16_t>(count);
    }
    TTaktResult Takt(std::uint8_t displayKind = 0) {
        ran.clear();
        TTaktResult r;
        clock->ProjektTakt(displayKind, r);
        return r;
    }
    Extended SysVar(int n) const {
        return m->sysvars[static_cast<std::size_t>(n)].wert.ToExtended();
    }

    std::uint64_t ticks = 50000;
    std::unique_ptr<RunClock> clock;
    std::vector<int> ran;  // processes whose cycle ran, in order
    TProzessCycleOptions options;
    std::function<void(int n, TProzessRunRec& run)> onCycle;
};

}  // namespace valdoran::testing_clock
