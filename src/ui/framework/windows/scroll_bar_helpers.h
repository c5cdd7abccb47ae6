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

// The variable a window holds its bar in.
using TScrollBarPtr = std::unique_ptr<TScrollBarControl>;

// Scroll codes of the window system: 0 line up, 1 line down, 2 page up,
// 3 page down, 4 the thumb released at the position, 5 the thumb tracked
// (dragged) to it, 6 top, 7 bottom.
inline constexpr int kScrollThumbPosition = 4;
inline constexpr int kScrollThumbTracking = 5;

// A bar the helpers make: its tag and the user's scroll events with their
// codes (a position the program sets reports nothing). A bar at an edge
// keeps to it when its form changes size; any other sits at its bounds.
class TScrollBarEx : public TScrollBarControl {
  public:
    TScrollBarEx(TWindow& form, bool horizontal, bool atEdge);
    bool AlignedToEdge() const { return atEdge_; }
    void SetEnabled(bool enabled);
    bool Enabled() const;

    int tag = 0;
    std::function<void(int code, int position)> onScrollCode;

  private:
    bool atEdge_;
};

// The helpers' bar held in the variable; none for a bar made otherwise.
TScrollBarEx* ScrollBarEx(const TScrollBarPtr& bar);

// The scroll event of a bar: the scroll code and the position.
using TScrollHandler =
    std::function<void(TScrollBarEx& sender, int code, std::int32_t& position)>;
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
TScrollBarEx& CreateScrollBarKind(TWindow& form, TScrollBarPtr& bar, int tag,
                                       std::int32_t minimum, std::int32_t maximum,
                                       std::int32_t smallChange, std::int32_t largeChange,
                                       std::int32_t position, int kind);
// Vertical and horizontal, at the minimum.
TScrollBarEx& CreateVScrollBar(TWindow& form, int tag, std::int32_t minimum,
                                    std::int32_t maximum, std::int32_t smallChange,
                                    std::int32_t largeChange, TScrollBarPtr& bar);
TScrollBarEx& CreateHScrollBar(TWindow& form, int tag, std::int32_t minimum,
                                    std::int32_t maximum, std::int32_t smallChange,
                                    std::int32_t largeChange, TScrollBarPtr& bar);
// A hidden bar of the kind at the bounds of the owner's client area, bound
// to the pending scroll handler, ranged by ClampScrollRange.
TScrollBarEx& CreateScrollBarAt(TWindow& owner, TScrollBarPtr& bar, int tag, int left,
                                     int top, int width, int height, std::int32_t minimum,
                                     std::int32_t maximum, std::int32_t smallChange,
                                     std::int32_t largeChange, std::int32_t position, int kind);
// Horizontal ones (note: height before width).
TScrollBarEx& CreateScrollBarBounds(TWindow& owner, TScrollBarPtr& bar, int tag, int left,
                                         int top, int height, int width, std::int32_t minimum,
                                         std::int32_t maximum, std::int32_t smallChange,
                                         std::int32_t largeChange, std::int32_t position);
// Small change 1, large change a fortieth of the range (at least 1).
TScrollBarEx& CreateScrollBarSized(TWindow& owner, TScrollBarPtr& bar, int tag, int left,
                                        int top, int height, int width, std::int32_t minimum,
                                        std::int32_t maximum, std::int32_t position);

}  // namespace valdoran
