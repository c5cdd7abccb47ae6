#include "comm/port/com_worker.h"

#include "comm/log/com_log.h"

namespace valdoran {

TComWorker::~TComWorker() { Join(); }

bool TComWorker::Start(std::function<void()> job, std::function<void()> done) {
    if (busy_.exchange(true)) return false;
    if (thread_.joinable()) thread_.join();
    cancelled_ = false;
    thread_ = std::thread([this, job = std::move(job), done = std::move(done)]() mutable {
        runner_ = std::this_thread::get_id();
        job();
        runner_ = std::thread::id();
        // What the job wrote is the loop's from here: the loop takes the
        // hand-over before it reads any of it.
        finished_.fetch_add(1, std::memory_order_release);
        // The exchange counts as running until its end reached the loop.
        ComLoopPost([this, done = std::move(done)] {
            (void)finished_.load(std::memory_order_acquire);
            busy_ = false;
            if (done) done();
            StartNext();
        });
    });
    return true;
}

void TComWorker::Enqueue(std::function<void()> job, std::function<void()> done) {
    waiting_.emplace_back(std::move(job), std::move(done));
    if (!busy_) StartNext();
}

void TComWorker::StartNext() {
    // A start of the dialogs' own (Start) may have taken the line meanwhile.
    if (waiting_.empty() || busy_) return;
    auto next = std::move(waiting_.front());
    waiting_.pop_front();
    Start(std::move(next.first), std::move(next.second));
}

void TComWorker::Join() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

TComWorker& ComWorker() {
    static TComWorker worker;
    return worker;
}

TComWorker& MailWorker() {
    static TComWorker worker;
    return worker;
}

}  // namespace valdoran
