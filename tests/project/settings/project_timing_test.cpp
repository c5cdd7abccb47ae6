// The project's times as counts of base cycles.

#include <gtest/gtest.h>

#include "project/model/model.h"
#include "project/settings/project_timing.h"

namespace valdoran {
namespace {

// One row goes in as a base cycle with four periods and comes out as four counts. The state
// interval is in seconds and the others are in milliseconds, so 3600 s over a base of 100 ms gives
// 36000.
struct TimingCase {
    long double base;
    std::int32_t monitorMs, visuMs;
    std::int16_t slaveMs, stateS;
    std::int32_t monitor, visu, slave, state;
};

TEST(ProjektTiming, CountsOfBaseCycles) {
    // In the third row 250 / 100 = 2.5 gives 2 and 350 / 100 = 3.5 gives 4, while 40 / 100 rounds
    // to 0 and is raised to 1. A negative base gives 1 throughout, like a base of 0.
    const TimingCase cases[] = {
        {100, 1000, 1000, 1000, 3600, 10, 10, 10, 36000},
        {0, 1000, 250, 1000, 3600, 1, 1, 1, 1},       // base 0: every count is 1
        {100, 250, 350, 40, 1, 2, 4, 1, 10},          // halves to even; at least 1
        {-5, 1000, 1000, 1000, 60, 1, 1, 1, 1},
    };
    for (const TimingCase& c : cases) {
        ProjectModel m;
        m.param.basistaktMs = TReal6::From(c.base);
        m.param.monitorTaktzeitMs = c.monitorMs;
        m.param.visuTaktzeitMs = c.visuMs;
        m.param.slaveTaktzeitMs = c.slaveMs;
        m.param.zustandAbstandS = c.stateS;
        m.param.prozessZahl = 0;
        CalcProjektTiming(m);
        EXPECT_EQ(m.timing.monitorTakte, c.monitor) << c.base;
        EXPECT_EQ(m.timing.visuTakte, c.visu) << c.base;
        EXPECT_EQ(m.timing.slaveTakte, c.slave) << c.base;
        EXPECT_EQ(m.param.zustandTakte, c.state) << c.base;
    }
}

TEST(ProjektTiming, ProcessesUpToTheCountAreTimed) {
    ProjectModel m;
    m.param.basistaktMs = TReal6::From(100.0L);
    m.param.prozessZahl = 2;
    // The third process gets 750 ms, which would yield a divider above 0, so the 0 expected below
    // proves that it was skipped.
    for (int k = 1; k <= 3; ++k) m.prozesse[k].cycleTime = TReal6::From(250.0L * k);
    CalcProjektTiming(m);
    EXPECT_EQ(m.prozesse[1].cycleDivider, 2);  // 2.5 rounds to even
    EXPECT_EQ(m.prozesse[2].cycleDivider, 5);
    // The effective time is the divider times the base, 2 * 100 ms, and not the 250 ms asked for.
    EXPECT_EQ(m.prozesse[1].effCycleTime.ToExtended(), 200.0L);
    EXPECT_EQ(m.prozesse[3].cycleDivider, 0);  // beyond the count: untouched
}

TEST(ProjektTiming, ReportStoresGraphAndStorageCounts) {
    struct Case {
        long double base, graphMs;
        // A graph interval of 1e30 ms over a base of 1 ms does not fit 32 bits and is held at the
        // largest value. 20 / 100 rounds to 0 and is raised to 1.
        std::int32_t graph;
    } cases[] = {{100, 1000, 10}, {100, 20, 1}, {100, 0, 1}, {0, 1000, 1}, {1, 1e30L, 2147483647}};
    for (const Case& c : cases) {
        ProjectModel m;
        m.param.basistaktMs = TReal6::From(c.base);
        m.param.grafikIntervallMs = TReal6::From(c.graphMs);
        m.param.prozessZahl = 1;
        m.prozesse[1].cycleTime = TReal6::From(300.0L);
        m.param.speicherprozZahl = 2;
        m.speicherprozesse[1].intervall = TReal6::From(500.0L);
        m.speicherprozesse[3].intervallTakte = -7;  // beyond the count: untouched
        const ProjektTimingReport r = CalcProjektTimingReport(m);
        EXPECT_EQ(m.param.grafikTakte, c.graph) << c.graphMs;
        // The divider and storage counts below are worked out for a base of 100 ms, such as 300 /
        // 100 = 3, so the rows with another base skip them.
        if (c.base == 100) {
            EXPECT_EQ(r.dividers[1], 3);
            EXPECT_EQ(m.speicherprozesse[1].intervallTakte, 5);
            EXPECT_EQ(m.speicherprozesse[2].intervallTakte, 10);  // the default 1000 ms
        }
        EXPECT_EQ(m.speicherprozesse[3].intervallTakte, -7);
        EXPECT_EQ(r.counts.monitorTakte, m.timing.monitorTakte);
    }
}

}  // namespace
}  // namespace valdoran
