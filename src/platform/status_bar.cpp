/*
 * Shows a row of sunken text panels and narrows them when the row gets too small. The constructor
 * makes one label for each width inside a TPanelRow, which places the labels again on every
 * resize. Labels and texts_ share one index; texts_ keeps the bytes as they were given, so reading
 * a panel back needs no conversion from Qt.
 */
#include "platform/status_bar.h"

#include <QResizeEvent>
#include <algorithm>

#include "platform/qt_convert.h"

namespace valdoran {

namespace {

constexpr int kBarHeight = 19;
constexpr int kPanelTop = 1;
constexpr int kPanelGap = 2;

}  // namespace

// The row of panels, laid out by hand: every panel has its width while they
// all fit, else all are narrowed in proportion. Its minimum width is 0, so
// the bar never asks its window for more room than the screen has.
class TStatusBar::TPanelRow : public QWidget {
  public:
    explicit TPanelRow(QWidget* parent) : QWidget(parent) { setFixedHeight(kBarHeight); }

    void Add(QLabel* label, int width) {
        panels_.push_back({label, std::max(width, 0)});
        // Gives the label its size at once, so its width can be asked for before the first layout.
        label->resize(panels_.back().width, kBarHeight - kPanelTop);
    }
    QSize sizeHint() const override { return {Needed(), kBarHeight}; }
    QSize minimumSizeHint() const override { return {0, kBarHeight}; }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        Arrange();
        QWidget::resizeEvent(event);
    }

  private:
    struct Panel {
        QLabel* label;
        int width;
    };

    int Gaps() const { return panels_.empty() ? 0 : kPanelGap * int(panels_.size() - 1); }
    long long Total() const {
        long long total = 0;
        for (const Panel& p : panels_) total += p.width;
        return total;
    }
    int Needed() const { return int(Total()) + Gaps(); }

    void Arrange() {
        // A row narrower than its gaps leaves a room of 0, not a negative one.
        const long long room = std::max(0, width() - Gaps());
        const long long total = Total();
        int x = 0;
        for (const Panel& p : panels_) {
            // Widths 100 and 300 in a row 202 wide: the gap takes 2, room is 200 and total 400, so
            // the panels get 50 and 150. Rounding down keeps their sum within the room. The
            // division runs only when total is above room, so it never divides by 0.
            const int w = total <= room ? p.width : int(p.width * room / total);
            p.label->setGeometry(x, kPanelTop, w, height() - kPanelTop);
            x += w + kPanelGap;
        }
    }

    std::vector<Panel> panels_;
};

TStatusBar::TStatusBar(QWidget* parent, std::span<const int> widths) {
    auto* row = new TPanelRow(parent);
    bar_ = row;
    for (const int width : widths) {
        auto* label = new QLabel(row);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setTextFormat(Qt::PlainText);
        row->Add(label, width);
        labels_.push_back(label);
    }
    // One empty text for each label, so an index checked against PanelCount() fits both vectors.
    texts_.resize(labels_.size());
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::SetPanelText(int panel, std::string_view text) {
    if (panel < 0 || panel >= PanelCount()) return;
    texts_[std::size_t(panel)] = std::string(text);
    labels_[std::size_t(panel)]->setText(ToQString(text));
}

void TStatusBar::Repaint() {
    // Draws at once instead of waiting for the event loop, so a new text appears even during long
    // work.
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
