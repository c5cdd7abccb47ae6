#include "comm/port/com_worker.h"

#include "comm/log/com_log.h"

namespace valdoran {

TComWorker::~TComWorker() { Join(); }

bool TComWorker::Start(std::function<void()> job, std::function<void()> done) {
    if (busy_.exchange(true)) return false;
    if (thread_.joinable()) thread_.join();
    thread_ = std::thread([this, job = std::move(job), done = std::move(done)]() mutable {
        job();
        busy_ = false;
        if (done) ComLoopPost(std::move(done));
    });
    return true;
}

void TComWorker::Join() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

TComWorker& ComWorker() {
    static TComWorker worker;
    return worker;
}

}  // namespace valdoran
