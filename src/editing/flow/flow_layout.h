#pragma once
// Layout of a process's flow chart on a grid of character columns and rows,
// and the hit test that maps a mouse position back to a flow-chart element.
//
// The normal layout places every step of every branch on one step line in
// step-number order; drawing, hit testing and editing read it. Columns and
// rows are signed 16-bit numbers; a column is one character cell of the
// flow-chart font, a row one box height.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <cstdint>

#include "project/records/process.h"

namespace valdoran {

// Kinds of flow-chart objects; the names are those shown in the status bar.
enum class TAblaufObjektKind : std::uint8_t {
    KeinObjekt = 0,
    Logikbaustein = 1,
    Aktion = 2,
    LBEingang = 3,
    Aktionsblock = 4,
    Logikblock = 5,
    Schritt = 6,
    Zweiganfang = 7,
    Zweigende = 8,
    Zweig = 9,
    Schrittlinie = 10,
};

// "Kein Objekt", "Logikbaustein", ... for the status bar.
const char* FlowObjectKindName(TAblaufObjektKind kind);

// Width metrics of the flow chart, in columns, set from the zoom factor.
struct TFlowChartMetrics {
    std::int16_t conditionWidth = 22;
    std::int16_t halfConditionWidth = 11;
    std::int16_t actionWidth = 22;
    std::int16_t jumpLaneBase = 22;
    std::int16_t stepBoxWidth = 16;
    std::int16_t halfStepBoxWidth = 8;
    std::int16_t stepLineColumn = 40;  // set by the painter from the window width
    std::int16_t startRow = 0;         // 2 once the flow chart was opened through its show command
    std::int16_t rowCount = 0;         // last row used + 1
    std::int16_t scrollToStep = 0;     // step to scroll to before the next paint, 0 = none
};

// The computed positions of one process's flow chart (never stored).
// Per-step arrays are indexed by step number 0..100, per-branch arrays by
// branch 0..20.
struct TAblaufLayoutRec {
    static constexpr int kSteps = kMaxSchritte + 1;
    static constexpr int kBranches = kMaxZweigIndex + 1;
    using StepRow = std::array<std::int16_t, kSteps>;
    using BranchRow = std::array<std::int16_t, kBranches>;

    std::array<std::uint8_t, 15> colours{};
    std::int16_t startColumn = 0, startRow = 0;
    std::int16_t endColumn = 0, endRow = 0;
    StepRow stepColumn{};
    StepRow actionRow{};
    StepRow actionEndRow{};
    StepRow jumpColumn{};
    StepRow jumpArrivalRow{};
    BranchRow branchTopRow{};
    BranchRow branchBottomRow{};
    BranchRow branchForkRow{};
    BranchRow branchJoinRow{};
    BranchRow branchColumn{};
    std::array<std::array<std::int16_t, kLogikbausteine>, kSteps> gateColumn{};
    std::array<std::array<std::int16_t, kLogikbausteine>, kSteps> gateTopRow{};
    std::array<std::array<std::int16_t, kLogikbausteine>, kSteps> gateBottomRow{};
    // inputRow[s][g][i], inputs 1..10 (entry 0 unused).
    std::array<std::array<std::array<std::int16_t, kMaxLBEingaenge + 1>, kLogikbausteine>, kSteps>
        inputRow{};
    // actionRows[s][k]: row of action k (1..count); entry count + 1 the row after the last.
    std::array<std::array<std::int16_t, kMaxAktionen + 2>, kSteps> actionRows{};

    // The step row: the row of gate 0's first input.
    std::int16_t StepRowOf(int s) const { return gateTopRow[s][0]; }
};

// The result of a hit test.
struct TFlowHit {
    TAblaufObjektKind kind = TAblaufObjektKind::KeinObjekt;
    int step = 0;  // branch number for Zweiganfang / Zweigende
    int index = 0;
    int input = 0;
    double fraction = 0;  // position inside the element in rows, from the element's row
};

// Sets the width metrics from the zoom factor z.
void SetFlowChartZoom(TFlowChartMetrics& m, double z);

// Expanded flags per step (index = step number); a null pointer: none expanded.
using TStepExpandedFlags = std::array<std::uint8_t, TAblaufLayoutRec::kSteps>;

// The source text of statement nr (empty for none); an expanded step's
// actions are as high as their statements' wrapped source lines.
using TStatementSource = std::function<std::string(int statementNr)>;

// Normal layout of the process at step-line column c from start row r0.
// Writes every field of the layout except the colours and sets the row count.
void LayoutFlowChart(const Prozess& p, TFlowChartMetrics& m, TAblaufLayoutRec& l, int c, int r0,
                     const TStepExpandedFlags* expanded = nullptr,
                     const TStatementSource& statementSource = {});

// The rows of an expanded step's action calling a statement whose source
// text wraps at the action column width + 2: round(lines / 1.6) + 2.
int ExpandedActionRows(std::string_view source, int actionWidth);

// Overview layout: each parallel branch in a column of its own to the right
// of the branch it hangs on, from column c0 and row r0. Fills the step rows
// (action row of each step), the step columns, the branch columns and rows
// and the jump lanes; the gate, input and action fields stay as they were.
void LayoutFlowChartOverview(const Prozess& p, const TFlowChartMetrics& m, TAblaufLayoutRec& l, int c0, int r0);

// True when some step of branch b has a step condition that is evaluated.
bool BranchHasConditions(const Prozess& p, int b);

// Position of an element: Logikbaustein (gate column, gate top row), Aktion
// (0, action row), Aktionsblock (action row of the step), Schritt (step
// row); for other kinds the column is 0 and the row left as given.
void GetFlowElementCell(const Prozess& p, const TAblaufLayoutRec& l, TAblaufObjektKind kind,
                        int step, int index, int& column, int& row);

// The first step whose step row is at or below the row; 0 when none is.
int FindStepAtRow(const Prozess& p, const TAblaufLayoutRec& l, int row);

// The first visible row that shows the step with two rows above it.
int GetStepScrollRow(const TAblaufLayoutRec& l, int step);

// Hit test at pixel (x, y); the offsets are the first visible column and row.
TFlowHit FindFlowElementAt(const Prozess& p, const TFlowChartMetrics& m, const TAblaufLayoutRec& l,
                           int x, int y, int columnOffset, int rowOffset, int cellWidth,
                           int rowHeight);

// Branch helpers of the editing operations.
int FindBranchOfStep(const Prozess& p, int step);
bool StepsInSameBranch(const Prozess& p, int a, int b);
int FindBranchForkingAt(const Prozess& p, int step, int excludedBranch);
bool BranchCrossesRange(const Prozess& p, int from, int to);

}  // namespace valdoran
