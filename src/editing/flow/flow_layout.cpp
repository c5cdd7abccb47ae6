/*
 * Computes the grid rows and columns of a process's flow chart and looks things up on that grid.
 * LayoutFlowChart stacks the steps in number order along one step line, while
 * LayoutFlowChartOverview gives parallel branches columns of their own; both begin with the jump
 * lanes and write into the same TAblaufLayoutRec. Hit testing and the cell and row lookups only
 * read that record, so a layout must have run for the current process and metrics first.
 * FindFlowElementAt also needs the gate, input and action rows, which only LayoutFlowChart fills.
 * The branch queries at the end work on the branch table alone and need no layout.
 */
#include "editing/flow/flow_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/text/text_buffer.h"

namespace valdoran {

namespace {

std::int16_t I16(long v) { return static_cast<std::int16_t>(v); }

// Rounds an odd width up, so that half of it is a whole number of columns: 13 becomes 14, with a
// half of 7.
std::int16_t MadeEven(long v) { return I16(v % 2 != 0 ? v + 1 : v); }

// A null flag table means that no step is expanded.
bool Expanded(const TStepExpandedFlags* e, int s) { return e != nullptr && (*e)[s] != 0; }

// lastGate is an index, not a count, hence the + 1; the cap keeps loops over the gates inside the
// gate array even if the stored value is too large.
int GateCount(const TLogikblockRec& b) { return std::min<int>(b.lastGate, kLogikbausteine - 1) + 1; }

int InputCount(const TLogikbausteinRec& g) { return std::min<int>(g.inputCount, kMaxLBEingaenge); }

int ActionCount(const TSchrittRec& s) { return std::clamp<int>(s.actionCount, 0, kMaxAktionen); }

// Rows of the branch's steps clamped to the steps in use.
struct StepRange {
    int first, last;
};
// A branch without steps comes back with first > last, so loops over the range do nothing. A
// firstStep of 0 is raised to 1 because steps count from 1.
StepRange BranchSteps(const Prozess& p, int b) {
    const auto& z = p.branches[b];
    return {std::max<int>(z.firstStep, 1), std::min<int>(z.lastStep, p.UsedSteps())};
}

// Jump lanes of branch b: jump column per step, without the step-line column.
void CalcJumpLanes(const Prozess& p, const TFlowChartMetrics& m, TAblaufLayoutRec& l, int b) {
    const auto [first, last] = BranchSteps(p, b);
    if (first > last) return;
    // A difference array: each jump adds 1 where its span begins and takes 1 off where it ends,
    // and the running sum below turns this into the number of jump lines passing each step. A jump
    // from 2 to 5 marks +1 at 3 and -1 at 5, so steps 3 and 4 count one lane.
    std::array<std::int16_t, TAblaufLayoutRec::kSteps + 1> d{};
    int shortJumps = 0;
    for (int s = first; s <= last; ++s) {
        const auto& blk = p.Logikblock(s);
        if (blk.condKind != kCondJumpToStep) continue;
        const int t = std::min<int>(blk.jumpStep, kMaxSchritte);
        // Jumps to the step itself or a direct neighbour pass no other step; they are only counted
        // here and get a lane of their own below.
        if (std::abs(t - s) <= 1) {
            ++shortJumps;
        } else if (s < t) {
            ++d[s + 1];
            --d[t];
        } else {
            ++d[t];
            --d[s];
        }
    }
    int maxLanes = d[first];
    for (int s = first + 1; s <= last; ++s) {
        d[s] = I16(d[s] + d[s - 1]);
        maxLanes = std::max<int>(maxLanes, d[s]);
    }
    // All short jumps share one additional lane. Setting their depth to the new maximum puts them
    // in the innermost column, jumpLaneBase + 2, and moves the others out by 2.
    if (shortJumps > 0) {
        ++maxLanes;
        for (int s = first; s <= last; ++s) {
            const auto& blk = p.Logikblock(s);
            if (blk.condKind == kCondJumpToStep && std::abs(blk.jumpStep - s) <= 1) d[s] = I16(maxLanes);
        }
    }
    // The more lines pass a step, the further in its own jump column lies, so an enclosing jump
    // runs outside the ones it spans. With the single jump from 2 to 5, maxLanes is 1: step 2 gets
    // base + 4, steps 3 and 4 get base + 2.
    for (int s = first; s <= last; ++s) l.jumpColumn[s] = I16(m.jumpLaneBase + 2 * (maxLanes + 1 - d[s]));
}

// Places the inputs of gate g downwards from rows[g][1], which the caller must have set. An input
// fed by another gate puts that gate 6 columns to the left on the same row and lays it out
// completely first, since the next input goes below its bottom row. Example, not expanded: gate 0
// starts at row 10 with a condition, gate 1 and a condition; gate 1 has two conditions on rows 11
// and 12, so the third input of gate 0 lands on 12 + 2 = 14, which is also its bottom.
void LayoutGate(const Prozess& p, TAblaufLayoutRec& l, int s, int g, bool expanded, int depth) {
    const auto& gate = p.Logikblock(s).gates[g];
    const int n = InputCount(gate);
    auto& rows = l.inputRow[s];
    for (int i = 1; i <= n; ++i) {
        const int value = gate.inputs[i - 1].source;
        if (value >= kGateInputBase) {
            const int k = value - kGateInputBase;
            // A gate that refers to itself or an earlier gate would recurse
            // without end in a damaged block; such an input is skipped.
            if (k > kLogikbausteine - 1 || k == g || depth >= kLogikbausteine) continue;
            rows[k][1] = rows[g][i];
            l.gateColumn[s][k] = I16(l.gateColumn[s][g] - 6);
            LayoutGate(p, l, s, k, expanded, depth + 1);
            if (i < n)
                rows[g][i + 1] = I16(l.gateBottomRow[s][k] + (expanded ? 3 : 2));
            else
                l.gateBottomRow[s][g] = l.gateBottomRow[s][k];
        } else if (i < n) {
            rows[g][i + 1] = I16(rows[g][i] + (expanded ? 3 : 1));
        } else {
            // The last input fixes the bottom row; if it is a gate, that gate's bottom is taken
            // over instead.
            l.gateBottomRow[s][g] = rows[g][i];
        }
    }
}

// Seeds gate 0 at row e and lets LayoutGate place the rest. The rows are cleared first so that
// nothing remains from an earlier layout, and the bottom row is preset to e because LayoutGate
// sets none for a gate without inputs.
void LayoutLogikblock(const Prozess& p, const TFlowChartMetrics& m, TAblaufLayoutRec& l, int s, int e,
                      bool expanded) {
    l.inputRow[s] = {};
    l.gateBottomRow[s] = {};
    l.inputRow[s][0][1] = I16(e);
    l.gateTopRow[s][0] = I16(e);
    l.gateBottomRow[s][0] = I16(e);
    l.gateColumn[s][0] = I16(m.stepLineColumn - 9);
    LayoutGate(p, l, s, 0, expanded, 0);
    // Top rows can be read off only now, since a sub-gate's first input row is set during the
    // recursion.
    for (int g = 0; g < GateCount(p.Logikblock(s)); ++g) l.gateTopRow[s][g] = l.inputRow[s][g][1];
}

// The jump arrival rows of the steps that jump to s, from row r on.
void PlaceJumpArrivals(const Prozess& p, TAblaufLayoutRec& l, int s, int& r) {
    for (int t = p.UsedSteps(); t >= 1; --t) {
        const auto& blk = p.Logikblock(t);
        if (blk.condKind == kCondJumpToStep && blk.jumpStep == s) l.jumpArrivalRow[t] = I16(r++);
    }
}

// One branch of the overview: its steps one under the other, rows rs apart,
// the branches joining at a step in further columns; a is the width taken
// by a branch column. Damaged tables that would nest without end stop at
// the branch count.
void LayoutOverviewBranch(const Prozess& p, TAblaufLayoutRec& l, int a, int rs, int c, int& r, int depth) {
    const int branches = p.UsedLastBranch();
    const auto [first, last] = BranchSteps(p, c);
    int d = l.branchColumn[c];
    if (first > last || depth > branches) return;
    // The start row comes from the record, not from the r passed in: it was left there when the
    // fork step was placed, or by LayoutFlowChartOverview for branch 0.
    r = l.actionRow[first];
    for (int s = first; s <= last; ++s) {
        for (int j = 1; j <= branches; ++j) {
            if (j == c || p.branches[j].branchStep != s) continue;
            l.branchTopRow[j] = I16(++r);
            const int jf = p.branches[j].firstStep;
            // Provisional row for the branch's first step, one below the branch top. The branch
            // itself is laid out later, when the loop reaches its join step, and starts from this
            // value.
            if (jf >= 1 && jf <= kMaxSchritte) l.actionRow[jf] = I16(r + 1);
            // A fork gives back one column width that earlier joins used up, but never moves left
            // of the branch's own column.
            if (l.branchColumn[c] < d) d -= a;
        }
        PlaceJumpArrivals(p, l, s, r);
        if (p.Logikblock(s).waitBeforeStep != 0) ++r;
        l.actionRow[s] = I16(r);
        r += rs;
        for (int k = 1; k <= branches; ++k) {
            if (k == c || p.branches[k].continueStep != s) continue;
            // Branches with conditions need twice the width. The value stays in a, so it also
            // applies to later forks in this loop and is handed to the nested branches.
            a = BranchHasConditions(p, k) ? 50 : 25;
            d += a;
            l.branchColumn[k] = I16(d);
            int v = r + 1;
            LayoutOverviewBranch(p, l, a, rs, k, v, depth + 1);
            // The steps after the join continue below whichever side reaches further down.
            r = std::max(r, v);
            l.branchBottomRow[k] = I16(r);
            ++r;
        }
    }
}

}  // namespace

// An empty branch has no conditions.
bool BranchHasConditions(const Prozess& p, int b) {
    const auto [first, last] = BranchSteps(p, b);
    for (int s = first; s <= last; ++s)
        if (p.Logikblock(s).condKind != kCondIgnored) return true;
    return false;
}

void LayoutFlowChartOverview(const Prozess& p, const TFlowChartMetrics& m, TAblaufLayoutRec& l, int c0, int r0) {
    const int branches = p.UsedLastBranch();
    for (int b = 0; b <= branches; ++b) CalcJumpLanes(p, m, l, b);
    l.branchColumn[0] = I16(c0);
    l.branchTopRow[0] = I16(r0);
    int r = r0 + 3;
    const int first = std::max<int>(p.branches[0].firstStep, 1);
    if (first <= kMaxSchritte) l.actionRow[first] = I16(r);
    LayoutOverviewBranch(p, l, 25, 3, 0, r, 0);
    l.branchBottomRow[0] = I16(r);
    for (int b = 0; b <= branches; ++b) {
        const auto [f, last] = BranchSteps(p, b);
        // Branches run in ascending order, so a step lying in several ranges ends up with the
        // column of the highest-numbered one, matching FindBranchOfStep.
        for (int s = f; s <= last; ++s) l.stepColumn[s] = l.branchColumn[b];
    }
}

const char* FlowObjectKindName(TAblaufObjektKind kind) {
    switch (kind) {
        case TAblaufObjektKind::KeinObjekt: return "Kein Objekt";
        case TAblaufObjektKind::Logikbaustein: return "Logikbaustein";
        case TAblaufObjektKind::Aktion: return "Aktion";
        case TAblaufObjektKind::LBEingang: return "LB-Eingang";
        case TAblaufObjektKind::Aktionsblock: return "Aktionsblock";
        case TAblaufObjektKind::Logikblock: return "Logikblock";
        case TAblaufObjektKind::Schritt: return "Schritt";
        case TAblaufObjektKind::Zweiganfang: return "Zweiganfang";
        case TAblaufObjektKind::Zweigende: return "Zweigende";
        case TAblaufObjektKind::Zweig: return "Zweig";
        case TAblaufObjektKind::Schrittlinie: return "Schrittlinie";
    }
    // Reached only for a value outside the enumeration.
    return "Kein Objekt";
}

void SetFlowChartZoom(TFlowChartMetrics& m, double z) {
    m.conditionWidth = MadeEven(std::lround(22 * z));
    m.halfConditionWidth = I16(m.conditionWidth / 2);
    m.actionWidth = I16(std::lround(22 * z));
    m.jumpLaneBase = I16(std::lround(22 * z));
    m.stepBoxWidth = MadeEven(std::lround(16 * z));
    m.halfStepBoxWidth = I16(m.stepBoxWidth / 2);
}

// Converts wrapped text lines to chart rows at 1.6 lines per row and adds 2 rows: 8 lines give 5 +
// 2 = 7. The wrap width is kept at 1 or more.
int ExpandedActionRows(std::string_view source, int actionWidth) {
    const std::size_t lines = CountWrappedLines(source, 1000, std::size_t(std::max(1, actionWidth + 2)));
    return int(std::lround(double(lines) / 1.6)) + 2;
}

// Places the steps one below the other with r as the running row. For each step the order is:
// branch tops, jump arrivals, forks, wait row, logic block, actions, joins, branch bottoms. Each
// part starts where the one before left r, so changing the order shifts everything below. Also
// sets m.rowCount.
void LayoutFlowChart(const Prozess& p, TFlowChartMetrics& m, TAblaufLayoutRec& l, int c, int r0,
                     const TStepExpandedFlags* expanded, const TStatementSource& statementSource) {
    const int steps = p.UsedSteps();
    const int branches = p.UsedLastBranch();
    for (int b = 0; b <= branches; ++b) l.branchColumn[b] = I16(c);
    m.rowCount = 0;
    l.startColumn = I16(c - 2);
    l.startRow = I16(r0);
    int r = r0 + 2;
    for (int b = 0; b <= branches; ++b) CalcJumpLanes(p, m, l, b);
    for (int s = 1; s <= steps; ++s) {
        l.stepColumn[s] = I16(c);
        // Turns the offset from CalcJumpLanes into an absolute column by adding in place, so the
        // lanes have to be calculated before this loop.
        l.jumpColumn[s] = I16(l.jumpColumn[s] + c);
    }
    for (int s = 1; s <= steps; ++s) {
        const bool ex = Expanded(expanded, s);
        for (int b = 1; b <= branches; ++b)
            if (p.branches[b].firstStep == s) {
                l.branchTopRow[b] = I16(++r);
                ++r;
            }
        ++r;
        PlaceJumpArrivals(p, l, s, r);
        for (int b = 1; b <= branches; ++b)
            if (p.branches[b].branchStep == s) l.branchForkRow[b] = I16(++r);
        if (p.Logikblock(s).waitBeforeStep != 0) ++r;
        const int e = r;
        LayoutLogikblock(p, m, l, s, e, ex);
        // The logic block and the actions share rows side by side, so the step ends below the
        // longer of the two. With e = 10 and two one-row actions, the actions take 12 and 13 and r
        // becomes 15; a gate bottom of 18 raises it to 20.
        const int minimumEnd = l.gateBottomRow[s][0] + 2;
        r = e + 2;
        l.actionRow[s] = I16(r);
        const int n = ActionCount(p.Schritt(s));
        l.actionRows[s] = {};
        for (int k = 1; k <= n; ++k) {
            l.actionRows[s][k] = I16(r);
            const int nr = p.Schritt(s).actions[k - 1].statementNr;
            // Only an expanded step with a statement number and a statement source gets more than
            // one row per action.
            r += ex && nr > 0 && statementSource ? ExpandedActionRows(statementSource(nr), m.actionWidth) : 1;
        }
        // One entry past the last action closes its row range; the hit test compares against it,
        // and for a step without actions it is the row of the empty first place.
        l.actionRows[s][n + 1] = I16(r);
        l.actionEndRow[s] = I16(r);
        r = std::max(r + 1, minimumEnd);
        for (int b = 1; b <= branches; ++b)
            if (p.branches[b].continueStep == s) l.branchJoinRow[b] = I16(++r);
        for (int b = 1; b <= branches; ++b)
            if (p.branches[b].lastStep == s) l.branchBottomRow[b] = I16(++r);
        if (s == p.branches[0].lastStep) {
            ++r;
            l.endColumn = I16(c - 2);
            l.endRow = I16(r);
            r += 3;
        }
    }
    m.rowCount = I16(r + 1);
}

// Column is set to 0 for kinds without a column of their own; row keeps the caller's value if the
// step, index or kind is not covered.
void GetFlowElementCell(const Prozess& p, const TAblaufLayoutRec& l, TAblaufObjektKind kind,
                        int step, int index, int& column, int& row) {
    column = 0;
    if (step < 1 || step > p.UsedSteps()) return;
    switch (kind) {
        case TAblaufObjektKind::Logikbaustein:
            if (index < 0 || index >= kLogikbausteine) return;
            column = l.gateColumn[step][index];
            row = l.gateTopRow[step][index];
            return;
        case TAblaufObjektKind::Aktion:
            if (index < 1 || index > kMaxAktionen + 1) return;
            row = l.actionRows[step][index];
            return;
        case TAblaufObjektKind::Aktionsblock: row = l.actionRow[step]; return;
        case TAblaufObjektKind::Schritt: row = l.StepRowOf(step); return;
        default: return;
    }
}

// Relies on step rows growing with the step number. With steps at rows 5 and 12, row 6 gives step
// 2; a row below the last step gives 0.
int FindStepAtRow(const Prozess& p, const TAblaufLayoutRec& l, int row) {
    for (int s = 1; s <= p.UsedSteps(); ++s)
        if (l.StepRowOf(s) >= row) return s;
    return 0;
}

// Scrolls so that two rows stay visible above the step.
int GetStepScrollRow(const TAblaufLayoutRec& l, int step) {
    if (step < 0 || step >= TAblaufLayoutRec::kSteps) return 0;
    return l.StepRowOf(step) - 2;
}

// The first match wins, so the order of the tests is the priority: branch marks, then step by step
// gates, inputs, logic block, step box, step line and actions. The last member of a hit is the
// distance in rows from the object's row.
TFlowHit FindFlowElementAt(const Prozess& p, const TFlowChartMetrics& m, const TAblaufLayoutRec& l,
                           int x, int y, int columnOffset, int rowOffset, int cellWidth,
                           int rowHeight) {
    TFlowHit hit;
    if (cellWidth <= 0 || rowHeight <= 0) return hit;
    // Rounds to the nearest cell, so a cell extends half a unit to each side of its grid position.
    // With y = 30, rowHeight 20 and rowOffset 10, exactRow is 11.5 and row is 12; a hit on an
    // object at row 12 then reports -0.5.
    const int column = static_cast<int>(std::lround(double(x) / cellWidth)) + columnOffset;
    const double exactRow = double(y) / rowHeight + rowOffset;
    const int row = static_cast<int>(std::lround(exactRow));
    const int sl = m.stepLineColumn;
    const int branches = p.UsedLastBranch();
    if (branches > 0 && column > sl) {
        for (int b = 1; b <= branches; ++b) {
            if (row == l.branchJoinRow[b]) return {TAblaufObjektKind::Zweigende, b, 0, 0, 0};
            if (column >= sl + 10 && row == l.branchForkRow[b])
                return {TAblaufObjektKind::Zweiganfang, b, 0, 0, 0};
        }
    }
    for (int s = 1; s <= p.UsedSteps(); ++s) {
        const auto& blk = p.Logikblock(s);
        for (int g = 0; g < GateCount(blk); ++g) {
            const int gc = l.gateColumn[s][g];
            if (gc - 2 <= column && column <= gc + 2 && l.gateTopRow[s][g] <= row &&
                row <= l.gateBottomRow[s][g])
                return {TAblaufObjektKind::Logikbaustein, s, g, 0, 0};
            const auto& gate = blk.gates[g];
            for (int i = 1; i <= InputCount(gate); ++i) {
                const bool condition = gate.inputs[i - 1].source < kGateInputBase;
                // A condition may be hit anywhere left of its gate, as its text extends that way.
                // An input fed by a gate counts only in the column right beside the gate, because
                // the feeding gate occupies the space further left.
                if (row == l.inputRow[s][g][i] && column <= gc - 3 && (condition || column == gc - 3))
                    return {TAblaufObjektKind::LBEingang, s, g, i, exactRow - l.inputRow[s][g][i]};
            }
        }
        const int stepRow = l.StepRowOf(s);
        if (l.gateColumn[s][0] + 2 < column && column < sl - 1 && row == stepRow)
            return {TAblaufObjektKind::Logikblock, s, 0, 0, 0};
        if (sl - 1 <= column && column <= sl + m.stepBoxWidth - 1 && stepRow <= row && row <= stepRow + 1)
            return {TAblaufObjektKind::Schritt, s, 0, 0, exactRow - stepRow};
        if (sl - 1 <= column && column <= sl + 1 && row == stepRow - 1)
            return {TAblaufObjektKind::Schrittlinie, s, 0, 0, 0};
        if (sl - 5 <= column && column <= sl + 1 && row == l.actionRow[s])
            return {TAblaufObjektKind::Aktionsblock, s, 0, 0, 0};
        if (sl + 1 < column && column <= sl + 1 + m.actionWidth && l.actionRow[s] <= row &&
            row <= l.actionEndRow[s]) {
            const int n = ActionCount(p.Schritt(s));
            // With no actions k stays 1, so a click into an empty action block still yields a
            // place for the first action.
            int k = 1;
            for (int a = 1; a <= n; ++a)
                if (l.actionRows[s][a] <= row && row < l.actionRows[s][a + 1]) {
                    k = a;
                    break;
                }
            return {TAblaufObjektKind::Aktion, s, k, 0, exactRow - l.actionRows[s][k]};
        }
    }
    return hit;
}

// Searches from the highest branch number down, so where ranges overlap the higher number wins. 0
// stands for the main branch and is also the answer for a step in no other branch.
int FindBranchOfStep(const Prozess& p, int step) {
    for (int b = p.UsedLastBranch(); b >= 1; --b)
        if (p.branches[b].firstStep <= step && step <= p.branches[b].lastStep) return b;
    return 0;
}

bool StepsInSameBranch(const Prozess& p, int a, int b) { return FindBranchOfStep(p, a) == FindBranchOfStep(p, b); }

// excludedBranch lets a caller look for a further branch at the same fork step; 0 means none was
// found.
int FindBranchForkingAt(const Prozess& p, int step, int excludedBranch) {
    for (int b = p.UsedLastBranch(); b >= 1; --b)
        if (b != excludedBranch && p.branches[b].branchStep == step) return b;
    return 0;
}

// True if a branch has just one of its ends inside the range. For 3 to 6, a fork at 4 joining at 8
// crosses, as does a fork at 2 joining at 5; a fork at 4 joining at 6 lies within, and a fork at 2
// joining at 8 encloses the range, so neither counts.
bool BranchCrossesRange(const Prozess& p, int from, int to) {
    for (int b = 1; b <= p.UsedLastBranch(); ++b) {
        const int fork = p.branches[b].branchStep, join = p.branches[b].continueStep;
        if (fork > from && fork <= to && join > to) return true;
        if (fork < from && join >= from && join < to) return true;
    }
    return false;
}

}  // namespace valdoran
