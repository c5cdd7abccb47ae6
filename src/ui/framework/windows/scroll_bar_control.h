#pragma once
// The program's scroll bar (tvxscrollbar) as the window code sees a scroll
// bar (IScrollBar), so that the scroll helpers and the window state range,
// position, show and hide it.

#include <algorithm>

#include "platform/scroll_bar.h"
#include "ui/framework/windows/scroll_bars.h"

namespace valdoran {

class TScrollBarControl : public tvxscrollbar, public IScrollBar {
  public:
    using tvxscrollbar::tvxscrollbar;

    void SetMinimum(std::int32_t value) override { Widget()->setMinimum(value); }
    void SetMaximum(std::int32_t value) override { Widget()->setMaximum(value); }
    void SetLargeChange(std::int32_t value) override { tvxscrollbar::SetLargeChange(value); }
    void SetSmallChange(std::int32_t value) override { tvxscrollbar::SetSmallChange(value); }
    void SetPosition(std::int32_t value) override { tvxscrollbar::SetPosition(value); }
    std::int32_t Minimum() const override { return tvxscrollbar::Minimum(); }
    std::int32_t Maximum() const override { return tvxscrollbar::Maximum(); }
    std::int32_t Position() const override { return tvxscrollbar::Position(); }
    void SetVisible(bool visible) override {
        if (visible)
            Show();
        else
            Hide();
    }
    bool Visible() const override { return tvxscrollbar::Visible(); }
};

}  // namespace valdoran
