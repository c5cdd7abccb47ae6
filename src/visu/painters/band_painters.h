#pragma once
// The element kinds built from bands, fills and scales: straight and arched
// lines (13, 27), the pipe with its flowing pattern (14), the triangle
// (20), the bar graphs (17, 18), the vessel (15), the tub (29) and the
// panels of the slider controls (4, 5); the flow steps of pipes and pumps
// and the circle with spokes of the rotating circle.
//
// Painters draw on the output target with the drawing primitives, take the
// geometry from the record (never changing it) and record what they drew
// in the drawn-box stores. bx, by: the position of the enclosing reference
// in percent (0 for plain elements); theta: its accumulated rotation.

#include <cstdint>

#include "foundation/drawing/geometry.h"
#include "foundation/numbers/real6.h"
#include "project/visu/visu_record.h"

namespace valdoran {

// The flow phase of a pipe (the 6-byte real at 20), -200..200.
Extended FlowPhase(ConstVisuRecordSpan element);
void SetFlowPhase(VisuRecordSpan element, Extended phase);
// Entry 13: the time of the last flow step, tenths of a second.
inline constexpr int kAnimTimeEntry = 13;
Extended AnimTime(ConstVisuRecordSpan element);

// Pipe segments are 10 pixels long; 100 phase units shift by one segment.
inline constexpr int kPipeSegment = 10;

void PaintVisuLineBand(VisuRecordSpan element, Extended bx, Extended by, Extended theta);
void PaintVisuLineArc(VisuRecordSpan element, Extended bx, Extended by, Extended theta);
void PaintVisuPipe(VisuRecordSpan element, Extended bx, Extended by);
void PaintVisuTriangle(int mode, VisuRecordSpan element, Extended bx, Extended by);
void PaintVisuHorBargraph(int mode, VisuRecordSpan element, Extended bx, Extended by);
void PaintVisuVertBargraph(int mode, VisuRecordSpan element, Extended bx, Extended by);
void PaintVisuKessel(int mode, VisuRecordSpan element, Extended theta, Extended bx, Extended by);
void PaintVisuTub(int mode, VisuRecordSpan element, Extended bx, Extended by);
void PaintVertSliderPanel(int mode, int bx, int by, VisuRecordSpan element);
void PaintHorSliderPanel(int mode, int bx, int by, VisuRecordSpan element);
// A circle filled with the colour and outlined black in the pen width, and
// the two lines through its centre along the spokes.
void DrawCircleWithSpokes(int x, int y, int r, TPoint spoke1, TPoint spoke2, int fill,
                          int penWidth);
// One flow step at time t (tenths of a second): the pipe's phase, the
// pump's direction (entry 6) move by the elapsed time times factor and
// speed; a zero factor that follows no variable becomes 1.
void AnimatePipeStep(VisuRecordSpan element, Extended t);
void AnimatePumpStep(VisuRecordSpan element, Extended t);

// ---- Building blocks ---------------------------------------------------------------

// Into -range..range: values beyond it are brought back by whole multiples
// of the range as repeated steps would, in one division.
Extended NormalizeBySteps(Extended value, Extended range);
// The band of half width w (entry 1 in pixels) from A to B: A + o, A - o,
// B - o, B + o.
void GetBandCorners(TPoint a, TPoint b, ConstVisuRecordSpan element, TPoint (&corners)[4]);
// The end points and the band of a line element.
void GetVisuLineBand(ConstVisuRecordSpan element, Extended bx, Extended by, TPoint& a, TPoint& b,
                     TPoint (&corners)[4]);
// GetVisuLineBand recorded: DrawnBox2 the end points, DrawnBox the band's bounds.
void GetVisuLineBandBoxes(VisuRecordSpan element, Extended bx, Extended by, TPoint (&corners)[4]);
void DrawPipeBand(TPoint p1, TPoint p2, int w, int phase, int colourA, int colourB, int outline);
void DrawHorBar(int left, int top, int right, int bottom, Extended percent, int fill,
                int frameWidth);
void DrawVertBar(int left, int top, int right, int bottom, Extended percent, int fill,
                 int frameColour, int frameWidth);
void DrawTubFill(int left, int top, int right, int bottom, Extended percent, int fill,
                 int outline, int width);
void DrawHorScale(int x1, int x2, int y, ConstVisuRecordSpan element, int tick, int fontHeight);
void DrawVertScale(int x, int y1, int y2, ConstVisuRecordSpan element, int fontHeight);
// The corners of the rectangle of half sizes rx, ry about the centre turned by theta.
void GetRotatedRectCorners(TPoint centre, int rx, int ry, Extended theta, TPoint (&corners)[4]);
void PaintVisuVessel(int mode, int frameWidth, VisuRecordSpan element, Extended theta, Extended bx,
                     Extended by);
void PaintHorSliderPanelBody(VisuRecordSpan element, TRect control);
// The division count of a scale across the span: about one per `spacing`
// pixels, then 2, 5 or 10 (0, 1 and 2 stay).
int ScaleDivisions(int span, int spacing, int atLeast);

}  // namespace valdoran
