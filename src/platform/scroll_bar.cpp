/*
 * Wraps a QScrollBar that sits at the right or bottom edge of a window's client area. The
 * constructor creates it as a child of the client widget, forwards value changes to onScroll and
 * installs an event filter that aligns the bar again on each resize. Without a parent there is no
 * filter and the bar stays where it was put.
 */
#include "platform/scroll_bar.h"

#include <QEvent>
#include <QObject>
#include <QScrollBar>
#include <QWidget>

#include "foundation/drawing/environment.h"
#include "platform/window.h"

namespace valdoran {

namespace {

// Places the bar again whenever its parent changes its size.
class TEdgeFollower : public QObject {
  public:
    explicit TEdgeFollower(std::function<void()> align) : align_(std::move(align)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) align_();
        // False lets the event go on to the widget itself.
        return false;
    }

  private:
    std::function<void()> align_;
};

}  // namespace

tvxscrollbar::tvxscrollbar(TWindow* owner, TWindow* parent, bool horizontal)
    : owner_(owner), horizontal_(horizontal) {
    QWidget* host = parent ? parent->ClientWidget() : nullptr;
    bar_ = new TScrollBar(horizontal ? Qt::Horizontal : Qt::Vertical, host);
    bar_->setGeometry(1, 1, 20, 200);
    if (horizontal)
        bar_->setFixedHeight(kScrollBarThickness);
    else
        bar_->setFixedWidth(kScrollBarThickness);
    // Comes with each change of the value, so SetPosition, or a SetRange that clamps the position,
    // calls onScroll too; setting the same value again doesn't.
    QObject::connect(bar_, &TScrollBar::valueChanged, [this](int position) {
        if (onScroll) onScroll(position);
    });
    if (host) {
        follower_ = std::make_unique<TEdgeFollower>([this] { Align(); });
        host->installEventFilter(follower_.get());
        Align();
    }
    bar_->hide();
}

tvxscrollbar::~tvxscrollbar() {
    // The pointer is null when the parent widget has already deleted the bar as its child.
    if (!bar_) return;
    if (bar_->parentWidget() && follower_) bar_->parentWidget()->removeEventFilter(follower_.get());
    delete bar_.data();
}

void tvxscrollbar::Align() {
    QWidget* host = bar_->parentWidget();
    if (!host) return;
    const int w = host->width();
    const int h = host->height();
    if (horizontal_)
        bar_->setGeometry(0, h - kScrollBarThickness, w, kScrollBarThickness);
    else
        bar_->setGeometry(w - kScrollBarThickness, 0, kScrollBarThickness, h);
}

void tvxscrollbar::Show() {
    bar_->show();
    bar_->raise();
}

void tvxscrollbar::Hide() {
    bar_->hide();
}

bool tvxscrollbar::Visible() const {
    // Asks for the bar's own state: a bar that was shown counts as visible even while its window
    // is not on screen.
    return !bar_->isHidden();
}

TRect tvxscrollbar::Bounds() const {
    const QRect r = bar_->geometry();
    // Right and bottom are exclusive: a bar at x 0 with width 20 ends at 20.
    return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void tvxscrollbar::SetBounds(int left, int top, int width, int height) {
    // With a parent this lasts until the client area's next resize, when Align() moves the bar
    // back to its edge.
    bar_->setGeometry(left, top, width, height);
}

void tvxscrollbar::SetRange(int minimum, int maximum) {
    bar_->setRange(minimum, maximum);
}

int tvxscrollbar::Minimum() const {
    return bar_->minimum();
}

int tvxscrollbar::Maximum() const {
    return bar_->maximum();
}

void tvxscrollbar::SetPosition(int position) {
    bar_->setValue(position);
}

int tvxscrollbar::Position() const {
    return bar_->value();
}

void tvxscrollbar::SetSmallChange(int step) {
    bar_->setSingleStep(step);
}

void tvxscrollbar::SetLargeChange(int step) {
    bar_->setPageStep(step);
}

}  // namespace valdoran
