#include "platform/timers.h"

#include <algorithm>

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
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
    else
        timer_.stop();
}

void TTimer::Tick() {
    // A copy: the handler may free this timer.
    if (const auto handler = onTimer) handler(*this);
}

TTimer& TTimerSet::Add(int tag, int milliseconds) {
    if (ticking_ == 0) retired_.clear();
    auto& slot = timers_[tag];
    if (!slot) {
        slot = std::make_unique<TTimer>(tag);
        slot->onTimer = [this](TTimer& timer) {
            const auto handler = onTimer;
            if (!handler) return;
            ++ticking_;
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

}  // namespace valdoran
