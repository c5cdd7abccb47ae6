// The utilities every graph shares: a new record's defaults, counting and
// finding flags, scale groups of the visible curves, X values and their
// indices, and the grid steps of both axes with their label texts.
#include <gtest/gtest.h>

#include "foundation/time/date_text.h"
#include "measure/graphs/function_set.h"

namespace valdoran {
namespace {

TEST(FunctionSetUtilitiesTest, ANewRecordNamesItsSeriesAndTakesTheColourTable) {
    TFunktionsgrafikRec rec;
    InitFktPlot(640, 480, 8, 10000, rec);
    EXPECT_EQ(rec.areaWidth, 640);
    EXPECT_EQ(rec.areaHeight, 480);
    for (int k = 0; k <= 8; ++k) {
        const std::size_t c = std::size_t(k);
        EXPECT_EQ(rec.curveName[c].str(), "Funktion " + std::to_string(k));
        EXPECT_EQ(rec.visible[c], 1);
        EXPECT_EQ(rec.curveEnabled[c], 1);
        EXPECT_EQ(rec.scaleGroup[c], k);
        EXPECT_EQ(rec.curveMin[c].ToExtended(), -1);
        EXPECT_EQ(rec.curveMax[c].ToExtended(), 1);
    }
    // Background 15, axes 0, then the series colours without light grey 7.
    const std::array<TColorIndex, kFktColours> colours{15, 0, 0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    EXPECT_EQ(rec.colours, colours);
    EXPECT_EQ(rec.defaultColours, colours);
    EXPECT_EQ(rec.interpolation, 3);
    EXPECT_EQ(rec.gridMode, 1);
    EXPECT_EQ(rec.plotterFile.str(), "HPGL.HGL");
    EXPECT_EQ(rec.xStep.ToExtended(), 100);
}

TEST(FunctionSetUtilitiesTest, FlagsGroupsAndXValues) {
    const std::array<std::uint8_t, 9> flags{0, 1, 0, 1, 1, 0, 0, 1, 0};
    EXPECT_EQ(CountFlags(0, 8, flags), 4);
    EXPECT_EQ(CountFlags(5, 4, flags), 0);
    EXPECT_EQ(NthFlag(0, 8, 1, flags), 1);
    EXPECT_EQ(NthFlag(0, 8, 3, flags), 4);
    EXPECT_EQ(NthFlag(2, 8, 9, flags), 8);  // fewer follow

    std::array<std::uint8_t, 9> visible{1, 1, 1, 0, 1, 1, 1, 1, 1};
    std::array<std::uint8_t, 9> groups{0, 1, 1, 3, 4, 4, 6, 7, 8};
    std::array<int, 9> representative{};
    int count = 0;
    CollectScaleGroups(1, 5, visible, count, representative, groups);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(representative[0], 2);  // the last visible curve of group 1
    EXPECT_EQ(representative[1], 5);

    TFunktionsgrafikRec rec;
    InitFktPlot(8, 4, rec);
    rec.xStart = TReal6::From(10);
    rec.xStep = TReal6::From(0.5L);
    Extended p = 0;
    XValueToIndex(rec, nullptr, p, 11.25L);
    EXPECT_DOUBLE_EQ(double(p), 2.5);
    EXPECT_EQ(GetXValueAt(rec, 4, nullptr), 12);
    TFunktionsreihe x{};
    for (int i = 0; i <= 4; ++i) x[std::size_t(i)] = TReal6::From(Extended(i * i));
    rec.firstCurve = 1;
    XValueToIndex(rec, &x, p, 6.5L);  // between 4 (index 2) and 9 (index 3)
    EXPECT_DOUBLE_EQ(double(p), 2.5);
}

TEST(FunctionSetUtilitiesTest, GridStepsOfBothAxes) {
    Extended pixels = 0, step = 0;
    MakeYGrid(200, pixels, step, 3000);  // 3·10³: m = 2, a step of 500
    EXPECT_EQ(step, 500);
    EXPECT_NEAR(double(pixels), 500 * 200 / 3000.0, 1e-9);
    MakeYGrid(200, pixels, step, 7);  // 7: m = 1
    EXPECT_EQ(step, 1);

    struct TCase {
        int kind;
        Extended start, end;
        Extended labelStep;
    };
    // Three whole hours: n = 3 doubled to 6, a step of 1800 s; 30 s: 10-s
    // ticks; 15 s: 1-s ticks; a numeric span of 30 gets steps of 5.
    const TCase cases[] = {{1, 36000, 36000 + 3 * 3600, 1800}, {1, 100, 130, 10}, {1, 100, 115, 1}};
    for (const TCase& c : cases) {
        TXGrid grid;
        MakeXGrid(c.kind, 600, c.start, c.end, grid);
        ASSERT_TRUE(grid.made);
        EXPECT_EQ(grid.labelStep, c.labelStep) << double(c.end - c.start);
        EXPECT_EQ(grid.firstTick, std::int32_t(c.start / c.labelStep) + 1);  // after the start
    }
    TXGrid numeric;
    MakeXGrid(0, 600, 0, 30, numeric);
    EXPECT_NEAR(double(numeric.pixelStep), 600 * 5 / 30.0, 1e-9);
    EXPECT_EQ(numeric.firstTick, 0);
    TXGrid none;
    MakeXGrid(0, 600, 5, 5, none);
    EXPECT_FALSE(none.made);

    EXPECT_EQ(FormatAxisUnit(0, "ms"), "ms");
    EXPECT_EQ(FormatAxisUnit(3, "ms"), "*1E3 ms");
    std::string l1, l2;
    FormatXLabel(0, 1, 0, 1, 545, l1, l2);  // minutes as hh:mm
    EXPECT_EQ(l1, " 9:05");
    FormatXLabel(0, 0, 0, 1, 2.5L, l1, l2);
    EXPECT_EQ(l1, "2.5");
    EXPECT_TRUE(l2.empty());
    FormatXLabel(1, 0, 1, 1, 86400 + 3600, l1, l2);  // date above the time
    EXPECT_EQ(l1, LinZeitToDateStr(86400 + 3600));
    EXPECT_EQ(l2, LinZeitToTimeStr(86400 + 3600));
    EXPECT_NE(l2.find("1:00"), std::string::npos);
    FormatXLabel(2, 0, 1, 1, 86400 + 3600, l1, l2);  // one line
    EXPECT_EQ(l1, LinZeitToDateStr(86400 + 3600) + " " + LinZeitToTimeStr(86400 + 3600));
}

}  // namespace
}  // namespace valdoran
