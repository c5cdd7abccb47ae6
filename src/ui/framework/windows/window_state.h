#pragma once
// The state of a generic window kept apart from its widget: a vertical and
// a horizontal scroll state, the title, and a stack of saved sub-views, so
// that a window can switch into a sub-view (another content with its own
// title, menu and scroll range) and come back to exactly where it was.
//
// The stack holds up to nine sub-views. Entering a tenth is refused and
// changes nothing; leaving with no sub-view entered changes nothing. Saved
// scroll values keep their 32 bits.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace valdoran {

class IScrollBar;

struct TScrollState {
    std::int32_t shown = 1;  // the position the content was last invalidated for
    std::int32_t position = 1;
    std::int32_t minimum = 1;
    std::int32_t maximum = 100;
    std::int32_t largeChange = 20;
    std::int32_t smallChange = 1;
};

// One saved sub-view.
struct TVxSubViewRec {
    std::string title;  // at most 255 characters
    std::int16_t viewKind = 0;
    std::int16_t menuNumber = 0;
    bool verticalVisible = false;
    bool horizontalVisible = false;
    TScrollState horizontal;
    TScrollState vertical;
    std::int32_t viewParameter = 0;
};

// The thumb-tracking code of a scroll event.
inline constexpr int kScrollThumbTrack = 5;
inline constexpr int kMaxSubViewDepth = 10;

class TVxWindowState {
  public:
    TVxWindowState();

    // The window's caption and repaint; none: nothing.
    std::function<void(std::string_view caption)> setCaption;
    std::function<void()> invalidate;
    // The bars the window created; none until then.
    IScrollBar* verticalBar = nullptr;
    IScrollBar* horizontalBar = nullptr;

    // A scroll event: ignored while thumb tracking is off and the code is
    // thumb tracking; a new position marks the state changed and repaints.
    void VScroll(int code, std::int32_t position);
    void HScroll(int code, std::int32_t position);
    // A minimum at or above the maximum gives minimum + 1; the position is
    // clamped; the changes are taken into 1..min(maximum - minimum, 32767).
    // The bar is ranged and shown from a maximum of 21 up.
    void SetVScrollState(std::int32_t minimum, std::int32_t maximum, std::int32_t largeChange,
                         std::int32_t smallChange, std::int32_t position);
    // The bar to the (clamped) position, which becomes the shown one.
    void SyncVScrollPos();

    // False when nine sub-views are open already (nothing changes then).
    bool EnterSubView(std::int16_t viewKind, std::int16_t menuNumber, std::string_view subTitle,
                      bool hideBars);
    // False when no sub-view is open (nothing changes then).
    bool LeaveSubView();
    // The public forms of the descendants.
    bool submenu(std::int16_t viewKind, std::int16_t menuNumber, std::string_view subTitle) {
        return EnterSubView(viewKind, menuNumber, subTitle, true);
    }
    bool submenurange(std::int16_t viewKind, std::int16_t menuNumber, std::string_view subTitle,
                      std::int32_t minimum, std::int32_t maximum, std::int32_t largeChange,
                      std::int32_t smallChange, std::int32_t position);
    bool submenuende() { return LeaveSubView(); }
    void RequestStop() { stopRequest = true; }

    std::string title;  // at most 255 characters
    std::int16_t viewKind = 0;
    std::int16_t menuNumber = 0;
    std::int32_t viewParameter = 0;
    std::uint16_t depth = 1;
    TScrollState vertical;
    TScrollState horizontal;
    bool verticalTracking = false;
    bool horizontalTracking = false;
    bool verticalChanged = false;
    bool horizontalChanged = false;
    bool stopRequest = false;
    std::string helpFile = "WINHELP.HLP";
    std::string helpKeyword;
    std::uint16_t helpContext = 0;

    const TVxSubViewRec& Saved(int level) const { return stack_[std::size_t(level)]; }

  private:
    void Scroll(TScrollState& state, bool tracking, bool& changed, int code, std::int32_t position);
    void Restore(IScrollBar* bar, bool wasVisible, TScrollState& state);
    void Invalidate() const;

    std::array<TVxSubViewRec, kMaxSubViewDepth + 1> stack_{};
};

}  // namespace valdoran
