/*
 * Adapts an existing tvxscrollbar to IScrollBar by forwarding each call to it, for code that knows
 * scroll bars by that interface only.
 */
#pragma once
// The window state's view of one of the program's scroll bars.

#include "platform/scroll_bar.h"
#include "ui/framework/windows/scroll_bars.h"

namespace valdoran {

// Holds a reference and owns nothing, so the bar must outlive this adapter.
class TPlatformScrollBar : public IScrollBar {
  public:
    explicit TPlatformScrollBar(tvxscrollbar& bar) : bar_(bar) {}
    // SetRange takes both limits at once, so each limit setter passes the other limit's present
    // value along.
    void SetMinimum(std::int32_t v) override { bar_.SetRange(v, bar_.Maximum()); }
    void SetMaximum(std::int32_t v) override { bar_.SetRange(bar_.Minimum(), v); }
    void SetLargeChange(std::int32_t v) override { bar_.SetLargeChange(v); }
    void SetSmallChange(std::int32_t v) override { bar_.SetSmallChange(v); }
    void SetPosition(std::int32_t v) override { bar_.SetPosition(v); }
    std::int32_t Minimum() const override { return bar_.Minimum(); }
    std::int32_t Maximum() const override { return bar_.Maximum(); }
    std::int32_t Position() const override { return bar_.Position(); }
    void SetVisible(bool visible) override { visible ? bar_.Show() : bar_.Hide(); }
    bool Visible() const override { return bar_.Visible(); }

  private:
    tvxscrollbar& bar_;
};

}  // namespace valdoran
