/*
 * Creates the program's scroll bars on top of QScrollBar and turns the user's actions on them into
 * numbered scroll codes. CreateScrollBarKind makes the bars at a form's edge and CreateScrollBarAt
 * those placed by bounds; the other Create functions only reorder or fill in arguments for these
 * two. Both replace the bar in the caller's pointer, which owns the new one, and hide it before
 * setting its range. The remaining functions place, show or enable controls and accept null.
 */
#include "ui/framework/windows/scroll_bar_helpers.h"

#include <QScrollBar>
#include <QWidget>

#include "foundation/numbers/number_helpers.h"
#include "platform/window.h"

namespace valdoran {

// Copied by CreateScrollBarAt into each bar it makes, so it must be set before the call; a later
// change does not reach existing bars. Bars from CreateScrollBarKind do not take it.
TScrollHandler PendingScrollHandler;

TScrollBarEx::TScrollBarEx(TWindow& form, bool horizontal, bool atEdge)
    : TScrollBarControl(&form, atEdge ? &form : nullptr, horizontal), atEdge_(atEdge) {
    QScrollBar* bar = Widget();
    if (!atEdge) {
        // Placed by its bounds in the form's client area.
        bar->setMinimumSize(0, 0);
        // QWIDGETSIZE_MAX is Qt's value for no upper limit; with the minimum of 0 it lets
        // PlaceControl give the bar any size.
        bar->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // From here on the position counts from the corner of the client area.
        bar->setParent(form.ClientWidget());
        bar->hide();
    }
    QObject::connect(bar, &QScrollBar::actionTriggered, [this](int action) {
        if (!onScrollCode) return;
        // Dragging arrives as SliderMove, which has no case below and so keeps this code.
        int code = kScrollThumbTracking;
        switch (action) {
            case QAbstractSlider::SliderSingleStepSub: code = 0; break;
            case QAbstractSlider::SliderSingleStepAdd: code = 1; break;
            case QAbstractSlider::SliderPageStepSub: code = 2; break;
            case QAbstractSlider::SliderPageStepAdd: code = 3; break;
            case QAbstractSlider::SliderToMinimum: code = 6; break;
            case QAbstractSlider::SliderToMaximum: code = 7; break;
            default: break;
        }
        // Qt emits actionTriggered before it updates value(), so the new position is in
        // sliderPosition(). With value 10 and a step of 1, the add arrow reports 11 here while
        // value() is still 10.
        onScrollCode(code, Widget()->sliderPosition());
    });
    // Marks the end of a drag with a code of its own, so a handler can tell the final position
    // from the tracking ones.
    QObject::connect(bar, &QScrollBar::sliderReleased, [this] {
        if (onScrollCode) onScrollCode(kScrollThumbPosition, Widget()->value());
    });
}

void TScrollBarEx::SetEnabled(bool enabled) {
    Widget()->setEnabled(enabled);
}

bool TScrollBarEx::Enabled() const {
    // The cast serves only to reach Widget(); isEnabled changes nothing.
    return const_cast<TScrollBarEx*>(this)->Widget()->isEnabled();
}

// Gives null for an empty pointer and for a bar of another class, so the result needs a check.
TScrollBarEx* ScrollBarEx(const TScrollBarPtr& bar) {
    return dynamic_cast<TScrollBarEx*>(bar.get());
}

void PlaceControl(int left, int top, int width, int height, QWidget* control) {
    if (!control) return;
    // Changes one value at a time and reads the other back from the control. From position 0, 0
    // and size 10 by 10 to 5, 7, 100, 20 the steps are 5, 0, then 5, 7, then 100 by 10, then 100
    // by 20.
    control->move(left, control->y());
    control->move(control->x(), top);
    control->resize(width, control->height());
    control->resize(control->width(), height);
}

void PlaceControl(int left, int top, int width, int height, tvxscrollbar* bar) {
    if (bar) PlaceControl(left, top, width, height, bar->Widget());
}

void SetControlVisible(QWidget* control, std::int16_t flag) {
    if (control) control->setVisible(flag != 0);
}

void SetControlVisible(tvxscrollbar* bar, std::int16_t flag) {
    if (!bar) return;
    if (flag != 0)
        bar->Show();
    else
        bar->Hide();
}

void SetControlEnabled(QWidget* control, bool enabled) {
    if (control) control->setEnabled(enabled);
}

void SetControlEnabled(tvxscrollbar* bar, bool enabled) {
    if (bar) bar->Widget()->setEnabled(enabled);
}

void SetScrollBarRealPos(IScrollBar* bar, const TReal6& position) {
    std::int32_t p = RealToLong(position.ToExtended());
    SetScrollBarPos(bar, p);
}

void SetScrollBarRange2(std::int32_t minimum, std::int32_t maximum, std::int32_t largeChange,
                        std::int32_t smallChange, std::int32_t position, tvxscrollbar* control) {
    // IScrollBar is no base of tvxscrollbar; the two meet in TScrollBarControl. The cast therefore
    // crosses over at run time and passes null for a bar that does not implement IScrollBar.
    SetScrollBarRange(minimum, maximum, largeChange, smallChange, position,
                      dynamic_cast<IScrollBar*>(control));
}

TScrollBarEx& CreateScrollBarKind(TWindow& form, TScrollBarPtr& bar, int tag,
                                  std::int32_t minimum, std::int32_t maximum,
                                  std::int32_t smallChange, std::int32_t largeChange,
                                  std::int32_t position, int kind) {
    // Destroys the old bar before the new one is built; the assignment alone would leave both on
    // the form for a moment.
    bar.reset();
    auto made = std::make_unique<TScrollBarEx>(form, kind == kHorizontalBar, true);
    // The move below transfers ownership, not the object, so this reference stays valid until the
    // caller's pointer is reset or replaced.
    TScrollBarEx& raw = *made;
    bar = std::move(made);
    raw.tag = tag;
    raw.Hide();
    // The small change comes before the large one here, the reverse of SetScrollBarRange. Both
    // have the same type, so the compiler does not notice a swap.
    ClampScrollRange(&raw, minimum, maximum, smallChange, largeChange, position);
    return raw;
}

TScrollBarEx& CreateVScrollBar(TWindow& form, int tag, std::int32_t minimum,
                                    std::int32_t maximum, std::int32_t smallChange,
                                    std::int32_t largeChange, TScrollBarPtr& bar) {
    // The second minimum is the start position.
    return CreateScrollBarKind(form, bar, tag, minimum, maximum, smallChange, largeChange,
                               minimum, kVerticalBar);
}

TScrollBarEx& CreateHScrollBar(TWindow& form, int tag, std::int32_t minimum,
                                    std::int32_t maximum, std::int32_t smallChange,
                                    std::int32_t largeChange, TScrollBarPtr& bar) {
    return CreateScrollBarKind(form, bar, tag, minimum, maximum, smallChange, largeChange,
                               minimum, kHorizontalBar);
}

TScrollBarEx& CreateScrollBarAt(TWindow& owner, TScrollBarPtr& bar, int tag, int left,
                                     int top, int width, int height, std::int32_t minimum,
                                     std::int32_t maximum, std::int32_t smallChange,
                                     std::int32_t largeChange, std::int32_t position, int kind) {
    bar.reset();
    auto made = std::make_unique<TScrollBarEx>(owner, kind == kHorizontalBar, false);
    TScrollBarEx* raw = made.get();
    bar = std::move(made);
    raw->tag = tag;
    raw->Hide();
    // Without a pending handler onScrollCode is not set here, and the bar's signals do nothing
    // until someone sets it. The captured raw pointer is the bar that holds the function itself.
    if (TScrollHandler handler = PendingScrollHandler)
        raw->onScrollCode = [raw, handler](int code, int position) {
            std::int32_t p = position;
            handler(*raw, code, p);
        };
    ClampScrollRange(raw, minimum, maximum, smallChange, largeChange, position);
    PlaceControl(left, top, width, height, raw);
    return *raw;
}

TScrollBarEx& CreateScrollBarBounds(TWindow& owner, TScrollBarPtr& bar, int tag, int left,
                                         int top, int height, int width, std::int32_t minimum,
                                         std::int32_t maximum, std::int32_t smallChange,
                                         std::int32_t largeChange, std::int32_t position) {
    // This function takes height before width, CreateScrollBarAt width before height, so the two
    // change places in the call.
    return CreateScrollBarAt(owner, bar, tag, left, top, width, height, minimum, maximum,
                             smallChange, largeChange, position, kHorizontalBar);
}

TScrollBarEx& CreateScrollBarSized(TWindow& owner, TScrollBarPtr& bar, int tag, int left,
                                        int top, int height, int width, std::int32_t minimum,
                                        std::int32_t maximum, std::int32_t position) {
    // Height and width change places here too. The small change is fixed at 1 and the large change
    // is computed from the range.
    return CreateScrollBarAt(owner, bar, tag, left, top, width, height, minimum, maximum, 1,
                             SizedLargeChange(minimum, maximum), position, kHorizontalBar);
}

}  // namespace valdoran
