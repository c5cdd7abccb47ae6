// Function sets: the ranges of the shown curves, their scale groups and
// rounded maxima, a set made ready for a new display, and a profile shown
// as a graph and sampled from its table.
#include "measure/graphs/function_set.h"

#include <gtest/gtest.h>

#include "foundation/numbers/real_text.h"
#include "measure/graphs/grafikvariable_graph.h"
#include "measure/profiles/profile_graph.h"
#include "measure/profiles/profile_table.h"

namespace valdoran {
namespace {

class FunctionSetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AllocSeries(series);
        // Sets up curves 0 to 2 with value indices 0 to 4, which is why the full lists below hold
        // five values.
        InitFktPlot(2, 4, set);
        set.firstIndex = 0;
    }
    // Fills series k from index 0. Values behind a shorter list keep what they held before.
    void Values(int k, std::initializer_list<Extended> v) {
        int i = 0;
        for (Extended x : v) (*series[std::size_t(k)])[std::size_t(i++)] = TReal6::From(x);
    }
    Extended Max(int k) const { return set.curveMax[std::size_t(k)].ToExtended(); }

    TFunktionsreihen series;
    TFunktionsgrafikRec set;
};

// The three steps build on each other through curveMax: FindCurveMinMax fills it from the values,
// UnifyCurveScaleGroups levels it within each group, and MakeCurveScales rounds it up and derives
// the tick and its labels. Each step overwrites what the one before left there.
TEST_F(FunctionSetTest, RangesGroupsAndRoundedScales) {
    Values(0, {1, 3000, 2, 0, 5});
    Values(1, {-40, 10, 0, 0, 0});
    Values(2, {0, 0, 0, 0, 0});
    FindCurveMinMax(set, series);
    EXPECT_EQ(Max(0), 3000);
    EXPECT_EQ(set.maxIndex[0], 1);
    EXPECT_EQ(set.curveMin[1].ToExtended(), -40);
    EXPECT_EQ(Max(1), 40);  // the larger magnitude
    EXPECT_EQ(Max(2), 1);   // all zero

    // Curves 0 and 1 in one group share the larger maximum; a manual scale
    // keeps its own.
    set.scaleGroup = {0, 0, 2, 3, 4, 5, 6, 7, 8};
    set.manualScale[2] = 1;
    set.manualMax[2] = TReal6::From(7);
    UnifyCurveScaleGroups(set);
    // Curve 1 had 40 of its own and takes 3000 from curve 0.
    EXPECT_EQ(Max(1), 3000);
    EXPECT_EQ(Max(2), 7);

    // 3000 becomes 5000, a tenth of it is 500.
    MakeCurveScales(set);
    EXPECT_EQ(Max(0), 5000);
    EXPECT_EQ(set.scaleMax[0].ToExtended(), 500);
    EXPECT_EQ(set.scaleText[0].str(), AxisLabelStr(500, 0, 12));
    EXPECT_EQ(set.halfScaleText[0].str(), AxisLabelStr(250, 0, 12));
    set.scaleRounding = 0;
    // Has to be set afresh, because the call above replaced 3000 by the rounded 5000. With
    // scaleRounding at 0 the maximum goes up to the next whole thousand here, from 3100 to 4000.
    set.curveMax[0] = TReal6::From(3100);
    MakeCurveScales(set);
    EXPECT_EQ(Max(0), 4000);

    // Units group the curves.
    set.curveUnit[0] = "bar";
    set.curveUnit[1] = "V";
    set.curveUnit[2] = "bar";
    AssignScaleGroupsByUnit(set);
    // Curve 2 joins curve 0 through "bar" although its manual scale is still switched on; "V"
    // opens the second group.
    EXPECT_EQ(set.scaleGroup[2], 0);
    EXPECT_EQ(set.scaleGroup[1], 1);
}

// StartGraphView picks the first shown value from the project settings, and PrepareGraphScales
// then works out the row window and where the zero line goes.
TEST_F(FunctionSetTest, ANewDisplayStartsAtTheNewestRecordsAndPreparesItsScales) {
    TProgParamRec program{};
    program.further166[5] = 0;
    TProjektParamRec project{};
    project.menueGrafik = 1;
    project.grafikDatensaetze = 3;
    set.valueCount = 4;
    set.firstCurve = 1;
    int redrawn = 0;
    // The hook is global and this lambda refers to a local counter, so it must be cleared before
    // the test ends.
    GraphRedrawHook = [&](TFunktionsgrafikRec&) { ++redrawn; };
    StartGraphView(set, program, project);
    EXPECT_EQ(set.legendVisibleOnly, 1);
    EXPECT_EQ(set.scaleRounding, 0);
    EXPECT_EQ(set.firstCurve, 0);
    // The newest 3 of 4 values are wanted, so the view starts at 4 − 3 = 1. With menueGrafik at 0
    // below, the limit is ignored and it starts at 0.
    EXPECT_EQ(set.firstIndex, 1);
    EXPECT_EQ(redrawn, 1);
    project.menueGrafik = 0;
    StartGraphView(set, program, project);
    EXPECT_EQ(set.firstIndex, 0);
    GraphRedrawHook = nullptr;

    Values(0, {-50, 10, 0, 0, 0});
    Values(1, {-1, 1000, 0, 0, 0});
    Values(2, {1, 2, 0, 0, 0});
    set.valueCount = 5;
    PrepareGraphScales(set, series, program);
    EXPECT_EQ(set.originAtBottom, 0);  // curve 0 reaches far below zero
    EXPECT_EQ(set.rowStep, 1);
    EXPECT_EQ(set.firstLoadedRow, 0);
    EXPECT_EQ(set.halfRows, 3);
    EXPECT_EQ(set.centreRow, 3);
    EXPECT_EQ(set.lastLoadedRow, 5);
    EXPECT_EQ(set.lastFileRow, 5);
    // Hidden curves do not count: without curve 0 and its −50, the lowest value left is −1 against
    // a maximum of 1000, or 0.1 %.
    set.visible[0] = 0;
    PrepareGraphScales(set, series, program);
    EXPECT_EQ(set.originAtBottom, 1);  // -1 is within 1 % of 1000
}

// The profile's first column is the selector, so three columns make two curves, and curve k shows
// column k + 2. Variables and profile columns count from 1, rows from 0, and letzterDs is the
// index of the last row, not the number of rows.
TEST_F(FunctionSetTest, AProfileIsShownAndSampledWithItsInterpolation) {
    ProjectModel m;
    m.variablen.SetCount(2);
    m.variablen[1].name = "Temp";
    m.variablen[1].einheit = "Grad";
    m.variablen[2].name = "Druck";
    m.variablen[2].einheit = "bar";
    TProfilparamRec d;
    d.name = "Rampe";
    d.spaltenzahl = 3;
    d.interpolation = kInterpolLinear;
    d.letzterDs = 2;
    d.quellen[1] = {1, 1, 0};
    d.quellen[2] = {1, 2, 0};
    TProfilDaten t{};
    const Extended rows[][3] = {{0, 0, 5}, {10, 100, 5}, {20, 50, 5}};
    for (int r = 0; r < 3; ++r)
        for (int c = 1; c <= 3; ++c) SetProfilValue(r, c, 3, t, rows[r][c - 1]);

    TProgParamRec program{};
    MakeProfilGrafik(m, program, d, set, 0.5L);
    EXPECT_EQ(set.description[0].str(), "Profil Rampe");
    EXPECT_EQ(set.description[1].str(), "");
    EXPECT_EQ(set.lastCurve, 1);
    EXPECT_EQ(set.curveName[0].str(), "Temp");
    EXPECT_EQ(set.curveName[1].str(), "Druck");
    // The unit "Grad" is shown as "*", while other units such as "bar" pass unchanged.
    EXPECT_EQ(set.curveUnit[0].str(), "*");
    EXPECT_EQ(set.curveUnit[1].str(), "bar");
    EXPECT_EQ(set.xUnit.str(), "s");
    EXPECT_EQ(set.xStep.ToExtended(), 0.5L);
    EXPECT_EQ(set.valueCount, 2);
    EXPECT_EQ(set.firstIndex, 0);

    std::array<bool, kProfilMaxSpalten + 1> selected{};
    // Selects by column number: column 2 holds 0, 100, 50 and becomes the only curve, in series 0.
    selected[2] = true;
    SampleProfilGrafik(d, t, selected, 2, series, set);
    EXPECT_EQ(set.valueCount, 9900);
    EXPECT_EQ(set.lastCurve, 0);
    // The selector range 0 to 20 is divided into 9900 steps, with both ends sampled. Index 4950
    // falls on selector 10, a table row; index 2475 falls on 5, halfway between rows, where linear
    // interpolation gives 50.
    EXPECT_NEAR(double(set.xStep.ToExtended()), 20.0 / 9900, 1e-9);
    EXPECT_EQ((*series[0])[0].ToExtended(), 0);
    EXPECT_NEAR(double((*series[0])[4950].ToExtended()), 100, 1e-6);  // selector 10
    EXPECT_NEAR(double((*series[0])[2475].ToExtended()), 50, 1e-6);   // selector 5
    EXPECT_NEAR(double((*series[0])[9900].ToExtended()), 50, 1e-6);
}

TEST_F(FunctionSetTest, TheGraphicVariablesGraphHasOneCurvePerVariableOverTimeOrCycles) {
    ProjectModel m;
    m.variablen.SetCount(9);
    for (int k = 1; k <= 9; ++k) {
        m.variablen[std::size_t(k)].name = "V" + std::to_string(k);
        m.variablen[std::size_t(k)].einheit = "Einheit_mit_langem_Namen";
    }
    TProjektParamRec project{};
    // Variable numbers count from 1, so entry k names variable k + 1.
    for (int k = 0; k < kMaxGrafikVars; ++k)
        project.grafikVars[k] = {1, std::uint16_t(k + 1), 0};
    TProgParamRec program{};
    program.further166[171 - 166] = 0;
    // lastCurve is the variable count less one, held between 0 and 8. Over time the interval of
    // 250 becomes a step of 0.25 s; over cycles the step is 1 whatever the interval.
    const struct {
        int count;
        bool timeAxis;
        int lastCurve;
        Extended xStep;
        const char* xUnit;
    } cases[] = {
        {0, true, 0, 0.25L, "s"},   // no variable still leaves curve slot 0
        {2, false, 1, 1, "Takte"},
        {9, true, 8, 0.25L, "s"},
        {12, true, 8, 0.25L, "s"},  // never more than nine curves
    };
    for (const auto& c : cases) {
        // Leftovers of an earlier graph, which the setup has to clear.
        set.description[0] = "alt";
        set.firstIndex = 7;
        project.grafikVarZahl = std::uint8_t(c.count);
        SetupGrafikvariableGraph(m, program, c.timeAxis, project, set, 250);
        EXPECT_EQ(set.lastCurve, c.lastCurve) << c.count;
        EXPECT_EQ(set.xName.str(), "Zeit");
        EXPECT_EQ(set.xUnit.str(), c.xUnit) << c.count;
        EXPECT_NEAR(double(set.xStep.ToExtended()), double(c.xStep), 1e-9) << c.count;
        EXPECT_EQ(set.scaleRounding, 0);
        EXPECT_EQ(set.description[0].str(), "");
        EXPECT_EQ(set.firstIndex, 0);
        EXPECT_EQ(set.lastValid, 0);
        // With no variable there is no second curve whose name could be checked.
        if (c.count >= 2) {
            EXPECT_EQ(set.curveName[1].str(), "V2");
            EXPECT_EQ(set.curveUnit[1].str(), "Einheit_mi");  // cut to 10
        }
    }
}

}  // namespace
}  // namespace valdoran
