#pragma once
// The event loop of the comm tests: the ends of the line worker's exchanges
// (posted through ComLoopPost) and the timers of a fake window run here,
// on the test's thread, while the test waits for what it expects.
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "comm/log/com_log.h"
#include "comm/port/com_worker.h"

namespace valdoran::test {

class TestLoop {
  public:
    using Clock = std::chrono::steady_clock;
    TestLoop() {
        MarkComLoopThread();
        SetComLoopPost([this](std::function<void()> work) {
            std::lock_guard<std::mutex> lock(m_);
            posted_.push_back(std::move(work));
        });
    }
    ~TestLoop() {
        Drain();
        ComWorker().Join();
        SetComLoopPost({});
    }
    TestLoop(const TestLoop&) = delete;
    TestLoop& operator=(const TestLoop&) = delete;
    // `work` on the loop after ms milliseconds.
    void Later(int ms, std::function<void()> work) {
        timers_.emplace(Clock::now() + std::chrono::milliseconds(ms), std::move(work));
    }
    // Runs what arrives until `ready` holds (true) or ms have passed (false).
    bool RunUntil(const std::function<bool()>& ready, int ms = 30000) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            if (ready()) return true;
            std::vector<std::function<void()>> work;
            {
                std::lock_guard<std::mutex> lock(m_);
                work.swap(posted_);
            }
            for (auto& w : work) w();
            while (!timers_.empty() && timers_.begin()->first <= Clock::now()) {
                auto next = std::move(timers_.begin()->second);
                timers_.erase(timers_.begin());
                next();
            }
            if (work.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return ready();
    }
    // Runs what arrives until the worker has ended its exchange.
    void Drain() { RunUntil([] { return !ComWorker().Busy(); }, 10000); }

  private:
    std::mutex m_;
    std::vector<std::function<void()>> posted_;
    std::multimap<Clock::time_point, std::function<void()>> timers_;
};

}  // namespace valdoran::test
