/*
 * Translates the program's cursor indices into Qt's shapes through a single switch without any
 * state.
 */
#include "platform/cursor_shapes.h"

namespace valdoran {

Qt::CursorShape CursorShapeOf(TCursor cursor) {
    switch (cursor) {
        case crNone:
            return Qt::BlankCursor;
        case crCross:
            return Qt::CrossCursor;
        case crIBeam:
            return Qt::IBeamCursor;
        case crSizeNESW:
            return Qt::SizeBDiagCursor;
        case crSizeNS:
            return Qt::SizeVerCursor;
        case crSizeNWSE:
            return Qt::SizeFDiagCursor;
        case crSizeWE:
            return Qt::SizeHorCursor;
        case crUpArrow:
            return Qt::UpArrowCursor;
        case crHourGlass:
            return Qt::WaitCursor;
        case crDrag:
            return Qt::DragCopyCursor;
        // Both share Qt's one forbidden sign.
        case crNo:
        case crNoDrop:
            return Qt::ForbiddenCursor;
        case crAppStart:
            return Qt::BusyCursor;
        case crHelp:
            return Qt::WhatsThisCursor;
        case crHandPoint:
            return Qt::PointingHandCursor;
        case crSizeAll:
            return Qt::SizeAllCursor;
        // An index without a case above gets the arrow, so a caller always has a usable shape.
        default:
            return Qt::ArrowCursor;
    }
}

}  // namespace valdoran
