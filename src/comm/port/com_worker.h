#pragma once
// The worker that runs one exchange on the line (a transfer, a modem
// dialogue, an SMS) beside the event loop: the loop starts it and gets
// its end handed back (ComLoopPost), so the window and the run timer keep
// their pace while a wait runs. One exchange at a time: a second start
// while one runs is refused, or waits its turn when it was queued.
//
// The line has its worker (ComWorker); mail has its own (MailWorker), so
// that a mail never waits behind a slow phone.
//
// While an exchange runs, the line (the current connection record and its
// port) is the exchange's: another thread that wants the port closed
// cancels the line (Cancel), so that the exchange's waits and bytes fail
// at once, and leaves the close to the worker after the exchange.

#include <atomic>
#include <deque>
#include <functional>
#include <thread>
#include <utility>

namespace valdoran {

class TComWorker {
  public:
    ~TComWorker();
    bool Busy() const { return busy_; }
    // Runs `job` on the worker; `done` follows on the loop's thread. False
    // (nothing started) while another exchange runs.
    bool Start(std::function<void()> job, std::function<void()> done = {});
    // As Start, but while another exchange runs the job waits and starts
    // right after that one's end reached the loop. Called on the loop's
    // thread only.
    void Enqueue(std::function<void()> job, std::function<void()> done = {});
    // The waiting exchanges dropped (their owner goes); the running one
    // goes on.
    void DropWaiting() { waiting_.clear(); }
    // Exchanges started or waiting: the running one counts.
    int Queued() const { return int(waiting_.size()) + (busy_ ? 1 : 0); }
    // Waits for the running exchange to end (tests and the program's end).
    void Join();
    // Whether the calling thread is the one running this worker's exchange.
    bool OnWorker() const { return runner_.load() == std::this_thread::get_id(); }
    // The running exchange is told to give the line up: from now on its
    // line waits and bytes fail (LineCancelled). Lifted when the next one starts.
    void Cancel() { cancelled_ = true; }
    // True on the worker's thread once its exchange was cancelled.
    bool LineCancelled() const { return cancelled_ && OnWorker(); }

  private:
    void StartNext();
    std::thread thread_;
    std::atomic<std::thread::id> runner_{};
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> busy_{false};
    std::atomic<unsigned> finished_{0};
    std::deque<std::pair<std::function<void()>, std::function<void()>>> waiting_;
};

TComWorker& ComWorker();
TComWorker& MailWorker();

}  // namespace valdoran
