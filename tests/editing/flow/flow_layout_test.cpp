/*
 * Lays out small processes and checks the rows and columns that come out, then goes the other way
 * and asks which element lies under a given pixel. The fixture holds the metrics and the layout
 * record that both directions share, so Layout has to run before a hit test or any reading of a
 * row. Later tests add sub-gates, jumps and a parallel branch to the same plain process and look
 * at the space these take. The zoom test needs the metrics alone.
 */
#include "editing/flow/flow_layout.h"

#include <gtest/gtest.h>

#include <memory>

namespace valdoran {
namespace {

// A process of n main-branch steps, each with one action and a gate 0 with
// one condition input.
std::unique_ptr<Prozess> PlainProcess(int n) {
    auto p = std::make_unique<Prozess>();
    p->stepCount = static_cast<std::int16_t>(n);
    for (int s = 1; s <= n; ++s) {
        p->Schritt(s).actionCount = 1;
        p->Schritt(s).actions[0].statementNr = 1;
        auto& g = p->Logikblock(s).gates[0];
        g.kind = kGateUnd;
        g.inputCount = 1;
        g.inputs[0].source = 2;
        p->Logikblock(s).condKind = kCondWait;
    }
    // Branch 0 spans every step; a test that wants a parallel branch shortens it and adds the
    // other range itself.
    p->branches[0].firstStep = 1;
    p->branches[0].lastStep = static_cast<std::uint8_t>(n);
    return p;
}

struct FlowLayoutTest : ::testing::Test {
    TFlowChartMetrics m;
    TAblaufLayoutRec l;
    // Overwrites l and also updates m, whose rowCount is checked after a layout.
    void Layout(const Prozess& p, const TStepExpandedFlags* e = nullptr) { LayoutFlowChart(p, m, l, 40, 2, e); }
    // A hit at a grid cell (cell 8 x 20 pixels, nothing scrolled).
    TFlowHit At(const Prozess& p, int column, int row) { return FindFlowElementAt(p, m, l, column * 8, row * 20, 0, 0, 8, 20); }
};

TEST_F(FlowLayoutTest, TwoStepsLieOnTheStepLineWithStartAndEndMarkers) {
    auto p = PlainProcess(2);
    Layout(*p);
    EXPECT_EQ(l.startColumn, 38);
    EXPECT_EQ(l.startRow, 2);
    // Each plain step takes five rows: the step at 5, its action two rows below at 7, the next
    // step at 10. The end marker follows at 15 by the same distance.
    EXPECT_EQ(l.StepRowOf(1), 5);
    EXPECT_EQ(l.gateColumn[1][0], 31);
    EXPECT_EQ(l.actionRows[1][1], 7);
    EXPECT_EQ(l.StepRowOf(2), 10);
    EXPECT_EQ(l.actionRows[2][1], 12);
    EXPECT_EQ(l.endColumn, 38);
    EXPECT_EQ(l.endRow, 15);
    EXPECT_EQ(m.rowCount, 19);
    // Row 6 is already past step 1, so the next step down is found. Row 11 lies below the last
    // step at row 10, which gives 0.
    EXPECT_EQ(FindStepAtRow(*p, l, 6), 2);
    EXPECT_EQ(FindStepAtRow(*p, l, 11), 0);
    EXPECT_EQ(GetStepScrollRow(l, 2), 8);
    // -1 is no valid row, so the 12 below must have been written by the call.
    int column = 0, row = -1;
    GetFlowElementCell(*p, l, TAblaufObjektKind::Aktion, 2, 1, column, row);
    EXPECT_EQ(row, 12);
    GetFlowElementCell(*p, l, TAblaufObjektKind::Zweig, 2, 1, column, row);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 12);
}

TEST_F(FlowLayoutTest, HitTestFindsEveryKindOfElement) {
    auto p = PlainProcess(2);
    Layout(*p);
    struct Case {
        int column, row;
        TAblaufObjektKind kind;
        int step, index, input;
    } cases[] = {
        {38, 5, TAblaufObjektKind::Logikblock, 1, 0, 0},   {40, 5, TAblaufObjektKind::Schritt, 1, 0, 0},
        {40, 4, TAblaufObjektKind::Schrittlinie, 1, 0, 0}, {36, 7, TAblaufObjektKind::Aktionsblock, 1, 0, 0},
        {45, 7, TAblaufObjektKind::Aktion, 1, 1, 0},       {31, 5, TAblaufObjektKind::Logikbaustein, 1, 0, 0},
        {20, 5, TAblaufObjektKind::LBEingang, 1, 0, 1},    {45, 12, TAblaufObjektKind::Aktion, 2, 1, 0},
        {70, 30, TAblaufObjektKind::KeinObjekt, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const TFlowHit h = At(*p, c.column, c.row);
        EXPECT_EQ(h.kind, c.kind) << c.column << "," << c.row << " " << FlowObjectKindName(h.kind);
        EXPECT_EQ(h.step, c.step) << c.column << "," << c.row;
        EXPECT_EQ(h.index, c.index) << c.column << "," << c.row;
        EXPECT_EQ(h.input, c.input) << c.column << "," << c.row;
    }
    // The fraction is the position inside the step box in rows.
    const TFlowHit h = FindFlowElementAt(*p, m, l, 40 * 8, 5 * 20 + 6, 0, 0, 8, 20);
    EXPECT_EQ(h.kind, TAblaufObjektKind::Schritt);
    // 6 of the 20 pixels of a row are 0.3 rows.
    EXPECT_NEAR(h.fraction, 0.3, 1e-9);
    // Offsets shift the grid: scrolled by 3 rows, pixel row 2 is row 5.
    EXPECT_EQ(FindFlowElementAt(*p, m, l, 40 * 8, 2 * 20, 0, 3, 8, 20).kind, TAblaufObjektKind::Schritt);
}

TEST_F(FlowLayoutTest, GateInputsAndSubGatesTakeTheirRows) {
    auto p = PlainProcess(2);
    auto& blk = p->Logikblock(1);
    blk.lastGate = 2;
    blk.gates[0].inputCount = 3;
    // Input 2 leads to gate 2, while no input refers to gate 1.
    blk.gates[0].inputs[1].source = kGateInputBase + 2;
    blk.gates[0].inputs[2].source = kGateInputBase + 6;  // names no gate: skipped
    blk.gates[2].inputCount = 2;
    blk.gates[2].inputs[0].source = 3;
    blk.gates[2].inputs[1].source = 4;
    Layout(*p);
    // Input 2 shares row 6 with the top of gate 2, whose two inputs fill rows 6 and 7. Input 3
    // must clear that sub-gate and comes at 9 instead of 7.
    EXPECT_EQ(l.inputRow[1][0][2], 6);
    EXPECT_EQ(l.gateColumn[1][2], 25);
    EXPECT_EQ(l.gateTopRow[1][2], 6);
    EXPECT_EQ(l.gateBottomRow[1][2], 7);
    EXPECT_EQ(l.inputRow[1][0][3], 9);
    // Only the column right next to the gate selects an input that leads to a gate.
    EXPECT_EQ(At(*p, 28, 6).kind, TAblaufObjektKind::LBEingang);
    EXPECT_EQ(At(*p, 27, 6).kind, TAblaufObjektKind::Logikbaustein);
    EXPECT_EQ(At(*p, 20, 6).kind, TAblaufObjektKind::LBEingang);
    // Further left the hit belongs to gate 2's own input, no longer to gate 0's.
    EXPECT_EQ(At(*p, 20, 6).index, 2);

    auto q = PlainProcess(2);
    q->Logikblock(1).gates[0].inputCount = 3;
    for (int expanded : {0, 1}) {
        TStepExpandedFlags flags{};
        flags[1] = static_cast<std::uint8_t>(expanded);
        Layout(*q, &flags);
        const int step = expanded ? 3 : 1;
        // An expanded step spaces its inputs three rows apart, so inputs 2 and 3 move from rows 6
        // and 7 to 8 and 11. The next step has to give way accordingly.
        EXPECT_EQ(l.inputRow[1][0][2], 5 + step);
        EXPECT_EQ(l.inputRow[1][0][3], 5 + 2 * step);
        EXPECT_GE(l.StepRowOf(2), 5 + 2 * step + 2 + 1);
    }
}

TEST_F(FlowLayoutTest, JumpLanesNestAndShortJumpsTakeTheInnermostLane) {
    auto p = PlainProcess(10);
    for (auto [from, to] : {std::pair{2, 9}, {8, 4}, {5, 6}}) {
        p->Logikblock(from).condKind = kCondJumpToStep;
        p->Logikblock(from).jumpStep = static_cast<std::uint8_t>(to);
    }
    Layout(*p);
    // The range 2..9 encloses 4..8, which encloses 5..6, so the wider jump lies further out. The
    // jump to the very next step goes straight to 64 and not to 66.
    EXPECT_EQ(l.jumpColumn[2], 70);
    EXPECT_EQ(l.jumpColumn[8], 68);
    EXPECT_EQ(l.jumpColumn[5], 64);
    // The arrival row of a jump lies above its target step.
    EXPECT_LT(l.jumpArrivalRow[2], l.StepRowOf(9));
    EXPECT_GT(l.jumpArrivalRow[2], l.StepRowOf(8));
}

TEST_F(FlowLayoutTest, BranchMarkersAndBranchHelpers) {
    // Main branch 1..3, branch 1 (steps 4..5) forks at step 1 and joins at 3.
    auto p = PlainProcess(5);
    p->branches[0].lastStep = 3;
    p->lastBranch = 1;
    p->branches[1] = {4, 5, 1, 3, 0, 0};
    Layout(*p);
    EXPECT_EQ(l.branchForkRow[1], l.StepRowOf(1));  // the "P-Zweig" marker beside the fork step
    EXPECT_LT(l.branchJoinRow[1], l.endRow);
    // The parallel branch is drawn below the end marker of the main branch, not beside it.
    EXPECT_LT(l.endRow, l.branchTopRow[1]);
    EXPECT_LT(l.branchTopRow[1], l.StepRowOf(4));
    EXPECT_GT(l.branchBottomRow[1], l.StepRowOf(5));
    EXPECT_EQ(At(*p, 55, l.branchForkRow[1]).kind, TAblaufObjektKind::Zweiganfang);
    EXPECT_EQ(At(*p, 45, l.branchForkRow[1]).kind, TAblaufObjektKind::Schritt);  // too near the step line
    const TFlowHit join = At(*p, 41, l.branchJoinRow[1]);
    EXPECT_EQ(join.kind, TAblaufObjektKind::Zweigende);
    // For a branch marker the step field of the hit holds the branch number.
    EXPECT_EQ(join.step, 1);

    EXPECT_EQ(FindBranchOfStep(*p, 4), 1);
    EXPECT_EQ(FindBranchOfStep(*p, 2), 0);
    EXPECT_TRUE(StepsInSameBranch(*p, 4, 5));
    EXPECT_FALSE(StepsInSameBranch(*p, 3, 4));
    EXPECT_EQ(FindBranchForkingAt(*p, 1, 0), 1);
    EXPECT_EQ(FindBranchForkingAt(*p, 1, 1), 0);
    // The branch forks at 1 and joins at 3: it crosses a range that holds
    // only one of the two.
    EXPECT_TRUE(BranchCrossesRange(*p, 0, 2));
    EXPECT_TRUE(BranchCrossesRange(*p, 2, 4));
    // The ends of the range do not count as inside. 2..3 therefore holds neither fork nor join,
    // and nor does 1..3, although both numbers are its limits.
    EXPECT_FALSE(BranchCrossesRange(*p, 2, 3));
    EXPECT_FALSE(BranchCrossesRange(*p, 1, 3));
}

TEST_F(FlowLayoutTest, ZoomSetsEvenWidths) {
    SetFlowChartZoom(m, 1.5);
    // 22 times 1.5 is 33, raised to 34 so that the half width is a whole 17. The action width
    // stays at 33.
    EXPECT_EQ(m.conditionWidth, 34);
    EXPECT_EQ(m.halfConditionWidth, 17);
    EXPECT_EQ(m.actionWidth, 33);
    EXPECT_EQ(m.stepBoxWidth, 24);
    SetFlowChartZoom(m, 1);
    // Returns to exactly 22, so the zoom is applied to the base widths and not to the current
    // ones.
    EXPECT_EQ(m.conditionWidth, 22);
    EXPECT_EQ(m.stepBoxWidth, 16);
}

}  // namespace
}  // namespace valdoran
