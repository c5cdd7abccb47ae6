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
    int cellWidth = 8;   // pixels per column
    int rowHeight = 20;  // pixels per row (the box height)
    int textHeight = 12;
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

// Draws steps first..last.
void DrawFlowChart(ICanvas& canvas, const Prozess& p, const TFlowChartMetrics& m,
                   const TAblaufLayoutRec& l, const TFlowDrawing& d, int first, int last);

// Draws the overview layout: each branch as a column of step boxes with
// the name of the step's first statement, the joins and forks as lines.
void DrawFlowChartOverview(ICanvas& canvas, const Prozess& p, const TFlowChartMetrics& m,
                           const TAblaufLayoutRec& l, const TFlowDrawing& d);

}  // namespace valdoran
