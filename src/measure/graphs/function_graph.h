#pragma once
// Drawing one function set with its nine value series onto the current
// output canvas inside the set's area (areaLeft, areaTop, areaWidth,
// areaHeight): a Y axis on the left, an X axis, an optional dotted grid,
// axis labels and unit texts, one curve per visible series, the legend
// below the plot, up to four description lines and an optional frame. The
// same routine draws the overview strip of a graph window (overviewMode).
// The plot geometry is written back into the set (axisY, plotHeight,
// plotWidth, plotLeft, xScale, legendPos) for the mouse handling.

#include <string>

#include "foundation/drawing/canvas.h"
#include "measure/graphs/function_set.h"

namespace valdoran {

// Working values of one drawing (pixels; rows relative to areaTop).
struct TGraphLayout {
    int charWidth = 7;
    int lineStep = 14;
    int descLine = 14;
    int leftMargin = 0;
    int plotRight = 0;
    int reserve = 0;
    int plotAreaHeight = 0;
    int top = 0;
    int bottom = 0;
    int zeroRow = 0;
    int positiveHeight = 0;
    int lowLimit = 0, highLimit = 0;
    int arrowSize = 0;
    int tickSize = 0;
    int legendColumns = 1;
    int legendColumnWidth = 0;
    int legendRows = 0;
    bool descriptionsShown = false;
};

// Draws the set; referenceHeight is the area height at which the stored
// font sizes apply.
void DrawFunctionGraph(TFunktionsgrafikRec& rec, const TFunktionsreihen& series,
                       int referenceHeight);

// The X ticks and labels below the axis (also for the graph elements of
// visualisations); the lower edge of the labels into labelBottom.
void DrawXAxisLabels(int tickSize, int colour, int left, int right, int axisRow, int firstTick,
                     int leftInset, int rightInset, int lineHeight, Extended pixelStep,
                     Extended labelStep, Extended baseValue, int& labelBottom, int labelKind = 0,
                     int numberKind = 0, int showDate = 0, int timeFormat = 1, int firstOffset = 0);
// The Y ticks and labels; side 0 the left axis, 1 a right axis.
void DrawYAxisLabels(int colour, int originAtBottom, int side, int f1, int f2, int areaLeft,
                     int axisColumn, int topRow, int zeroRow, int bottomRow, Extended gridPixels,
                     Extended shift, Extended valueStep);
// The value with the given significant digits.
std::string FormatGraphValue(int digits, Extended value);
// The legend text of curve k (withImpulse: "(I)" for impulse series).
std::string LegendText(const TFunktionsgrafikRec& rec, int k, bool withImpulse);
// Columns, column width and rows of the legend over the listed curves.
void LayoutLegend(const TFunktionsgrafikRec& rec, TGraphLayout& layout);
// The legend entries from (x, y), positions into legendPos; the row of the
// lowest entry.
int DrawLegend(TFunktionsgrafikRec& rec, const TGraphLayout& layout, int x, int y);

}  // namespace valdoran
