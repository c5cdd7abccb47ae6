/*
 * Builds a status bar from a horizontal layout of sunken labels, one for each given width. The
 * widths are fixed, so the panels don't shrink with the bar. A panel's text is kept twice under
 * one index: as given in texts_, and converted in its label.
 */
#include "platform/statusbar.h"

#include <QHBoxLayout>

#include "platform/qtconvert.h"

namespace valdoran {

namespace {
constexpr int kBarHeight = 19;
}

TStatusBar::TStatusBar(QWidget* parent, std::span<const int> widths) : bar_(new QWidget(parent)) {
    auto* layout = new QHBoxLayout(bar_);
    // The pixel on top leaves 18 of the bar's 19 for the panels.
    layout->setContentsMargins(0, 1, 0, 0);
    layout->setSpacing(2);
    for (const int width : widths) {
        auto* label = new QLabel(bar_);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setFixedWidth(std::max(width, 0));
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
        labels_.push_back(label);
    }
    // The stretch takes the spare room, which keeps the panels together at the left.
    layout->addStretch(1);
    texts_.resize(labels_.size());
    bar_->setFixedHeight(kBarHeight);
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::SetPanelText(int panel, std::string_view text) {
    if (panel < 0 || panel >= PanelCount()) return;
    texts_[std::size_t(panel)] = std::string(text);
    labels_[std::size_t(panel)]->setText(ToQString(text));
}

void TStatusBar::Repaint() {
    // Paints immediately, without waiting for control to return to the event loop.
    bar_->repaint();
}

std::string TStatusBar::PanelText(int panel) const {
    if (panel < 0 || panel >= PanelCount()) return {};
    return texts_[std::size_t(panel)];
}

int TStatusBar::PanelWidth(int panel) const {
    if (panel < 0 || panel >= PanelCount()) return 0;
    return labels_[std::size_t(panel)]->width();
}

void TStatusBar::SetVisible(bool visible) {
    bar_->setVisible(visible);
}

bool TStatusBar::Visible() const {
    return !bar_->isHidden();
}

}  // namespace valdoran
