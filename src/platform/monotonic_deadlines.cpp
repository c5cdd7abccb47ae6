/*
 * Turns a Linux timerfd into a repeating tick source on the Qt event loop. Arm fixes the start and
 * the period, the notifier calls OnReadable when deadlines have passed, and their number goes to
 * onDeadlines.
 */
#include "platform/monotonic_deadlines.h"

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace valdoran {

namespace {

timespec ToTimespec(std::int64_t ns) {
    return timespec{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

}  // namespace

std::int64_t MonotonicNanos() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

TMonotonicDeadlines::TMonotonicDeadlines()
    : fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
    // Without a descriptor there is no notifier either, which is why Arm and Disarm test fd_
    // before using it.
    if (fd_ < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    notifier_->setEnabled(false);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { OnReadable(); });
}

TMonotonicDeadlines::~TMonotonicDeadlines() {
    // The notifier watches fd_, so it must go before the descriptor is closed.
    notifier_.reset();
    if (fd_ >= 0) close(fd_);
}

void TMonotonicDeadlines::Arm(int milliseconds) {
    if (fd_ < 0 || milliseconds <= 0) {
        Disarm();
        return;
    }
    periodNs_ = std::int64_t(milliseconds) * 1'000'000;
    startNs_ = MonotonicNanos();
    deadlines_ = 0;
    itimerspec spec{};
    spec.it_interval = ToTimespec(periodNs_);
    spec.it_value = ToTimespec(startNs_ + periodNs_);
    timerfd_settime(fd_, TFD_TIMER_ABSTIME, &spec, nullptr);
    armed_ = true;
    notifier_->setEnabled(true);
}

void TMonotonicDeadlines::Disarm() {
    if (fd_ < 0) return;
    // An all-zero it_value stops a timerfd.
    itimerspec off{};
    timerfd_settime(fd_, 0, &off, nullptr);
    armed_ = false;
    notifier_->setEnabled(false);
}

void TMonotonicDeadlines::OnReadable() {
    std::uint64_t passed = 0;
    if (read(fd_, &passed, sizeof passed) != sizeof passed || passed == 0 || !armed_) return;
    // The lateness counts from the first deadline this delivery covers.
    const std::int64_t deadline = startNs_ + std::int64_t(deadlines_ + 1) * periodNs_;
    // Added only after the deadline was computed: with 4 counted and 3 passed, lateness runs from
    // deadline 5 and the count becomes 7.
    deadlines_ += passed;
    lastLatenessUs_ = (MonotonicNanos() - deadline) / 1000;
    // A copy: the handler may disarm or free this source.
    if (const auto handler = onDeadlines)
        handler(passed > std::uint64_t(1'000'000) ? 1'000'000 : int(passed));
}

}  // namespace valdoran
