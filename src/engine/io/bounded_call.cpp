/*
 * Runs a function on a detached thread while the caller waits in short slices and handles pending
 * messages between them. The result is true once the function has returned and false if the time
 * limit passes first; the function then runs on by itself.
 */
#include "engine/io/bounded_call.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "foundation/messages/ui_hooks.h"

namespace valdoran {

namespace {

struct TCallState {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
};

constexpr auto kSlice = std::chrono::milliseconds(10);

}  // namespace

bool RunBounded(std::function<void()> fn, int timeoutMs) {
    // Shared by both threads, so a worker that finishes after a timeout still has a live mutex to
    // lock.
    auto state = std::make_shared<TCallState>();
    std::thread worker([state, fn = std::move(fn)] {
        fn();
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->done = true;
        state->finished.notify_all();
    });
    worker.detach();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(state->mutex);
            if (state->finished.wait_for(lock, kSlice, [&] { return state->done; })) return true;
        }
        // A timeoutMs of 0 or less waits without limit.
        if (timeoutMs > 0 && std::chrono::steady_clock::now() >= deadline) return false;
        ProcessPendingMessages();
    }
}

}  // namespace valdoran
