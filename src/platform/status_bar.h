#pragma once
// A status bar of panels numbered from 0; it is the IStatusBar of the
// message service. Each panel has its given width while the bar has room;
// on a narrower bar the panels shrink, so the bar never forces its window
// wider than the screen.

#include <QLabel>
#include <QWidget>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/messages/ui_hooks.h"

namespace valdoran {

class TStatusBar : public IStatusBar {
  public:
    // Panels of the widths in pixels, left to right.
    TStatusBar(QWidget* parent, std::span<const int> widths);
    ~TStatusBar() override;
    TStatusBar(const TStatusBar&) = delete;
    TStatusBar& operator=(const TStatusBar&) = delete;

    int PanelCount() const override { return int(labels_.size()); }
    // Nothing for a panel the bar lacks.
    void SetPanelText(int panel, std::string_view text) override;
    void Repaint() override;

    // Empty for a panel the bar lacks.
    std::string PanelText(int panel) const;
    int PanelWidth(int panel) const;
    void SetVisible(bool visible);
    bool Visible() const;
    QWidget* Widget() { return bar_; }

  private:
    class TPanelRow;
    QWidget* bar_;  // the row of panels, owned by the parent widget
    std::vector<QLabel*> labels_;
    std::vector<std::string> texts_;
};

}  // namespace valdoran
