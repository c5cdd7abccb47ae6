/*
 * Runs timers on a QTimer or on a deadline source given to them, and keeps sets of timers by tag.
 * Changes of interval, state or source end in Update(), which starts or stops whichever of the two
 * drives the timer. A set passes its timers' ticks to one handler and counts the running handlers
 * in ticking_, so that a timer removed meanwhile is kept until later.
 */
#include "platform/timers.h"

#include <algorithm>

#include "platform/monotonic_deadlines.h"

namespace valdoran {

TTimer::TTimer(int tag) : tag_(tag) {
    // Never early: a tick comes at the interval or later.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

void TTimer::SetInterval(int milliseconds) {
    interval_ = std::max(milliseconds, 0);
    Update();
}

void TTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Update();
}

void TTimer::Update() {
    // An interval of 0 means stopped, where a QTimer would fire on every pass of the event loop.
    const bool run = enabled_ && interval_ > 0;
    if (source_) {
        if (run)
            source_->Arm(interval_);
        else
            source_->Disarm();
    } else if (run) {
        timer_.start(interval_);
    } else {
        timer_.stop();
    }
}

void TTimer::SetTickSource(std::unique_ptr<TDeadlineSource> source) {
    timer_.stop();
    if (source_) source_->Disarm();
    source_ = std::move(source);
    // Deadlines reached together make one tick: 3 of them report 2 late ticks, and 1 reports none.
    if (source_) source_->onDeadlines = [this](int deadlines) { Tick(std::max(deadlines, 1) - 1); };
    Update();
}

void TTimer::Tick(int lateTicks) {
    lateTicks_ = lateTicks;
    // A copy: the handler may free this timer.
    if (const auto handler = onTimer) handler(*this);
}

TTimer& TTimerSet::Add(int tag, int milliseconds) {
    // Outside of any tick nothing can still be using the retired timers.
    if (ticking_ == 0) retired_.clear();
    // A tag already in the set keeps its timer and only gets the new interval.
    auto& slot = timers_[tag];
    if (!slot) {
        slot = std::make_unique<TTimer>(tag);
        slot->onTimer = [this](TTimer& timer) {
            const auto handler = onTimer;
            if (!handler) return;
            ++ticking_;
            // The destructor lowers the count even when the handler throws.
            struct Leave {
                TTimerSet& set;
                ~Leave() { --set.ticking_; }
            } leave{*this};
            handler(timer.Tag());
        };
    }
    slot->SetInterval(milliseconds);
    return *slot;
}

TTimer* TTimerSet::Find(int tag) {
    const auto it = timers_.find(tag);
    return it == timers_.end() ? nullptr : it->second.get();
}

void TTimerSet::Retire(std::unique_ptr<TTimer> timer) {
    timer->SetEnabled(false);
    // A timer removed by its own tick is freed later, outside of any tick.
    if (ticking_ > 0)
        retired_.push_back(std::move(timer));
    else
        retired_.clear();
}

void TTimerSet::Remove(int tag) {
    const auto it = timers_.find(tag);
    if (it == timers_.end()) return;
    std::unique_ptr<TTimer> timer = std::move(it->second);
    timers_.erase(it);
    Retire(std::move(timer));
}

void TTimerSet::Clear() {
    auto timers = std::move(timers_);
    timers_.clear();
    for (auto& [tag, timer] : timers) Retire(std::move(timer));
}

std::unique_ptr<TDeadlineSource> MakeMonotonicDeadlineSource() {
    return std::make_unique<TMonotonicDeadlines>();
}

}  // namespace valdoran
