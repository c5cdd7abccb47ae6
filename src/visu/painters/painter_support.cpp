/*
 * Gives the element painters their font, their reading of the draw mode and the texts of linked
 * variables. The functions share the global VisuProjekt, which may be null: linked texts are then
 * empty, the count is 0 and numbers take the default format. UseVisuElementFont changes the output
 * canvas, and that font stays in force for the text drawn afterwards.
 */
#include "visu/painters/painter_support.h"

#include <cmath>
#include <cstdlib>

#include "foundation/drawing/drawing_primitives.h"
#include "foundation/drawing/fonts.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/real_text.h"
#include "project/names/operand_texts.h"
#include "project/names/project_text_helpers.h"
#include "project/variables/variable_reads.h"
#include "project/visu/visu_element_helpers.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/resources/element_resources.h"

namespace valdoran {

namespace {

bool FontDescOf(ConstVisuRecordSpan e, TFontDesc& desc) {
    if (VisuProjekt) {
        desc = GetVisuObjectFont(*VisuProjekt, e);
    } else {
        if (!HasVisuObjectFont(e)) return false;
        desc = LoadAt<TFontDesc>(e.data(), kVisuFontAt);
    }
    // A description without size or name is refused, and the caller keeps the default font.
    return desc.size != 0 && desc.name.size() > 0;
}
}  // namespace

int VisuCharWidth(int fontHeight) {
    return RealToSmallIntCounted(0.7L * fontHeight);
}

void UseVisuElementFont(ConstVisuRecordSpan e) {
    ICanvas* canvas = OutputCanvas();
    if (!canvas) return;
    TFont font;
    TFontDesc desc;
    // The ready font object comes first, then the description, then a default TFont.
    if (const TFont* made = VisuElementFontObject(e)) {
        // The font object made when the display was opened.
        font = *made;
    } else if (FontDescOf(e, desc)) {
        TFontObject fromDesc;
        DescToFont(false, desc, fromDesc);
        // The font is copied out before the temporary object is freed.
        font = *fromDesc;
        FreeFont(fromDesc);
    }
    // The height is replaced whatever the font's source, so the drawn text agrees with layouts
    // computed from GetVisuFontHeight.
    font.height = -GetVisuFontHeight(VisuProjekt, e);
    canvas->SetFont(font);
    UseCanvasFontMetrics();
}

bool PaintsInFull(int mode, const TRect& box) {
    if (mode == kVisuDrawOutline) DrawFrameRect(box.left, box.top, box.right, box.bottom, kVisuBlack, 1);
    return mode == kVisuDrawFull;
}

TBarLayout BarLayout(ConstVisuRecordSpan e) {
    TBarLayout b;
    GetVisuObjectColors(e, b.colour1, b.colour2);
    b.pen = SelectionPenWidth(e);
    UseVisuElementFont(e);
    b.h = GetVisuFontHeight(VisuProjekt, e);
    // A font height of 13 gives 16.9, rounded to a row of 17.
    b.row = RealToSmallIntCounted(1.3L * b.h);
    // Asking for the bar's length on a scale of 100 yields the fill as a percentage.
    b.fill = GetVisuBarLength(false, 100, e).ToExtended();
    return b;
}

std::string VisuNumberText(Extended value) {
    return VisuProjekt ? FormatRealValue(VisuProjekt->param, value) : RealToStrDefault(value);
}

std::string VisuLinkedUnit(ConstVisuRecordSpan e, int entry) {
    if (!VisuProjekt || !PropLinked(e, entry)) return {};
    return GetVarUnitByClass(*VisuProjekt, PropLinkClass(e, entry), PropLinkNumber(e, entry));
}

std::string VisuLinkedLongText(ConstVisuRecordSpan e, int entry) {
    if (!VisuProjekt || !PropLinked(e, entry)) return {};
    return GetOperandLongText(*VisuProjekt, PropLinkClass(e, entry), PropLinkNumber(e, entry));
}

int VisuTextVarCount() {
    // Callers test a number against 1..count before dereferencing VisuProjekt, so the 0 must stay
    // for a missing project.
    return VisuProjekt ? int(VisuProjekt->textvars.Count()) : 0;
}

}  // namespace valdoran
