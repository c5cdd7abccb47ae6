/*
 * Changes the cursor of a control and keeps the one it replaced. The hourglass, the arrow and the
 * output cursor all go through SetControlCursor, which stores the old cursor in the global
 * RememberedCursor. THourglass wraps this for a scope.
 */
#include "foundation/drawing/cursors.h"

#include "foundation/drawing/text_screen.h"

namespace valdoran {

TCursor RememberedCursor = crDefault;

void SetControlCursor(ICursorControl* control, TCursor cursor) {
    if (!control) return;
    // Must be read before SetCursor, or the new cursor would be remembered.
    RememberedCursor = control->Cursor();
    control->SetCursor(cursor);
}

void ShowHourglass(ICursorControl* control) {
    SetControlCursor(control, crHourGlass);
}

void ShowArrowCursor(ICursorControl* control) {
    SetControlCursor(control, crArrow);
}

void SetOutputCursor(TCursor cursor) {
    SetControlCursor(OutputControl(), cursor);
}

TCursor CursorOfSystemCursor(std::uint32_t id) {
    switch (id) {
        case 0x7F01:
            return crIBeam;
        case kSystemCursorWait:
            return crHourGlass;
        case 0x7F03:
            return crCross;
        case 0x7F04:
            return crUpArrow;
        case 0x7F82:
            return crSizeNWSE;
        case 0x7F83:
            return crSizeNESW;
        case 0x7F84:
            return crSizeWE;
        case 0x7F85:
            return crSizeNS;
        case 0x7F86:
            return crSizeAll;
        case 0x7F88:
            return crNo;
        case 0x7F89:
            return crHandPoint;
        case 0x7F8A:
            return crAppStart;
        case 0x7F8B:
            return crHelp;
        default:
            return crArrow;
    }
}

void SetSystemCursor(std::uint32_t id) {
    if (OutputControl()) OutputControl()->SetCursor(CursorOfSystemCursor(id));
}

THourglass::THourglass(ICursorControl* control) : control_(control) {
    if (!control_) return;
    // Kept per object because the next change overwrites RememberedCursor; nested hourglasses thus
    // each restore their own cursor.
    before_ = control_->Cursor();
    ShowHourglass(control_);
}

THourglass::~THourglass() {
    // The control is used again here, so it must outlive this object.
    if (control_) SetControlCursor(control_, before_);
}

}  // namespace valdoran
