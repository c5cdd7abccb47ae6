#pragma once
// A tick source on a timerfd of CLOCK_MONOTONIC with absolute deadlines:
// the first deadline one interval after Arm, each next one an interval
// later, whatever the event loop delays. The event loop watches the fd; a
// read gives the number of deadlines passed since the last read, so a late
// delivery reports the ticks it made up for instead of losing them.

#include <QSocketNotifier>
#include <cstdint>
#include <memory>

#include "platform/timers.h"

namespace valdoran {

class TMonotonicDeadlines : public TDeadlineSource {
  public:
    TMonotonicDeadlines();
    ~TMonotonicDeadlines() override;
    TMonotonicDeadlines(const TMonotonicDeadlines&) = delete;
    TMonotonicDeadlines& operator=(const TMonotonicDeadlines&) = delete;

    void Arm(int milliseconds) override;
    void Disarm() override;
    bool Armed() const override { return armed_; }

    // Deadlines passed since Arm.
    std::uint64_t Deadlines() const { return deadlines_; }
    // How long after the first deadline it covers the last delivery came,
    // in µs (a delivery that covers several came at least a period late).
    std::int64_t LastLatenessMicros() const { return lastLatenessUs_; }

  private:
    void OnReadable();

    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool armed_ = false;
    std::int64_t startNs_ = 0;
    std::int64_t periodNs_ = 0;
    std::uint64_t deadlines_ = 0;
    std::int64_t lastLatenessUs_ = 0;
};

// Nanoseconds on CLOCK_MONOTONIC.
std::int64_t MonotonicNanos();

}  // namespace valdoran
