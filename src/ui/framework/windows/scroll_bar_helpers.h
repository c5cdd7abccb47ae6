#pragma once
// Making, placing, ranging and positioning the scroll bars of the program's
// windows, and showing, hiding, enabling and disabling controls that may
// not exist. Each helper that takes a control or bar does nothing when it
// is none (ClampScrollRange still adjusts the caller's values).
//
// Bars made with CreateScrollBarKind keep to an edge of their form (a
// vertical one to the right, a horizontal one to the bottom); bars made
// with CreateScrollBarAt sit at their bounds and report their scroll
// events to the pending scroll handler that was set when they were made.

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/numbers/real6.h"
#include "ui/framework/windows/scroll_bar_control.h"

class QWidget;

namespace valdoran {

class TWindow;

using TScrollBarPtr = std::unique_ptr<TScrollBarControl>;

// The scroll event of a bar: the window system's scroll code (see
// tvxscrollbar::onScrollCode) and the position.
using TScrollHandler = std::function<void(TScrollBarControl& sender, int code, std::int32_t& position)>;
// The handler the bars made by CreateScrollBarAt get; none at start. A
// window that makes positioned bars stores its own handler here first.
extern TScrollHandler PendingScrollHandler;

// Kind of a bar.
inline constexpr int kVerticalBar = 0;
inline constexpr int kHorizontalBar = 1;

void PlaceControl(int left, int top, int width, int height, QWidget* control);
void PlaceControl(int left, int top, int width, int height, tvxscrollbar* bar);
// Shown for a nonzero flag, hidden for 0.
void SetControlVisible(QWidget* control, std::int16_t flag);
void SetControlVisible(tvxscrollbar* bar, std::int16_t flag);
void SetControlEnabled(QWidget* control, bool enabled);
void SetControlEnabled(tvxscrollbar* bar, bool enabled);

// The real rounded (RealToLong), then SetScrollBarPos.
void SetScrollBarRealPos(IScrollBar* bar, const TReal6& position);
// SetScrollBarRange on a bar held as the platform's scroll bar.
void SetScrollBarRange2(std::int32_t minimum, std::int32_t maximum, std::int32_t largeChange,
                        std::int32_t smallChange, std::int32_t position, tvxscrollbar* control);

// A hidden bar of the kind at its edge of the form, with the tag, ranged by
// ClampScrollRange; the bar held in the variable before is freed.
TScrollBarControl& CreateScrollBarKind(TWindow& form, TScrollBarPtr& bar, int tag,
                                       std::int32_t minimum, std::int32_t maximum,
                                       std::int32_t smallChange, std::int32_t largeChange,
                                       std::int32_t position, int kind);
// Vertical and horizontal, at the minimum.
TScrollBarControl& CreateVScrollBar(TWindow& form, int tag, std::int32_t minimum,
                                    std::int32_t maximum, std::int32_t smallChange,
                                    std::int32_t largeChange, TScrollBarPtr& bar);
TScrollBarControl& CreateHScrollBar(TWindow& form, int tag, std::int32_t minimum,
                                    std::int32_t maximum, std::int32_t smallChange,
                                    std::int32_t largeChange, TScrollBarPtr& bar);
// A hidden bar of the kind at the bounds of the owner's client area, bound
// to the pending scroll handler, ranged by ClampScrollRange.
TScrollBarControl& CreateScrollBarAt(TWindow& owner, TScrollBarPtr& bar, int tag, int left,
                                     int top, int width, int height, std::int32_t minimum,
                                     std::int32_t maximum, std::int32_t smallChange,
                                     std::int32_t largeChange, std::int32_t position, int kind);
// Horizontal ones (note: height before width).
TScrollBarControl& CreateScrollBarBounds(TWindow& owner, TScrollBarPtr& bar, int tag, int left,
                                         int top, int height, int width, std::int32_t minimum,
                                         std::int32_t maximum, std::int32_t smallChange,
                                         std::int32_t largeChange, std::int32_t position);
// Small change 1, large change a fortieth of the range (at least 1).
TScrollBarControl& CreateScrollBarSized(TWindow& owner, TScrollBarPtr& bar, int tag, int left,
                                        int top, int height, int width, std::int32_t minimum,
                                        std::int32_t maximum, std::int32_t position);

}  // namespace valdoran
