/*
 * Keeps the scroll values, title and view numbers of a window and stacks them when a sub-view is
 * entered. Scroll events store the position and ask for a repaint only when it differs from the
 * one last shown. EnterSubView and LeaveSubView work as a pair on stack_, with depth as the index
 * of the newest record. Bars and callbacks are optional; without them the values are still kept.
 */
#include "ui/framework/windows/window_state.h"

#include <algorithm>

#include "foundation/text/short_string.h"
#include "ui/framework/windows/scroll_bars.h"

namespace valdoran {

TVxWindowState::TVxWindowState() {
    horizontal.largeChange = 10;
}

void TVxWindowState::Invalidate() const {
    if (invalidate) invalidate();
}

void TVxWindowState::Scroll(TScrollState& state, bool tracking, bool& changed, int code,
                            std::int32_t position) {
    // Dropped before anything is stored, so with tracking off a drag leaves the position alone
    // until an event with another code arrives.
    if (code == kScrollThumbTrack && !tracking) return;
    state.position = position;
    // From shown 1, an event at 7 stores 7, sets changed and repaints; a second event at 7 stops
    // here.
    if (position == state.shown) return;
    changed = true;
    state.shown = position;
    Invalidate();
}

void TVxWindowState::VScroll(int code, std::int32_t position) {
    Scroll(vertical, verticalTracking, verticalChanged, code, position);
}

void TVxWindowState::HScroll(int code, std::int32_t position) {
    Scroll(horizontal, horizontalTracking, horizontalChanged, code, position);
}

void TVxWindowState::SetVScrollState(std::int32_t minimum, std::int32_t maximum,
                                     std::int32_t largeChange, std::int32_t smallChange,
                                     std::int32_t position) {
    if (minimum >= maximum) maximum = minimum + 1;
    position = std::clamp(position, minimum, maximum);
    // 1..100 gives a span of 99, so a large change of 200 becomes 99. Raising the maximum above
    // the minimum first gives std::clamp an upper limit of at least 1.
    const std::int32_t span = std::min(maximum - minimum, kMaxScrollChange);
    vertical.minimum = minimum;
    vertical.maximum = maximum;
    vertical.position = position;
    vertical.largeChange = std::clamp(largeChange, 1, span);
    vertical.smallChange = std::clamp(smallChange, 1, span);
    if (!verticalBar) return;
    SetScrollBarRange(minimum, maximum, vertical.largeChange, vertical.smallChange, position,
                      verticalBar);
    verticalBar->SetVisible(maximum >= 21);
}

void TVxWindowState::SyncVScrollPos() {
    if (!verticalBar) return;
    SetScrollBarPos(verticalBar, vertical.position);
    // Marked as shown without a repaint, so a later scroll event at this position does not cause
    // one either.
    vertical.shown = vertical.position;
}

bool TVxWindowState::EnterSubView(std::int16_t newViewKind, std::int16_t newMenuNumber,
                                  std::string_view subTitle, bool hideBars) {
    if (depth >= kMaxSubViewDepth) return false;
    // depth starts at 1 and is raised before storing, so the first record goes to stack_[2] and
    // the ninth to stack_[10], the last slot.
    ++depth;
    TVxSubViewRec& saved = stack_[depth];
    saved.title = title;
    saved.viewKind = viewKind;
    saved.menuNumber = menuNumber;
    saved.viewParameter = viewParameter;
    saved.verticalVisible = verticalBar && verticalBar->Visible();
    saved.horizontalVisible = horizontalBar && horizontalBar->Visible();
    saved.vertical = vertical;
    saved.horizontal = horizontal;

    const std::string sub = ClipText(subTitle, 80);
    // Title "A" with subtitle "B" becomes "A/B"; an empty subtitle leaves the title as it is.
    if (!sub.empty()) title = ClipText(title + "/" + sub, 255);
    if (setCaption) setCaption(title);
    viewKind = newViewKind;
    menuNumber = newMenuNumber;
    if (hideBars) {
        if (verticalBar) verticalBar->SetVisible(false);
        if (horizontalBar) horizontalBar->SetVisible(false);
    }
    Invalidate();
    return true;
}

bool TVxWindowState::submenurange(std::int16_t newViewKind, std::int16_t newMenuNumber,
                                  std::string_view subTitle, std::int32_t minimum,
                                  std::int32_t maximum, std::int32_t largeChange,
                                  std::int32_t smallChange, std::int32_t position) {
    if (!submenu(newViewKind, newMenuNumber, subTitle)) return false;
    SetVScrollState(minimum, maximum, largeChange, smallChange, position);
    return true;
}

void TVxWindowState::Restore(IScrollBar* bar, bool wasVisible, TScrollState& state) {
    if (!bar) return;
    if (wasVisible) {
        // The bar may still have the sub-view's range, so the restored values are written to it
        // before it is shown.
        ClampScrollRange(bar, state.minimum, state.maximum, state.smallChange, state.largeChange,
                         state.position);
        bar->SetVisible(true);
    } else {
        bar->SetVisible(false);
    }
}

bool TVxWindowState::LeaveSubView() {
    if (depth <= 1) return false;
    const TVxSubViewRec& saved = stack_[depth];
    title = saved.title;
    viewKind = saved.viewKind;
    menuNumber = saved.menuNumber;
    viewParameter = saved.viewParameter;
    // shown tells what the content was last invalidated for, which going back does not undo, so it
    // is carried over the restored values.
    const std::int32_t shownV = vertical.shown;
    const std::int32_t shownH = horizontal.shown;
    vertical = saved.vertical;
    horizontal = saved.horizontal;
    vertical.shown = shownV;
    horizontal.shown = shownH;
    // saved refers to the slot itself, so the flags are copied before the slot is cleared.
    const bool verticalVisible = saved.verticalVisible;
    const bool horizontalVisible = saved.horizontalVisible;
    stack_[depth] = TVxSubViewRec{};
    --depth;
    if (setCaption) setCaption(title);
    Restore(verticalBar, verticalVisible, vertical);
    Restore(horizontalBar, horizontalVisible, horizontal);
    Invalidate();
    return true;
}

}  // namespace valdoran
