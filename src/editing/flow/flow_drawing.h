#pragma once
// Drawing of a process's flow chart on any canvas (the window's or the
// printer's) from its normal layout. Positions are grid cells of the layout
// scaled by the cell width and row height, shifted by the first visible
// column and row.

#include <functional>
#include <string>

#include "editing/flow/flow_layout.h"
#include "foundation/drawing/canvas.h"

namespace valdoran {

struct TFlowDrawing {
    // The metrics SetFlowChartCellSize derives from the cell width and the
    // text height of the chart's font.
    int cellWidth = 8;   // pixels per column
    int rowHeight = 20;  // pixels per row (the box height)
    int textHeight = 12;
    int halfCellWidth = 4, halfTextHeight = 6, halfBoxHeight = 10;
    int textDirection = 1;  // +1: texts placed downwards from their anchor, -1 upwards
    int textOffset = 6;     // half text height x text direction
    int firstColumn = 0, firstRow = 0;  // what the canvas origin shows
    // The text of an action calling the statement ("Anweisungsnummer
    // falsch:" for a number beyond the table); none: "Anweisung" + number.
    std::function<std::string(int statementNr)> actionText;
    // The name of a condition; none: "Bed." + number.
    std::function<std::string(int conditionNr)> conditionText;
    // Expanded steps show the source texts of their statements and
    // conditions; a statement without a name of its own is shown as
    // "Aktion k(Anw:n)".
    const TStepExpandedFlags* expanded = nullptr;
    std::function<std::string(int statementNr)> statementSource;
    std::function<bool(int statementNr)> statementNamed;
    std::function<std::string(int conditionNr)> conditionSource;
    // The display text of an operand (the variable a wait time comes from).
    std::function<std::string(int operandClass, int number)> operandText;
};

// "Warten 100 ms (3 Takte)"; a wait time from a variable: "Warten " + the
// variable's display text.
std::string FlowWaitText(const TLogikblockRec& block, const TFlowDrawing& d = {});

// Sets the metrics from the cell width and the text height: the box
// height (one layout row) is 1.6 text heights, made even.
void SetFlowChartCellSize(TFlowDrawing& d, int cellWidth, int textHeight, int textDirection = 1);
int FlowChartBoxHeight(int textHeight);

// Single elements at a grid position, for the chart and for views that
// show one element:
// the condition text box of one gate input, right of it the line into the
// gate at gateColumn; expanded (with a condition above 1): three rows of
// the condition's source text instead of its name.
void DrawInputCondition(ICanvas& canvas, const TFlowChartMetrics& m, const TFlowDrawing& d, int gateColumn,
                        int row, const TLBEingangRec& input, bool expanded);
// The wait box of a wait-condition step, else the transition box, with the
// marked step label, placed by the step line's column.
void DrawTransitionOfStep(ICanvas& canvas, const Prozess& p, const TFlowChartMetrics& m, const TFlowDrawing& d,
                          int step, int stepLineColumn, int row);
// Action k of the step with its action text, from topRow to bottomRow.
void DrawActionBox(ICanvas& canvas, const Prozess& p, const TFlowChartMetrics& m, const TFlowDrawing& d, int step,
                   int k, int stepLineColumn, int topRow, int bottomRow);

// Draws steps first..last.
void DrawFlowChart(ICanvas& canvas, const Prozess& p, const TFlowChartMetrics& m,
                   const TAblaufLayoutRec& l, const TFlowDrawing& d, int first, int last);

// Draws the overview layout: each branch as a column of step boxes with
// the name of the step's first statement, the joins and forks as lines.
void DrawFlowChartOverview(ICanvas& canvas, const Prozess& p, const TFlowChartMetrics& m,
                           const TAblaufLayoutRec& l, const TFlowDrawing& d);

}  // namespace valdoran
