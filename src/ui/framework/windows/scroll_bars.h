#pragma once
// The scroll bars of the program's windows as the window code sees them,
// and the helpers that range and position them. Values are 32-bit
// throughout; the change sizes stay within 1..32767 as the window system's
// bars take them. Every helper that meets a missing bar (nullptr) skips the
// bar and still adjusts the caller's values.

#include <cstdint>

namespace valdoran {

class IScrollBar {
  public:
    virtual ~IScrollBar() = default;
    virtual void SetMinimum(std::int32_t value) = 0;
    virtual void SetMaximum(std::int32_t value) = 0;
    virtual void SetLargeChange(std::int32_t value) = 0;
    virtual void SetSmallChange(std::int32_t value) = 0;
    virtual void SetPosition(std::int32_t value) = 0;
    virtual std::int32_t Minimum() const = 0;
    virtual std::int32_t Maximum() const = 0;
    virtual std::int32_t Position() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() const = 0;
};

inline constexpr std::int32_t kMaxScrollChange = 32767;

// A minimum at or above the maximum gives maximum = minimum + 2; the large
// change is taken into 1..32767, a small change above it becomes the large
// one; the position is clamped into minimum..maximum. The bar gets minimum,
// maximum, large and small change and position in this order.
void ClampScrollRange(IScrollBar* bar, std::int32_t& minimum, std::int32_t& maximum,
                      std::int32_t& smallChange, std::int32_t& largeChange, std::int32_t& position);
// ClampScrollRange on copies of the values.
void SetScrollBarRange(std::int32_t minimum, std::int32_t maximum, std::int32_t largeChange,
                       std::int32_t smallChange, std::int32_t position, IScrollBar* bar);
// The position clamped into the bar's range (the caller's variable too); the
// bar moves only when it is elsewhere.
void SetScrollBarPos(IScrollBar* bar, std::int32_t& position);
// The large change of a sized bar: (maximum - minimum) div 40, at least 1.
std::int32_t SizedLargeChange(std::int32_t minimum, std::int32_t maximum);

}  // namespace valdoran
