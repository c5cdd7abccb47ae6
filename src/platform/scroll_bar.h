#pragma once
// The program's scroll bar: a platform scroll bar that the windows put at
// their right or bottom edge (the visualisation's slider derives from it).
//
// Created hidden; a horizontal bar is ScrollBarThickness high and keeps to
// the bottom edge of its parent's client area over the whole width, a
// vertical one is as wide and keeps to the right edge over the whole height.

#include <QPointer>
#include <QScrollBar>
#include <functional>
#include <memory>

#include "foundation/drawing/geometry.h"


namespace valdoran {

class TWindow;

// The platform's scroll bar control that the program's bar is made of.
using TScrollBar = QScrollBar;

class tvxscrollbar {
  public:
    // The owner frees the bar (it holds it); the parent shows it.
    tvxscrollbar(TWindow* owner, TWindow* parent, bool horizontal);
    virtual ~tvxscrollbar();
    tvxscrollbar(const tvxscrollbar&) = delete;
    tvxscrollbar& operator=(const tvxscrollbar&) = delete;

    TWindow* Owner() const { return owner_; }
    bool Horizontal() const { return horizontal_; }
    void Show();
    void Hide();
    bool Visible() const;
    // left, top, right, bottom in the parent's client area.
    TRect Bounds() const;
    void SetBounds(int left, int top, int width, int height);

    void SetRange(int minimum, int maximum);
    int Minimum() const;
    int Maximum() const;
    void SetPosition(int position);
    int Position() const;
    void SetSmallChange(int step);
    void SetLargeChange(int step);

    // The position after the user moved the bar.
    std::function<void(int position)> onScroll;

    TScrollBar* Widget() { return bar_; }

  private:
    void Align();

    TWindow* owner_ = nullptr;
    bool horizontal_ = false;
    QPointer<TScrollBar> bar_;  // a child of the parent's client widget
    std::unique_ptr<QObject> follower_;  // keeps the bar at its edge
};

}  // namespace valdoran
