#pragma once
// PaintVisuElement2D: the one painter of a 2D element, dispatching on its
// kind, and the painters of the round kinds, the rectangle, ring, switch,
// ellipse, valves, pump, ring segment, digitizer board and the pointer
// instrument.
//
// Kinds without a painter draw nothing: the input controls (1..5, 23, 41),
// references and definitions (24 and others), 3D kinds and the video field.
// Every painter records its geometry in the drawn box first, whatever the
// mode, and changes nothing else in the record.

#include <cstdint>
#include <string>

#include "foundation/drawing/geometry.h"
#include "foundation/numbers/real6.h"
#include "project/visu/visu_record.h"

namespace valdoran {

// The effective display mode of the frame being drawn (0 canvas, 1 and 2
// OpenGL); text output fields are not painted while it is not 0.
extern std::uint8_t VisuFrameDisplayMode;

// colour1 and colour2 are replaced by the element's own colours; the
// caller's values have no effect. rotation: radians of enclosing
// references; ox, oy: their accumulated position in percent.
void PaintVisuElement2D(int mode, int selected, int number, int colour1, int colour2,
                        Extended rotation, Extended ox, Extended oy, VisuRecordSpan element);

void PaintDigitizerBoard(int mode, VisuRecordSpan element, Extended ox, Extended oy);
void PaintCircleElement(int mode, VisuRecordSpan element, Extended ox, Extended oy);
void PaintRotatingCircle(int mode, VisuRecordSpan element, Extended ox, Extended oy);
void PaintRectangleElement(int mode, VisuRecordSpan element, Extended rotation, Extended ox,
                           Extended oy);
void PaintRingElement(int mode, VisuRecordSpan element, Extended ox, Extended oy);
void PaintSwitchElement(int mode, VisuRecordSpan element, Extended ox, Extended oy);
void PaintEllipseElement(int mode, VisuRecordSpan element, Extended ox, Extended oy);
void PaintPointerInstrument(int mode, VisuRecordSpan element, Extended ox, Extended oy);
void PaintValveElement(int mode, VisuRecordSpan element, Extended ox, Extended oy);
void PaintPumpElement(int mode, VisuRecordSpan element, Extended ox, Extended oy);
void PaintIsoValveElement(int mode, VisuRecordSpan element, Extended ox, Extended oy);
void PaintRingSegmentElement(int mode, VisuRecordSpan element, Extended ox, Extended oy);
// The element box filled with colour 1, outlined in colour 2 with the
// selection pen; the box it drew.
TRect DrawVisuElementBox(VisuRecordSpan element, Extended ox, Extended oy);

// The scale of the pointer instrument: its ends rounded up to one digit,
// the division count (a multiple of the long-tick factor) and the step.
struct TScaleDivisions {
    Extended low = 0;
    Extended high = 0;
    int count = 4;
    Extended range = 1e-6L;
    Extended step = 0;
};
TScaleDivisions ComputeScaleDivisions(Extended low, Extended high, int longTickFactor);
void DrawPointerDial(VisuRecordSpan element, const TRect& box);
// The translated name, ": " and FormatLinkedValueText.
std::string GetInstrumentCaption(ConstVisuRecordSpan element);
// Ticks and labels about (cx, cy); the radius it used.
int DrawDialScale(int cx, int cy, int height, int width, const TScaleDivisions& scale,
                  int fontHeight, int charWidth);
// ratio 0..1 along the scale.
void DrawDialNeedle(int cx, int cy, int radius, Extended ratio);

}  // namespace valdoran
