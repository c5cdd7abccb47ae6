#pragma once
// The loop of a test: the ends of exchanges that the line's worker posts
// wait here and run on the test's own thread.
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "comm/log/com_log.h"
#include "comm/port/com_worker.h"

namespace valdoran::test {

class LoopQueue {
  public:
    LoopQueue() {
        MarkComLoopThread();
        SetComLoopPost([this](std::function<void()> work) {
            std::lock_guard<std::mutex> lock(m_);
            queue_.push_back(std::move(work));
        });
    }
    ~LoopQueue() {
        Drain();
        SetComLoopPost({});
    }
    LoopQueue(const LoopQueue&) = delete;
    LoopQueue& operator=(const LoopQueue&) = delete;
    // Runs what arrives until the worker has ended its exchanges.
    void Drain() {
        for (int i = 0; i < 2000; ++i) {
            std::vector<std::function<void()>> work;
            {
                std::lock_guard<std::mutex> lock(m_);
                work.swap(queue_);
            }
            for (auto& w : work) w();
            if (work.empty() && !ComWorker().Busy()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

  private:
    std::mutex m_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace valdoran::test
