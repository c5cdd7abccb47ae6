// IO value scaling, resets of storage processes and the small defaults.

#include <gtest/gtest.h>

#include "project/support/fixture_bytes.h"
#include "project/settings/flowchart_colours.h"
#include "project/records/storage_process.h"
#include "project/variables/variables.h"

namespace valdoran {
namespace {

using namespace testing_fixture;

// Scaling is (raw - offset) * factor, so row 1 gives (15 - 10) * 2 = 10, and unscaling gives 10 /
// 2 + 10 = 15. For a factor of 0 or 1e-9 unscaling returns plain 0, not the offset 5.
TEST(IOScaling, ScaleAndUnscale) {
    struct Case {
        long double factor, offset, raw, scaled, unscaledOfScaled;
    } cases[] = {
        {2.0L, 10.0L, 15.0L, 10.0L, 15.0L},
        {0.5L, -4.0L, 0.0L, 2.0L, 0.0L},
        {1.0L, 0.0L, -3.0L, -3.0L, -3.0L},
        {0.0L, 5.0L, 8.0L, 0.0L, 0.0L},    // a factor of 0 never divides
        {1e-9L, 5.0L, 8.0L, 3e-9L, 0.0L},  // nor does one not above 1e-8
    };
    for (const Case& c : cases) {
        IOVAR v;
        v.skalierung[0].faktor = TReal6::From(c.factor);
        v.skalierung[0].offset = TReal6::From(c.offset);
        v.skalierung[1].faktor = TReal6::From(99.0L);  // only the first entry counts
        const Extended s = ScaleIOValue(v, c.raw);
        // The narrow tolerance keeps 3e-9 apart from 0: scaling still applies the tiny factor that
        // unscaling ignores.
        EXPECT_NEAR(static_cast<double>(s), static_cast<double>(c.scaled), 1e-12);
        EXPECT_NEAR(static_cast<double>(UnscaleIOValue(v, s)),
                    static_cast<double>(c.unscaledOfScaled), 1e-9);
    }
}

TEST(StorageProcess, DefaultsAtTheirOffsets) {
    TSpeicherprozRec rec;
    // The filler makes each default prove itself: a byte that InitSpeicherprozessRec failed to
    // write would still read 0x5C.
    std::memset(static_cast<void*>(&rec), 0x5C, sizeof rec);
    InitSpeicherprozessRec(rec);
    // Defaults are read by byte offset, not by field name, so moving a field in the record breaks
    // this test even when the code still compiles.
    EXPECT_EQ(RealAt(&rec, 201), 1000.0L);
    EXPECT_EQ(RealAt(&rec, 207), 3600.0L);
    EXPECT_EQ(I16At(&rec, 217), 10000);
    EXPECT_EQ(I16At(&rec, 219), 100);
    EXPECT_EQ(U8At(&rec, 221), 1);
    EXPECT_EQ(U8At(&rec, 243), 1);
    for (std::size_t i = 319; i < 328; ++i) EXPECT_EQ(U8At(&rec, i), 1) << i;
    EXPECT_EQ(U8At(&rec, 0), 0);    // no name
    EXPECT_EQ(U8At(&rec, 100), 0);  // cleared
}

// Neighbouring offsets pin the edges of the cleared ranges: the run reset clears 261 but keeps
// 262, and keeps 276 but clears 277. The two resets differ on purpose, as 244 is cleared after
// loading and kept for a run, while 229 is the reverse.
TEST(StorageProcess, ResetsKeepTheDefinition) {
    struct Case {
        void (*reset)(TSpeicherprozRec&);
        std::vector<std::size_t> cleared;
        std::vector<std::size_t> kept;
    } cases[] = {
        {ResetSpeicherprozessAfterLoad, {222, 288, 244, 245}, {229, 248, 261, 277, 282, 0, 201}},
        {ResetSpeicherprozessForRun,
         {222, 229, 248, 255, 261, 277, 282, 288},
         {244, 262, 276, 283, 0, 201, 217}},
    };
    for (const Case& c : cases) {
        Bytes b(328, 0x33);
        auto rec = b.As<TSpeicherprozRec>();
        c.reset(rec);
        for (std::size_t at : c.cleared) EXPECT_EQ(U8At(&rec, at), 0) << at;
        for (std::size_t at : c.kept) EXPECT_EQ(U8At(&rec, at), 0x33) << at;
        // Byte 243 is neither cleared nor kept: both resets turn the filler 0x33 into 1.
        EXPECT_EQ(U8At(&rec, 243), 1);
    }
}

TEST(StorageProcess, TableGetsTheDefaultsEverywhere) {
    std::array<TSpeicherprozRec, 20> t{};
    InitSpeicherprozesse(t);
    for (const auto& r : t) {
        EXPECT_EQ(r.maxDatensaetze, 10000);
        EXPECT_EQ(r.sichtbar[8], 1);
    }
}

// Halves round to the even neighbour: 250 / 100 = 2.5 gives 2 and 350 / 100 = 3.5 gives 4. The
// result is at least 1, also for a base of 0 or below, and stops at the largest 32-bit integer.
TEST(StorageProcess, IntervalInBaseCycles) {
    struct Case {
        long double interval, base;
        std::int32_t cycles;
    } cases[] = {
        {1000, 100, 10}, {250, 100, 2}, {350, 100, 4},          {10, 100, 1},
        {1000, 0, 1},    {1000, -5, 1}, {1e30L, 1, 2147483647},
    };
    for (const Case& c : cases) {
        TSpeicherprozRec r;
        r.intervall = TReal6::From(c.interval);
        EXPECT_EQ(CalcSpeicherprozessTakt(r, c.base), c.cycles) << c.interval << "/" << c.base;
    }
}

// Of the 15 entries the first five come out as 0 and the other ten take the given colour.
TEST(FlowChartColours, Sets) {
    TFarbsatz s{};
    FillFarbsatz(s, 7);
    EXPECT_EQ(s, (TFarbsatz{0, 0, 0, 0, 0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}));
    EXPECT_EQ(DefaultFlowChartColours(),
              (TFarbsatz{0, 2, 12, 13, 4, 14, 15, 12, 13, 11, 9, 13, 9, 9, 10}));
}

}  // namespace
}  // namespace valdoran
