#include "ui/framework/windows/scroll_bar_helpers.h"

#include <QWidget>

#include "foundation/numbers/number_helpers.h"
#include "platform/window.h"

namespace valdoran {

TScrollHandler PendingScrollHandler;

void PlaceControl(int left, int top, int width, int height, QWidget* control) {
    if (!control) return;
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
    if (bar) bar->SetEnabled(enabled);
}

void SetScrollBarRealPos(IScrollBar* bar, const TReal6& position) {
    std::int32_t p = RealToLong(position.ToExtended());
    SetScrollBarPos(bar, p);
}

void SetScrollBarRange2(std::int32_t minimum, std::int32_t maximum, std::int32_t largeChange,
                        std::int32_t smallChange, std::int32_t position, tvxscrollbar* control) {
    SetScrollBarRange(minimum, maximum, largeChange, smallChange, position,
                      dynamic_cast<IScrollBar*>(control));
}

TScrollBarControl& CreateScrollBarKind(TWindow& form, TScrollBarPtr& bar, int tag,
                                       std::int32_t minimum, std::int32_t maximum,
                                       std::int32_t smallChange, std::int32_t largeChange,
                                       std::int32_t position, int kind) {
    bar.reset();
    bar = std::make_unique<TScrollBarControl>(&form, &form, kind == kHorizontalBar);
    bar->tag = tag;
    bar->Hide();
    ClampScrollRange(bar.get(), minimum, maximum, smallChange, largeChange, position);
    return *bar;
}

TScrollBarControl& CreateVScrollBar(TWindow& form, int tag, std::int32_t minimum,
                                    std::int32_t maximum, std::int32_t smallChange,
                                    std::int32_t largeChange, TScrollBarPtr& bar) {
    return CreateScrollBarKind(form, bar, tag, minimum, maximum, smallChange, largeChange,
                               minimum, kVerticalBar);
}

TScrollBarControl& CreateHScrollBar(TWindow& form, int tag, std::int32_t minimum,
                                    std::int32_t maximum, std::int32_t smallChange,
                                    std::int32_t largeChange, TScrollBarPtr& bar) {
    return CreateScrollBarKind(form, bar, tag, minimum, maximum, smallChange, largeChange,
                               minimum, kHorizontalBar);
}

TScrollBarControl& CreateScrollBarAt(TWindow& owner, TScrollBarPtr& bar, int tag, int left,
                                     int top, int width, int height, std::int32_t minimum,
                                     std::int32_t maximum, std::int32_t smallChange,
                                     std::int32_t largeChange, std::int32_t position, int kind) {
    bar.reset();
    bar = std::make_unique<TScrollBarControl>(&owner, &owner, kind == kHorizontalBar);
    TScrollBarControl* raw = bar.get();
    raw->SetAlignNone();
    raw->tag = tag;
    raw->Hide();
    if (TScrollHandler handler = PendingScrollHandler)
        raw->onScrollCode = [raw, handler](int code, int position) {
            std::int32_t p = position;
            handler(*raw, code, p);
        };
    ClampScrollRange(raw, minimum, maximum, smallChange, largeChange, position);
    PlaceControl(left, top, width, height, raw);
    return *raw;
}

TScrollBarControl& CreateScrollBarBounds(TWindow& owner, TScrollBarPtr& bar, int tag, int left,
                                         int top, int height, int width, std::int32_t minimum,
                                         std::int32_t maximum, std::int32_t smallChange,
                                         std::int32_t largeChange, std::int32_t position) {
    return CreateScrollBarAt(owner, bar, tag, left, top, width, height, minimum, maximum,
                             smallChange, largeChange, position, kHorizontalBar);
}

TScrollBarControl& CreateScrollBarSized(TWindow& owner, TScrollBarPtr& bar, int tag, int left,
                                        int top, int height, int width, std::int32_t minimum,
                                        std::int32_t maximum, std::int32_t position) {
    return CreateScrollBarAt(owner, bar, tag, left, top, width, height, minimum, maximum, 1,
                             SizedLargeChange(minimum, maximum), position, kHorizontalBar);
}

}  // namespace valdoran
