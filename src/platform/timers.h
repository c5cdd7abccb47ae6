#pragma once
// Timers with tags: every timer of a set calls the set's one handler with
// its tag, as the main window's timers share one handler that dispatches on
// the tag.
//
// A timer with interval 0 does not run, even while enabled. Ticks do not
// pile up while the handler is slow. A tick that comes while the handler
// still runs (a modal box inside it runs the message loop) reaches the
// handler again: the handler decides what such a tick does.
//
// A timer may take its ticks from a tick source instead of a QTimer: the
// run timer ticks against absolute deadlines on the monotonic clock, and a
// test drives a timer by hand through a source of its own. Such a timer
// tells with each tick how many deadlines had passed unseen before it
// (LateTicks).

#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace valdoran {

// Ticks against deadlines: Arm(ms) sets the first deadline one interval from
// now and every next one an interval later; each delivery reports how many
// deadlines have passed since the last one (1 when on time).
class TDeadlineSource {
  public:
    virtual ~TDeadlineSource() = default;
    virtual void Arm(int milliseconds) = 0;
    virtual void Disarm() = 0;
    virtual bool Armed() const = 0;
    std::function<void(int deadlines)> onDeadlines;
};

// The deadlines of a timerfd on CLOCK_MONOTONIC, watched by the event loop.
std::unique_ptr<TDeadlineSource> MakeMonotonicDeadlineSource();

class TTimer {
  public:
    explicit TTimer(int tag = 0);
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    int Tag() const { return tag_; }
    // Milliseconds; setting it while the timer runs starts the period anew.
    void SetInterval(int milliseconds);
    int Interval() const { return interval_; }
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    // Running: enabled with an interval above 0.
    bool Running() const { return source_ ? source_->Armed() : timer_.isActive(); }

    std::function<void(TTimer&)> onTimer;

    // One tick as the message loop delivers it; lateTicks deadlines passed
    // before it without a tick of their own.
    void Tick(int lateTicks = 0);
    int LateTicks() const { return lateTicks_; }

    // The ticks come from the source from now on (nullptr: the QTimer again).
    void SetTickSource(std::unique_ptr<TDeadlineSource> source);
    TDeadlineSource* Source() { return source_.get(); }

  private:
    void Update();

    QTimer timer_;
    std::unique_ptr<TDeadlineSource> source_;
    int lateTicks_ = 0;
    int tag_ = 0;
    int interval_ = 1000;
    bool enabled_ = false;
};

class TTimerSet {
  public:
    // The handler of every timer of the set; gets the tag of the ticking timer.
    std::function<void(int tag)> onTimer;

    TTimerSet() = default;
    TTimerSet(const TTimerSet&) = delete;
    TTimerSet& operator=(const TTimerSet&) = delete;

    // Adds a timer (disabled) or gives the one with the tag, with the interval.
    TTimer& Add(int tag, int milliseconds);
    // nullptr when the set has no timer with the tag.
    TTimer* Find(int tag);
    // Stops and frees timers; the handler may do so with its own timer.
    void Remove(int tag);
    void Clear();
    std::size_t Count() const { return timers_.size(); }

  private:
    void Retire(std::unique_ptr<TTimer> timer);

    std::map<int, std::unique_ptr<TTimer>> timers_;
    // Timers removed while a tick runs, freed by a later call outside a tick.
    std::vector<std::unique_ptr<TTimer>> retired_;
    int ticking_ = 0;
};

}  // namespace valdoran
