#pragma once
// What the element painters share beside the geometry: the draw modes, the
// element font's height and its use on the output canvas, number texts in
// the project's format and the texts of linked variables.

#include <string>

#include "foundation/drawing/geometry.h"
#include "foundation/numbers/real6.h"
#include "project/visu/visu_record.h"

namespace valdoran {

// Draw modes: 1 in full, 2 the outline only; other values compute and
// record the geometry and draw nothing unless a painter says otherwise.
inline constexpr int kVisuDrawFull = 1;
inline constexpr int kVisuDrawOutline = 2;

// Colour indexes the painters name.
inline constexpr int kVisuBlack = 0;
inline constexpr int kVisuPanelGrey = 7;
inline constexpr int kVisuWhite = 15;
inline constexpr int kVisuNoColour = 16;

// The element font's height in pixels is GetVisuFontHeight(VisuProjekt, e)
// (project/visu/visu_element_helpers.h); c = round(0.7 h).
int VisuCharWidth(int fontHeight);
// Puts the element font (or the project's) on the output canvas in the
// height GetVisuFontHeight gives, and the text metrics with it.
void UseVisuElementFont(ConstVisuRecordSpan element);

// Mode 2 draws the box's thin black frame; true only for mode 1, the mode
// that draws in full.
bool PaintsInFull(int mode, const TRect& box);

// What the bar graphs and panels take from their element: the colours, the
// selection pen, the font height h and its row 1.3 h, the bar's fill
// percentage. The element font is put on the canvas.
struct TBarLayout {
    int colour1 = 0, colour2 = 16, pen = 1, h = 13, row = 17;
    Extended fill = 0;
};
TBarLayout BarLayout(ConstVisuRecordSpan element);

// The value in the project's number format (the default format without a
// project).
std::string VisuNumberText(Extended value);
// The unit of the variable linked to the entry (empty when none).
std::string VisuLinkedUnit(ConstVisuRecordSpan element, int entry);
// The long text of the variable linked to the entry (empty when none).
std::string VisuLinkedLongText(ConstVisuRecordSpan element, int entry);
// The text variable count of the project (0 without one).
int VisuTextVarCount();

}  // namespace valdoran
